/*
 * Builds windows, buttons, bars, labels and effects in code, as trees of UI objects. The helpers
 * are layered: a pill button, for instance, passes through Node, Paint and Label. Animations reach
 * into these trees by name alone: a Curve holds a path such as "Card" or "Fireworks_Step1/Spark0",
 * so renaming an object here also means changing the curves that name it. Named sprites are
 * fetched through the resource manager.
 */
#include "ui/art/Art.h"

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "core/util/PathString.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Base.h"
#include "ui/framework/UI_Window.h"

namespace Zelmo::art {

namespace {

// Full-screen canvas, scaler and raycaster; returns the window component.
ZelmoCoreEx::UI_Window* CanvasRoot(engine::GameObject& root) {
  root.rectTransform()->StretchToParent();
  root.AddComponent<engine::Canvas>();
  engine::CanvasScaler::AddFitting(root, {1080, 1920});
  root.AddComponent<engine::GraphicRaycaster>();
  // Returned so that WindowRoot can name the layer and LaunchWindowRoot can switch off the
  // self-registration.
  return root.AddComponent<ZelmoCoreEx::UI_Window>();
}

}  // namespace

// Gives null while there is no resource manager. Sprite and TeachSprite pass that null on to their
// callers.
engine::SpritePtr AtlasSprite(const char* atlas, const std::string& name) {
  auto* resources = GameResourceManager::I();
  return resources ? resources->GetSpriteFromLocalSpriteAtlas(atlas, name) : nullptr;
}

engine::SpritePtr Sprite(const std::string& name) {
  return AtlasSprite(ScriptsCode::Common::PathString::CommonAtlas, name);
}

engine::SpritePtr TeachSprite(const std::string& name) {
  return AtlasSprite(ScriptsCode::Common::PathString::TeachAtlas, name);
}

engine::SpritePtr WhiteSprite() {
  // Made on the first call and shared by all later ones, so the white texture is not asked for
  // during static initialisation.
  static const engine::SpritePtr white =
      engine::Sprite::Create(engine::Texture2D::whiteTexture(), engine::Rect{0, 0, 4, 4});
  return white;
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

// An empty sprite name leaves the image without a sprite, as a plain rectangle of the given
// colour; Fill and the window backdrops rely on that. A named sprite is drawn sliced, which keeps
// its border at its own size while the middle stretches.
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

engine::Image* Fill(engine::GameObject* go, engine::Color color) { return Paint(go, "", color); }

// Draws the sprite's border as usual, but replaces its middle with a separate flat child in the
// colour found at the sprite's centre. This suits sprites whose middle is one even colour, since a
// single pixel stands for all of it. Without a usable texture the plain sliced image is returned
// as it is.
engine::Image* PaintLarge(engine::GameObject* go, const std::string& sprite, engine::Color color) {
  engine::Image* image = Paint(go, sprite, color);
  const engine::SpritePtr& s = image->sprite();
  const auto texture = s ? s->texture() : nullptr;
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return image;
  // For a sprite at y 0 with height 64 in a texture 128 high, the centre is 32 rows from the
  // bottom, so the pixel is read at row 128 - 32 = 96.
  const engine::Rect r = s->rect();
  const engine::Vector4 border = s->border();
  // Sprite rects count rows from the bottom, the pixels from the top.
  const engine::Color32 middle = texture->GetPixel(static_cast<int>(r.x + r.width / 2),
                                                   static_cast<int>(texture->height() - (r.y + r.height / 2)));
  // The child takes over the middle; drawing both would blend a translucent colour twice.
  image->SetFillCenter(false);
  auto* fill = Stretch(go, "Middle");
  // Goes behind the other children, or it would cover any text or icons that go already has.
  fill->transform()->SetAsFirstSibling();
  // Turns border pixels into UI units: a border of 30 with a ppu of 1.5 insets that side by 20.
  const float ppu = image->pixelsPerUnit() * image->pixelsPerUnitMultiplier();
  fill->rectTransform()->SetOffsetMin({border.x / ppu, border.y / ppu});
  // Measured from the upper right corner, so the right and top borders count as negative to pull
  // the edge inwards.
  fill->rectTransform()->SetOffsetMax({-border.z / ppu, -border.w / ppu});
  // The child has no sprite to tint, so the tint is multiplied in by hand: a pixel byte of 128
  // under a tint of 1 gives about 0.5.
  Fill(fill, {color.r * middle.r / 255.f, color.g * middle.g / 255.f, color.b * middle.b / 255.f,
              color.a * middle.a / 255.f});
  return image;
}

// Takes a sprite that is already loaded, where Paint takes a name. A null sprite leaves a plain
// coloured rectangle, and slicing is chosen from the sprite's left and bottom borders.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, engine::SpritePtr sprite,
                       engine::Vector2 pos, engine::Vector2 size, engine::Color color, bool raycast) {
  auto* image = Node(parent, name, pos, size)->AddComponent<engine::Image>();
  if (sprite) {
    // Read before the move below, which leaves the local sprite pointer empty.
    const bool sliced = sprite->border().x > 0 || sprite->border().y > 0;
    image->SetSprite(std::move(sprite));
    if (sliced) image->SetType(engine::Image::Type::Sliced);
  }
  image->SetColor(color);
  image->SetRaycastTarget(raycast);
  return image;
}

// Keeps the sprite's proportions inside the given box and takes no touches, so an icon on a button
// does not block it.
engine::Image* Icon(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                    engine::Vector2 pos, engine::Vector2 size, engine::Color color) {
  auto* image = Node(parent, name, pos, size)->AddComponent<engine::Image>();
  image->SetSprite(Sprite(sprite));
  image->SetPreserveAspect(true);
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size, engine::Color color) {
  auto* label = go->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // Touches go through the text to whatever lies behind, such as the pill it captions.
  label->SetRaycastTarget(false);
  return label;
}

engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, engine::Vector2 pos, engine::Vector2 box) {
  return Label(Node(parent, name, pos, box), text, size, color);
}

