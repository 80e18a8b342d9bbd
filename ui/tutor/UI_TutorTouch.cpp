/*
 * Finds where a UI control lies on the screen, keeps a cut-out, a decoration and the touchable
 * rectangle on it, and detects the tap. ProjectControl turns a control into a screen zone and
 * PlaceOnLayer turns that zone into a position; the follower's Update chains the two every frame,
 * then hands the same zone's edges to the layer's touch filter. Init must supply the layer,
 * control and canvas first, since Update does nothing while one of them is gone. The decoration
 * components play their enter and exit animations separately, started through the two free
 * functions at the end.
 */
#include "ui/tutor/UI_TutorTouch.h"

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "runtime/actions/ActionSequence.h"
#include "ui/tutor/UI_TutorLayer.h"

namespace ZelmoCoreEx {

// Single corners supply the edges, so the zone assumes a control that is upright on the screen.
// With bl (100, 200) and tr (300, 260) the centre is (200, 230).
TutorScreenZone ProjectControl(const engine::RectTransform& control, const engine::Camera& camera) {
  const std::array<engine::Vector3, 4> corners = control.GetWorldCorners();  // bl, tl, tr, br
  const engine::Vector3 bl = camera.WorldToScreenPoint(corners[0]);
  const engine::Vector3 tl = camera.WorldToScreenPoint(corners[1]);
  const engine::Vector3 tr = camera.WorldToScreenPoint(corners[2]);
  const engine::Vector3 br = camera.WorldToScreenPoint(corners[3]);
  TutorScreenZone zone;
  zone.left = bl.x;
  zone.bottom = bl.y;
  zone.top = tl.y;
  zone.right = br.x;
  zone.centre = {(zone.left + zone.right) / 2, (bl.y + tr.y) / 2};
  zone.depth = bl.z;
  return zone;
}

void PlaceOnLayer(engine::Transform& obj, const UI_TutorLayer& layer, const TutorScreenZone& zone) {
  if (const engine::RectTransform* rt = layer.rectTransform()) {
    const engine::Vector2 size = rt->size();
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    // Scales pixels to layer units, then shifts the origin from the bottom-left corner to the
    // middle. On a 1920x1080 screen with a 1280x720 layer, (1440, 270) becomes (320, -180).
    obj.SetLocalPosition({zone.centre.x * size.x / sw - size.x / 2, zone.centre.y * size.y / sh - size.y / 2, zone.depth});
    return;
  }
  obj.SetPosition({zone.centre.x, zone.centre.y, zone.depth});
}

void UI_TutorClick::OnPointerDown(engine::PointerEventData& eventData) { PointDownPos_ = eventData.position; }

void UI_TutorClick::OnPointerClick(engine::PointerEventData& eventData) {
  if (mEventUsed) return;
  const engine::Vector2 d = eventData.position - PointDownPos_;
  // Compares squared distances: a move of (6, 8) gives 100 and is rejected. The flag stays unset,
  // so a later tap can still count.
  if (d.x * d.x + d.y * d.y >= 100) return;
  // Set before Invoke so that a handler causing another click cannot raise the event twice.
  mEventUsed = true;
  OnClick.Invoke();
}

void UI_TudorTouchZoneFollow::Init(UI_TutorLayer* l, engine::RectTransform* rt, engine::Canvas* wc, engine::GameObject* so,
                                   float dt, std::function<void()> ac) {
  mUI_TutorLayer_ = engine::Ref<UI_TutorLayer>(l);
  mDestControlRT_ = engine::Ref<engine::RectTransform>(rt);
  mWorldCanvas_ = engine::Ref<engine::Canvas>(wc);
  mUI_TutorLayerRT_ = engine::Ref<engine::RectTransform>(l ? l->rectTransform() : nullptr);
  mShowObject_ = engine::Ref<engine::GameObject>(so);
  mSetIgnoreZoneDelayTime_ = dt;
  mAfterIgnoreZoneTimeAction_ = std::move(ac);
  // With dt of zero or less, Update opens the rectangle on its first full pass and never hands ac
  // on.
  mWillDelayCallAction_ = dt > 0;
}

void UI_TudorTouchZoneFollow::Update() {
  UI_TutorLayer* layer = mUI_TutorLayer_.get();
  engine::RectTransform* control = mDestControlRT_.get();
  engine::Canvas* canvas = mWorldCanvas_.get();
  if (!layer || !control || !canvas) return;
  engine::Camera* camera = canvas->eventCamera();
  if (!camera) return;
  fourCorners = control->GetWorldCorners();
  const TutorScreenZone zone = ProjectControl(*control, *camera);
  PlaceOnLayer(*transform(), *layer, zone);
  // Must follow PlaceOnLayer, so the decoration takes this frame's position.
  if (engine::GameObject* show = mShowObject_.get()) show->transform()->SetPosition(transform()->position());
  UI_RayIgnore* filter = layer->UI_RayIgnore_();
  if (!filter) return;
  if (!mWillDelayCallAction_) {
    filter->SetNotIgnoreScreenZone(zone.left, zone.right, zone.top, zone.bottom, 0, nullptr);
    return;
  }
  // Unscaled time keeps the countdown running when the game's time scale is zero. Frames that
  // returned earlier don't count towards it.
  mSetIgnoreZoneDelayTime_ -= engine::Time::unscaledDeltaTime();
  if (mSetIgnoreZoneDelayTime_ <= 0) {
    // Cleared so the action is handed over once; later frames refresh the rectangle without it.
    mWillDelayCallAction_ = false;
    filter->SetNotIgnoreScreenZone(zone.left, zone.right, zone.top, zone.bottom, 0, mAfterIgnoreZoneTimeAction_);
  }
}

void UI_TutorAutoScaleFollow::Update() {
  if (engine::Transform* target = _transform.get()) transform()->SetLocalScale(target->localScale());
}

void UI_TutorShowObject::RunEnterAction() {
  if (EnterAction_) EnterTween_ = EnterAction_->Run(gameObject(), nullptr, nullptr, nullptr);
}

void UI_TutorShowObject::RunOutAction() {
  // Stops a still running enter animation so it doesn't compete with the exit one.
  if (EnterTween_) EnterTween_->Kill(false);
  EnterTween_.reset();
  if (OutAction_) OutAction_->Run(gameObject(), nullptr, nullptr, nullptr);
}

void UI_TutorShowObject::OnDestroy() {
  engine::TweenManager::KillTarget(gameObject());
  engine::TweenManager::KillTarget(transform());
}

void RunShowObjectEnterActions(engine::GameObject* obj) {
  if (!obj) return;
  for (UI_TutorShowObject* show : obj->GetComponentsInChildren<UI_TutorShowObject>(true)) show->RunEnterAction();
}

void RunShowObjectOutActions(engine::GameObject* obj) {
  if (!obj) return;
  for (UI_TutorShowObject* show : obj->GetComponentsInChildren<UI_TutorShowObject>(true)) show->RunOutAction();
}

}  // namespace ZelmoCoreEx
