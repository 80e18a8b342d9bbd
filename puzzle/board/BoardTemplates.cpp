/*
 * Assembles, in code, the objects the pipe board shows beyond the plain glass: blockers, curtains,
 * links, scrolls, coins, keys and the completion effects. RegisterBoardTemplates hands eight
 * builders to the template store by path, and a builder fills an empty root when its template is
 * made. The exported Build functions work directly on a given PipeControl and store what they make
 * in its fields. Both routes share the helpers at the top: Layer for nodes, Picture for sprites,
 * Rig for skeletons, Clips for animations. Templates must be registered before BuildPipeBlockers
 * runs on a short pipe, because it instantiates the base by path.
 */
#include "puzzle/board/BoardTemplates.h"

#include <initializer_list>
#include <memory>
#include <utility>

#include "core/util/PathString.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/Font.h"
#include "puzzle/board/BlockerRigUtil.h"
#include "puzzle/board/BlockerSkeletonAuthoring.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/PipeCheerItem.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeCurtainItem.h"
#include "puzzle/board/PipeCurtainKeyControl.h"
#include "puzzle/board/PipeFlights.h"
#include "puzzle/board/PipeGoodsViews.h"
#include "puzzle/board/PipeLabelItemControl.h"
#include "puzzle/board/PipeLinkItem.h"
#include "puzzle/board/PipeScrollItem.h"
#include "puzzle/board/PipeScoreFlyItemControl.h"
#include "puzzle/board/ShortPipeBaseControl.h"
#include "ui/art/Art.h"
#include "ui/components/LinkAnimationComponent.h"

