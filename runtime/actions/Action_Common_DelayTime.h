/*
 * Declares the wait step, which takes its length from the inherited delayTime_ and adds a flag
 * that GetAndLinkTween passes to the wait's update mode.
 */
#pragma once
// A wait inside a game action.
#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

class Action_Common_DelayTime : public ActionKind<Action_Common_DelayTime> {
public:
  Action_Common_DelayTime() { SetFlags(); }
  // The argument is ignored, so the step is the same as a default one.
  explicit Action_Common_DelayTime(bool /*showPP*/) { SetFlags(); }
  Action_Common_DelayTime(const Action_Common_DelayTime&) = default;
  Action_Common_DelayTime& operator=(const Action_Common_DelayTime&) = default;

  bool ignoreTimeScale_ = true;

  // A sequence holding one interval of delayTime_, appended to the parent.
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;

  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_Common_DelayTime>(); }
  static std::string GetActionTypeName() { return "延时行为"; }

  // Lists just the field declared in this class; delayTime_ belongs to the base.
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("ignoreTimeScale_", &Action_Common_DelayTime::ignoreTimeScale_));

private:
  // The delay is shown because here it is the step's whole length, and parallel is off because
  // GetAndLinkTween appends in every case.
  void SetFlags() {
    showParallelProperty_ = false;
    showEaseType_ = false;
    showDelayTime_ = true;
  }
};

}  // namespace ZelmoCoreEx
