#pragma once
// A rectangle of a texture with a pivot, a border for nine-slicing and a
// pixels-per-unit ratio. Sprites are shared, immutable assets
// (std::shared_ptr<const Sprite>); atlases own the textures they point into.
#include <memory>
#include <string>

#include "engine/ui/Texture2D.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Sprite {
public:
  // rect in texture pixels with its origin at the texture's bottom left;
  // pivot as a fraction of rect; border in pixels (left, bottom, right, top).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100, Vector4 border = {});

  std::string name;
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Rect textureRect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }  // normalised
  Vector4 border() const { return border_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The rect's size in world units (pixels / pixelsPerUnit).
  Vector2 boundsSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

  // UVs of the outer rect and of the rect inset by the border (x, y = min; z, w = max).
  Vector4 outerUV() const;
  Vector4 innerUV() const;

private:
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  Vector4 border_;
  float pixelsPerUnit_ = 100;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
