#pragma once
// JSON for plain records. A record lists its members once, each under its
// JSON key, and the same list drives reading and writing:
//
//   struct PlayData {
//     int Level = 1;
//     std::string pUID;
//     static constexpr auto Fields = engine::json::Fields(
//         engine::json::F("Level", &PlayData::Level), engine::json::F("pUID", &PlayData::pUID));
//   };
//
// Members may be bool, any integer, float/double, enums (written as numbers),
// std::string, other records, std::vector, std::map/std::unordered_map keyed by
// text, integers or enums (enum keys are written as names), std::optional
// (null when empty), or raw nlohmann::json. Other types plug in through a
// Codec<T> specialisation.
//
// Reading (the simple-JSON rule): keys match exactly, unknown keys are
// ignored, absent keys leave the member as it was. The JSON type must match
// the member's type: an integer member takes only a JSON integer that fits
// (1.5, 2.0 and "1" are all type errors: the parser keeps 2.0 a real number,
// and we never guess). A real member takes any JSON number. Null empties an
// optional and leaves a text, list, map or record member as it was; null into
// a bool, integer or enum is a type error, into a real it reads NaN (which is
// how a NaN was written). A read that meets a type error anywhere fails as a
// whole and leaves the target untouched. Nothing here throws or logs.
//
// Writing: keys in declaration order; with OmitNulls (the save file) members
// whose value is null are left out, with KeepNulls (cloud documents) they are
// written as null. Lists and maps keep their null entries either way.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/EnumTable.h"

namespace engine::json {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

enum class WriteOptions { OmitNulls = 0, KeepNulls = 1 };

// One member of a record and its key.
template <class T, class M>
struct Field {
  std::string_view key;
  M T::*member;
};

template <class T, class M>
constexpr Field<T, M> F(std::string_view key, M T::*member) {
  return {key, member};
}

template <class... Fs>
constexpr std::tuple<Fs...> Fields(Fs... fields) {
  return std::tuple<Fs...>(fields...);
}

// Specialise for a type the mapping does not know:
//   static void Write(const T& value, OrderedJson& out, WriteOptions options);
//   static bool Read(const Json& in, T& value);   // false: not a valid T
template <class T>
struct Codec;

template <class T>
concept Record = requires { T::Fields; };

namespace detail {

template <class T, template <class...> class Template>
struct IsSpecialization : std::false_type {};
template <template <class...> class Template, class... Args>
struct IsSpecialization<Template<Args...>, Template> : std::true_type {};

template <class T>
concept HasCodec = requires(const T& c, T& m, const Json& in, OrderedJson& out) {
  Codec<T>::Write(c, out, WriteOptions::OmitNulls);
  { Codec<T>::Read(in, m) } -> std::convertible_to<bool>;
};

template <class T>
concept MapLike = (IsSpecialization<T, std::map>::value || IsSpecialization<T, std::unordered_map>::value);

// Collects where a read failed: the innermost message, then the keys and
// indexes on the way out.
class Reader {
public:
  explicit Reader(std::string* error) : error_(error) {}
  bool Fail(std::string_view expected, const Json& got);
  bool FailText(std::string text);
  bool AtKey(std::string_view key);
  bool AtIndex(std::size_t index);
  void Finish();

private:
  std::string* error_;
  std::string message_;
  std::vector<std::string> path_;  // innermost first
};

double FloatForJson(float value);  // the double whose shortest text is the float's
float FloatFromJson(double value);  // clamps to infinity instead of overflowing
bool ParseIntegerKey(std::string_view text, std::int64_t& value);

// Range checks that also take char-sized members.
template <class T>
constexpr bool FitsSigned(std::int64_t v) {
  if constexpr (std::is_signed_v<T>) {
    return v >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
           v <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
  } else {
    return v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  }
}
template <class T>
constexpr bool FitsUnsigned(std::uint64_t v) {
  return v <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

template <class T>
void Write(const T& value, OrderedJson& out, WriteOptions options);
template <class T>
bool Read(const Json& in, T& value, Reader& reader);

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return EnumToString(key);
  } else {
    static_assert(std::is_integral_v<K> && !std::is_same_v<K, bool>, "map keys are texts, integers or enums");
    return std::to_string(key);
  }
}

template <class K>
bool KeyFromText(const std::string& text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key = text;
    return true;
  } else if constexpr (std::is_enum_v<K>) {
    auto parsed = TryParseEnum<K>(text);
    if (!parsed) return false;
    key = *parsed;
    return true;
  } else {
    std::int64_t v = 0;
    if (!ParseIntegerKey(text, v) || !FitsSigned<K>(v)) return false;
    key = static_cast<K>(v);
    return true;
  }
}

