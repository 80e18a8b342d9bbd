#pragma once
// The tutorial layer: a full-screen canvas whose mask image darkens the
// screen (the alpha of the mask material's colour) and whose touch filter
// lets touches through only inside the current step's rectangle.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {
class Image;
class Tween;
}  // namespace engine

namespace ZelmoCoreEx {

// Lets a touch through (the point is not valid for the mask) inside its
// rectangle, edges included, while enabled. Screen pixels.
class UI_RayIgnore : public engine::Component, public engine::ICanvasRaycastFilter {
public:
  float left = 0, right = 0, top = 0, bottom = 0;
  bool enable = false;
  std::function<void()> mCallBack_;

  // After dt seconds of real time (at once when dt <= 0): stores the
  // rectangle, enables the filter and runs cb. A newer call or SetEnable
  // drops a wait still pending.
  void SetNotIgnoreScreenZone(float l, float r, float t, float b, float dt, std::function<void()> cb);
  void SetEnable(bool e);
  bool IsRaycastLocationValid(engine::Vector2 sp, engine::Camera* eventCamera) override;
  void OnDestroy() override;

private:
  void Apply(float l, float r, float t, float b, std::function<void()> cb);
  void DropPending();
  std::shared_ptr<engine::Tween> pending_;
};

class UI_TutorLayer : public engine::Component {
public:
  engine::Ref<engine::Image> MaskLayer_;
  UI_RayIgnore* UI_RayIgnore_() const { return rayIgnore_.get(); }

  // The darkness: the alpha of the mask material's colour.
  float MaskAlpha() const;
  void SetMaskAlpha(float alpha);

  void Awake() override;

private:
  engine::Ref<UI_RayIgnore> rayIgnore_;
};

}  // namespace ZelmoCoreEx
