/*
 * Builds the objects of the reward screens in code. Register stores builders under path keys; a
 * later Load or Instantiate with the same key yields the finished object with its component
 * already wired to its parts. Flyer itself instantiates the fly icon by its key, so Register has
 * to run before Flyer, or the animator is left without an icon to copy. CoinCounter and Flyer skip
 * the registry and build straight under the given parent; the returned pointers belong to those
 * new objects.
 */
#include "economy/EconomyTemplates.h"

#include <memory>

#include "economy/CoinUIComponent.h"
#include "economy/FlyAnimator.h"
#include "economy/FlyItemBase.h"
#include "economy/FlyItemParticleControl.h"
#include "economy/PropBoxUI.h"
#include "economy/gift/EndlessGiftUI.h"
#include "economy/gift/PlayerReturnUI.h"
#include "economy/PropManager.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/EnumTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "economy/FlyEffects.h"
#include "economy/FlyTextControl.h"
#include "ui/art/Art.h"

namespace Zelmo {

namespace {

constexpr const char* kFlyCoinSkeleton = "Spine/FlyCoin";

// With the steady rate at zero and looping off, the particles come from the single burst entry
// alone. Nothing plays on awake: FlyItemParticleControl::PlayParticle starts the system after the
// burst has been positioned.
void BuildBurst(engine::GameObject& root, int count) {
  root.rectTransform()->SetSizeDelta({120, 120});
  auto* ps = root.AddComponent<engine::ParticleSystem>();
  ps->main.duration = 0.3f;
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = 0.3f;
  ps->main.startSpeed = engine::MinMax(150, 300);
  ps->main.startSize = engine::MinMax(12, 24);
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back(engine::ParticleBurst{0, static_cast<float>(count), 1, 0.01f});
  auto* control = root.AddComponent<FlyItemParticleControl>();
  control->particle = ps;
  // Particles live 0.3 s from the start of the burst, so removal at 0.4 s lets them finish. The
  // component's default of 0.1 s would cut them off.
  control->time_DelayDestroy = 0.4f;
}

// One look per item kind, indexed by the kind's value.
void BuildFlyItem(engine::GameObject& root) {
  using ScriptsCode::PropType;
  root.rectTransform()->SetSizeDelta({96, 96});
  auto* item = root.AddComponent<FlyItem>();
  // Every turn appends one root, whatever the kind, so a root's index in itemRoots equals the
  // kind's value. FlyItemBase::Init picks the look by that index, so skipping a turn would shift
  // all later looks. A kind valued above CardPackage gets no root.
  for (int v = 0; v <= static_cast<int>(PropType::CardPackage); ++v) {
    const auto type = static_cast<PropType>(v);
    auto* look = engine::GameObject::CreateUI(engine::EnumToString(type), &root);
    look->rectTransform()->SetSizeDelta({96, 96});
    // Coins use an animated skeleton and the other kinds a still sprite. Init starts the animation
    // by the name stored in startRigName.
    if (type == PropType::Gold) {
      auto* rig = look->AddComponent<engine::SkeletonGraphic>();
      rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kFlyCoinSkeleton));
      item->rig = rig;
      item->startRigName = "Spin";
    } else {
      auto* image = look->AddComponent<engine::Image>();
      image->SetSprite(ScriptsCode::Manager::PropManager::Get().GetPropSprite(
          ScriptsCode::PropData(type, Card::Data::ECardPackageQuality::Green, 1)));
    }
    // The text hangs under the look, so it is shown and hidden along with it. Init fills it in for
    // each flight.
    if (type == PropType::UnlimitPower) {
      auto* textGo = engine::GameObject::CreateUI("Txt_UnlimitedPower", look);
      textGo->rectTransform()->SetAnchoredPosition({0, -56});
      textGo->rectTransform()->SetSizeDelta({160, 40});
      auto* text = textGo->AddComponent<engine::Text>();
      text->SetFontSize(32);
      text->SetAlignment(engine::TextAnchor::MiddleCenter);
      item->txt_UnlimitedPower = text;
    }
    // All looks start hidden; Init switches on the one that matches the flight.
    look->SetActive(false);
    item->itemRoots.emplace_back(look);
  }
  // One trail beside the looks serves the non-coin kinds. It stays inactive until Init activates
  // and plays it.
  auto* trailGo = engine::GameObject::CreateUI("Trail", &root);
  auto* trail = trailGo->AddComponent<engine::ParticleSystem>();
  trail->main.playOnAwake = false;
  trail->main.startLifetime = 0.25f;
  trail->main.startSpeed = 0.f;
  trail->main.startSize = engine::MinMax(8, 16);
  trail->emission.rateOverTime = 30;
  trailGo->SetActive(false);
  item->particle = trail;
}

}  // namespace

