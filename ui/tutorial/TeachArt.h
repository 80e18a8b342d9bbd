#pragma once
// The tutorial windows' look, built from the tutorial atlas and the common
// atlas: window roots, panels, pictures, texts and the close button.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace ScriptsCode::UI {
class UIButton;
}

namespace Zelmo::teachart {

engine::SpritePtr TeachSprite(const std::string& name);
engine::SpritePtr CommonSprite(const std::string& name);

// A full-screen window root on a layer: canvas, scaler, raycaster and window settings.
void WindowRoot(engine::GameObject& root, const std::string& layer = "PopupUI");
engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size);
// An image of a sprite (no sprite: a plain fill).
engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::SpritePtr sprite,
                       engine::Vector2 pos, engine::Vector2 size, engine::Color color = {1, 1, 1, 1},
                       bool raycast = false);
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::Vector2 pos, engine::Vector2 box);
// A round close button with a cross.
ScriptsCode::UI::UIButton* CloseButton(engine::GameObject* parent, engine::Vector2 pos);

}  // namespace Zelmo::teachart
