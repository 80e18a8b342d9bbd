/*
 * Builds screen parts in code, from bare containers to cards, counters and timelines. Node and
 * Stretch make the objects, Paint, Label and Icon put graphics on them, and larger builders such
 * as PillButton, Card and CoinCounter combine these. Builders that take a parent attach their
 * result below it and return a plain pointer to the new object or its main component, while
 * WindowRoot fits out an object that already exists. Art is fetched by name through Sprite from a
 * single atlas.
 */
#include "screens/ScreenArt.h"

#include <memory>

#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "economy/PropManager.h"
#include "engine/object/Templates.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/framework/UI_Window.h"

namespace Zelmo::screenart {

// Returns null while there is no resource manager. Paint and Icon pass that straight on, so a
// layout built early still gets its objects, only without art.
engine::SpritePtr Sprite(const std::string& name) {
  auto* resources = GameResourceManager::I();
  return resources ? resources->GetSpriteFromLocalSpriteAtlas(ScriptsCode::Manager::PropManager::kAtlas, name)
                   : nullptr;
}

engine::GameObject* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                         engine::Vector2 size) {
  auto* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->SetAnchoredPosition(pos);
  go->rectTransform()->SetSizeDelta(size);
  return go;
}

engine::GameObject* Stretch(engine::GameObject* parent, const std::string& name) {
  auto* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->StretchToParent();
  return go;
}

// An empty sprite name leaves a plain coloured rectangle, which WindowRoot uses for its dim layer.
// Named sprites are sliced, so their borders keep their shape when one picture is used at many
// sizes.
engine::Image* Paint(engine::GameObject* go, const std::string& sprite, engine::Color color, bool raycast) {
  auto* image = go->AddComponent<engine::Image>();
  if (!sprite.empty()) {
    image->SetSprite(Sprite(sprite));
    image->SetType(engine::Image::Type::Sliced);
  }
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::Vector2 pos, engine::Vector2 box) {
  auto* go = Node(parent, name, pos, box);
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Captions sit on top of buttons, so they must not catch the touches meant for the graphic below
  // them.
  label->SetRaycastTarget(false);
  return label;
}

// Unlike Paint, this keeps the picture's proportions inside the box instead of slicing it, and it
// lets touches through to whatever lies beneath.
engine::Image* Icon(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                    engine::Vector2 pos, engine::Vector2 size, engine::Color color) {
  auto* go = Node(parent, name, pos, size);
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(Sprite(sprite));
  image->SetPreserveAspect(true);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Button* PillButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                           engine::Text** label, int fontSize) {
  auto* go = Node(parent, name, pos, size);
  // The background is the part that catches touches for the button, as the caption ignores them.
  // Turning its raycast off would leave the button with nothing to press.
  Paint(go, sprite, kWhite, true);
  auto* button = go->AddComponent<engine::Button>();
  auto* text = Label(go, "Text", caption, fontSize, kWhite, {0, 4}, size);
  // The out pointer is optional; pass null when the caption never changes after building.
  if (label) *label = text;
  return button;
}

engine::Button* IconButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& icon, engine::Vector2 pos, float size) {
  auto* go = Node(parent, name, pos, {size, size});
  Paint(go, sprite, kWhite, true);
  auto* button = go->AddComponent<engine::Button>();
  // The icon takes 55 percent of the button, so a button of size 100 gets an icon of 55 by 55,
  // raised by 4 units.
  Icon(go, "Icon", icon, {0, 4}, {size * 0.55f, size * 0.55f});
  return button;
}

void WindowRoot(engine::GameObject& root, float dim, const std::string& layer) {
  root.rectTransform()->StretchToParent();
  root.AddComponent<engine::Canvas>();
  engine::CanvasScaler::AddFitting(root, {1080, 1920});
  root.AddComponent<engine::GraphicRaycaster>();
  root.AddComponent<ZelmoCoreEx::UI_Window>()->registerLayerName_ = layer;
  // The dim layer is created here, before the window's own content, so content added later is
  // drawn over it. It also catches touches, which keeps them from reaching what lies behind the
  // window. With dim at 0 or below no layer is made, and touches outside the content are not held
  // back.
  if (dim > 0) Paint(Stretch(&root, "Dim"), "", {0.05f, 0.08f, 0.16f, dim}, true);
}

