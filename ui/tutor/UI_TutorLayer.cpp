/*
 * Decides which touches the mask catches and how dark it is. Steps set a rectangle on
 * UI_RayIgnore, at once or after a wait, and IsRaycastLocationValid then answers whether a touch
 * hits the mask; UI_TutorLayer finds that filter and writes the mask's alpha.
 */
#include "ui/tutor/UI_TutorLayer.h"

#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"

namespace ZelmoCoreEx {

void UI_RayIgnore::SetNotIgnoreScreenZone(float l, float r, float t, float b, float dt, std::function<void()> cb) {
  DropPending();
  if (dt <= 0) {
    Apply(l, r, t, b, std::move(cb));
    return;
  }
  engine::Ref<UI_RayIgnore> self(this);
  pending_ = engine::TweenManager::DelayedCall(
      dt,
      [self, l, r, t, b, cb = std::move(cb)]() mutable {
        if (!self) return;
        // Cleared first, because cb may start a new wait, and that one must stay in pending_.
        self->pending_.reset();
        self->Apply(l, r, t, b, std::move(cb));
      },
      true);
  pending_->SetLink(this);
}

void UI_RayIgnore::Apply(float l, float r, float t, float b, std::function<void()> cb) {
  left = l;
  right = r;
  top = t;
  bottom = b;
  enable = true;
  mCallBack_ = std::move(cb);
  if (mCallBack_) mCallBack_();
}

void UI_RayIgnore::SetEnable(bool e) {
  DropPending();
  enable = e;
}

void UI_RayIgnore::DropPending() {
  if (pending_) pending_->Kill();
  pending_.reset();
}

void UI_RayIgnore::OnDestroy() { DropPending(); }

bool UI_RayIgnore::IsRaycastLocationValid(engine::Vector2 sp, engine::Camera*) {
  // True means the mask catches the touch, so with the filter off the whole mask blocks. With left
  // 100, right 300, bottom 200 and top 400, (300, 400) gives false and passes.
  if (!enable) return true;
  return !(sp.x >= left && sp.x <= right && sp.y >= bottom && sp.y <= top);
}

float UI_TutorLayer::MaskAlpha() const {
  engine::Image* mask = MaskLayer_.get();
  return mask && mask->hasCustomMaterial() ? mask->material()->color().a : 0.f;
}

void UI_TutorLayer::SetMaskAlpha(float alpha) {
  engine::Image* mask = MaskLayer_.get();
  if (!mask || !mask->hasCustomMaterial()) return;
  engine::MaterialPtr material = mask->material();
  engine::Color c = material->color();
  c.a = alpha;
  material->SetColor(c);
  mask->SetMaterialDirty();
}

void UI_TutorLayer::Awake() {
  if (engine::Image* mask = MaskLayer_.get()) rayIgnore_ = engine::Ref<UI_RayIgnore>(mask->GetComponent<UI_RayIgnore>());
}

}  // namespace ZelmoCoreEx