void EconomyTemplates::Register() {
  engine::SkeletonData::RegisterAssetKind();
  PropBoxUI::RegisterTemplate();
  EndlessGiftUI::RegisterTemplate();
  PlayerReturnUI::RegisterTemplate();
  FlyTextControl::RegisterTemplate();
  // The two bursts differ in key and particle count, 12 against 6. PlayFlyEndParticle chooses
  // between them with isPlayOne.
  engine::Templates::Register(
      ScriptsCode::Manager::FlyEffects::kFlyItemEndPath, [](engine::GameObject& root) { BuildBurst(root, 12); },
      true);
  engine::Templates::Register(
      ScriptsCode::Manager::FlyEffects::kFlyItemOnePath, [](engine::GameObject& root) { BuildBurst(root, 6); },
      true);
  engine::Templates::Register(kFlyItemPath, BuildFlyItem, true);
}

CoinUIComponent* EconomyTemplates::CoinCounter(engine::GameObject* parent, const std::string& name,
                                               engine::Vector2 pos) {
  auto* pill = art::Node(parent, name, pos, {300, 96});
  art::Paint(pill, "panel_dark", {1, 1, 1, 0.9f});
  auto* coin = art::Icon(pill, "Img_Coin", "icon_coin", {-110, 0}, {96, 96});
  auto* number = art::Label(pill, "coin_number", "0", 48, art::kWhite, {30, 2}, {200, 80});
  auto* counter = pill->AddComponent<CoinUIComponent>();
  counter->coinNumberText = number;
  counter->goldCoinImage = coin;
  // Linear from (0, 0) to (1, 1): the number counts up at an even pace.
  counter->countAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  return counter;
}

// Either end may be null. Without start the node sits at zero, and a missing end makes
// FlightRoutine use the local origin of parent for it.
FlyAnimator* EconomyTemplates::Flyer(engine::GameObject* parent, const std::string& name, engine::GameObject* start,
                                     engine::GameObject* finish) {
  auto* go = art::Node(parent, name, start ? start->rectTransform()->anchoredPosition() : engine::Vector2{}, {10, 10});
  auto* fly = go->AddComponent<FlyAnimator>();
  // Icons fly as children of parent, not of this node, and both ends are converted into parent's
  // local space.
  fly->targetObject = parent->rectTransform();
  if (start) fly->iconStart = start->rectTransform();
  if (finish) fly->iconFinish = finish->rectTransform();
  // Both curves need keys: PlayAnimation_Curve ends a flight at once when either is empty.
  fly->positionAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  fly->scaleAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // Used when a flight is asked for with a count below 1, as PlayPropAnimation does.
  fly->itemCount = 6;
  if (auto* icon = engine::Templates::Instantiate(kFlyItemPath, go)) {
    // This instance is never flown itself. It stays hidden under the node, and SpawnTemplate
    // activates the copies it makes of it.
    icon->SetActive(false);
    fly->itemTemplate = icon;
  }
  return fly;
}

}  // namespace Zelmo