namespace ScriptsCode::Pipe {

namespace {

using Common::PathString;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using BlockerRigUtil::Burst;
namespace rigs = UI::BlockerSkeletonAuthoring;

// Picture passes the atlas and the sprite name apart, while a burst takes them joined as one path,
// such as Atlas/Pipe/glow.
constexpr const char* kAtlas = "Atlas/Pipe";
// FrontShake writes this name into its clip and BuildShortPipeBase checks the clip for it, so both
// must use the one constant.
constexpr const char* kShakeEndEvent = "OnPlayShakeEndAniEnd";

// A node whose origin is on its parent's: parts drawn in the pipe's own
// units (its top centre at 0, y up), as the skeletons are.
GameObject* Layer(GameObject* parent, const std::string& name, Vector2 size, Vector3 at = {}) {
  GameObject* go = GameObject::CreateUI(name, parent);
  go->rectTransform()->SetSizeDelta(size);
  // With the pivot at the top centre the rect hangs below its origin. A child at y = -size.y
  // therefore sits on the bottom edge, and one at -size.y / 2 in the middle, which is how the
  // builders below place their parts.
  go->rectTransform()->SetPivot({0.5f, 1});
  go->transform()->SetLocalPosition(at);
  return go;
}

// A picture of the pipe atlas centred at pos (the parent's own space).
engine::Image* Picture(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 pos,
                       Vector2 size, Color color = Color::white()) {
  GameObject* go = GameObject::CreateUI(name, parent);
  go->rectTransform()->SetSizeDelta(size);
  go->transform()->SetLocalPosition({pos.x, pos.y, 0});
  auto* image = go->AddComponent<engine::Image>();
  image->SetSprite(Zelmo::art::AtlasSprite(kAtlas, sprite));
  image->SetColor(color);
  image->SetRaycastTarget(false);  // a press still reaches the pipe, whose rules refuse it
  return image;
}

// The component is added even when no skeleton data is found for the rig. Callers thus get a
// graphic they can wire up either way, but one without data has nothing to draw.
engine::SkeletonGraphic* Rig(GameObject* go, BlockerRig rig) {
  auto* graphic = go->AddComponent<engine::SkeletonGraphic>();
  if (auto data = BoardAssets::Get().BlockerSkeleton(rig)) graphic->SetSkeletonDataAsset(data);
  return graphic;
}

// A smooth curve through (time, value) keys.
engine::AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> keys) {
  // Times are seconds when the curve goes into a clip, but fractions of a particle's life, 0 to 1,
  // when it drives sizeOverLifetime.
  std::vector<engine::Keyframe> frames;
  for (const auto& [t, v] : keys) frames.emplace_back(t, v);
  return engine::AnimationCurve(std::move(frames));
}

// Puts one clip on go, stored under its own name and not started by itself. The clip must not be
// null, and go should not already have an Animation, since a new one is added on each call.
engine::Animation* Clips(GameObject* go, std::shared_ptr<engine::AnimationClip> clip) {
  auto* animation = go->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->wrapMode = engine::WrapMode::Once;
  // The name is copied out first: reading clip->name in the same call that moves clip away could
  // read through an emptied pointer.
  const std::string name = clip->name;
  animation->AddClip(std::move(clip), name);
  return animation;
}

// ------------------------------------------------------------------ the short pipe's base

constexpr float kShakeSeconds = 0.6f;  // a little longer than the one-layer fill it goes with
// How far a count travels during the flip, in the pipe's units: the old one leaves 28 upwards
// while the next arrives from 28 below.
constexpr float kCountSlide = 28;
// Used for the badge picture and for the box of both counts, so text and badge stay the same size.
constexpr Vector2 kBadge{104, 58};

// The front squashes as the colour drops in while the count flips to the next.
std::shared_ptr<engine::AnimationClip> FrontShake(const std::string& name) {
  // Paths are relative to the front's node: an empty path is the front itself, and Texts/CurCount
  // must match the node names BuildShortPipeBase gives. At 0.1 s the front is 1.06 wide and 0.9
  // high, and from 0.42 s it is back at 1.
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalScale.x", Smooth({{0, 1}, {0.1f, 1.06f}, {0.25f, 0.97f}, {0.42f, 1}, {kShakeSeconds, 1}}));
  clip->SetCurve("", "m_LocalScale.y", Smooth({{0, 1}, {0.1f, 0.9f}, {0.25f, 1.04f}, {0.42f, 1}, {kShakeSeconds, 1}}));
  for (const char* axis : {"m_LocalScale.x", "m_LocalScale.y"}) {
    // The two counts overlap on purpose: the old one shrinks from 0.15 to 0.4 s and the next grows
    // from 0.2 to 0.45 s, so the badge is not empty in between.
    clip->SetCurve("Texts/CurCount", axis, Smooth({{0, 1}, {0.15f, 1}, {0.4f, 0}, {kShakeSeconds, 0}}));
    clip->SetCurve("Texts/NextCount", axis, Smooth({{0, 0}, {0.2f, 0}, {0.45f, 1}, {kShakeSeconds, 1}}));
  }
  clip->SetCurve("Texts/CurCount", "m_LocalPosition.y", Smooth({{0, 0}, {0.15f, 0}, {0.4f, kCountSlide}, {kShakeSeconds, kCountSlide}}));
  clip->SetCurve("Texts/NextCount", "m_LocalPosition.y", Smooth({{0, -kCountSlide}, {0.2f, -kCountSlide}, {0.45f, 0}, {kShakeSeconds, 0}}));
  engine::AnimationEvent end;
  // Falls at 0.58 s, after the last movement has settled at 0.45 s, so whatever the event starts
  // does not cut the flip short.
  end.time = kShakeSeconds - 0.02f;
  end.functionName = kShakeEndEvent;
  clip->AddEvent(end);
  clip->SetLength(kShakeSeconds);
  return clip;
}

// Uses the front's key times so that seat and front squash together. It carries no event, as one
// per shake is enough.
std::shared_ptr<engine::AnimationClip> BackShake(const std::string& name) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalScale.x", Smooth({{0, 1}, {0.1f, 1.05f}, {0.25f, 0.98f}, {0.42f, 1}, {kShakeSeconds, 1}}));
  clip->SetCurve("", "m_LocalScale.y", Smooth({{0, 1}, {0.1f, 0.85f}, {0.25f, 1.05f}, {0.42f, 1}, {kShakeSeconds, 1}}));
  clip->SetLength(kShakeSeconds);
  return clip;
}

// The pipe settles onto its base as the colour drops in (no event: the base's front ends the shake).
std::shared_ptr<engine::AnimationClip> PipeShake(const std::string& name) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalScale.x", Smooth({{0, 1}, {0.1f, 1.05f}, {0.25f, 0.97f}, {0.42f, 1}, {kShakeSeconds, 1}}));
  clip->SetCurve("", "m_LocalScale.y", Smooth({{0, 1}, {0.1f, 0.94f}, {0.25f, 1.03f}, {0.42f, 1}, {kShakeSeconds, 1}}));
  clip->SetLength(kShakeSeconds);
  return clip;
}

engine::Text* Count(GameObject* parent, const std::string& name, Vector2 pos) {
  GameObject* go = GameObject::CreateUI(name, parent);
  go->rectTransform()->SetSizeDelta({kBadge.x, kBadge.y});
  go->transform()->SetLocalPosition({pos.x, pos.y, 0});
  // As big as the badge allows: the count must read on the smallest boards.
  engine::Text* text = Zelmo::art::Label(go, "0", 52, Color::white());
  text->SetFontStyle(engine::FontStyle::Bold);
  return text;
}

