/*
 * Declares a step with two switches, which GetAndLinkTween copies into a callback on the parent
 * sequence; edits made after a build count from the next build on.
 */
#pragma once
// Switches the target on or off (or flips it) when the playhead reaches it.
#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

class Action_GameObject_ActivateOrDeActivate : public ActionKind<Action_GameObject_ActivateOrDeActivate> {
public:
  Action_GameObject_ActivateOrDeActivate() { SetFlags(); }
  explicit Action_GameObject_ActivateOrDeActivate(bool /*showPP*/) { SetFlags(); }
  Action_GameObject_ActivateOrDeActivate(const Action_GameObject_ActivateOrDeActivate&) = default;
  Action_GameObject_ActivateOrDeActivate& operator=(const Action_GameObject_ActivateOrDeActivate&) = default;

  // Used only while reverseSet is false.
  bool activate = true;
  // When true, the target's state at playback is inverted and activate is ignored.
  bool reverseSet = false;

  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;

  static std::unique_ptr<ActionBase> Create() { return std::make_unique<Action_GameObject_ActivateOrDeActivate>(); }
  static std::string GetActionTypeName();

  // These keys are the names found in stored data, so they must stay as they are even if a member
  // is renamed.
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("activate", &Action_GameObject_ActivateOrDeActivate::activate),
                           engine::json::F("reverseSet", &Action_GameObject_ActivateOrDeActivate::reverseSet));

private:
  // All three are off because the callback is appended directly, with no parallel, ease or delay
  // value read.
  void SetFlags() {
    showParallelProperty_ = false;
    showEaseType_ = false;
    showDelayTime_ = false;
  }
};

}  // namespace ZelmoCoreEx
