/*
 * Turns the stored settings of move, rotate, scale and fade actions into tweens, and reads and
 * writes their fields as JSON. Each GetAndLinkTween builds a tween for one object and passes it to
 * TweenStepBase::Finish, which applies the shared options and places it in the parent sequence if
 * there is one. A null object gives no tween. The move, rotate and scale kinds return the tween to
 * the caller; the fade does not.
 */
#include "ui/framework/actions/TransformActionKinds.h"

#include <cmath>

#include "engine/anim/TransformTweens.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "runtime/actions/ActionKindFields.h"

namespace ZelmoCoreEx {

namespace {

std::string Category(const std::string& typeName, const char* label) { return typeName + "/" + label; }

// a - b folded into (-180, 180]: the short way round.
float ShortDelta(float a, float b) {
  // fmod keeps the sign of a - b, so d lies between -360 and 360 and one full turn of correction
  // is enough. ShortDelta(350, 10) is 340, folded to -20; ShortDelta(10, 350) is -340, folded to
  // 20. Exactly -180 becomes 180.
  float d = std::fmod(a - b, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

}  // namespace

// The tween must not be null, as it is used without a test.
std::shared_ptr<engine::Tween> TweenStepBase::Finish(const std::shared_ptr<engine::Tween>& tween,
                                                     engine::Sequence* parent, bool curveEase) const {
  tween->SetRelative(relative_);
  if (from_) tween->From(true);
  tween->SetUpdate(ignoreTimeScale_);
  // The move, rotate and scale kinds pass true; the fade passes false and takes the plain numbered
  // ease and delay.
  if (curveEase) {
    ApplyEaseAndDelay(*tween);
  } else {
    tween->SetEase(engine::EaseFromNumber(easeType_));
    tween->SetDelay(delayTime_);
  }
  // Done last, so the sequence receives a tween whose options, ease and delay are already set.
  if (parent) Place(*parent, tween);
  return tween;
}

// ---- move -----------------------------------------------------------------------------

std::string Action_Transform_Move::GetActionTypeName() {
  return Category(engine::FullTypeName<engine::Transform>(), "移动行为(世界或本地坐标系)");
}

std::shared_ptr<engine::Tween> Action_Transform_Move::GetAndLinkTween(engine::GameObject* obj,
                                                                      engine::Sequence* parentSequence) {
  if (!obj) return nullptr;
  engine::Transform* t = obj->transform();
  std::shared_ptr<engine::Tween> tween;
  // With a separate axis only separateAxisValue_ counts and position_ is ignored.
  if (separateCoordinateAxis_) {
    // The stored number is cast unchecked, so it has to match the values of Tweens::Axis.
    auto axis = static_cast<engine::Tweens::Axis>(axisType_);
    tween = useWorldCoordinate ? engine::Tweens::MoveAxis(t, axis, separateAxisValue_, duration_)
                               : engine::Tweens::LocalMoveAxis(t, axis, separateAxisValue_, duration_);
  } else {
    tween = useWorldCoordinate ? engine::Tweens::Move(t, position_, duration_)
                               : engine::Tweens::LocalMove(t, position_, duration_);
  }
  return Finish(tween, parentSequence, true);
}

void Action_Transform_Move::WriteFields(engine::json::OrderedJson& out) const {
  ActionKind::WriteFields(out);
  detail::WriteVector3(out, "position_", position_);
}

bool Action_Transform_Move::ReadFields(const engine::json::Json& in, std::string* error) {
  // The base fields are read first, and if they fail position_ keeps its value. The key must stay
  // the same as in WriteFields.
  return ActionKind::ReadFields(in, error) && detail::ReadVector3(in, "position_", position_, error);
}

// ---- rotate ---------------------------------------------------------------------------

std::string Action_Transform_Rotate::GetActionTypeName() {
  return Category(engine::FullTypeName<engine::Transform>(), "旋转行为(世界或本地坐标系)");
}

std::shared_ptr<engine::Tween> Action_Transform_Rotate::GetAndLinkTween(engine::GameObject* obj,
                                                                        engine::Sequence* parentSequence) {
  if (!obj) return nullptr;
  engine::Transform* t = obj->transform();
  // The getter and setter run after this call has returned, so they capture copies of the settings
  // instead of the action itself.
  const bool world = useWorldCoordinate;
  // A relative rotation_ is an amount to turn, so the angles are then read as they are: a relative
  // 270 stays a turn of 270.
  const bool toTarget = !relative_;
  const engine::Vector3 target = rotation_;
  // Read against an absolute target, the current angles are unwound to lie
  // within half a turn of it, so the tween takes the short way.
  std::function<engine::Vector3()> get = [t, world, toTarget, target] {
    engine::Vector3 e = t->localEulerAngles();
    // World mode concerns z alone; x and y are local angles in both the getter and the setter.
    if (world) e.z = t->eulerZ();
    if (toTarget) {
      e.x = target.x + ShortDelta(e.x, target.x);
      e.y = target.y + ShortDelta(e.y, target.y);
      // With z at 350 and a target of 10, ShortDelta gives -20 and z reads as -10, so the tween
      // turns 20 degrees up to 10 instead of 340 back.
      e.z = target.z + ShortDelta(e.z, target.z);
    }
    return e;
  };
  std::function<void(engine::Vector3)> set = [t, world](engine::Vector3 e) {
    if (world) {
      engine::Vector3 local = t->localEulerAngles();
      // Passes the old local z through, and SetEulerZ then sets the world z. In the other order
      // this call would put the old z back.
      t->SetLocalEulerAngles(engine::Vector3(e.x, e.y, local.z));
      t->SetEulerZ(e.z);
    } else {
      t->SetLocalEulerAngles(e);
    }
  };
  auto tween = engine::TweenManager::To<engine::Vector3>(get, set, rotation_, duration_);
  // To is given only the two closures, so the tween has to be told which transform it belongs to.
  tween->SetTarget(t);
  return Finish(tween, parentSequence, true);
}

void Action_Transform_Rotate::WriteFields(engine::json::OrderedJson& out) const {
  ActionKind::WriteFields(out);
  detail::WriteVector3(out, "rotation_", rotation_);
}

bool Action_Transform_Rotate::ReadFields(const engine::json::Json& in, std::string* error) {
  return ActionKind::ReadFields(in, error) && detail::ReadVector3(in, "rotation_", rotation_, error);
}

// ---- scale ----------------------------------------------------------------------------

std::string ActionScale::GetActionTypeName() { return Category(engine::FullTypeName<engine::Transform>(), "缩放行为"); }

std::shared_ptr<engine::Tween> ActionScale::GetAndLinkTween(engine::GameObject* obj, engine::Sequence* parentSequence) {
  if (!obj) return nullptr;
  return Finish(engine::Tweens::Scale(obj->transform(), scale_, duration_), parentSequence, true);
}

void ActionScale::WriteFields(engine::json::OrderedJson& out) const {
  ActionKind::WriteFields(out);
  detail::WriteVector3(out, "scale_", scale_);
}

bool ActionScale::ReadFields(const engine::json::Json& in, std::string* error) {
  return ActionKind::ReadFields(in, error) && detail::ReadVector3(in, "scale_", scale_, error);
}

// ---- fade -----------------------------------------------------------------------------

std::string Action_CanvasGroup_Fade::GetActionTypeName() {
  return Category(engine::FullTypeName<engine::CanvasGroup>(), "透明度");
}

bool Action_CanvasGroup_Fade::IsApplyToCreate(engine::GameObject* obj) const {
  // Asks for the same component that GetAndLinkTween needs; without a CanvasGroup that method
  // builds nothing.
  return obj && obj->GetComponent<engine::CanvasGroup>();
}

std::shared_ptr<engine::Tween> Action_CanvasGroup_Fade::GetAndLinkTween(engine::GameObject* obj,
                                                                        engine::Sequence* parentSequence) {
  engine::CanvasGroup* group = obj ? obj->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) return nullptr;
  // The closures test this reference on each call: once it is empty, reads give 0 and writes do
  // nothing.
  engine::Ref<engine::CanvasGroup> ref(group);
  auto tween = engine::TweenManager::To<float>(
      [ref] { return ref ? ref->alpha() : 0.f; },
      [ref](float a) {
        if (ref) ref->SetAlpha(a);
      },
      opacity_, duration_);
  tween->SetTarget(group);
  Finish(tween, parentSequence, false);
  // Null comes back even when the fade was built and placed, so callers cannot take it as a
  // failure or reach the tween through the result.
  return nullptr;
}

}  // namespace ZelmoCoreEx