// Back, Break and Front are made in drawing order, since a later sibling covers an earlier one:
// the front hides the seat's lower half and the breaking pieces. The control goes on first because
// its animName names both clips.
void BuildShortPipeBase(GameObject& root) {
  const float w = rigs::kShortPipeBaseWidth, h = rigs::kShortPipeBaseHeight;
  root.rectTransform()->SetSizeDelta({w, h});
  root.rectTransform()->SetPivot({0.5f, 1});
  auto* base = root.AddComponent<ShortPipeBaseControl>();

  // The seat the glass stands in, behind it; its lower half hides behind the front.
  GameObject* back = Layer(&root, "Back", {w, h});
  Picture(back, "Seat", "short_seat", {0, 0}, {w, 26});
  base->backRoot = back;
  base->anim_Back = Clips(back, BackShake(base->animName + "2"));

  GameObject* pieces = Layer(&root, "Break", {w, h});
  base->pipeBaseSkeletonGraphic = Rig(pieces, BlockerRig::ShortPipeBase);

  // The front, with the colours still queued on a badge.
  GameObject* front = Layer(&root, "Front", {w, h});
  Picture(front, "Plate", "short_front", {0, -h / 2}, {w, h});
  Picture(front, "Badge", "short_badge", {0, -h / 2}, kBadge);
  GameObject* texts = GameObject::CreateUI("Texts", front);
  texts->transform()->SetLocalPosition({0, -h / 2 + 4, 0});  // the font's box sits low
  base->root_Text = texts;
  base->txt_CurCount = Count(texts, "CurCount", {0, 0});
  base->txt_NextCount = Count(texts, "NextCount", {0, -kCountSlide});
  // Matches the first keys of FrontShake, scale 0 and 28 below, so the next count stays unseen
  // before a shake and does not jump when one starts.
  base->txt_NextCount->transform()->SetLocalScale({0, 0, 1});
  base->frontRoot = front;
  auto shake = FrontShake(base->animName);
  // One end event per shake ends the refill: without it the pipe would refill for good.
  for (const auto& gap : BoardAssets::MissingClipEvents(*shake, {kShakeEndEvent}))
    engine::Debug::LogError(std::string("[BoardAssets] ") + PathString::ShortPipePrefab + " lacks " + gap);
  base->anim_Front = Clips(front, shake);
  // The clip's event finds its target by method name, so the methods are registered here. This
  // runs for each base built, so registering again has to be harmless. The receiver sits on the
  // front, the same object as the Animation that fires the event.
  ShortPipeBaseShakeEvents::RegisterMethods();
  front->AddComponent<ShortPipeBaseShakeEvents>()->baseControl = base;
}

// ------------------------------------------------------------------ links and scrolls

void BuildLinkItem(GameObject& root) {
  root.rectTransform()->SetSizeDelta({400, 120});
  auto* item = root.AddComponent<PipeLinkItem>();
  item->skeletonGraphic = Rig(&root, BlockerRig::Link);
}

void BuildScrollItem(GameObject& root) {
  root.rectTransform()->SetSizeDelta({400, 460});
  // The rig first: the item listens to its events as it wakes.
  auto* rig = Rig(&root, BlockerRig::Scroll);
  root.AddComponent<PipeScrollItem>()->skeletonGraphic_Scroll = rig;
}

// ------------------------------------------------------------------ curtains and their keys

// A steady glitter around a flying good, along its sweep.
engine::ParticleSystem* Glitter(GameObject& root, Color color, float size, float rate) {
  // Turns the shared burst maker into a steady stream: it is asked for zero particles, then set to
  // loop and emit at a rate. At 40 a second with a 0.4 s life, about 16 glints are alive at once.
  Burst trail;
  trail.color = color;
  trail.count = 0;
  trail.speed = 40;
  trail.size = size;
  trail.lifetime = 0.4f;
  trail.radius = 26;
  engine::ParticleSystem* glitter = BlockerRigUtil::AddBurst(&root, "Trail", {0, 0}, trail);
  glitter->main.loop = true;
  glitter->main.duration = 1;
  // No burst may remain, or the loop would repeat it with each one-second round.
  glitter->emission.bursts.clear();
  glitter->emission.rateOverTime = rate;
  return glitter;
}

