#pragma once
// The numbered, coloured console trace: Trace writes
//   "<color=" + color + ">" + ("[" + tag + "] " or "") + " " + msg + "</color>"
// and Step numbers each tag's lines from 1 ("[3] msg"), the counters running
// for the whole run. Also the errors-only switch of the engine log.
#include <string>
#include <string_view>
#include <unordered_map>

namespace ScriptsCode {

class Log {
public:
  static inline int step = 0;  // declared, unused

  static void Trace(std::string_view msg, std::string_view color, std::string_view tag);
  static void Step(std::string_view msg, std::string_view color, std::string_view tag);
  static void LevelStep(std::string_view msg) { Step(msg, "#00ffff", "Level"); }
  static void Strategy(std::string_view msg) { Step(msg, "#ffff00", "Strategy"); }
  static void Warning(std::string_view msg);
  static void Error(std::string_view msg);
  // false: from now on only errors and exceptions reach the engine log.
  static void Init(bool isDebug);

  static std::unordered_map<std::string, int>& StepDic();
};

}  // namespace ScriptsCode
