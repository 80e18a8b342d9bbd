/*
 * Declares a step whose only data of its own is a text, and which adds a callback to its parent
 * instead of returning a tween.
 */
#pragma once
// Writes a designer's line to the log when the playhead reaches it.
#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

class Action_Common_CustomLog : public ActionKind<Action_Common_CustomLog> {
public:
  Action_Common_CustomLog() { SetFlags(); }
  // The argument is not passed to the base, so both constructors set up the same step.
  explicit Action_Common_CustomLog(bool /*showPP*/) { SetFlags(); }
  Action_Common_CustomLog(const Action_Common_CustomLog&) = default;
  Action_Common_CustomLog& operator=(const Action_Common_CustomLog&) = default;

  std::string logInfo;

  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;

  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_CustomLog>(); }
  static std::string GetActionTypeName() { return "自定义LOG行为"; }

  // The key must keep matching stored data; renaming it would leave saved texts unread.
  static constexpr auto Fields = engine::json::Fields(engine::json::F("logInfo", &Action_Common_CustomLog::logInfo));

private:
  // Ease is off because the step makes no tween for it to shape.
  void SetFlags() {
    showParallelProperty_ = true;
    showEaseType_ = false;
    showDelayTime_ = false;
  }
};

}  // namespace ZelmoCoreEx
