/*
 * Sizes an object from its image's sprite and copies one image's sprite to another. The fitters
 * mark their rect for a layout rebuild when enabled or disabled, and the layout pass then calls
 * Fit once per axis, with the subclass's Size deciding the length. ImageSync follows its target
 * through onGeometryChanged while it is enabled.
 */
#include "ui/widgets/ImageWidgets.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Brantle {

// Looked up on first use and looked up again if the cached reference is empty, so no Awake has to
// run first.
engine::RectTransform* ImageFitterBase::Rect() {
  if (!m_Rect) m_Rect = engine::Ref<engine::RectTransform>(rectTransform());
  return m_Rect.get();
}

engine::Image* ImageFitterBase::TheImage() {
  if (!m_Image) m_Image = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  return m_Image.get();
}

void ImageFitterBase::SetDirty() {
  engine::Image* image = TheImage();
  // Without a sprite there is no size to derive, so the rect keeps the one it has.
  if (!image || !image->sprite()) return;
  if (isActiveAndEnabled()) engine::detail::TrackLayoutController(this);
  if (engine::RectTransform* rt = Rect()) engine::LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void ImageFitterBase::Fit(int axis) {
  engine::Image* image = TheImage();
  engine::RectTransform* rt = Rect();
  if (!image || !image->sprite() || !rt) return;
  const engine::Rect r = image->sprite()->rect();
  rt->SetSizeWithCurrentAnchors(axis == 0 ? engine::RectTransform::Axis::Horizontal : engine::RectTransform::Axis::Vertical,
                                Size({r.width, r.height}, axis));
}

float ImageKeepNativeRatio::Size(engine::Vector2 sprite, int axis) const {
  // The larger ratio wins so that both sides fit. A 200x50 sprite in a 100x100 box gives max(2,
  // 0.5) = 2 and so 100x25; a 20x10 sprite gives 0.2 and grows to 100x50.
  const float scale = std::max(sprite.x / m_DesiredSize.x, sprite.y / m_DesiredSize.y);
  if (!(scale > 0)) return 0;  // an empty sprite or box: nothing sensible to fit
  return (axis == 0 ? sprite.x : sprite.y) / scale;
}

void ImageSync::Awake() { mImage = engine::Ref<engine::Image>(GetComponent<engine::Image>()); }

void ImageSync::OnEnable() {
  engine::Image* target = syncTarget.get();
  if (!target) return;
  // Remembers the image actually subscribed to, so OnDisable removes the handler from that one
  // even if syncTarget was changed meanwhile.
  subscribed_ = syncTarget;
  target->onGeometryChanged.Add(this, &ImageSync::DirtyRefresh);
  DirtyRefresh();
}

void ImageSync::OnDisable() {
  if (engine::Image* target = subscribed_.get()) target->onGeometryChanged.Remove(this, &ImageSync::DirtyRefresh);
  subscribed_ = {};
}

void ImageSync::DirtyRefresh() {
  engine::Image* own = mImage.get();
  engine::Image* target = syncTarget.get();
  // An image set as its own target is left alone.
  if (own && target && own != target) own->SetSprite(target->sprite());
}

}  // namespace Brantle
