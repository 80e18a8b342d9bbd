#pragma once
// The composite formatter behind every text the game builds from numbers and
// dates: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
// Formats follow the platform's invariant-culture rules:
//   integers:  D[n] X/x[n] F[n] N[n] P[n] E/e[n] G[n]   (X of a negative value
//              is the two's complement at the argument's own width)
//   reals:     F[n] N[n] P[n] E/e[n] G/g[n] R           (halves round away from
//              zero, on the exact binary value; a negative value that rounds to
//              zero keeps its sign, "-0.00")
//   {0} of a double is its general form with up to 15 significant digits; of a
//   float, the shortest text that reads back as the same float.
//   dates:     custom patterns (yyyy MM MMM dd ddd HH hh mm ss fff tt ...) and
//              the one-letter standard ones (d D t T g G s u o m y ...).
//   strings and bools ("True"/"False") ignore the format; an enum prints its
//   name (or number), D and X print its number.
// A malformed format, an argument index out of range or a format the value
// does not take throws FormatError.
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/text/EnumTable.h"

namespace engine {

class FormatError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// General form of a double: up to 15 significant digits ("0.1", "1E+16").
std::string ToString(double value);
// Shortest text that reads back as the same float ("0.1", "3.4028235E+38").
std::string ToString(float value);
// Integers in decimal; bools as "True"/"False". Keeps ToString(5) from being
// ambiguous between the two above.
template <std::integral I>
std::string ToString(I value) {
  if constexpr (std::is_same_v<I, bool>) {
    return value ? "True" : "False";
  } else {
    return std::to_string(value);
  }
}

namespace detail {

// Anything shaped like engine::DateTime formats as a date.
template <class T>
concept DateLike = requires(const T& t) {
  { t.Year() } -> std::convertible_to<int>;
  { t.Month() } -> std::convertible_to<int>;
  { t.Day() } -> std::convertible_to<int>;
  { t.Hour() } -> std::convertible_to<int>;
  { t.Minute() } -> std::convertible_to<int>;
  { t.Second() } -> std::convertible_to<int>;
  { t.Millisecond() } -> std::convertible_to<int>;
  { t.DayOfWeek() } -> std::convertible_to<int>;
  { t.Ticks() } -> std::convertible_to<std::int64_t>;
};

struct DateParts {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 1;  // 0 = Sunday
  std::int64_t ticks = 0;
};

struct FormatArg {
  enum class Kind { Signed, Unsigned, Double, Float, Text, Bool, Date, Enum };
  Kind kind = Kind::Text;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  float f = 0;
  bool b = false;
  int bytes = 0;         // integer width, for X
  std::string_view text;  // Text (borrowed from the caller's argument)
  std::string name;       // an Enum's name, or a char's text (owned)
  DateParts date;
};

template <class T>
FormatArg MakeFormatArg(const T& value) {
  using V = std::remove_cvref_t<T>;
  FormatArg a;
  if constexpr (std::is_same_v<V, bool>) {
    a.kind = FormatArg::Kind::Bool;
    a.b = value;
  } else if constexpr (std::is_same_v<V, char>) {
    a.kind = FormatArg::Kind::Text;
    a.name.assign(1, value);  // owned: a view would dangle once the arg is moved
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    a.kind = FormatArg::Kind::Enum;
    a.bytes = sizeof(U);
    if constexpr (std::is_signed_v<U>) {
      a.i = static_cast<std::int64_t>(static_cast<U>(value));
      a.u = static_cast<std::uint64_t>(a.i);
    } else {
      a.u = static_cast<std::uint64_t>(static_cast<U>(value));
      a.i = static_cast<std::int64_t>(a.u);
    }
    a.b = std::is_signed_v<U>;
    a.name = EnumToString(value);
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    a.kind = FormatArg::Kind::Signed;
    a.i = value;
    a.bytes = sizeof(V);
  } else if constexpr (std::is_integral_v<V>) {
    a.kind = FormatArg::Kind::Unsigned;
    a.u = value;
    a.bytes = sizeof(V);
  } else if constexpr (std::is_same_v<V, float>) {
    a.kind = FormatArg::Kind::Float;
    a.f = value;
  } else if constexpr (std::is_floating_point_v<V>) {
    a.kind = FormatArg::Kind::Double;
    a.d = static_cast<double>(value);
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    a.kind = FormatArg::Kind::Text;
    if constexpr (std::is_pointer_v<V>) {
      if (value) a.text = value;  // a null text prints as nothing
    } else {
      a.text = std::string_view(value);
    }
  } else if constexpr (DateLike<V>) {
    a.kind = FormatArg::Kind::Date;
    a.date = DateParts{static_cast<int>(value.Year()),        static_cast<int>(value.Month()),
                       static_cast<int>(value.Day()),         static_cast<int>(value.Hour()),
                       static_cast<int>(value.Minute()),      static_cast<int>(value.Second()),
                       static_cast<int>(value.Millisecond()), static_cast<int>(value.DayOfWeek()),
                       static_cast<std::int64_t>(value.Ticks())};
  } else {
    static_assert(sizeof(V) == 0, "engine::Format takes numbers, texts, bools, enums and dates");
  }
  return a;
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);

}  // namespace detail

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  const std::array<detail::FormatArg, sizeof...(Args)> list{detail::MakeFormatArg(args)...};
  return detail::FormatArgs(format, std::span<const detail::FormatArg>(list.data(), list.size()));
}

}  // namespace engine