engine::Text* FitLabel(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                       engine::Color color, engine::Vector2 pos, engine::Vector2 box, int minSize) {
  auto* label = Label(parent, name, text, size, color, pos, box);
  label->SetResizeTextForBestFit(true);
  // Without a minimum of its own the text may shrink to three fifths: a size of 60 goes down to
  // 36. The given size is also the maximum, so a short text is not enlarged.
  label->SetResizeTextMinSize(minSize > 0 ? minSize : size * 3 / 5);
  label->SetResizeTextMaxSize(size);
  return label;
}

namespace {

// Shared by both button types, which differ only in the component added. The painted background
// takes the touches, and label may be null when the caller has no need to change the caption
// later.
template <class B>
B* Pill(engine::GameObject* parent, const std::string& name, const std::string& sprite, const std::string& caption,
        engine::Vector2 pos, engine::Vector2 size, engine::Text** label, int fontSize) {
  auto* go = Node(parent, name, pos, size);
  Paint(go, sprite, kWhite, true);
  auto* button = go->AddComponent<B>();
  auto* text = Label(go, "Text", caption, fontSize, kWhite, {0, 4}, size);
  if (label) *label = text;
  return button;
}

}  // namespace

engine::Button* PillButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                           engine::Text** label, int fontSize) {
  return Pill<engine::Button>(parent, name, sprite, caption, pos, size, label, fontSize);
}

ScriptsCode::UI::UIButton* UIPillButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                                        const std::string& caption, engine::Vector2 pos, engine::Vector2 size,
                                        engine::Text** label, int fontSize) {
  return Pill<ScriptsCode::UI::UIButton>(parent, name, sprite, caption, pos, size, label, fontSize);
}

engine::Button* IconButton(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                           const std::string& icon, engine::Vector2 pos, float size) {
  auto* go = Node(parent, name, pos, {size, size});
  Paint(go, sprite, kWhite, true);
  auto* button = go->AddComponent<engine::Button>();
  // The icon takes 55 percent of the button: 66 units on a button of 120.
  Icon(go, "Icon", icon, {0, 4}, {size * 0.55f, size * 0.55f});
  return button;
}

ScriptsCode::UI::UIButton* CloseButton(engine::GameObject* parent, engine::Vector2 pos) {
  auto* image = Picture(parent, "Btn_Close", Sprite("btn_red"), pos, {120, 120}, kWhite, true);
  Picture(image->gameObject(), "Icon", Sprite("icon_close"), {0, 4}, {64, 64});
  return image->gameObject()->AddComponent<ScriptsCode::UI::UIButton>();
}

// Gives go an entrance action and hides it until then. Nothing here raises the alpha again, so the
// action must do it or the object stays invisible. Components that are already there are reused,
// so a second call only replaces the action.
void EnterWith(engine::GameObject* go, const char* action) {
  // Clear until the window's first frame plays the action: a window is drawn
  // once as it is made, before it has set itself up.
  auto* group = go->GetComponent<engine::CanvasGroup>();
  if (!group) group = go->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0);
  auto* moves = go->GetComponent<ZelmoCoreEx::UI_Base>();
  if (!moves) moves = go->AddComponent<ZelmoCoreEx::UI_Base>();
  moves->enterActionDescription_ = action;
}

void WindowRoot(engine::GameObject& root, float dim, const std::string& layer) {
  // The window takes its layer's sorting when it starts.
  CanvasRoot(root)->registerLayerName_ = layer;
  // A dim of 0 or less makes no backdrop at all. With one, the backdrop also takes the touches
  // that miss the card, so they do not reach what lies below.
  if (dim > 0) {
    auto* backdrop = Stretch(&root, "Dim");
    Paint(backdrop, "", {0.05f, 0.08f, 0.16f, dim}, true);
    EnterWith(backdrop, kDimEnter);
  }
}

