#pragma once
// Small text tools for level records and blocker strings: trimming, cutting,
// strict 32-bit integers and "{0}"-style message filling. Kept here so the
// rules do not wait on the engine's formatter.
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Data::text {

std::string_view Trim(std::string_view s);
// Splits at every separator; empty pieces are kept (as the game's own split does).
std::vector<std::string_view> Split(std::string_view s, char separator);
// A signed 32-bit decimal integer; spaces around it are accepted, nothing else.
std::optional<int> ParseInt(std::string_view s);
// Exactly `count` integers joined by `separator`, or nothing.
std::optional<std::vector<int>> ParseInts(std::string_view s, char separator, int count);

// A 1-based number made 0-based without overflow.
constexpr int ZeroBased(int oneBased) { return oneBased == std::numeric_limits<int>::min() ? oneBased : oneBased - 1; }

// Shortest text that reads back to the same value ("0.5", "1", "0.33").
std::string FloatText(double value);

// Fills "{0}", "{1}", ... with the given texts; a missing index stays as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::string> args);

template <class T>
std::string Arg(const T& v) {
  if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(std::string_view(v));
  } else if constexpr (std::is_floating_point_v<T>) {
    return FloatText(static_cast<double>(v));
  } else {
    return std::to_string(v);
  }
}

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  return Fill(pattern, {Arg(args)...});
}

}  // namespace Data::text
