/*
 * Converts vectors, colours and animation curves to and from JSON through Codec specialisations.
 * Each Read gathers its numbers in a local value and assigns the target only after everything
 * parsed, so a false return leaves the target as it was. A JSON null counts as success and changes
 * nothing. Colours have a second, textual form that is read but not written.
 */
#pragma once
// JSON forms of the engine's small value types as the configuration
// assets write them: vectors and colours as objects of their components
// ({"x":1,"y":2}, {"r":1,"g":0.5,"b":0,"a":1}; a colour may also be written
// "#RRGGBB" or "#RRGGBBAA"), curves as a list of keys. Absent components keep
// their values, as with every record.
#include <string>
#include <string_view>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/text/Json.h"

namespace core::detail {

// True means "carry on", not "found": an absent or null component leaves out alone. Only a value
// that is not a number gives false and fails the whole Read. For example, {"x":1,"y":null} read
// over (5, 6) gives (1, 6).
inline bool ReadComponent(const engine::json::Json& in, const char* key, float& out) {
  auto it = in.find(key);
  if (it == in.end() || it->is_null()) return true;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// Gives 0 to 15, so 'C' and 'c' both give 12. The -1 for other characters lets the caller reject
// the text.
inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
inline bool ParseHexColor(std::string_view text, engine::Color& out) {
  // Only lengths 7 and 9 pass, so the digits form whole pairs and i / 2 below stays within the
  // four slots.
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  // Alpha starts at 255, which makes the six-digit form fully opaque.
  int bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    // For "#FF8000", i = 0 gives 15 * 16 + 15 = 255, i = 2 gives 8 * 16 + 0 = 128 and i = 4 gives
    // 0.
    bytes[i / 2] = hi * 16 + lo;
  }
  out = engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

}  // namespace core::detail

namespace engine::json {

template <>
struct Codec<engine::Vector2> {
  static void Write(const engine::Vector2& v, OrderedJson& out, WriteOptions) {
    out = OrderedJson::object();
    out["x"] = detail::FloatForJson(v.x);
    out["y"] = detail::FloatForJson(v.y);
  }
  static bool Read(const Json& in, engine::Vector2& v) {
    if (in.is_null()) return true;
    if (!in.is_object()) return false;
    // Starts from the current value so that missing components keep it. Working on the copy means
    // a bad y cannot leave a new x behind.
    engine::Vector2 r = v;
    if (!::core::detail::ReadComponent(in, "x", r.x) || !::core::detail::ReadComponent(in, "y", r.y))
      return false;
    v = r;
    return true;
  }
};

template <>
struct Codec<engine::Vector3> {
  static void Write(const engine::Vector3& v, OrderedJson& out, WriteOptions) {
    out = OrderedJson::object();
    out["x"] = detail::FloatForJson(v.x);
    out["y"] = detail::FloatForJson(v.y);
    out["z"] = detail::FloatForJson(v.z);
  }
  static bool Read(const Json& in, engine::Vector3& v) {
    if (in.is_null()) return true;
    if (!in.is_object()) return false;
    using ::core::detail::ReadComponent;
    engine::Vector3 r = v;
    if (!ReadComponent(in, "x", r.x) || !ReadComponent(in, "y", r.y) || !ReadComponent(in, "z", r.z)) return false;
    v = r;
    return true;
  }
};

template <>
struct Codec<engine::Color> {
  static void Write(const engine::Color& c, OrderedJson& out, WriteOptions) {
    out = OrderedJson::object();
    out["r"] = detail::FloatForJson(c.r);
    out["g"] = detail::FloatForJson(c.g);
    out["b"] = detail::FloatForJson(c.b);
    out["a"] = detail::FloatForJson(c.a);
  }
  static bool Read(const Json& in, engine::Color& c) {
    if (in.is_null()) return true;
    // Text takes this path alone: a malformed string fails the read and c keeps its value.
    if (in.is_string()) return ::core::detail::ParseHexColor(in.get_ref<const std::string&>(), c);
    if (!in.is_object()) return false;
    using ::core::detail::ReadComponent;
    engine::Color r = c;
    if (!ReadComponent(in, "r", r.r) || !ReadComponent(in, "g", r.g) || !ReadComponent(in, "b", r.b) ||
        !ReadComponent(in, "a", r.a))
      return false;
    c = r;
    return true;
  }
};

// [{"time":0,"value":0,"inTangent":0,"outTangent":2}, ...]
template <>
struct Codec<engine::AnimationCurve> {
  static void Write(const engine::AnimationCurve& curve, OrderedJson& out, WriteOptions) {
    // An empty curve is written as [], not null. The two differ on reading: [] replaces the keys
    // with an empty list, while null keeps the existing ones.
    out = OrderedJson::array();
    for (const auto& k : curve.keys()) {
      OrderedJson key = OrderedJson::object();
      key["time"] = detail::FloatForJson(k.time);
      key["value"] = detail::FloatForJson(k.value);
      key["inTangent"] = detail::FloatForJson(k.inTangent);
      key["outTangent"] = detail::FloatForJson(k.outTangent);
      out.push_back(std::move(key));
    }
  }
  static bool Read(const Json& in, engine::AnimationCurve& curve) {
    if (in.is_null()) return true;
    if (!in.is_array()) return false;
    using ::core::detail::ReadComponent;
    std::vector<engine::Keyframe> keys;
    for (const auto& k : in) {
      if (!k.is_object()) return false;
      // Each key starts from Keyframe's defaults, not from the curve's old key at that index, so
      // components left out here do not carry over.
      engine::Keyframe key;
      if (!ReadComponent(k, "time", key.time) || !ReadComponent(k, "value", key.value) ||
          !ReadComponent(k, "inTangent", key.inTangent) || !ReadComponent(k, "outTangent", key.outTangent))
        return false;
      keys.push_back(key);
    }
    // Replaces all keys at once, after the loop, so one malformed entry rejects the list and the
    // old curve survives.
    curve.SetKeys(std::move(keys));
    return true;
  }
};

}  // namespace engine::json