engine::GameObject* Card(engine::GameObject* parent, const std::string& title, engine::Vector2 size,
                         engine::Text** titleLabel) {
  auto* card = Node(parent, "Card", {0, 0}, size);
  Paint(card, "panel", kWhite, true);
  // The ribbon straddles the card's top edge. For a card of 900 by 1200 its centre is at y 580 and
  // its width 648; being 130 high, it reaches up to 645, which is 45 above the edge at 600.
  auto* ribbon = Node(card, "Ribbon", {0, size.y / 2 - 20}, {size.x * 0.72f, 130});
  Paint(ribbon, "btn_blue", kWhite);
  auto* text = Label(ribbon, "Title", title, 60, kWhite, {0, 6}, {size.x * 0.7f, 120});
  // Long titles shrink to the ribbon instead of losing their last words.
  text->SetResizeTextForBestFit(true);
  // The upper limit matches the font size given to Label, so short titles look the same as without
  // fitting, and long ones go no smaller than 28.
  text->SetResizeTextMinSize(28);
  text->SetResizeTextMaxSize(60);
  if (titleLabel) *titleLabel = text;
  return card;
}

Zelmo::CoinUIComponent* CoinCounter(engine::GameObject* parent, const std::string& name, engine::Vector2 pos) {
  auto* pill = Node(parent, name, pos, {300, 96});
  Paint(pill, "panel_dark", {1, 1, 1, 0.9f});
  // The coin is centred at -110 and is 96 wide, so its left side reaches -158, 8 units past the
  // edge of the 300-wide pill.
  auto* coin = Icon(pill, "Img_Coin", "icon_coin", {-110, 0}, {96, 96});
  auto* number = Label(pill, "coin_number", "0", 48, kWhite, {30, 2}, {200, 80});
  auto* counter = pill->AddComponent<Zelmo::CoinUIComponent>();
  counter->coinNumberText = number;
  counter->goldCoinImage = coin;
  // A straight line from 0 to 1, so the curve itself adds no easing to the count.
  counter->countAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  return counter;
}

Zelmo::FlyAnimator* Flyer(engine::GameObject* parent, const std::string& name, engine::GameObject* start,
                          engine::GameObject* finish) {
  // The start's anchored position is copied as it is, without converting between parents, so it
  // matches on screen only if start is laid out against the same parent. Without a start, the node
  // sits at zero.
  auto* go = Node(parent, name, start ? start->rectTransform()->anchoredPosition() : engine::Vector2{}, {10, 10});
  auto* fly = go->AddComponent<Zelmo::FlyAnimator>();
  fly->targetObject = parent->rectTransform();
  if (start) fly->iconStart = start->rectTransform();
  if (finish) fly->iconFinish = finish->rectTransform();
  fly->positionAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  fly->scaleAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  fly->itemCount = 6;
  if (auto* icon = engine::Templates::Instantiate(Zelmo::EconomyTemplates::kFlyItemPath, go)) {
    // The instance serves as a pattern for the flying items and must not show itself, so it is
    // switched off. If the template cannot be made, itemTemplate stays unset and the animator is
    // still returned.
    icon->SetActive(false);
    fly->itemTemplate = icon;
  }
  return fly;
}

engine::PlayableDirector* Director(engine::GameObject* parent, const std::string& name, double seconds,
                                   const std::vector<Signal>& signals, engine::GameObject* receiver) {
  auto* go = engine::GameObject::CreateUI(name, parent);
  auto* director = go->AddComponent<engine::PlayableDirector>();
  // Building the timeline must not start it; the caller plays the director when the moment comes.
  director->playOnAwake = false;
  auto asset = std::make_shared<engine::TimelineAsset>(name);
  // The length comes from seconds alone and is not stretched to fit the signals.
  asset->SetDuration(seconds);
  engine::SignalTrack* track = nullptr;
  if (!signals.empty()) {
    track = asset->AddTrack<engine::SignalTrack>("Signals");
    for (const auto& s : signals) {
      engine::SignalEmitter emitter;
      emitter.time = s.time;
      emitter.method = s.method;
      track->Add(emitter);
    }
  }
  director->playableAsset = asset;
  // Without signals there is no track to bind, and without a receiver the track stays unbound, so
  // the binding needs both.
  if (track && receiver) director->SetGenericBinding(track, receiver);
  return director;
}

}  // namespace Zelmo::screenart