void BuildCurtainItem(GameObject& root) {
  root.rectTransform()->SetSizeDelta({400, 500});
  // The glow first, so it draws under the drapes until it moves behind the pipes.
  GameObject* bg = GameObject::CreateUI("CurtainBg", &root);
  auto* bgRig = Rig(bg, BlockerRig::CurtainBg);
  GameObject* drapes = GameObject::CreateUI("Curtain", &root);
  auto* rig = Rig(drapes, BlockerRig::Curtain);
  GameObject* lock = GameObject::CreateUI("KeyPosition", &root);
  // An empty node that just marks a spot, 8 units below the rig's lock height. As a child of the
  // root it moves with the curtain.
  lock->transform()->SetLocalPosition({0, rigs::kCurtainLockY - 8, 0});
  auto* item = root.AddComponent<PipeCurtainItem>();
  item->skeletonGraphic_Curtian = rig;
  item->skeletonGraphic_CurtianBg = bgRig;
  item->curtainBg = bg;
  item->keyPosition = lock;
}

void BuildCurtainKey(GameObject& root) {
  root.rectTransform()->SetSizeDelta({110, 60});
  auto* key = root.AddComponent<PipeCurtain_KeyControl>();
  key->skeletonAnimation = Rig(&root, BlockerRig::CurtainKey);
  auto* flight = root.AddComponent<PipeCurtainKeyAnimation>();
  flight->settings.autoPlay = false;  // its key starts it
  key->KeyFlyAnimation = flight;
  Burst burst;
  burst.color = Color::FromBytes(255, 240, 170);
  burst.count = 16;
  burst.speed = 300;
  burst.size = 30;
  burst.radius = 16;
  key->particleSystem = BlockerRigUtil::AddBurst(&root, "NeckBurst", {0, 0}, burst);
  // Takes its colour from the burst above, so trail and burst match when that colour is changed.
  key->particleSystem_Trailing = Glitter(root, burst.color, 22, 40);
}

// ------------------------------------------------------------------ a pipe's blockers

Burst Sparkles(Color color) {
  // Common starting values for the one-shot effects. The result is a copy, so a caller can
  // override fields freely; those not set here, such as gravity, spin and the sprite, keep the
  // defaults of Burst.
  Burst b;
  b.color = color;
  b.count = 18;
  b.speed = 340;
  b.size = 46;
  b.lifetime = 0.65f;
  b.radius = 30;
  return b;
}

// The completion's three systems, one burst each: a soft flash over the
// mouth (the root, which plays the others), sparks rising out of it and
// droplets sprayed round the glass. The board colours the sparks and the
// droplets after the water when its switch says so.
void BuildFullParticles(PipeControl& pipe, GameObject* inner, Vector2 size) {
  Burst flash = Sparkles(Color{1, 1, 1, 0.85f});
  flash.sprite = std::string(kAtlas) + "/glow";
  // A single particle with no speed and no spin, so the flash swells in place.
  flash.count = 1;
  flash.speed = 0;
  flash.speedSpread = 0;
  flash.size = size.x * 2.2f;
  flash.lifetime = 0.5f;
  flash.radius = 1;
  flash.spin = 0;
  engine::ParticleSystem* root = BlockerRigUtil::AddBurst(inner, "FullParticle", {0, -size.y * 0.35f}, flash);
  // Scales the particle's own size of 2.2 widths: for a pipe 100 wide the flash starts at 110,
  // reaches 242 at 0.175 s and ends at 286.
  root->sizeOverLifetime.size = Smooth({{0, 0.5f}, {0.35f, 1.1f}, {1, 1.3f}});
  pipe.fullParticle = root->gameObject();

  Burst sparks = Sparkles(Color::FromBytes(255, 236, 160));
  sparks.count = 16;
  sparks.speed = 820;
  sparks.speedSpread = 0.45f;
  sparks.size = 40;
  sparks.lifetime = 0.75f;
  sparks.gravity = 900;
  sparks.spin = 360;
  // The offset cancels the root's own. For a pipe 400 high the root lies at -140 and the sparks at
  // +140 within it, which is the mouth at 0. The droplets below stay at the root's height, inside
  // the glass.
  engine::ParticleSystem* line = BlockerRigUtil::AddBurst(root->gameObject(), "FullLine", {0, size.y * 0.35f}, sparks);
  line->shape.shape = engine::ParticleShape::Cone;
  line->shape.angle = 28;
  line->shape.radius = size.x * 0.25f;
  // A child that is switched off stays hidden when its parent is switched on, so both nested
  // systems are left on and follow the root's state.
  line->gameObject()->SetActive(true);
  pipe.fullLineParticles = {engine::Ref<engine::ParticleSystem>(line)};

  Burst drops = Sparkles(Color::white());
  drops.sprite = std::string(kAtlas) + "/dot";
  drops.count = 26;
  drops.speed = 520;
  drops.size = 22;
  drops.lifetime = 0.7f;
  drops.radius = size.x * 0.45f;
  drops.gravity = 1200;
  engine::ParticleSystem* lizi = BlockerRigUtil::AddBurst(root->gameObject(), "FullLizi", {0, 0}, drops);
  lizi->gameObject()->SetActive(true);
  pipe.fullLiziParticles = {engine::Ref<engine::ParticleSystem>(lizi)};
}

