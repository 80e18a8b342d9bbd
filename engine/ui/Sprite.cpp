/*
 * Builds sprites with usable values and turns their pixel rects into texture fractions. Create
 * replaces a null texture and a non-positive pixels-per-unit, so the UV methods can use the
 * texture without a check.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  auto s = std::make_shared<Sprite>();
  s->texture_ = texture ? std::move(texture) : Texture2D::whiteTexture();
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  // A border wider than the rect would turn the slices inside out.
  border.x = std::clamp(border.x, 0.f, rect.width);
  // The left side is served first and the right gets what remains: in a rect 100 wide, a left of
  // 70 cuts a right of 50 to 30. Bottom and top share the height likewise.
  border.z = std::clamp(border.z, 0.f, rect.width - border.x);
  border.y = std::clamp(border.y, 0.f, rect.height);
  border.w = std::clamp(border.w, 0.f, rect.height - border.y);
  s->border_ = border;
  return s;
}

Vector4 Sprite::outerUV() const {
  float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  return {rect_.x / tw, rect_.y / th, (rect_.x + rect_.width) / tw, (rect_.y + rect_.height) / th};
}

Vector4 Sprite::innerUV() const {
  float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  return {(rect_.x + border_.x) / tw, (rect_.y + border_.y) / th, (rect_.x + rect_.width - border_.z) / tw,
          (rect_.y + rect_.height - border_.w) / th};
}

}  // namespace engine
