#pragma once
// One argument or result crossing the SDK bridge: the Java kinds the bridge
// passes (null, boolean, int, long, float, double, string) plus a handle on
// the host activity, which only "onCreate" takes. A Java null string is null
// here, never the empty text.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace engine::sdk {

// The host activity (the SDK's entry class takes it in "onCreate").
struct ActivityHandle {
  bool operator==(const ActivityHandle&) const = default;
};

// What a bridge call expects back.
enum class ResultKind { Void, Bool, Int, Long, Float, Double, String };

class Value {
public:
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, ActivityHandle>;

  Value() = default;  // null
  Value(std::nullptr_t) {}
  Value(bool v) : v_(v) {}
  Value(std::int32_t v) : v_(v) {}
  Value(std::int64_t v) : v_(v) {}
  Value(float v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(std::string v) : v_(std::move(v)) {}
  Value(const char* v) {
    if (v) v_ = std::string(v);
  }
  Value(const std::optional<std::string>& v) {
    if (v) v_ = *v;
  }
  Value(ActivityHandle v) : v_(v) {}

  static Value Null() { return Value(); }

  bool IsNull() const { return std::holds_alternative<std::monostate>(v_); }
  bool IsBool() const { return std::holds_alternative<bool>(v_); }
  bool IsInt() const { return std::holds_alternative<std::int32_t>(v_); }
  bool IsLong() const { return std::holds_alternative<std::int64_t>(v_); }
  bool IsFloat() const { return std::holds_alternative<float>(v_); }
  bool IsDouble() const { return std::holds_alternative<double>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }
  bool IsActivity() const { return std::holds_alternative<ActivityHandle>(v_); }

  // Conversions the bridge applies to a result: a result of another kind
  // (or null) reads as the zero of the wanted kind; numbers widen and narrow
  // as Java's would.
  bool AsBool() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  // Null stays null; a number or bool is not a string and reads as null too.
  std::optional<std::string> AsString() const;

  const Storage& storage() const { return v_; }

  // For test messages: "null", "true", "4", "4L", "1.5f", "\"text\"", "<activity>".
  std::string Describe() const;

  bool operator==(const Value&) const = default;

private:
  Storage v_;
};

}  // namespace engine::sdk
