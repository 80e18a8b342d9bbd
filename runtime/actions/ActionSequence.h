#pragma once
// The composite step: the root of every game action and the only step that
// nests others. Built into one tween sequence per run; children run one
// after another unless marked parallel.
#include <memory>
#include <vector>

#include "runtime/actions/ActionBase.h"

namespace ZelmoCoreEx {

class ActionSequence : public ActionBase {
public:
  ActionSequence() = default;
  // The sequence offers no delay of its own in the editor.
  explicit ActionSequence(bool showPP) : ActionBase(showPP) { showDelayTime_ = false; }
  // A deep copy: every child is cloned.
  ActionSequence(const ActionSequence& other);
  ActionSequence& operator=(const ActionSequence&) = delete;

  // The root updates on real time when set; a nested sequence's flag is unused.
  bool ignoreTimeScale_ = true;
  int loopTime_ = 1;  // -1 loops forever
  int loopType_ = 0;  // engine::LoopType: 0 restart, 1 yoyo, 2 incremental
  std::vector<std::unique_ptr<ActionBase>> tweenList_;

  // Builds, appends LastAppendTween, sets the callbacks and plays. Nothing
  // (and no callback) without a target.
  std::shared_ptr<engine::Tween> Run(engine::GameObject* obj, std::shared_ptr<engine::Tween> LastAppendTween,
                                     std::function<void()> preCallBack, std::function<void()> endCallBack) override;
  std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) override;
  bool IsApplyToCreate(engine::GameObject* obj) const override;
  std::unique_ptr<ActionBase> Clone() const override;

  int getActionCount() const { return static_cast<int>(tweenList_.size()); }
  bool showLoopType() const { return loopTime_ != 1; }

  static std::unique_ptr<ActionBase> Create() { return std::make_unique<ActionSequence>(); }
  static std::string GetActionTypeName() { return "序列行为"; }
  std::string TypeDisplayName() const override { return GetActionTypeName(); }

  // Children are stored as a list of steps, each with its kind.
  void WriteFields(engine::json::OrderedJson& out) const override;
  bool ReadFields(const engine::json::Json& in, std::string* error) override;
};

}  // namespace ZelmoCoreEx
