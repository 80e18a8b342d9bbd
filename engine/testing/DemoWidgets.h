#pragma once
// Builders for demo screens: rects, images from the UI atlas and labels on
// a 1080 x 1920 canvas. The toolkit demo and the fixture screens of
// `demo NAME` share them, so every demo reads alike.
#include <string>

#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine::testing {

// A sprite of "Atlas/Common_Atlas", or null.
SpritePtr DemoSprite(const char* name);
GameObject* DemoRect(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size,
                     Vector2 anchor = {0.5f, 0.5f});
Image* DemoImage(GameObject* parent, const std::string& name, const char* sprite, Vector2 pos, Vector2 size,
                 Image::Type type = Image::Type::Simple, Color color = Color::white());
Text* DemoLabel(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 pos, Vector2 box,
                TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::white(), bool bold = false);
// Overlay canvases sort by order alone: a demo screen draws above every window.
inline constexpr int kDemoSortingOrder = 32000;
// A full-screen overlay canvas that scales a 1080 x 1920 layout, over a
// plain background, above whatever the game shows (on its own sorting layer
// "Demo" for what sorts by layer). It replaces the demo screen shown before.
GameObject* DemoScreen(const std::string& name, Color background);

}  // namespace engine::testing
