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
// Repairing (FromJsonRepairing, the save file): a copy that is mostly good
// is kept instead of thrown away. An integer past its member's range is
// clamped; a member that still does not read keeps the value it had; a list
// item, or a map entry whose key or value does not read, is dropped. Each
// repair is reported as "where: what was wrong; what was done".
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
// A codec of a container may instead read through the reader, to say where
// it failed and to repair its entries:
//   static bool Read(const Json& in, T& value, detail::Reader& reader);
template <class T>
struct Codec;

template <class T>
concept Record = requires { T::Fields; };

// Compact by default; indent >= 0 pretty-prints. UTF-8 passes through as it is
// (bytes that are not UTF-8 become U+FFFD instead of throwing).
std::string Dump(const Json& value, int indent = -1);
std::string Dump(const OrderedJson& value, int indent = -1);

namespace detail {

template <class T, template <class...> class Template>
struct IsSpecialization : std::false_type {};
template <template <class...> class Template, class... Args>
struct IsSpecialization<Template<Args...>, Template> : std::true_type {};

class Reader;

template <class T>
concept HasCodec = requires(const T& c, T& m, const Json& in, OrderedJson& out) {
  Codec<T>::Write(c, out, WriteOptions::OmitNulls);
  { Codec<T>::Read(in, m) } -> std::convertible_to<bool>;
};

template <class T>
concept HasReaderCodec = requires(const T& c, T& m, const Json& in, OrderedJson& out, Reader& reader) {
  Codec<T>::Write(c, out, WriteOptions::OmitNulls);
  { Codec<T>::Read(in, m, reader) } -> std::convertible_to<bool>;
};

template <class T>
concept MapLike = (IsSpecialization<T, std::map>::value || IsSpecialization<T, std::unordered_map>::value);

// Collects where a read failed: the innermost message, then the keys and
// indexes on the way out. When repairing, it also keeps where the read is
// now and the repairs made.
class Reader {
public:
  explicit Reader(std::string* error, std::vector<std::string>* repairs = nullptr)
      : error_(error), repairs_(repairs) {}
  bool Fail(std::string_view expected, const Json& got);
  bool FailText(std::string text);
  bool AtKey(std::string_view key);
  bool AtIndex(std::size_t index);
  void Finish();