// The cork drops into the mouth, squashes as it seats and springs back.
void BuildCork(PipeControl& pipe, GameObject* inner) {
  // Resting height of the cork, shared by the picture and the clip so that the clip ends exactly
  // where the cork was placed.
  constexpr float kSeat = -2;
  GameObject* cork = Picture(inner, "Cork", "cork", {0, kSeat}, {112, 64})->gameObject();
  auto clip = std::make_shared<engine::AnimationClip>(PipeControl::kCorkClip);
  // Falls from 148 to -2 in 0.16 s, hops to 10 at 0.24 s and is seated again at 0.32 s. The squash
  // peaks at 0.2 s, just after the first contact.
  clip->SetCurve("", "m_LocalPosition.y", Smooth({{0, kSeat + 150}, {0.16f, kSeat}, {0.24f, kSeat + 12}, {0.32f, kSeat}}));
  clip->SetCurve("", "m_LocalScale.x", Smooth({{0, 0.9f}, {0.16f, 1}, {0.2f, 1.16f}, {0.28f, 0.96f}, {0.36f, 1}}));
  clip->SetCurve("", "m_LocalScale.y", Smooth({{0, 1.1f}, {0.16f, 1}, {0.2f, 0.8f}, {0.28f, 1.05f}, {0.36f, 1}}));
  clip->SetLength(0.36f);
  Clips(cork, clip);
  // The clip has no key that switches the cork on, so the object must be activated before the clip
  // is played.
  cork->SetActive(false);
  pipe.corkEffect = cork;
}

void BuildCloth(PipeControl& pipe, GameObject* inner, Vector2 size) {
  GameObject* root = Layer(inner, "Cloth", size);
  pipe.clothRoot = root;
  // The standing cloth: a tinted body under an untinted rim, folds and tie.
  GameObject* standing = Layer(root, "ClothImages", size);
  const Vector2 clothSize{150, 392};
  // Pictures are centred on their position, so half the height is taken off to put the top edge at
  // -16: -16 - 196 = -212.
  const Vector2 centre{0, -16 - clothSize.y / 2};
  pipe.clothColorImage = Picture(standing, "ClothBody", "cloth_body", centre, clothSize);
  Picture(standing, "ClothDetail", "cloth_detail", centre, clothSize);
  // Its unlock clip: a small lift, then the falling rig takes its place.
  auto clip = std::make_shared<engine::AnimationClip>(PipeControl::kClothUnlockClip);
  clip->SetCurve("ClothImages", "m_LocalPosition.y", Smooth({{0, 0}, {0.1f, 12}, {0.2f, 12}}));
  // The extra key at 0.199 s holds the value at 1 until the last millisecond. Without it the curve
  // would slope from 1 to 0 over the whole clip instead of switching at its end.
  clip->SetCurve("ClothImages", "m_IsActive",
                 engine::AnimationCurve({engine::Keyframe(0, 1), engine::Keyframe(0.199f, 1), engine::Keyframe(0.2f, 0)}));
  clip->SetLength(0.2f);
  pipe.animation_ClothUnlock = Clips(root, clip);
  // Raised by 12, the height the lift ends at, so the falling cloth begins where the standing one
  // disappears.
  GameObject* fall = Layer(root, "ClothRig", size, {0, 12, 0});
  pipe.clothSkeletonControl = Rig(fall, BlockerRig::Cloth);
  // The tint runs from the rig's own update, so it is applied as the cloth moves and not just
  // once. The handler is bound to this pipe, so the rig cannot be handed to another pipe without a
  // new subscription.
  pipe.clothSkeletonControl->UpdateLocal.Add(&pipe, &PipeControl::TintFallingCloth);
  Burst puff = Sparkles(Color::white());
  puff.sprite = std::string(kAtlas) + "/dot";
  puff.count = 22;
  puff.gravity = 700;
  puff.size = 36;
  pipe.effect_ClothUnlock = BlockerRigUtil::AddBurst(root, "ClothEffect", {0, -size.y / 2}, puff);
}

