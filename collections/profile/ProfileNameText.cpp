/*
 * Turns text into a one-line name and counts its characters: Clean decodes to code points,
 * filters, trims and encodes again, so both methods work on characters and not on bytes.
 */
#include "collections/profile/ProfileNameText.h"

#include <cstdint>
#include <vector>

#include "engine/text/Utf8.h"
#include "engine/ui/text/TextGenerator.h"

namespace UI::Window::Profile {

namespace {

bool IsControl(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

bool IsSpace(uint32_t c) {
  return c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

}  // namespace

std::string ProfileNameText::Clean(const std::string& text) {
  std::vector<uint32_t> kept;
  for (uint32_t c : engine::DecodeUtf8(text)) {
    if (IsControl(c) || c == 0xFFFD) continue;
    kept.push_back(c);
  }
  // Trims after the filter, so a blank behind a dropped line break goes too; blanks inside the
  // name stay. Text of blanks only gives an empty string.
  size_t begin = 0;
  size_t end = kept.size();
  while (begin < end && IsSpace(kept[begin])) ++begin;
  while (end > begin && IsSpace(kept[end - 1])) --end;
  std::string out;
  for (size_t i = begin; i < end; ++i) engine::AppendUtf8(out, kept[i]);
  return out;
}

int ProfileNameText::CharCount(const std::string& text) { return static_cast<int>(engine::DecodeUtf8(text).size()); }

}  // namespace UI::Window::Profile
