#pragma once
// Cuts a level file's text into record texts: line mode (one record per
// non-blank line) and brace mode (every top-level {...} object).
#include <string>
#include <string_view>
#include <vector>

namespace Data {

class LevelFileCutter {
public:
  // Lines end at "\r\n", "\r" or "\n"; pieces are trimmed, blank ones dropped.
  // Logs the warning "成功读取 {0} 行关卡数据".
  static std::vector<std::string> CutLines(std::string_view text);

  // Drops every "\r", "\n" and "\t", then keeps each top-level object. A "}"
  // with no open object is logged and ignored, so one stray brace cannot
  // swallow the rest of the file.
  static std::vector<std::string> CutBraces(std::string_view text);
};

}  // namespace Data