template <class T>
void Write(const T& value, OrderedJson& out, WriteOptions options) {
  if constexpr (HasCodec<T>) {
    Codec<T>::Write(value, out, options);
  } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, OrderedJson>) {
    out = OrderedJson(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out = value;
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<U>) {
      out = static_cast<std::int64_t>(value);
    } else {
      out = static_cast<std::uint64_t>(value);
    }
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      out = static_cast<std::int64_t>(value);
    } else {
      out = static_cast<std::uint64_t>(value);
    }
  } else if constexpr (std::is_same_v<T, float>) {
    out = FloatForJson(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out = static_cast<double>(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (IsSpecialization<T, std::optional>::value) {
    if (value) {
      Write(*value, out, options);
    } else {
      out = nullptr;
    }
  } else if constexpr (IsSpecialization<T, std::vector>::value) {
    out = OrderedJson::array();
    for (const auto& item : value) {
      OrderedJson child;
      Write(static_cast<const typename T::value_type&>(item), child, options);
      out.push_back(std::move(child));
    }
  } else if constexpr (MapLike<T>) {
    out = OrderedJson::object();
    for (const auto& [key, item] : value) {
      OrderedJson child;
      Write(item, child, options);
      out[KeyText(key)] = std::move(child);
    }
  } else if constexpr (Record<T>) {
    out = OrderedJson::object();
    std::apply(
        [&](const auto&... field) {
          (
              [&] {
                OrderedJson child;
                Write(value.*(field.member), child, options);
                if (child.is_null() && options == WriteOptions::OmitNulls) return;
                out[std::string(field.key)] = std::move(child);
              }(),
              ...);
        },
        T::Fields);
  } else {
    static_assert(sizeof(T) == 0, "engine::json: no mapping for this type (add Fields or a Codec)");
  }
}

template <class T>
bool Read(const Json& in, T& value, Reader& reader) {
  if constexpr (HasCodec<T>) {
    if (Codec<T>::Read(in, value)) return true;
    return reader.Fail("a valid value", in);
  } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, OrderedJson>) {
    value = T(in);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) return reader.Fail("true or false", in);
    value = in.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    U raw{};
    if (!Read(in, raw, reader)) return false;
    value = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    if (in.is_number_unsigned()) {
      const auto v = in.get<std::uint64_t>();
      if (!FitsUnsigned<T>(v)) return reader.Fail("an integer in range", in);
      value = static_cast<T>(v);
      return true;
    }
    if (in.is_number_integer()) {
      const auto v = in.get<std::int64_t>();
      if (!FitsSigned<T>(v)) return reader.Fail("an integer in range", in);
      value = static_cast<T>(v);
      return true;
    }
    return reader.Fail("an integer", in);
  } else if constexpr (std::is_floating_point_v<T>) {
    double v = 0;
    if (in.is_null()) {
      v = std::numeric_limits<double>::quiet_NaN();
    } else if (in.is_number()) {
      v = in.get<double>();
    } else {
      return reader.Fail("a number", in);
    }
    if constexpr (std::is_same_v<T, float>) {
      value = FloatFromJson(v);
    } else {
      value = static_cast<T>(v);
    }
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (in.is_null()) return true;
    if (!in.is_string()) return reader.Fail("a text", in);
    value = in.get_ref<const std::string&>();
    return true;
  } else if constexpr (IsSpecialization<T, std::optional>::value) {
    if (in.is_null()) {
      value.reset();
      return true;
    }
    if (!value) value.emplace();
    return Read(in, *value, reader);
  } else if constexpr (IsSpecialization<T, std::vector>::value) {
    if (in.is_null()) return true;
    if (!in.is_array()) return reader.Fail("a list", in);
    T items;
    items.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      typename T::value_type item{};
      if (!Read(in[i], item, reader)) return reader.AtIndex(i);
      items.push_back(std::move(item));
    }
    value = std::move(items);
    return true;
  } else if constexpr (MapLike<T>) {
    if (in.is_null()) return true;
    if (!in.is_object()) return reader.Fail("an object", in);
    T items;
    for (auto it = in.begin(); it != in.end(); ++it) {
      typename T::key_type key{};
      if (!KeyFromText(it.key(), key)) {
        reader.FailText("a key of the map's key type");
        return reader.AtKey(it.key());
      }
      typename T::mapped_type item{};
      if (!Read(it.value(), item, reader)) return reader.AtKey(it.key());
      items.insert_or_assign(std::move(key), std::move(item));
    }
    value = std::move(items);
    return true;
  } else if constexpr (Record<T>) {
    if (in.is_null()) return true;
    if (!in.is_object()) return reader.Fail("an object", in);
    return std::apply(
        [&](const auto&... field) {
          return ([&] {
            const auto it = in.find(field.key);
            if (it == in.end()) return true;
            if (Read(*it, value.*(field.member), reader)) return true;
            return reader.AtKey(field.key);
          }() && ...);
        },
        T::Fields);
  } else {
    static_assert(sizeof(T) == 0, "engine::json: no mapping for this type (add Fields or a Codec)");
  }
}

}  // namespace detail

