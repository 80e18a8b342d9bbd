#pragma once
// One step of a game action: the common settings every kind shares
// (parallel placement, ease, delay), the virtual operations that turn it into
// tweens on a target object, and its storage as JSON fields. The concrete
// kinds derive from ActionKind<Derived> below; ActionSequence nests steps.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/text/Json.h"

namespace engine {
class GameObject;
}

namespace ZelmoCoreEx {

enum class ActionEaseType { eDefault = 0, eAnimationCurve = 1 };

class ActionBase {
public:
  ActionBase() = default;
  explicit ActionBase(bool showPP) : showParallelProperty_(showPP) {}
  ActionBase(const ActionBase& ab) = default;
  ActionBase& operator=(const ActionBase&) = default;
  virtual ~ActionBase() = default;

  // Editor flags: which common settings a kind offers. Saved, never read in play.
  bool showParallelProperty_ = true;
  bool showEaseType_ = true;
  bool showDelayTime_ = true;
  std::string splitStr_;
  // Inserted into the parent at parallelTime_ instead of appended.
  bool isParallel_ = false;
  float parallelTime_ = 0;
  ActionEaseType actionEaseType_ = ActionEaseType::eDefault;
  int easeType_ = 0;  // the Penner numbering of engine::Ease (0 unset .. 35)
  std::optional<engine::AnimationCurve> easeAnimationCurve_;
  float delayTime_ = 0;

  // Builds the step with no parent and plays what comes back. The base
  // ignores the appended tween and both callbacks.
  virtual std::shared_ptr<engine::Tween> Run(engine::GameObject* obj, std::shared_ptr<engine::Tween> LastAppendTween,
                                             std::function<void()> preCallBack, std::function<void()> endCallBack);
  // One line: "<color=#00ff00|ff0000>FullTypeName(display name)</color>".
  virtual void GetDebugInfo(std::string& sb, engine::GameObject* go) const;
  // Adds the step to parentSequence (appended or inserted) and returns the
  // tween it made, if any. The base adds nothing.
  virtual std::shared_ptr<engine::Tween> GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence);
  virtual bool IsApplyToCreate(engine::GameObject* obj) const;
  // A copy of the same kind with every setting. The base copies the base
  // settings only, as a plain step.
  virtual std::unique_ptr<ActionBase> Clone() const;

  static std::unique_ptr<ActionBase> Create() { return std::make_unique<ActionBase>(); }
  static std::string GetActionTypeName() { return "GameActionBase"; }

  // The kind's name in the action data and in debug lines: "ZelmoCoreEx.ActionSequence".
  std::string KindName() const;
  // The kind's GetActionTypeName(), reached through a step.
  virtual std::string TypeDisplayName() const { return GetActionTypeName(); }

  // Storage. Writers add their fields to an object; readers take the keys
  // they know and leave absent ones at their defaults. False on a type error.
  virtual void WriteFields(engine::json::OrderedJson& out) const;
  virtual bool ReadFields(const engine::json::Json& in, std::string* error);

  bool ShowDefaultEaseType() const { return showEaseType_ && actionEaseType_ == ActionEaseType::eDefault; }
  bool ShowAnimationCurveEaseType() const { return showEaseType_ && actionEaseType_ == ActionEaseType::eAnimationCurve; }

protected:
  // Where a step goes in its parent: at parallelTime_ when parallel, else at the end.
  void Place(engine::Sequence& parent, const std::shared_ptr<engine::Tween>& tween) const;
  void PlaceCallback(engine::Sequence& parent, std::function<void()> callback) const;
  // The tween settings of move, rotate and scale: ease (curve or number), delay.
  void ApplyEaseAndDelay(engine::Tween& tween) const;
};

// The plumbing every concrete kind needs: Clone through the copy
// constructor, and storage of Derived::Fields (its own fields, in the
// engine::json form) beside the base settings.
template <class Derived, class Base = ActionBase>
class ActionKind : public Base {
public:
  using Base::Base;

  std::unique_ptr<ActionBase> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  std::string TypeDisplayName() const override { return Derived::GetActionTypeName(); }

  void WriteFields(engine::json::OrderedJson& out) const override {
    Base::WriteFields(out);
    engine::json::OrderedJson own = engine::json::ToJson(static_cast<const Derived&>(*this));
    for (auto it = own.begin(); it != own.end(); ++it) out[it.key()] = it.value();
  }
  bool ReadFields(const engine::json::Json& in, std::string* error) override {
    if (!Base::ReadFields(in, error)) return false;
    return engine::json::FromJson(in, static_cast<Derived&>(*this), error);
  }
};

}  // namespace ZelmoCoreEx