void BuildBase(PipeControl& pipe, GameObject* inner, Vector2 size) {
  GameObject* root = Layer(inner, "Base", size);
  pipe.baseRoot = root;
  // Centred 6 above the pipe's bottom edge, so the 58-high slab reaches 35 above it and 23 below.
  // The lock is made after it and so draws on top.
  Picture(root, "Slab", "base_slab", {0, -size.y + 6}, {180, 58});
  pipe.BaseIcon = Picture(root, "BaseIcon", "base_lock", {0, -size.y + 8}, {84, 96})->gameObject();
  Burst sparks = Sparkles(Color::FromBytes(255, 214, 90));
  sparks.count = 20;
  pipe.effect_UnlockBase = BlockerRigUtil::AddBurst(root, "BaseEffect", {0, -size.y + 4}, sparks);
}

void BuildPackage(PipeControl& pipe, GameObject* inner, Vector2 size) {
  GameObject* root = Layer(inner, "Package", size);
  pipe.packageRoot = root;
  pipe.packageSkeletonGraphic = Rig(root, BlockerRig::Package);
  Burst chips = Sparkles(Color::FromBytes(201, 138, 69));
  chips.sprite = std::string(kAtlas) + "/chip";
  chips.count = 22;
  chips.gravity = 900;
  chips.spin = 360;
  chips.size = 34;
  chips.radius = 60;
  Burst sparks = Sparkles(Color::FromBytes(255, 236, 160));
  // Both bursts start at the pipe's middle and are kept in one list, so code that plays the unlock
  // effect has to go through the list.
  pipe.effect_UnlockPackages = {BlockerRigUtil::AddBurst(root, "PackageChips", {0, -size.y / 2}, chips),
                                BlockerRigUtil::AddBurst(root, "PackageSparks", {0, -size.y / 2}, sparks)};
}

void BuildLabel(PipeControl& pipe, GameObject* inner, Vector2 size) {
  GameObject* root = Layer(inner, "Label", size);
  auto* rig = Rig(root, BlockerRig::Label);
  auto* label = root->AddComponent<PipeLabelItemControl>();
  label->SkeletonGraphic_Label = rig;
  pipe.pipeLabelItemControl = label;
  root->SetActive(false);  // shown when the board labels the pipe
}

// Wired like the curtain key: rig, flight, burst and trail share one root, so the particles travel
// with the coin.
void BuildGold(GameObject& root) {
  root.rectTransform()->SetSizeDelta({64, 64});
  auto* coin = root.AddComponent<PipeGoldControl>();
  coin->skeletonAnimation = Rig(&root, BlockerRig::Coin);
  auto* flight = root.AddComponent<PipeGoldAnimation>();
  flight->settings.autoPlay = false;  // its coin starts it
  coin->flyAnimation = flight;
  Burst burst = Sparkles(Color::FromBytes(255, 214, 80));
  burst.count = 14;
  burst.radius = 16;
  coin->particleSystem = BlockerRigUtil::AddBurst(&root, "NeckBurst", {0, 0}, burst);
  coin->particleSystem_Trailing = Glitter(root, burst.color, 20, 30);
}

void BuildScoreToken(GameObject& root) {
  root.rectTransform()->SetSizeDelta({84, 84});
  auto* token = root.AddComponent<PipeScoreFlyItemControl>();
  token->skeletonControl = Rig(&root, BlockerRig::ScoreToken);
}

void BuildPotionKey(GameObject& root) {
  root.rectTransform()->SetSizeDelta({90, 60});
  // Unlike the coin's, this rig is not handed to the control through a field. It goes on the root
  // before the control is added, so the component can be found there from the start.
  Rig(&root, BlockerRig::PotionKey);
  auto* key = root.AddComponent<MagicPotion_KeyControl>();
  Burst burst = Sparkles(Color::FromBytes(200, 150, 255));
  burst.count = 16;
  key->_bottleEffect = BlockerRigUtil::AddBurst(&root, "BottleEffect", {0, 0}, burst);
}

