#pragma once
// Enum name tables: which names an enum's values are written and read under.
// An enum gets its table from ENGINE_ENUM_NAMES, placed in the enum's own
// namespace (found by argument-dependent lookup), or, for an enum declared
// inside a class, ENGINE_ENUM_NAMES_IN_CLASS inside that class. An enum
// without a table still converts: its values read and write as numbers.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

namespace detail {
template <class E>
concept HasEnumNameTable = requires { EngineEnumNames(static_cast<E*>(nullptr)); };

template <class E>
constexpr auto MakeEnumTable() {
  if constexpr (HasEnumNameTable<E>) {
    return EngineEnumNames(static_cast<E*>(nullptr));
  } else {
    return std::array<EnumEntry<E>, 0>{};
  }
}

constexpr bool IsEnumSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr std::string_view TrimEnumText(std::string_view s) {
  while (!s.empty() && IsEnumSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsEnumSpace(s.back())) s.remove_suffix(1);
  return s;
}

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualEnumNames(std::string_view a, std::string_view b, bool ignoreCase) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ignoreCase ? LowerAscii(a[i]) != LowerAscii(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}
}  // namespace detail

// The table of E. Specialise this directly (at global scope) as an
// alternative to the macros; `table` must be a range of EnumEntry<E>.
template <class E>
struct EnumNames {
  static_assert(std::is_enum_v<E>, "EnumNames is for enums");
  static constexpr auto table = detail::MakeEnumTable<E>();
};

// Every named entry of E, in table order.
template <class E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
  return std::span<const EnumEntry<E>>(EnumNames<E>::table.data(), EnumNames<E>::table.size());
}

// The name of a value, or its number as decimal text when it has none
// (the first name wins when two names share a value).
template <class E>
std::string EnumToString(E value) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.value == value) return std::string(entry.name);
  }
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <class E>
constexpr bool IsDefined(E value) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.value == value) return true;
  }
  return false;
}

// Every named value, ordered by value (compared as unsigned, as the platform
// lists them), one per table entry.
template <class E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  for (const auto& entry : EnumEntries<E>()) values.push_back(entry.value);
  using U = std::make_unsigned_t<std::underlying_type_t<E>>;
  std::stable_sort(values.begin(), values.end(),
                   [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
  return values;
}

// Parses a name (letter case ignored unless told otherwise), a number (any
// integer of the underlying type, even one with no name), or a comma list of
// names whose values are OR'ed together (flag enums). Surrounding white space
// is ignored. Nothing for empty text, an unknown name, an empty list item or a
// number that does not fit the underlying type.
template <class E>
std::optional<E> TryParseEnum(std::string_view text, bool ignoreCase = true) {
  using Under = std::underlying_type_t<E>;
  text = detail::TrimEnumText(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    std::string_view digits = text;
    if (first == '+') {
      digits.remove_prefix(1);
      if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    }
    // Parse wide, then range-check against the underlying type.
    using Wide = std::conditional_t<std::is_signed_v<Under>, long long, unsigned long long>;
    Wide wide{};
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), wide);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    if constexpr (std::is_signed_v<Under>) {
      if (wide < static_cast<Wide>(std::numeric_limits<Under>::min())) return std::nullopt;
    }
    if (wide > static_cast<Wide>(std::numeric_limits<Under>::max())) return std::nullopt;
    return static_cast<E>(static_cast<Under>(wide));
  }
  using U = std::make_unsigned_t<Under>;
  U bits = 0;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = detail::TrimEnumText(text.substr(0, comma));
    if (item.empty()) return std::nullopt;
    bool found = false;
    for (const auto& entry : EnumEntries<E>()) {
      if (detail::EqualEnumNames(entry.name, item, ignoreCase)) {
        bits = static_cast<U>(bits | static_cast<U>(entry.value));
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return static_cast<E>(static_cast<Under>(bits));
}

}  // namespace engine

// ENGINE_ENUM_NAMES(MyEnum, {MyEnum::A, "A"}, {MyEnum::B, "B"}) in MyEnum's namespace.
#define ENGINE_ENUM_NAMES(E, ...)                                              \
  [[maybe_unused]] constexpr auto EngineEnumNames(E*) {                        \
    return std::to_array<::engine::EnumEntry<E>>({__VA_ARGS__});               \
  }

// The same, written inside the class that declares the enum.
#define ENGINE_ENUM_NAMES_IN_CLASS(E, ...)                                     \
  friend constexpr auto EngineEnumNames(E*) {                                  \
    return std::to_array<::engine::EnumEntry<E>>({__VA_ARGS__});               \
  }
