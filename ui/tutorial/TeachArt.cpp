/*
 * Builds the pieces of tutorial windows in code. Picture and Label start from Node, which creates
 * and places an object, and then add their graphic; CloseButton stacks two pictures and puts a
 * button on the lower one. Sprites come by name from one of two atlases, and a null sprite is
 * accepted by Picture, which then shows only its colour.
 */
#include "ui/tutorial/TeachArt.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/assets/PathString.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Window.h"

namespace Zelmo::teachart {

namespace {
// Gives null when there is no resource manager, so a window can still be built, with plain fills
// in place of its art.
engine::SpritePtr FromAtlas(const char* atlas, const std::string& name) {
  auto* resources = GameResourceManager::I();
  return resources ? resources->GetSpriteFromLocalSpriteAtlas(atlas, name) : nullptr;
}
}  // namespace

engine::SpritePtr TeachSprite(const std::string& name) {
  return FromAtlas(ScriptsCode::Common::PathString::TeachAtlas, name);
}
engine::SpritePtr CommonSprite(const std::string& name) {
  return FromAtlas(ScriptsCode::Common::PathString::CommonAtlas, name);
}

void WindowRoot(engine::GameObject& root, const std::string& layer) {
  root.rectTransform()->StretchToParent();
  root.AddComponent<engine::Canvas>();
  engine::CanvasScaler::AddFitting(root, {1080, 1920});
  root.AddComponent<engine::GraphicRaycaster>();
  // The window takes its layer's sorting when it starts.
  root.AddComponent<ZelmoCoreEx::UI_Window>()->registerLayerName_ = layer;
}

engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size) {
  auto* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->SetAnchoredPosition(pos);
  go->rectTransform()->SetSizeDelta(size);
  return go;
}

engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::SpritePtr sprite,
                       engine::Vector2 pos, engine::Vector2 size, engine::Color color, bool raycast) {
  auto* image = Node(parent, name, pos, size)->AddComponent<engine::Image>();
  if (sprite) {
    // The border has to be read before the sprite is moved into the image. A sprite with a border
    // is drawn sliced, which keeps its corners unstretched when the picture is larger than the
    // art.
    const bool sliced = sprite->border().x > 0 || sprite->border().y > 0;
    image->SetSprite(std::move(sprite));
    if (sliced) image->SetType(engine::Image::Type::Sliced);
  }
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::Vector2 pos, engine::Vector2 box) {
  auto* label = Node(parent, name, pos, box)->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Text never takes the pointer, so a tap on a caption reaches whatever lies beneath it.
  label->SetRaycastTarget(false);
  return label;
}

ScriptsCode::UI::UIButton* CloseButton(engine::GameObject* parent, engine::Vector2 pos) {
  // Only the background is a raycast target. The icon uses Picture's default of false, so a tap on
  // the cross lands on the object that carries the button.
  auto* image = Picture(parent, "Btn_Close", CommonSprite("btn_red"), pos, {120, 120}, {1, 1, 1, 1}, true);
  Picture(image->gameObject(), "Icon", CommonSprite("icon_close"), {0, 4}, {64, 64});
  return image->gameObject()->AddComponent<ScriptsCode::UI::UIButton>();
}

}  // namespace Zelmo::teachart