void BuildCheer(PipeControl& pipe, GameObject* inner) {
  GameObject* root = Layer(inner, "Cheer", {300, 300});
  auto* rig = Rig(root, BlockerRig::Cheer);
  auto* cheer = root->AddComponent<PipeCheerItem>();
  cheer->cheerSkeletonGraphic = rig;
  Burst sparks = Sparkles(Color::FromBytes(255, 236, 140));
  sparks.count = 26;
  sparks.speed = 420;
  sparks.gravity = 500;
  cheer->cheerParticle = BlockerRigUtil::AddBurst(root, "CheerSparks", {0, -40}, sparks);
  pipe.cheerItem = cheer;
  root->SetActive(false);  // shown while it cheers
}

// ------------------------------------------------------------------ the limited-time slide

constexpr float kSlideOut = 0.35f;   // out of sight beside its place
constexpr float kSlideHold = 0.15f;  // emptied there
constexpr float kSlideBack = 0.4f;
constexpr float kSlideDistance = 1200;  // past the screen's edge from any place on the board

// The inner transform slides out to one side, waits there and slides back;
// the relay on the pipe's root hears both events.
std::shared_ptr<engine::AnimationClip> SlideClip(const std::string& name, float side) {
  // side is -1 for left or 1 for right, which puts the far point at x = -1200 or 1200. The whole
  // clip lasts 0.35 + 0.15 + 0.4 = 0.9 s.
  auto clip = std::make_shared<engine::AnimationClip>(name);
  const float out = side * kSlideDistance;
  const float back = kSlideOut + kSlideHold;
  // The path is the name of the moved child, so that node must be called pipeTransform. The root
  // holding the Animation stays in place.
  clip->SetCurve("pipeTransform", "m_LocalPosition.x",
                 Smooth({{0, 0}, {kSlideOut, out}, {back, out}, {back + kSlideBack, 0}}));
  // The events fall at 0.35 s, when the pipe is out of sight, and at 0.9 s, when it is home. They
  // carry the same function name, so a listener can tell them apart only by their order.
  for (float at : {kSlideOut, back + kSlideBack}) {
    engine::AnimationEvent e;
    e.time = at;
    e.functionName = Zelmo::LinkAnimationComponent::kEvent;
    clip->AddEvent(e);
  }
  clip->SetLength(back + kSlideBack);
  return clip;
}

}  // namespace

// Meant to run once per pipe, since a second call would add another Animation and another relay to
// the root. The pipe's addPipeAniName_LimitedTimeLevel must be set before, as both clip names are
// built from it.
void BuildLimitedTimeSlide(PipeControl& pipe) {
  GameObject* root = pipe.gameObject();
  Zelmo::LinkAnimationComponent::RegisterMethods();
  // One Animation holds both slides, which is why Clips, adding a component per clip, is not used
  // here.
  auto* animation = root->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  animation->wrapMode = engine::WrapMode::Once;
  for (const auto& [suffix, side] : {std::pair{"L", -1.f}, std::pair{"R", 1.f}}) {
    auto clip = SlideClip(pipe.addPipeAniName_LimitedTimeLevel + suffix, side);
    // Both events are needed: without them the pipe would stay off the board, untappable.
    const std::string event = Zelmo::LinkAnimationComponent::kEvent;
    // The name check alone would pass a clip with just one of the two events, so the number is
    // checked as well. A failure is logged and the clip is still added.
    if (!BoardAssets::MissingClipEvents(*clip, {event}).empty() || clip->events().size() < 2)
      engine::Debug::LogError("[BoardAssets] the slide " + clip->name + " lacks its two " + event + " events");
    const std::string name = clip->name;
    animation->AddClip(std::move(clip), name);
  }
  pipe.aimation_Pipe = animation;
  pipe.linkAnimation_AddPipe_LimitedTimeLevel = root->AddComponent<Zelmo::LinkAnimationComponent>();
  // An effect the pipe already has is kept.
  if (!pipe.addPipeEffect) pipe.addPipeEffect = BuildAddPipeEffect(pipe);
}

// Each path is registered only if it is still free, so a repeated call changes nothing and a
// template registered earlier under the same path wins.
void RegisterBoardTemplates() {
  if (!engine::Templates::Exists(PathString::PipeLinkItem))
    engine::Templates::Register(PathString::PipeLinkItem, &BuildLinkItem, true);
  if (!engine::Templates::Exists(PathString::PipeScrollItem))
    engine::Templates::Register(PathString::PipeScrollItem, &BuildScrollItem, true);
  if (!engine::Templates::Exists(PathString::ShortPipePrefab))
    engine::Templates::Register(PathString::ShortPipePrefab, &BuildShortPipeBase, true);
  if (!engine::Templates::Exists(PathString::PipeCurtainItem))
    engine::Templates::Register(PathString::PipeCurtainItem, &BuildCurtainItem, true);
  if (!engine::Templates::Exists(PathString::PipeCurtain_Key))
    engine::Templates::Register(PathString::PipeCurtain_Key, &BuildCurtainKey, true);
  if (!engine::Templates::Exists(PathString::PipeGoldPrefab))
    engine::Templates::Register(PathString::PipeGoldPrefab, &BuildGold, true);
  if (!engine::Templates::Exists(PathString::MagicPotion_Key))
    engine::Templates::Register(PathString::MagicPotion_Key, &BuildPotionKey, true);
  if (!engine::Templates::Exists(PipeScoreTokenPath))
    engine::Templates::Register(PipeScoreTokenPath, &BuildScoreToken, true);
}

