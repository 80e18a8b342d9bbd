#pragma once
// A sprite drawn in a canvas: simple (optionally keeping the sprite's
// aspect), sliced by the sprite's border, tiled, or filled part way
// (horizontal, vertical, radial 90/180/360 with an origin and a direction).
// Its layout size is the sprite's native size; SetNativeSize applies it.
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  Image() = default;
  Image(const Image& other) = default;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s);
  const SpritePtr& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(SpritePtr s);
  const SpritePtr& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  Type type() const { return type_; }
  void SetType(Type t);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int v);
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float v);
  bool useSpriteMesh = false;
  // A hit needs at least this much sprite alpha under the point (0: any).
  float alphaHitTestMinimumThreshold = 0;

  bool hasBorder() const;
  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;

  std::shared_ptr<Texture2D> mainTexture() const override;
  void SetNativeSize() override;
  void OnPopulateMesh(VertexHelper& vh) override;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }

  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

private:
  Vector4 DrawingDimensions(bool keepAspect) const;
  void GenerateSimple(VertexHelper& vh, bool keepAspect);
  void GenerateSliced(VertexHelper& vh);
  void GenerateTiled(VertexHelper& vh);
  void GenerateFilled(VertexHelper& vh, bool keepAspect);

  SpritePtr sprite_;
  SpritePtr overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