  bool Repairing() const { return repairs_ != nullptr; }
  // Where the read is (repairing only): entered before reading a member,
  // an item or an entry, left after it.
  void Enter(std::string step) { at_.push_back(std::move(step)); }
  void Leave() { at_.pop_back(); }
  // Reports a repair at the current place; "done" says what was done.
  void Repaired(std::string_view what, std::string_view done);
  // After a failure inside the current place: reports it as repaired by
  // "done" and forgets the failure, so the read goes on.
  void RepairedFailure(std::string_view done);

private:
  std::string Where() const;
  std::string* error_;
  std::vector<std::string>* repairs_;
  std::string message_;
  std::vector<std::string> path_;  // innermost first
  std::vector<std::string> at_;    // outermost first
};

// Reads one member, item or entry (its step named by `step`); when
// repairing, a failure is reported with `done` and the read goes on.
// Returns true when the read may go on and sets `read` when it read.
template <class F>
bool ReadStep(Reader& reader, std::string step, std::string_view done, bool& read, F&& body) {
  if (!reader.Repairing()) {
    read = body();
    return read;
  }
  reader.Enter(std::move(step));
  read = body();
  if (!read) reader.RepairedFailure(done);
  reader.Leave();
  return true;
}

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
  if constexpr (HasReaderCodec<T>) {
    return Codec<T>::Read(in, value, reader);
  } else if constexpr (HasCodec<T>) {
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
    const auto clamped = [&](T limit) {
      reader.Repaired(Dump(in) + " is out of range", "clamped to " + std::to_string(limit));
      value = limit;
      return true;
    };
    if (in.is_number_unsigned()) {
      const auto v = in.get<std::uint64_t>();
      if (!FitsUnsigned<T>(v)) {
        if (reader.Repairing()) return clamped(std::numeric_limits<T>::max());
        return reader.Fail("an integer in range", in);
      }
      value = static_cast<T>(v);
      return true;
    }
    if (in.is_number_integer()) {
      const auto v = in.get<std::int64_t>();
      if (!FitsSigned<T>(v)) {
        if (reader.Repairing()) return clamped(v < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max());
        return reader.Fail("an integer in range", in);
      }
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
      bool read = false;
      // Appended: GCC 12 at -O3 misreads "literal" + temporary as an overlapping copy.
      std::string step = "[";
      step.append(std::to_string(i)).append("]");
      if (!ReadStep(reader, step, "the item is dropped", read,
                    [&] { return Read(in[i], item, reader); }))
        return reader.AtIndex(i);
      if (read) items.push_back(std::move(item));
    }
    value = std::move(items);
    return true;
  } else if constexpr (MapLike<T>) {
    if (in.is_null()) return true;
    if (!in.is_object()) return reader.Fail("an object", in);
    T items;
    for (auto it = in.begin(); it != in.end(); ++it) {
      typename T::key_type key{};
      typename T::mapped_type item{};
      bool read = false;
      if (!ReadStep(reader, it.key(), "the entry is dropped", read, [&] {
            if (KeyFromText(it.key(), key)) return Read(it.value(), item, reader);
            return reader.FailText("a key of the map's key type");
          }))
        return reader.AtKey(it.key());
      if (read) items.insert_or_assign(std::move(key), std::move(item));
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
            auto& member = value.*(field.member);
            if constexpr (std::is_copy_constructible_v<std::remove_reference_t<decltype(member)>>) {
              if (reader.Repairing()) {
                // A member that fails part-way keeps the value it had.
                auto before = member;
                bool read = false;
                ReadStep(reader, std::string(field.key), "it keeps its default", read,
                         [&] { return Read(*it, member, reader); });
                if (!read) member = std::move(before);
                return true;
              }
            }
            return Read(*it, member, reader) || reader.AtKey(field.key);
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

namespace detail {
// Reads into a copy, so a failed read leaves out as it was.
template <class T>
bool ReadOrKeep(const Json& in, T& out, Reader& reader) {
  if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
    T copy = out;
    if (!Read(in, copy, reader)) {
      reader.Finish();
      return false;
    }
    out = std::move(copy);
    return true;
  } else {
    if (Read(in, out, reader)) return true;
    reader.Finish();
    return false;
  }
}
}  // namespace detail

// Reads `in` into `out`. On failure returns false, leaves `out` as it was
// (read in place, without that guarantee, for types that cannot be copied)
// and, when asked, says where and why: "PlayData.Level: expected an integer, got number 1.5".
template <class T>
bool FromJson(const Json& in, T& out, std::string* error = nullptr) {
  detail::Reader reader(error);
  return detail::ReadOrKeep(in, out, reader);
}
template <class T>
bool FromJson(const OrderedJson& in, T& out, std::string* error = nullptr) {
  return FromJson(Json(in), out, error);
}

// Reads `in` into `out`, repairing what does not read (see the top of this
// file) and adding a line per repair to `repairs`. Fails, leaving `out` as it
// was, only when `in` is not of the kind of T at all (a record's text that is
// not an object).
template <class T>
bool FromJsonRepairing(const Json& in, T& out, std::vector<std::string>& repairs, std::string* error = nullptr) {
  detail::Reader reader(error, &repairs);
  return detail::ReadOrKeep(in, out, reader);
}

// Outside text (files, configuration, SDK answers, cloud documents) nested
// deeper than this is refused: a value that deep is never ours, and printing,
// copying or comparing one recurses once per level. Ours stay below 10.
inline constexpr int kMaxDepth = 64;

// True when no array or object in text lies more than maxDepth deep (the
// outermost counting 1). Looks at brackets outside strings only, so it also
// answers for text that is not JSON.
bool NestingWithin(std::string_view text, int maxDepth = kMaxDepth);

// Any JSON value, or nothing when the text is not JSON or is nested deeper
// than kMaxDepth; error (if given) then says why. Never throws.
std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string* error = nullptr);

// A short text of a value for a log line: compact JSON cut after maxChars
// characters (with "..." where it was cut), containers below the second level
// shown as [...] or {...}. Bounded in time and stack whatever the value.
std::string Preview(const Json& value, std::size_t maxChars = 80);


template <class T>
std::string ToText(const T& value, WriteOptions options = WriteOptions::OmitNulls, int indent = -1) {
  return Dump(ToJson(value, options), indent);
}

// Parse and FromJson in one; a parse failure reads as "not JSON" (or says
// that the text is nested too deep). The text of a record must hold an
// object: a bare null is not a record left as it was.
template <class T>
bool FromText(std::string_view text, T& out, std::string* error = nullptr) {
  std::string why;
  auto parsed = Parse(text, &why);
  if (!parsed) {
    if (error) *error = why;
    return false;
  }
  if constexpr (Record<T>) {
    if (parsed->is_null()) {
      if (error) *error = "expected an object, got null";
      return false;
    }
  }
  return FromJson(*parsed, out, error);
}

}  // namespace engine::json
