/*
 * Reads JSON text into values, prints them back in full or as short previews, and builds the
 * messages for values that do not fit what a reader expected. Text passes a nesting check before
 * the parser sees it, and a failure comes back as an empty optional with an optional reason. In
 * Reader, a failure first records its message, then each enclosing level adds its key or index as
 * the call unwinds, and Finish joins them into one line. Repairs take their location from at_
 * instead, which runs from the outermost step inwards.
 */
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
  return kind + Preview(value, 40);
}
}  // namespace

namespace {
// An index attaches directly and a key takes a dot, so "items", "[2]" and "name" become
// "items[2].name".
std::string JoinPath(const std::string& where, const std::string& step) {
  if (where.empty() || step[0] == '[') return where + step;
  return where + "." + step;
}
}  // namespace

// The message is built only if someone will read it, as an error or in a repair note. Returning
// false lets a caller fail in one statement.
bool Reader::Fail(std::string_view expected, const Json& got) {
  if (error_ || repairs_) message_ = "expected " + std::string(expected) + ", got " + Describe(got);
  return false;
}

bool Reader::FailText(std::string text) {
  if (error_ || repairs_) message_ = "expected " + std::move(text);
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

// Call this after a failure, since it overwrites the error text even when no message was recorded.
// Steps were added innermost first, hence the reverse walk: "[2]" then "items" gives "items[2]:
// expected ...".
void Reader::Finish() {
  if (!error_) return;
  std::string where;
  for (auto it = path_.rbegin(); it != path_.rend(); ++it) where = JoinPath(where, *it);
  *error_ = where.empty() ? message_ : where + ": " + message_;
}

std::string Reader::Where() const {
  std::string where;
  for (const auto& step : at_) {
    // Keys come from the file: keep them short and on one line.
    std::string shown = step.size() > 60 ? step.substr(0, 60) + "..." : step;
    for (char& c : shown) {
      // The unsigned cast keeps UTF-8 bytes from 0x80 up out of this test; as negative chars they
      // would turn into '?'.
      if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    where = JoinPath(where, shown);
  }
  return where;
}

void Reader::Repaired(std::string_view what, std::string_view done) {
  if (!repairs_) return;
  repairs_->push_back(Where() + ": " + std::string(what) + "; " + std::string(done));
}

// Turns the recorded failure into a repair note, then clears it so that a later failure starts
// with an empty path.
void Reader::RepairedFailure(std::string_view done) {
  Repaired(message_, done);
  message_.clear();
  path_.clear();
}

// Goes through the shortest decimal text, so 0.1f becomes the double 0.1 and not
// 0.10000000149011612, which a plain cast would give.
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
  // A value exactly half an ulp above the largest float goes to infinity, as ties round to even.
  // NaN fails both range tests and reaches the plain cast.
  if (value > kMax) return value < kMax + kHalfUlp ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
  if (value < -kMax) return value > -kMax - kHalfUlp ? -std::numeric_limits<float>::max() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// The whole text must be a number: "12a" stops early and " 12" or "+12" does not start. On false,
// value may still have changed, as "12a" leaves 12 in it.
bool ParseIntegerKey(std::string_view text, std::int64_t& value) {
  if (text.empty()) return false;
  auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace detail

bool NestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      // Stopping at zero keeps stray closers from buying extra depth for later openers. Mismatched
      // pairs are left to the parser.
      if (depth > 0) --depth;
    }
  }
  return true;
}

namespace {

template <class J>
std::optional<J> ParseAs(std::string_view text, std::string* error) {
  if (!NestingWithin(text)) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  try {
    // The false turns off parse exceptions, so bad text yields a discarded value.
    J value = J::parse(text.begin(), text.end(), nullptr, false);
    if (!value.is_discarded()) return value;
  } catch (const std::exception&) {
  }
  if (error) *error = "not JSON";
  return std::nullopt;
}

void PreviewInto(const Json& value, std::size_t maxChars, int level, std::string& out) {
  if (out.size() > maxChars) return;
  switch (value.type()) {
    case Json::value_t::array:
    case Json::value_t::object: {
      const bool array = value.is_array();
      if (value.empty()) {
        out += array ? "[]" : "{}";
        return;
      }
      // Containers at the third level are abbreviated: [[[1]]] prints as [[[...]]].
      if (level >= 2) {
        out += array ? "[...]" : "{...}";
        return;
      }
      out += array ? '[' : '{';
      bool first = true;
      for (auto it = value.begin(); it != value.end() && out.size() <= maxChars; ++it) {
        if (!first) out += ',';
        first = false;
        if (!array) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
        PreviewInto(*it, maxChars, level + 1, out);
      }
      // Also added when the loop stopped early; the text is then already over the limit, so
      // Preview cuts it off.
      out += array ? ']' : '}';
      return;
    }
    case Json::value_t::string: {
      const auto& text = value.get_ref<const std::string&>();
      // Cut before quoting, so a huge text costs no more than a short one.
      out += Json(text.substr(0, maxChars + 1)).dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
    }
    default: out += value.dump(); return;
  }
}

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string* error) { return ParseAs<Json>(text, error); }

std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string* error) {
  return ParseAs<OrderedJson>(text, error);
}

std::string Preview(const Json& value, std::size_t maxChars) {
  std::string out;
  PreviewInto(value, maxChars, 0, out);
  if (out.size() > maxChars) out = out.substr(0, maxChars) + "...";
  return out;
}

// Invalid UTF-8 in a string is written as the replacement character, where the default handler
// would throw.
std::string Dump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string Dump(const OrderedJson& value, int indent) {
  return value.dump(indent, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine::json
