#pragma once
// User ids, sign-in tokens, user-info texts and whole cloud documents stay
// out of release logs: log PrivateText(x) instead of x. Masked, it gives
// only the text's length; debug builds show the text. Whether it masks
// follows the build type (NDEBUG) unless a test sets it, so a debug test can
// check what a release log holds.
#include <string>
#include <string_view>

namespace Brantle {

namespace detail {
#ifdef NDEBUG
inline constexpr bool kMaskPrivateTextByDefault = true;
#else
inline constexpr bool kMaskPrivateTextByDefault = false;
#endif
inline bool& PrivateTextMasked() {
  static bool masked = kMaskPrivateTextByDefault;
  return masked;
}
}  // namespace detail

// Tests: mask (true) or show (false); the engine reset goes back to the build's choice.
inline void SetPrivateTextMasked(bool masked) { detail::PrivateTextMasked() = masked; }
inline void ResetPrivateTextMasked() { detail::PrivateTextMasked() = detail::kMaskPrivateTextByDefault; }
inline bool IsPrivateTextMasked() { return detail::PrivateTextMasked(); }

inline std::string PrivateText(std::string_view text) {
  if (detail::PrivateTextMasked()) return "<" + std::to_string(text.size()) + " characters>";
  return std::string(text);
}

}  // namespace Brantle
