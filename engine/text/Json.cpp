#include "engine/text/Json.h"

#include <charconv>
#include <cmath>

namespace engine::json {
namespace detail {

namespace {
// "number 1.5", "text \"1\"", "null": enough to see what was there.
std::string Describe(const Json& value) {
  std::string kind;
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: kind = "text "; break;
    case Json::value_t::boolean: kind = "bool "; break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: kind = "integer "; break;
    case Json::value_t::number_float: kind = "number "; break;
    default: return "a value";
  }
  std::string text = Dump(value);
  constexpr std::size_t kMax = 40;
  if (text.size() > kMax) text = text.substr(0, kMax) + "...";
  return kind + text;
}
}  // namespace

bool Reader::Fail(std::string_view expected, const Json& got) {
  if (error_) message_ = "expected " + std::string(expected) + ", got " + Describe(got);
  return false;
}

bool Reader::FailText(std::string text) {
  if (error_) message_ = "expected " + std::move(text);
  return false;
}

bool Reader::AtKey(std::string_view key) {
  if (error_) path_.emplace_back(key);
  return false;
}

bool Reader::AtIndex(std::size_t index) {
  if (error_) path_.push_back("[" + std::to_string(index) + "]");
  return false;
}

void Reader::Finish() {
  if (!error_) return;
  std::string where;
  for (auto it = path_.rbegin(); it != path_.rend(); ++it) {
    if (!where.empty() && (*it)[0] != '[') where += '.';
    where += *it;
  }
  *error_ = where.empty() ? message_ : where + ": " + message_;
}

double FloatForJson(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  double d = static_cast<double>(value);
  std::from_chars(buf, r.ptr, d);
  return d;
}

float FloatFromJson(double value) {
  // Beyond the float range the conversion is undefined; round as IEEE does:
  // up to half an ulp above the largest float still gives it, past that infinity.
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr double kHalfUlp = 0x1p103;
  if (value > kMax) return value < kMax + kHalfUlp ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
  if (value < -kMax) return value > -kMax - kHalfUlp ? -std::numeric_limits<float>::max() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

bool ParseIntegerKey(std::string_view text, std::int64_t& value) {
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace detail

std::optional<Json> Parse(std::string_view text) {
  try {
    Json value = Json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<OrderedJson> ParseOrdered(std::string_view text) {
  try {
    OrderedJson value = OrderedJson::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string Dump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string Dump(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine::json
