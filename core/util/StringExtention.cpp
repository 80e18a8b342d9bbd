/*
 * Joins text, tests it against identifier patterns with plain character loops, and cuts names out
 * of paths. Combine and the header's Format clear and refill the one string behind SharedBuilder,
 * then return a copy of it. The first three tests share BeforeFinalLineFeed and AllWord.
 */
#include "core/util/StringExtention.h"

#include <stdexcept>

namespace ZelmoCoreEx {
namespace {

// Only ASCII passes: the bytes of an accented or Chinese letter lie outside these ranges.
bool IsWord(char c) { return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The text an end-anchored pattern sees: one final line feed may stand after the match.
std::string_view BeforeFinalLineFeed(std::string_view s) {
  // At most one line feed goes: "ab\n" is tested as "ab", but "ab\n\n" keeps one and fails
  // AllWord.
  if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
  return s;
}

// True for empty text, so callers check the length themselves.
bool AllWord(std::string_view s) {
  for (char c : s) {
    if (!IsWord(c)) return false;
  }
  return true;
}

}  // namespace

std::string& StringExtention::SharedBuilder() {
  static std::string builder;
  return builder;
}

std::string StringExtention::Combine(std::initializer_list<std::string_view> contents) {
  std::string& builder = SharedBuilder();
  builder.clear();
  for (std::string_view c : contents) builder += c;
  return builder;
}

bool StringExtention::IsStringOnlyContainEnglishNumber(std::string_view content) {
  const std::string_view s = BeforeFinalLineFeed(content);
  return !s.empty() && AllWord(s);
}

bool StringExtention::IsStringOnlyContainEnglishNumberAndStartWithUpperLetter(std::string_view content) {
  const std::string_view s = BeforeFinalLineFeed(content);
  // The pattern wants at least one character after the capital: "A" fails, "A1" passes.
  return s.size() >= 2 && s[0] >= 'A' && s[0] <= 'Z' && AllWord(s.substr(1));
}

bool StringExtention::IsStringOnlyContainEnglishNumberAndStartWithLowerLetter(std::string_view content) {
  const std::string_view s = BeforeFinalLineFeed(content);
  return s.size() >= 2 && s[0] >= 'a' && s[0] <= 'z' && AllWord(s.substr(1));
}

bool StringExtention::IsStringCanUseToGenerateCode(std::string_view content) {
  // [^/*] takes line feeds too, so no anchor subtlety here.
  return !content.empty() && content.find_first_of("/*") == std::string_view::npos;
}

std::string StringExtention::GetFileNamePath(std::string_view path) {
  std::string p(path);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) return std::string();
  const std::string name = p.substr(slash + 1);
  // Searched in the name alone, so a dot in a directory does not count: "a.b/c" gives empty text.
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return std::string();
  return name.substr(0, dot);
}

std::string StringExtention::GetAssetPathFromWindowPath(std::string_view content) {
  // "D:/game/Assets/a.png" gives "Assets/a.png".
  const size_t at = content.find("Assets");
  if (at == std::string_view::npos) throw std::invalid_argument("[StringExtention] the path holds no \"Assets\": " + std::string(content));
  return std::string(content.substr(at));
}

}  // namespace ZelmoCoreEx
