#pragma once
// An editor-only log facade; it writes nothing in the running game.
#include <string_view>

namespace ScriptsCode {

class EditorDebug {
public:
  static void Log(std::string_view) {}
  static void Warning(std::string_view) {}
  static void Error(std::string_view) {}
};

}  // namespace ScriptsCode