void LaunchWindowRoot(engine::GameObject& root) {
  // Opened through the window manager, which lists it: no self-registration.
  CanvasRoot(root)->autoRegister_ = false;
  Paint(Stretch(&root, "Bg"), "", {0.13f, 0.30f, 0.52f, 1}, true);
}

engine::Slider* Bar(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                    engine::Vector2 fillSize) {
  auto* bar = Node(parent, name, pos, size);
  Paint(bar, "bar_bg", kWhite);
  // The fill lives inside its own area, so fillSize, not the size of the bar, is its extent when
  // the slider is full.
  auto* area = Node(bar, "FillArea", {0, 0}, fillSize);
  auto* fill = Node(area, "Fill", {0, 0}, {0, 0});
  fill->rectTransform()->StretchToParent();
  Paint(fill, "bar_fill", kWhite);
  auto* slider = bar->AddComponent<engine::Slider>();
  // The slider only displays a value; the player cannot drag it.
  slider->SetInteractable(false);
  slider->SetFillRect(fill->rectTransform());
  return slider;
}

engine::GameObject* Card(engine::GameObject* parent, const std::string& title, engine::Vector2 size,
                         engine::Text** titleLabel) {
  auto* card = Node(parent, "Card", {0, 0}, size);
  Paint(card, "panel", kWhite, true);
  // A window's own card pops in; a card inside a page just stands.
  if (parent->GetComponent<ZelmoCoreEx::UI_Window>()) EnterWith(card, kWindowEnter);
  // The ribbon sits across the card's top edge: on a card 900 high its centre is at y 430 and its
  // half height is 65, so it reaches 45 above the edge at 450.
  auto* ribbon = Node(card, "Ribbon", {0, size.y / 2 - 20}, {size.x * 0.72f, 130});
  Paint(ribbon, "btn_blue", kWhite);
  // Long titles shrink to the ribbon instead of losing their last words.
  auto* text = FitLabel(ribbon, "Title", title, 60, kWhite, {0, 6}, {size.x * 0.7f, 120}, 28);
  if (titleLabel) *titleLabel = text;
  return card;
}

// Builds a timeline in memory, with one track for each curve and a single track for all signals,
// and puts its director on parent. It does not start by itself; the caller has to play it.
engine::PlayableDirector* Director(engine::GameObject* parent, const std::string& name, double seconds,
                                   const std::vector<Signal>& signals, engine::GameObject* receiver,
                                   const std::vector<Curve>& curves) {
  auto* director = parent->AddComponent<engine::PlayableDirector>();
  director->playOnAwake = false;
  auto asset = std::make_shared<engine::TimelineAsset>(name);
  asset->SetDuration(seconds);
  for (const Curve& c : curves) {
    std::vector<engine::Keyframe> keys;
    for (const auto& [t, v] : c.keys) keys.emplace_back(t, v);
    asset->AddTrack<engine::CurveTrack>(c.path + " " + c.property, c.path)->SetCurve(c.property,
                                                                                      engine::AnimationCurve(keys));
  }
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
  // The signal track is bound only when the receiver is some object other than parent; track is
  // null when there are no signals.
  if (track && receiver && receiver != parent) director->SetGenericBinding(track, receiver);
  return director;
}

// Unlike Director, this starts by itself. The clip is set as the default, which is the one played
// automatically, and is also added under its name so that it can be played again by that name.
engine::Animation* Clip(engine::GameObject* go, const std::string& name, float seconds,
                        const std::vector<Curve>& curves, bool loop) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  for (const Curve& c : curves) {
    std::vector<engine::Keyframe> keys;
    for (const auto& [t, v] : c.keys) keys.emplace_back(t, v);
    clip->SetCurve(c.path, c.property, engine::AnimationCurve(keys));
  }
  clip->SetLength(seconds);
  clip->wrapMode = loop ? engine::WrapMode::Loop : engine::WrapMode::Once;
  auto* animation = go->AddComponent<engine::Animation>();
  animation->clip = clip;
  animation->AddClip(clip, name);
  animation->playAutomatically = true;
  return animation;
}

// Scales x and y alike and leaves z alone. The first push has to copy the keys, because the second
// moves them away.
void AddScale(std::vector<Curve>& curves, const std::string& path, std::vector<std::pair<float, float>> keys) {
  curves.push_back({path, "m_LocalScale.x", keys});
  curves.push_back({path, "m_LocalScale.y", std::move(keys)});
}

}  // namespace Zelmo::art

