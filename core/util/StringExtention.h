#pragma once
// The framework's text helpers: composite formatting and joining in one
// shared builder (main thread only; take the text before the next call),
// identifier tests and path pieces.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace ZelmoCoreEx {

class StringExtention {
public:
  template <class... Args>
  static std::string Format(std::string_view s, const Args&... contents) {
    std::string& builder = SharedBuilder();
    builder.clear();
    builder += engine::Format(s, contents...);
    return builder;
  }
  static std::string Combine(std::initializer_list<std::string_view> contents);

  // Whole-text tests with the platform's regular-expression rules, whose end
  // anchor also matches before one final line feed:
  //   ^[_A-Za-z0-9]+$, ^[A-Z]{1}[_A-Za-z0-9]+$, ^[a-z]{1}[_A-Za-z0-9]+$, ^[^/*]+$
  static bool IsStringOnlyContainEnglishNumber(std::string_view content);
  static bool IsStringOnlyContainEnglishNumberAndStartWithUpperLetter(std::string_view content);
  static bool IsStringOnlyContainEnglishNumberAndStartWithLowerLetter(std::string_view content);
  static bool IsStringCanUseToGenerateCode(std::string_view content);

  // The file name without its last extension ("a/b.c.d" gives "b.c");
  // backslashes count as separators; empty without a "/" or a ".".
  static std::string GetFileNamePath(std::string_view path);
  // From the first "Assets" to the end; a text without it throws std::invalid_argument.
  static std::string GetAssetPathFromWindowPath(std::string_view content);

private:
  static std::string& SharedBuilder();
};

}  // namespace ZelmoCoreEx
