/*
 * Builds a tree of steps into one engine sequence, plays it, and copies or stores the tree. Run
 * calls GetAndLinkTween without a parent and then adds the trailing tween, the callbacks and the
 * update mode; a nested sequence goes through the same GetAndLinkTween with a parent and places
 * itself there. Null children are passed over when copying, building, checking and writing.
 */
#include "runtime/actions/ActionSequence.h"

#include "engine/object/GameObject.h"
#include "runtime/actions/ActionKindRegistry.h"

namespace ZelmoCoreEx {

namespace {
// An empty action still takes a moment, so its callbacks come one after the other.
constexpr float kEmptySequenceSeconds = 0.1f;

// A temporary for the three plain fields, so ReadFields can parse them without touching the step
// until nothing more can fail.
struct SequenceFields {
  bool ignoreTimeScale_ = true;
  int loopTime_ = 1;
  int loopType_ = 0;
  static constexpr auto Fields = engine::json::Fields(engine::json::F("ignoreTimeScale_", &SequenceFields::ignoreTimeScale_),
                                                      engine::json::F("loopTime_", &SequenceFields::loopTime_),
                                                      engine::json::F("loopType_", &SequenceFields::loopType_));
};
}  // namespace

ActionSequence::ActionSequence(const ActionSequence& other)
    : ActionBase(other), ignoreTimeScale_(other.ignoreTimeScale_), loopTime_(other.loopTime_), loopType_(other.loopType_) {
  tweenList_.reserve(other.tweenList_.size());
  for (const auto& child : other.tweenList_) {
    // The virtual Clone keeps each child's concrete type. Null children are dropped, so the copy
    // can be shorter than its source.
    if (child) tweenList_.push_back(child->Clone());
  }
}

std::unique_ptr<ActionBase> ActionSequence::Clone() const { return std::make_unique<ActionSequence>(*this); }

std::shared_ptr<engine::Tween> ActionSequence::GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) {
  if (!obj) return nullptr;
  std::shared_ptr<engine::Sequence> s = engine::TweenManager::CreateSequence();
  // Returns before the loop settings are applied, so loopTime_ = 3 on an empty list still gives a
  // single 0.1 second interval.
  if (tweenList_.empty()) {
    // Not placed in a parent, so an empty nested sequence takes no time there.
    s->AppendInterval(kEmptySequenceSeconds);
    return s;
  }
  if (loopTime_ != 1) {
    // Out-of-range types fall back to 0: 5 and -1 become 0, while 2 stays 2.
    int type = loopType_ >= 0 && loopType_ <= 2 ? loopType_ : 0;
    s->SetLoops(loopTime_, static_cast<engine::LoopType>(type));
  }
  // Each child adds itself to s. Its return value is ignored, since callback steps return null
  // even after adding themselves.
  for (const auto& child : tweenList_) {
    if (child) child->GetAndLinkTween(obj, s.get());
  }
  if (!parentSequence) return s;
  // Nested: the plain ease number (a curve is not used for sequences) and the delay.
  s->SetEase(engine::EaseFromNumber(easeType_));
  s->SetDelay(delayTime_);
  Place(*parentSequence, s);
  return s;
}

std::shared_ptr<engine::Tween> ActionSequence::Run(engine::GameObject* obj, std::shared_ptr<engine::Tween> LastAppendTween,
                                                   std::function<void()> preCallBack, std::function<void()> endCallBack) {
  std::shared_ptr<engine::Tween> built = GetAndLinkTween(obj, nullptr);
  auto s = std::dynamic_pointer_cast<engine::Sequence>(built);
  // Without a target the build gives null and so does the cast, so the callbacks are dropped
  // uncalled.
  if (!s) return nullptr;
  if (LastAppendTween) s->Append(LastAppendTween);
  if (preCallBack) s->OnStart(std::move(preCallBack));
  if (endCallBack) s->OnComplete(std::move(endCallBack));
  s->SetUpdate(ignoreTimeScale_);
  s->SetAutoKill(true);
  s->Play();
  // Tied to the target: a kill by target stops it, and it stops with the object.
  s->SetTarget(obj);
  return s;
}

// One refusing child is enough for false; a sequence without children gives true.
bool ActionSequence::IsApplyToCreate(engine::GameObject* obj) const {
  for (const auto& child : tweenList_) {
    if (child && !child->IsApplyToCreate(obj)) return false;
  }
  return true;
}

void ActionSequence::WriteFields(engine::json::OrderedJson& out) const {
  ActionBase::WriteFields(out);
  out["ignoreTimeScale_"] = ignoreTimeScale_;
  out["loopTime_"] = loopTime_;
  out["loopType_"] = loopType_;
  engine::json::OrderedJson list = engine::json::OrderedJson::array();
  for (const auto& child : tweenList_) {
    if (child) list.push_back(ActionKindRegistry::WriteStep(*child));
  }
  out["tweenList_"] = std::move(list);
}

bool ActionSequence::ReadFields(const engine::json::Json& in, std::string* error) {
  if (!ActionBase::ReadFields(in, error)) return false;
  // Starts from the current values, not the defaults, so a field the parser leaves alone keeps
  // what it had.
  SequenceFields own{ignoreTimeScale_, loopTime_, loopType_};
  if (!engine::json::FromJson(in, own, error)) return false;
  std::vector<std::unique_ptr<ActionBase>> children;
  if (auto it = in.find("tweenList_"); it != in.end() && !it->is_null()) {
    if (!it->is_array()) {
      if (error) *error = "tweenList_: expected a list of steps";
      return false;
    }
    for (const auto& step : *it) {
      // A step of an unknown kind, or a broken one, is left out (logged).
      if (auto child = ActionKindRegistry::ReadStep(step)) children.push_back(std::move(child));
    }
  } else {
    // An absent or null list keeps the present children, while an empty list [] removes them.
    children = std::move(tweenList_);
  }
  // The last failing return is behind us, so these three fields and the children change together
  // or not at all.
  ignoreTimeScale_ = own.ignoreTimeScale_;
  loopTime_ = own.loopTime_;
  loopType_ = own.loopType_;
  tweenList_ = std::move(children);
  return true;
}

}  // namespace ZelmoCoreEx
