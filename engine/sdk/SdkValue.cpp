/*
 * Reads a stored bridge value as the kind a caller wants, by testing the variant's alternatives
 * one after another and falling back to zero, false or null. Describe turns the same variant into
 * text whose suffix or quotes tell the kinds apart.
 */
#include "engine/sdk/SdkValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine::sdk {

namespace {
// Cuts toward zero, clamps to T's range and turns NaN into 0, as Java does: for int32, -2.7 gives
// -2 and 3e9 gives 2147483647.
template <class T>
T NarrowReal(double v) {
  if (std::isnan(v)) return 0;
  // For int64 the limit becomes 2^63 as a double, so >= also catches the first value the cast
  // could not hold.
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(v);
}
}  // namespace

bool Value::AsBool() const {
  // Numbers do not count as truth values: an int 1 reads as false.
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  return false;
}

std::int32_t Value::AsInt() const {
  if (auto* i = std::get_if<std::int32_t>(&v_)) return *i;
  // Keeps the low 32 bits instead of clamping, unlike the real kinds below: 4294967297 gives 1.
  if (auto* l = std::get_if<std::int64_t>(&v_)) return static_cast<std::int32_t>(*l);
  if (auto* f = std::get_if<float>(&v_)) return NarrowReal<std::int32_t>(*f);
  if (auto* d = std::get_if<double>(&v_)) return NarrowReal<std::int32_t>(*d);
  return 0;
}

std::int64_t Value::AsLong() const {
  if (auto* i = std::get_if<std::int32_t>(&v_)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v_)) return *l;
  if (auto* f = std::get_if<float>(&v_)) return NarrowReal<std::int64_t>(*f);
  if (auto* d = std::get_if<double>(&v_)) return NarrowReal<std::int64_t>(*d);
  return 0;
}

float Value::AsFloat() const {
  if (auto* i = std::get_if<std::int32_t>(&v_)) return static_cast<float>(*i);
  if (auto* l = std::get_if<std::int64_t>(&v_)) return static_cast<float>(*l);
  if (auto* f = std::get_if<float>(&v_)) return *f;
  if (auto* d = std::get_if<double>(&v_)) return static_cast<float>(*d);
  return 0;
}

double Value::AsDouble() const {
  if (auto* i = std::get_if<std::int32_t>(&v_)) return *i;
  if (auto* l = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*l);
  if (auto* f = std::get_if<float>(&v_)) return *f;
  if (auto* d = std::get_if<double>(&v_)) return *d;
  return 0;
}

std::optional<std::string> Value::AsString() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  return std::nullopt;
}

std::string Value::Describe() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(std::int64_t l) const { return std::to_string(l) + "L"; }
    std::string operator()(float f) const {
      // to_chars writes the shortest text that reads back as the same number, whatever the locale;
      // 32 bytes hold any float or double.
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, f);
      return std::string(buf, r.ptr) + "f";
    }
    std::string operator()(double d) const {
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, d);
      return std::string(buf, r.ptr) + "d";
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(ActivityHandle) const { return "<activity>"; }
  };
  return std::visit(Visitor{}, v_);
}

}  // namespace engine::sdk
