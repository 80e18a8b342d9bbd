/*
 * Builds the object trees of the limited-time result window and of the finish notice in code, and
 * registers both builders under their window names. Each builder adds the window component to the
 * root, creates the children and stores them in the component's fields, which the window later
 * uses without searching for them. RegisterTemplates has to run before either window is opened by
 * name.
 */
#include "modes/limitedtime/LimitedTimeTemplates.h"

#include <string>

#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Localization.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/goldlevel/GoldLevelTemplates.h"
#include "modes/limitedtime/LimitedTimeLevelFinishTipUI.h"
#include "modes/limitedtime/LimitedTimeLevelResultUI.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo::limitedtime {

namespace {

using namespace art;

// The term is looked up when a window is built, so a window already standing keeps the text it was
// built with.
std::string Text(const std::string& term) { return engine::Localization::Get(term); }

void BuildResult(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<LimitedTimeLevelResultUI>();
  ui->CoinUI = EconomyTemplates::CoinCounter(&root, "CoinUI", {0, 820});
  auto* card = Card(&root, Text("special_timed_result_title"), {900, 1080});
  // The text is a placeholder; OnShow writes the current level into each entry of txtLevels.
  ui->txtLevels.emplace_back(Label(card, "txtLevel", "Level 1", 56, kInk, {0, 395}, {700, 90}));
  ui->image_Evaluation = Icon(card, "image_Evaluation", "icon_star", {-330, 395}, {110, 110}, kGold);
  ui->evaluationIcon_UnUseProp = {Sprite("icon_star")};
  ui->evaluationIcon_UseProp = {Sprite("icon_check")};
  Picture(card, "Clock", AtlasSprite(goldlevel::kAtlas, "icon_clock"), {330, 395}, {100, 100});

  Icon(card, "Glow", "glow", {0, 60}, {460, 460}, {1, 0.86f, 0.4f, 0.6f});
  auto* box = Node(card, "BoxRoot", {0, 40}, {420, 360});
  auto* rig = box->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(LimitedTimeLevelResultUI::kSkeletonPath));
  box->transform()->SetLocalScale({1.15f, 1.15f, 1});
  // Starts hidden: the delayed call in PlayBoxRoutine activates the box just before its animation.
  box->SetActive(false);
  ui->boxRoot = box;
  ui->boxSkeleton = rig;
  FitLabel(card, "Caption", Text("special_timed_result_text"), 44, kInk, {0, -200}, {780, 80});

  ui->NextLevelButton_Special = PillButton(card, "NextLevelButton_Special", "btn_purple", Text("btn_next"),
                                           {0, -385}, {560, 170}, nullptr, 72);
  // Both flyers start from the box. Coins go to the counter and other props to the Next button, so
  // all three objects must exist before these lines.
  ui->FlyAnimation_Icon = EconomyTemplates::Flyer(card, "FlyAnimation_Icon", box, ui->CoinUI->gameObject());
  ui->FlyAnimation_Prop = EconomyTemplates::Flyer(card, "FlyAnimation_Prop", box, ui->NextLevelButton_Special->gameObject());
  // Placed at the same offset as the Next button, where the props arrive.
  ui->Particle_Prop = Sparkle(card, "Particle_Prop", {0, -385}, 18);
  // The paths refer to nodes by the names given above; renaming the glow or the button means
  // changing the string here as well.
  const auto t = goldlevel::BuildResultTimelines(root, "Card/Glow", "Card/NextLevelButton_Special");
  ui->AppearPlayable = t.appear;
  ui->LoopPlayable = t.loop;
  ui->DisappearPlayable = t.disappear;
  ui->_fireworkStep1 = t.fireworks;
}

// A plain notice with a text and a close button; no timelines and no reward data are involved.
void BuildFinishTip(engine::GameObject& root) {
  WindowRoot(root, 0.5f, "PopupUI");
  auto* ui = root.AddComponent<LimitedTimeLevelFinishTipUI>();
  auto* card = Node(&root, "Card", {0, 0}, {800, 260});
  Paint(card, "panel_dark", kWhite);
  EnterWith(card, kWindowEnter);
  FitLabel(card, "Text", Text("special_finish_tip"), 72, kGold, {0, 6}, {740, 160});
  ui->Btn_Close = CloseButton(card, {360, 110});
}

}  // namespace

void RegisterTemplates() {
  // Comes first because BuildResult loads its box as SkeletonData, which relies on this asset kind
  // being known.
  engine::SkeletonData::RegisterAssetKind();
  LimitedTimeLevelResultUI::RegisterMethods();
  // Open passes the same NAME when it creates the window, so the key and the request cannot drift
  // apart.
  engine::Templates::Register(LimitedTimeLevelResultUI::NAME, BuildResult, true);
  engine::Templates::Register(LimitedTimeLevelFinishTipUI::NAME, BuildFinishTip, true);
}

}  // namespace Zelmo::limitedtime