template <class T>
OrderedJson ToJson(const T& value, WriteOptions options = WriteOptions::OmitNulls) {
  OrderedJson out;
  detail::Write(value, out, options);
  return out;
}

// Reads `in` into `out`. On failure returns false, leaves `out` as it was
// (read in place, without that guarantee, for types that cannot be copied)
// and, when asked, says where and why: "PlayData.Level: expected an integer, got number 1.5".
template <class T>
bool FromJson(const Json& in, T& out, std::string* error = nullptr) {
  detail::Reader reader(error);
  if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
    T copy = out;
    if (!detail::Read(in, copy, reader)) {
      reader.Finish();
      return false;
    }
    out = std::move(copy);
    return true;
  } else {
    if (detail::Read(in, out, reader)) return true;
    reader.Finish();
    return false;
  }
}
template <class T>
bool FromJson(const OrderedJson& in, T& out, std::string* error = nullptr) {
  return FromJson(Json(in), out, error);
}

// Any JSON value, or nothing when the text is not JSON. Never throws.
std::optional<Json> Parse(std::string_view text);
std::optional<OrderedJson> ParseOrdered(std::string_view text);

// Compact by default; indent >= 0 pretty-prints. UTF-8 passes through as it is
// (bytes that are not UTF-8 become U+FFFD instead of throwing).
std::string Dump(const Json& value, int indent = -1);
std::string Dump(const OrderedJson& value, int indent = -1);

template <class T>
std::string ToText(const T& value, WriteOptions options = WriteOptions::OmitNulls, int indent = -1) {
  return Dump(ToJson(value, options), indent);
}

// Parse and FromJson in one; a parse failure reads as "not JSON".
template <class T>
bool FromText(std::string_view text, T& out, std::string* error = nullptr) {
  auto parsed = Parse(text);
  if (!parsed) {
    if (error) *error = "not JSON";
    return false;
  }
  return FromJson(*parsed, out, error);
}

}  // namespace engine::json
