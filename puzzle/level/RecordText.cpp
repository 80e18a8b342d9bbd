/*
 * Cuts and reads record text without exceptions for bad input: a number that does not parse comes
 * back as an empty optional. Trim and Split return views into the caller's text, which must stay
 * alive while they are used. ParseInts builds on Split and ParseInt, and Fill reads its
 * placeholder numbers through ParseInt too.
 */
#include "puzzle/level/RecordText.h"

#include <charconv>
#include <cmath>

namespace Data::text {

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
}  // namespace

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end to emit the last piece: "" gives one empty piece and "1|" gives
  // two.
  for (size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // from_chars takes a minus but no plus, hence the strip above; without this test "+-5" would
    // read as -5.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The pointer test refuses leftovers as in "12a"; a number past 32 bits sets ec.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> ParseInts(std::string_view s, char separator, int count) {
  auto parts = Split(s, separator);
  if (static_cast<int>(parts.size()) != count) return std::nullopt;
  std::vector<int> values;
  values.reserve(parts.size());
  for (auto p : parts) {
    auto v = ParseInt(p);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

std::string FloatText(double value) {
  if (std::isnan(value)) return "NaN";
  // Also catches negative zero, which would print as "-0".
  if (value == 0) return "0";
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        auto index = ParseInt(pattern.substr(i + 1, close - i - 1));
        if (index && *index >= 0 && *index < static_cast<int>(args.size())) {
          out += *(args.begin() + *index);
          // Jumps past the placeholder; inserted text is not scanned again, so braces inside an
          // argument stay as they are.
          i = close;
          continue;
        }
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace Data::text
