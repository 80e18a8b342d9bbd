/*
 * Carries out what all action steps share: playing a step alone, placing it in a parent sequence,
 * applying ease and delay, and converting the settings to and from JSON. Run goes through the
 * virtual GetAndLinkTween, so a derived kind supplies the tween. Storage passes through
 * BaseFields, a plain mirror of the settings, while the ease curve is converted by its own pair of
 * functions.
 */
#include "runtime/actions/ActionBase.h"

#include <typeinfo>

#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"

namespace ZelmoCoreEx {

namespace {

// Writes the keys in curve order, in the form CurveFromJson reads back.
engine::json::OrderedJson CurveToJson(const engine::AnimationCurve& curve) {
  engine::json::OrderedJson keys = engine::json::OrderedJson::array();
  for (const engine::Keyframe& k : curve.keys()) {
    keys.push_back(engine::json::OrderedJson{{"time", k.time},
                                             {"value", k.value},
                                             {"inTangent", k.inTangent},
                                             {"outTangent", k.outTangent}});
  }
  return keys;
}

// A hold tangent is written as null by the JSON library (infinity has no
// JSON form); read it back as a hold.
bool ReadTangent(const engine::json::Json& key, const char* name, float& out) {
  auto it = key.find(name);
  // An absent tangent is no error: the key keeps its default.
  if (it == key.end()) return true;
  if (it->is_null()) {
    out = engine::AnimationCurve::Hold();
    return true;
  }
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

bool CurveFromJson(const engine::json::Json& in, std::optional<engine::AnimationCurve>& out, std::string* error) {
  // Null means no curve at all, whereas an empty list gives a curve without keys. The output is
  // written only on success.
  if (in.is_null()) {
    out.reset();
    return true;
  }
  if (!in.is_array()) {
    if (error) *error = "easeAnimationCurve_: expected a list of keys";
    return false;
  }
  std::vector<engine::Keyframe> keys;
  for (const auto& k : in) {
    engine::Keyframe key;
    bool ok = k.is_object();
    if (ok) {
      auto t = k.find("time");
      auto v = k.find("value");
      ok = t != k.end() && t->is_number() && v != k.end() && v->is_number();
      if (ok) {
        key.time = t->get<float>();
        key.value = v->get<float>();
        ok = ReadTangent(k, "inTangent", key.inTangent) && ReadTangent(k, "outTangent", key.outTangent);
      }
    }
    // One bad key rejects the whole curve. The same text also covers a tangent that is neither a
    // number nor null.
    if (!ok) {
      if (error) *error = "easeAnimationCurve_: a key needs numeric time and value";
      return false;
    }
    keys.push_back(key);
  }
  out = engine::AnimationCurve(std::move(keys));
  return true;
}

// Mirrors the base settings except the curve, with the ease choice as an int. WriteFields and
// ReadFields fill it by position, so the member order must match their initialiser lists. A new
// setting has to be added here, in Fields, in both lists and in the copy back at the end of
// ReadFields.
struct BaseFields {
  bool showParallelProperty_ = true;
  bool showEaseType_ = true;
  bool showDelayTime_ = true;
  std::string splitStr_;
  bool isParallel_ = false;
  float parallelTime_ = 0;
  int actionEaseType_ = 0;
  int easeType_ = 0;
  float delayTime_ = 0;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("showParallelProperty_", &BaseFields::showParallelProperty_),
      engine::json::F("showEaseType_", &BaseFields::showEaseType_),
      engine::json::F("showDelayTime_", &BaseFields::showDelayTime_),
      engine::json::F("splitStr_", &BaseFields::splitStr_), engine::json::F("isParallel_", &BaseFields::isParallel_),
      engine::json::F("parallelTime_", &BaseFields::parallelTime_),
      engine::json::F("actionEaseType_", &BaseFields::actionEaseType_),
      engine::json::F("easeType_", &BaseFields::easeType_), engine::json::F("delayTime_", &BaseFields::delayTime_));
};

}  // namespace

std::shared_ptr<engine::Tween> ActionBase::Run(engine::GameObject* obj, std::shared_ptr<engine::Tween> /*LastAppendTween*/,
                                               std::function<void()> /*preCallBack*/,
                                               std::function<void()> /*endCallBack*/) {
  // The null parent tells the kind that it stands alone, so every override has to accept it. A
  // null result is passed on to the caller.
  std::shared_ptr<engine::Tween> tween = GetAndLinkTween(obj, nullptr);
  if (tween) {
    tween->SetAutoKill(true);
    tween->Play();
  }
  return tween;
}

// Appends to the text already in sb. A plain base step adds
// "<color=#00ff00>ZelmoCoreEx.ActionBase(GameActionBase)</color>" and a line break.
void ActionBase::GetDebugInfo(std::string& sb, engine::GameObject* go) const {
  sb += "<color=#";
  sb += IsApplyToCreate(go) ? "00ff00" : "ff0000";
  sb += '>';
  sb += KindName();
  sb += '(';
  sb += TypeDisplayName();
  sb += ")</color>\n";
}

std::shared_ptr<engine::Tween> ActionBase::GetAndLinkTween(engine::GameObject* /*obj*/,
                                                           engine::Sequence* /*parentSequence*/) {
  return nullptr;
}

bool ActionBase::IsApplyToCreate(engine::GameObject* /*obj*/) const { return true; }

std::unique_ptr<ActionBase> ActionBase::Clone() const { return std::make_unique<ActionBase>(*this); }

// typeid on a polymorphic object gives its runtime type, so derived kinds need no override;
// renaming a class or its namespace changes the result.
std::string ActionBase::KindName() const { return engine::DemangledFullName(typeid(*this)); }

void ActionBase::WriteFields(engine::json::OrderedJson& out) const {
  BaseFields f{showParallelProperty_, showEaseType_, showDelayTime_, splitStr_, isParallel_, parallelTime_,
               static_cast<int>(actionEaseType_), easeType_, delayTime_};
  engine::json::OrderedJson base = engine::json::ToJson(f);
  // Merged key by key, so entries already in the object survive unless they share a name.
  for (auto it = base.begin(); it != base.end(); ++it) out[it.key()] = it.value();
  out["easeAnimationCurve_"] = easeAnimationCurve_ ? CurveToJson(*easeAnimationCurve_) : engine::json::OrderedJson();
}

bool ActionBase::ReadFields(const engine::json::Json& in, std::string* error) {
  // Starts from the current values, so absent keys change nothing. Members are assigned only after
  // both the fields and the curve have parsed; a failure here leaves the step untouched.
  BaseFields f{showParallelProperty_, showEaseType_, showDelayTime_, splitStr_, isParallel_, parallelTime_,
               static_cast<int>(actionEaseType_), easeType_, delayTime_};
  if (!engine::json::FromJson(in, f, error)) return false;
  // Read apart and moved in only when given: copying the member first made
  // GCC 12 at -O3 report its vector as maybe uninitialised.
  std::optional<engine::AnimationCurve> curve;
  const auto curveIt = in.find("easeAnimationCurve_");
  if (curveIt != in.end() && !CurveFromJson(*curveIt, curve, error)) return false;
  showParallelProperty_ = f.showParallelProperty_;
  showEaseType_ = f.showEaseType_;
  showDelayTime_ = f.showDelayTime_;
  splitStr_ = f.splitStr_;
  isParallel_ = f.isParallel_;
  parallelTime_ = f.parallelTime_;
  // An unknown ease choice reads as the plain ease number.
  actionEaseType_ = f.actionEaseType_ == 1 ? ActionEaseType::eAnimationCurve : ActionEaseType::eDefault;
  easeType_ = f.easeType_;
  delayTime_ = f.delayTime_;
  // An absent key keeps the present curve, while an explicit null removes it.
  if (curveIt != in.end()) easeAnimationCurve_ = std::move(curve);
  return true;
}

// With parallelTime_ 0.5 and a parent already 2 long, a parallel step goes in at 0.5 and any other
// at 2. A null tween adds nothing.
void ActionBase::Place(engine::Sequence& parent, const std::shared_ptr<engine::Tween>& tween) const {
  if (!tween) return;
  if (isParallel_) {
    parent.Insert(parallelTime_, tween);
  } else {
    parent.Append(tween);
  }
}

// Follows the same placement rule as Place; delayTime_ plays no part here.
void ActionBase::PlaceCallback(engine::Sequence& parent, std::function<void()> callback) const {
  if (isParallel_) {
    parent.InsertCallback(parallelTime_, std::move(callback));
  } else {
    parent.AppendCallback(std::move(callback));
  }
}

void ActionBase::ApplyEaseAndDelay(engine::Tween& tween) const {
  // If the curve is chosen but none is set, the tween keeps the ease it had. The delay is applied
  // in either case.
  if (actionEaseType_ == ActionEaseType::eAnimationCurve) {
    if (easeAnimationCurve_) tween.SetEase(*easeAnimationCurve_);
  } else {
    tween.SetEase(engine::EaseFromNumber(easeType_));
  }
  tween.SetDelay(delayTime_);
}

}  // namespace ZelmoCoreEx
