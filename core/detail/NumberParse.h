#pragma once
// Number and flag parsing with the platform's invariant rules, as the core
// helpers read texts: white space around the text and a leading sign are
// allowed; a malformed text throws std::invalid_argument and a value outside
// the type throws std::overflow_error, with the platform's messages.
#include <cstdint>
#include <string>
#include <string_view>

namespace core::detail {

bool IsWhite(char c);
std::string_view TrimWhite(std::string_view text);

// [ws][+|-]digits[ws]
int32_t ParseInt32(std::string_view text);
int64_t ParseInt64(std::string_view text);
// [ws][+|-]digits[,digits...][.digits][(e|E)[+|-]digits][ws], or Infinity /
// -Infinity / NaN. Too large a value reads as an infinity.
double ParseDouble(std::string_view text);
// "True" or "False" in any letter case, white space around allowed.
bool ParseBool(std::string_view text);

}  // namespace core::detail