namespace Zelmo::art {

// One burst of count particles at time 0 and nothing after it, since the steady rate is 0. Each
// lives half a second, so at 200 to 420 units per second it travels about 100 to 210 units. It
// waits to be played unless the caller turns playOnAwake on, as Fireworks does.
engine::ParticleSystem* Sparkle(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, int count) {
  auto* go = Node(parent, name, pos, {200, 200});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.duration = 0.4f;
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = 0.5f;
  ps->main.startSpeed = engine::MinMax(200, 420);
  ps->main.startSize = engine::MinMax(14, 30);
  ps->main.startColor = kGold;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back(engine::ParticleBurst{0, static_cast<float>(count), 1, 0.01f});
  return ps;
}

}  // namespace Zelmo::art

namespace Zelmo::art {

// The lock ends up at "ReadyStates/Lock" below root, which is the path to give LockShake when its
// animation sits on the same root.
engine::GameObject* SoonState(engine::GameObject* root, const std::string& word) {
  auto* soon = Node(root, "ReadyStates", {0, 0}, {190, 240});
  Icon(soon, "Lock", "icon_lock", {56, 92}, {70, 70});
  auto* back = Node(soon, "SoonBack", {0, -112}, {170, 44});
  Paint(back, "panel_dark", {1, 1, 1, 0.9f});
  Label(back, "Soon", word, 30, kWhite, {0, 2}, {166, 40});
  return soon;
}

engine::Animation* LockShake(engine::GameObject* root, const std::string& path, const std::string& name) {
  auto shake = std::make_shared<engine::AnimationClip>(name);
  // The swings get smaller and the last key is 0, so the lock comes to rest upright after 0.38
  // seconds. The clip plays only when asked.
  shake->SetCurve(path, "localEulerAngles.z",
                  engine::AnimationCurve({{0, 0}, {0.06f, 12}, {0.14f, -12}, {0.22f, 8}, {0.3f, -6}, {0.38f, 0}}));
  shake->wrapMode = engine::WrapMode::Once;
  auto* animation = root->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->AddClip(shake, name);
  return animation;
}

namespace {
// Fireworks makes one star and one burst for each place, and AddTwinkles one pair of curves for
// each star, so both follow the length of this table.
const engine::Vector2 kFireworkAt[] = {{-380, 600}, {380, 560}, {-300, -700}, {320, -660}, {0, 700}};
}  // namespace

engine::GameObject* Fireworks(engine::GameObject* root) {
  auto* fireworks = Stretch(root, "Fireworks_Step1");
  int i = 0;
  for (const auto& at : kFireworkAt) {
    Icon(fireworks, "Spark" + std::to_string(i), "icon_star", at, {90, 90}, kGold);
    auto* burst = Sparkle(fireworks, "Burst" + std::to_string(i), at, 16);
    burst->main.playOnAwake = true;
    // The bursts go off one after another, 0.08 seconds apart, the fifth at 0.32.
    burst->main.startDelay = 0.08f * static_cast<float>(i);
    burst->main.gravityModifier = 60;
    ++i;
  }
  // Stays hidden until the caller activates it, which is also what sets off the bursts.
  fireworks->SetActive(false);
  return fireworks;
}

void AddTwinkles(std::vector<Curve>& curves) {
  for (int i = 0; i < static_cast<int>(std::size(kFireworkAt)); ++i) {
    const float phase = 0.4f * static_cast<float>(i);
    // The path has to match the names given in Fireworks, and the curves belong on an animation
    // placed on the parent of "Fireworks_Step1".
    AddScale(curves, "Fireworks_Step1/Spark" + std::to_string(i),
             {{0, 1}, {phase, 1}, {phase + 0.3f, 1.3f}, {phase + 0.6f, 0.85f}, {phase + 0.9f, 1}, {2, 1}});
  }
}

// The card swells to 1.05 for 0.08 seconds, then shrinks to 0.7 while it fades, and all is gone at
// 0.3. The paths expect the "Dim" of WindowRoot, the "Card" of Card and the group of Fireworks
// directly under root. The two alpha curves drive the CanvasGroup that EnterWith adds to the card
// and the backdrop.
engine::PlayableDirector* WinCardLeave(engine::GameObject* root) {
  std::vector<Curve> leave;
  AddScale(leave, "Card", {{0, 1}, {0.08f, 1.05f}, {0.3f, 0.7f}});
  leave.push_back({"Card", "CanvasGroup.m_Alpha", {{0, 1}, {0.1f, 1}, {0.3f, 0}}});
  leave.push_back({"Dim", "CanvasGroup.m_Alpha", {{0, 1}, {0.3f, 0}}});
  AddScale(leave, "Fireworks_Step1", {{0, 1}, {0.25f, 0}});
  return Director(root, "DisappearPlayable", 0.3, {}, nullptr, leave);
}

}  // namespace Zelmo::art
