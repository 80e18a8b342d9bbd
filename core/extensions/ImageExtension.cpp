/*
 * Sets an image's alpha or sprite, and in SetSpriteSafe ties the object's active flag to whether a
 * sprite was given.
 */
#include "core/extensions/ImageExtension.h"

#include "core/extensions/EngineExten.h"
#include "core/extensions/GameObjectExtension.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace ScriptsCode::Extension {

void ImageExtension::SetAlpha(engine::Image* img, float alpha) {
  if (!img) return;
  // The current colour is read back first so that red, green and blue survive the write.
  engine::Color c = img->color();
  c.a = alpha;
  img->SetColor(c);
}

void ImageExtension::SetSpriteSafe(engine::Image* target, engine::SpritePtr sprite, bool nativeSize) {
  if (!target) {
    engine::Debug::LogError("SetSpriteSafe Image is null");
    return;
  }
  if (sprite) {
    target->SetSprite(std::move(sprite));
    // Native size follows from the sprite, so this has to come after SetSprite.
    if (nativeSize) target->SetNativeSize();
    GameObjectExtension::SetActiveSafe(target->gameObject(), true);
  } else {
    // The image keeps its previous sprite while hidden.
    GameObjectExtension::SetActiveSafe(target->gameObject(), false);
  }
}

void ImageExtension::SetFitSizeImage(engine::Image* target, engine::SpritePtr sprite) {
  if (!target) {
    engine::Debug::LogError("SetAutoSizeImage Image is null");
    return;
  }
  if (!sprite) return;
  target->SetSprite(std::move(sprite));
  EngineExten::SetFitSize(target);
}

}  // namespace ScriptsCode::Extension
