#pragma once
// JSON of a saved table keyed by an enum: an object whose member names are
// the enum's names, written in the enum's value order so that two equal
// tables always give the same text. Reading takes only exact names; any
// other key (a number, another case, an unknown name) is a type error that
// rejects the whole copy, or (when the read repairs) drops that entry. A
// table opts in with StrictEnumKeys<E>.
#include <map>
#include <string>

#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"

namespace ScriptsCode {

template <class E>
inline constexpr bool StrictEnumKeys = false;

template <class E>
bool EnumFromExactName(const std::string& name, E& value) {
  for (const auto& entry : engine::EnumEntries<E>()) {
    if (entry.name == name) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace ScriptsCode

template <class E, class V>
  requires ScriptsCode::StrictEnumKeys<E>
struct engine::json::Codec<std::map<E, V>> {
  static void Write(const std::map<E, V>& table, OrderedJson& out, WriteOptions options) {
    out = OrderedJson::object();
    for (const auto& [key, item] : table) {
      OrderedJson child;
      detail::Write(item, child, options);
      out[engine::EnumToString(key)] = std::move(child);
    }
  }
  static bool Read(const Json& in, std::map<E, V>& table, detail::Reader& reader) {
    if (in.is_null()) return true;  // as for any table: null leaves it as it was
    if (!in.is_object()) return reader.Fail("an object", in);
    std::map<E, V> items;
    for (auto it = in.begin(); it != in.end(); ++it) {
      E key{};
      V item{};
      bool read = false;
      if (!detail::ReadStep(reader, it.key(), "the entry is dropped", read, [&] {
            if (!ScriptsCode::EnumFromExactName(it.key(), key)) return reader.FailText("a known name");
            return detail::Read(it.value(), item, reader);
          }))
        return reader.AtKey(it.key());
      if (read) items.insert_or_assign(key, std::move(item));
    }
    table = std::move(items);
    return true;
  }
};
