/*
 * Builds rich-text console lines for the engine log; numbered lines draw on one counter per tag,
 * kept in a shared map.
 */
#include "core/log/Log.h"

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/text/Format.h"

namespace ScriptsCode {

std::unordered_map<std::string, int>& Log::StepDic() {
  // Made on first use and never deleted, so it outlives other statics; the registered reset
  // empties it.
  static auto* dic = [] {
    engine::StateReset::Add("ScriptsCode.Log", [] { StepDic().clear(); });
    return new std::unordered_map<std::string, int>();
  }();
  return *dic;
}

void Log::Trace(std::string_view msg, std::string_view color, std::string_view tag) {
  std::string line = "<color=";
  line += color;
  line += ">";
  if (!tag.empty()) {
    line += "[";
    line += tag;
    line += "] ";
  }
  line += " ";
  line += msg;
  line += "</color>";
  engine::Debug::Log(line);
}

void Log::Step(std::string_view msg, std::string_view color, std::string_view tag) {
  // A new tag starts at 0, so its first line shows [1].
  int& counter = StepDic()[std::string(tag)];
  ++counter;
  Trace(engine::Format("[{0}] {1}", counter, msg), color, tag);
}

void Log::Warning(std::string_view msg) { engine::Debug::LogWarning(msg); }
void Log::Error(std::string_view msg) { engine::Debug::LogError(msg); }

// Passing true changes nothing, not even an earlier false.
void Log::Init(bool isDebug) {
  if (!isDebug) engine::Debug::SetErrorsOnly(true);
}

}  // namespace ScriptsCode