// The cork is made first so that the flash, a later sibling, draws over it.
void BuildCompletionEffects(PipeControl& pipe, GameObject& inner, Vector2 size) {
  BuildCork(pipe, &inner);
  BuildFullParticles(pipe, &inner, size);
}

// Adds the blockers the pipe's model asks for, so the model must be set before the call. For a
// short pipe pipeTransform must be set too, as the shake clip goes on its object.
void BuildPipeBlockers(PipeControl& pipe, GameObject& root, GameObject& inner, Vector2 size) {
  const PipeModel& model = pipe.model();
  if (model.IsSpecialPipe()) return;
  // The order of these builds is also the drawing order inside the pipe: cloth, base, package,
  // label, then cheer on top.
  if (model.ClothType > 0) BuildCloth(pipe, &inner, size);
  if (model.BaseType > 0) BuildBase(pipe, &inner, size);
  if (model.PackageType > 0) BuildPackage(pipe, &inner, size);
  // Built without asking the model, because a label can be given later; it stays hidden until
  // then.
  BuildLabel(pipe, &inner, size);
  if (model.PipeType == EPipeType::Normal) BuildCheer(pipe, &inner);
  // Just the burst of paper; the scroll itself comes from its own template.
  if (model.scrollType > 0) {
    Burst paper = Sparkles(Color::FromBytes(241, 226, 192));
    paper.sprite = std::string(kAtlas) + "/chip";
    paper.gravity = 800;
    paper.spin = 360;
    pipe.scrollUnlockEffect = BlockerRigUtil::AddBurst(&inner, "ScrollEffect", {0, -size.y / 2}, paper);
  }
  if (!model.IsShortPipe()) return;
  // The short pipe's base and its own shake, as its template has them.
  GameObject* base = engine::Templates::Instantiate(PathString::ShortPipePrefab, &root);
  if (!base) {
    engine::Debug::LogError(std::string("[PipeManager] no template ") + PathString::ShortPipePrefab +
                            "; the short pipe stands without its base");
    // The blockers above are already in place, but shortPipeBaseControl stays unset, so code using
    // it must cope with a short pipe that has no base.
    return;
  }
  auto* control = base->GetComponent<ShortPipeBaseControl>();
  // The base's pivot is at its top centre, so this puts its top on the glass's bottom edge: y =
  // -200 for a pipe 200 high. The front has the same home because its origin lies on the base's.
  control->homePosition = {0, -size.y, 0};
  control->frontHomePosition = {0, -size.y, 0};
  pipe.shortPipeBaseControl = control;
  // Goes on the inner transform, so the squash leaves the root alone and does not share an object
  // with the Animation that BuildLimitedTimeSlide puts there.
  pipe.animName_ShortPipeShake = Clips(pipe.pipeTransform->gameObject(), PipeShake(pipe.animName_ShortPipeShakeName));
  // Comes after the home positions and the pipe's own fields are set, since Init is handed the
  // pipe and can then find them filled in.
  control->Init(model.shortPipeBaseCount, pipe);
  pipe.SetShortPipeBaseParent(false);
}

// Falls back to the pipe's own object when it has no inner transform. The effect is returned
// without being stored, and each call makes a new one, so the caller has to keep it.
engine::ParticleSystem* BuildAddPipeEffect(PipeControl& pipe) {
  GameObject* inner = pipe.pipeTransform ? pipe.pipeTransform->gameObject() : pipe.gameObject();
  const Vector2 size = pipe.model().rectSize;
  Burst sparks = Sparkles(Color::FromBytes(255, 246, 200));
  sparks.count = 24;
  sparks.radius = 50;
  return BlockerRigUtil::AddBurst(inner, "AddPipeEffect", {0, -size.y / 2}, sparks);
}

}  // namespace ScriptsCode::Pipe
