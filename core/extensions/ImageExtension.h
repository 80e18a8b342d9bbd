#pragma once
// The game's image helpers: alpha, a sprite set that hides the image when
// there is none, and a sprite set that fits the image.
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace ScriptsCode::Extension {

class ImageExtension {
public:
  static void SetAlpha(engine::Image* img, float alpha);
  // With a sprite: set it (and the native size when asked) and show the
  // image's object; without one: hide it. A missing image logs an error.
  static void SetSpriteSafe(engine::Image* target, engine::SpritePtr sprite, bool nativeSize = false);
  // Sets the sprite and fits the image (EngineExten::SetFitSize); a missing
  // sprite does nothing, a missing image logs an error.
  static void SetFitSizeImage(engine::Image* target, engine::SpritePtr sprite);
};

}  // namespace ScriptsCode::Extension
