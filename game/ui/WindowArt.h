#pragma once
// Our own drawing of the launch windows: plain coloured shapes and texts on
// a full-screen canvas.
#include <string>

#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/framework/UI_Window.h"

namespace Zelmo::art {

inline engine::GameObject* Rect(engine::GameObject* parent, const char* name, engine::Vector2 pos,
                                engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->SetAnchoredPosition(pos);
  go->rectTransform()->SetSizeDelta(size);
  return go;
}

inline engine::Image* Fill(engine::GameObject* go, engine::Color color) {
  auto* image = go->AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

// The plain white sprite, tinted by the image's colour.
inline engine::SpritePtr WhiteSprite() {
  static const engine::SpritePtr white =
      engine::Sprite::Create(engine::Texture2D::whiteTexture(), engine::Rect{0, 0, 4, 4});
  return white;
}

inline engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color) {
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

// A full-screen window root with its canvas and an opaque backdrop.
inline void WindowRoot(engine::GameObject& root) {
  root.rectTransform()->StretchToParent();
  root.AddComponent<engine::Canvas>();
  engine::CanvasScaler::AddFitting(root, {1080, 1920});
  root.AddComponent<engine::GraphicRaycaster>();
  // Opened through the window manager, which lists it: no self-registration.
  root.AddComponent<ZelmoCoreEx::UI_Window>()->autoRegister_ = false;
  auto* backdrop = engine::GameObject::CreateUI("Bg", &root);
  backdrop->rectTransform()->StretchToParent();
  Fill(backdrop, {0.13f, 0.30f, 0.52f, 1})->SetRaycastTarget(true);
}

inline const engine::Color kWhite{1, 1, 1, 1};

}  // namespace Zelmo::art
