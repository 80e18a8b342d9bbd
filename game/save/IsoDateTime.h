#pragma once
// A date-time as the save file writes it: ISO 8601 without a time zone,
// "yyyy-MM-ddTHH:mm:ss" plus the second's fraction (up to seven digits,
// trailing zeros dropped), so a value reads back to the tick. It is a
// DateTime in every other respect.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/text/Json.h"

namespace ScriptsCode {

class IsoDateTime : public engine::DateTime {
public:
  using engine::DateTime::DateTime;
  constexpr IsoDateTime() = default;
  constexpr IsoDateTime(const engine::DateTime& value) : engine::DateTime(value) {}

  std::string ToIsoText() const;
  // The written form, with or without a fraction; anything else is nothing.
  // Read values are of kind Local: the save holds local wall times.
  static std::optional<IsoDateTime> ParseIso(std::string_view text);
};

}  // namespace ScriptsCode

template <>
struct engine::json::Codec<ScriptsCode::IsoDateTime> {
  static void Write(const ScriptsCode::IsoDateTime& value, OrderedJson& out, WriteOptions) { out = value.ToIsoText(); }
  static bool Read(const Json& in, ScriptsCode::IsoDateTime& value) {
    if (!in.is_string()) return false;
    auto parsed = ScriptsCode::IsoDateTime::ParseIso(in.get_ref<const std::string&>());
    if (!parsed) return false;
    value = *parsed;
    return true;
  }
};
