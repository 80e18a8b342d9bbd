#pragma once
// Images that size themselves from their sprite (natively, or fitted inside
// a desired box keeping the sprite's aspect), and an image that mirrors
// another image's sprite.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Brantle {

// The shared layout steps: each axis takes the size Size(axis) gives.
class ImageFitterBase : public engine::Component, public engine::ILayoutSelfController {
public:
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }

  engine::Ref<engine::RectTransform> m_Rect;
  engine::Ref<engine::Image> m_Image;

protected:
  // The size along axis (0 width, 1 height) for a sprite of that size.
  virtual float Size(engine::Vector2 sprite, int axis) const = 0;

private:
  void SetDirty();
  void Fit(int axis);
  engine::RectTransform* Rect();
  engine::Image* TheImage();
};

class ImageKeepNativeSize : public ImageFitterBase {
protected:
  float Size(engine::Vector2 sprite, int axis) const override { return axis == 0 ? sprite.x : sprite.y; }
};

// Fits inside m_DesiredSize touching it on one axis; a small sprite scales up.
class ImageKeepNativeRatio : public ImageFitterBase {
public:
  engine::Vector2 m_DesiredSize{100, 100};

protected:
  float Size(engine::Vector2 sprite, int axis) const override;
};

class ImageSync : public engine::Component {
public:
  engine::Ref<engine::Image> mImage;
  engine::Ref<engine::Image> syncTarget;

  void DirtyRefresh();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::Image> subscribed_;
};

}  // namespace Brantle
