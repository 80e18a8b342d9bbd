#pragma once
// User ids, sign-in tokens, user-info texts and whole cloud documents stay
// out of release logs: log PrivateText(x) instead of x. Debug builds show the
// text; release builds (NDEBUG) only its length.
#include <string>
#include <string_view>

namespace Brantle {

inline std::string PrivateText(std::string_view text) {
#ifdef NDEBUG
  return "<" + std::to_string(text.size()) + " characters>";
#else
  return std::string(text);
#endif
}

}  // namespace Brantle
