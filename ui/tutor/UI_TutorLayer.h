#pragma once
// The tutorial layer: a full-screen canvas whose mask image darkens the
// screen (the alpha of the mask material's colour) and whose touch filter
// lets touches through only inside the current step's rectangle.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {
class Image;
}

namespace ZelmoCoreEx {

// Lets a touch through (the point is not valid for the mask) inside its
// rectangle, edges included, while enabled.
class UI_RayIgnore : public engine::Component, public engine::ICanvasRaycastFilter {
public:
  float Left = 0, Right = 0, Bottom = 0, Top = 0;
  void SetRect(float left, float right, float bottom, float top) {
    Left = left;
    Right = right;
    Bottom = bottom;
    Top = top;
  }
  bool IsRaycastLocationValid(engine::Vector2 p, engine::Camera*) override {
    if (!enabled()) return true;
    return !(p.x >= Left && p.x <= Right && p.y >= Bottom && p.y <= Top);
  }
};

class UI_TutorLayer : public engine::Component {
public:
  engine::Ref<engine::Image> MaskLayer_;
  UI_RayIgnore* UI_RayIgnore_() const { return rayIgnore_.get(); }

  void Awake() override;

private:
  engine::Ref<UI_RayIgnore> rayIgnore_;
};

}  // namespace ZelmoCoreEx
