/*
 * Builds the calendar window, its day cell and the win window as node trees, and registers a
 * builder for each under its template name. The builders create the nodes, fill in the public
 * fields of the screen components and attach clips and timelines; which state is shown is left to
 * those components. BuildCalendar adds one BuildStep item for each configured reward, while day
 * cells are a template of their own, with cellParent as the grid made for them. Clips and
 * timelines find nodes and methods by string, so names here must agree with those paths and with
 * the registered methods.
 */
#include "screens/dailychallenge/DailyChallengeTemplates.h"

#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/io/Resources.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/dailychallenge/DaliyChallengeResultUI.h"
#include "screens/dailychallenge/DaliyChallengeUI.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo::dailychallenge {

namespace {

using namespace art;
using winstreak::Clips;
using winstreak::ScaleClip;

// A cell's side and the space between cells; the grid's size and the selection ring are worked out
// from them.
constexpr float kCell = 124;
constexpr float kGap = 8;
constexpr float kSliderWidth = 720;
// The slider's centre within the progress row. BuildStep uses the same centre and width, so the
// steps stay on the bar when either value changes.
constexpr float kSliderX = 40;

std::string Text(const std::string& term) { return engine::Localization::Get(term); }

const std::vector<ChallengeReward>& Steps() {
  // A static empty list gives the returned reference something lasting to point at when the
  // resources or the configs are absent. The calendar is then built without steps.
  static const std::vector<ChallengeReward> none;
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs && resources->GameCommonConfigs->DailyChallengeConfigs.get()
             ? resources->GameCommonConfigs->DailyChallengeConfigs->Rewards
             : none;
}

// The completion clip ends by asking the calendar to go on.
std::shared_ptr<engine::AnimationClip> CompletedClip() {
  auto clip = ScaleClip(CalendarDayItem::completedAnimationName, {{0, 0.6f}, {0.25f, 1.18f}, {0.45f, 1}});
  engine::AnimationEvent end;
  // The same moment as the last key, so the event comes when the cell has settled at full size. An
  // earlier time would let the calendar move on in the middle of the bounce.
  end.time = 0.45f;
  end.functionName = "OnCompletingAnimationEnd";
  clip->AddEvent(end);
  return clip;
}

// One day of the month. The open and the completed look are separate nodes of the same size, each
// with its own day label, so both labels need the number if either look may be shown.
void BuildCell(engine::GameObject& root) {
  root.rectTransform()->SetSizeDelta({kCell, kCell});
  auto* cell = root.AddComponent<CalendarDayItem>();
  auto* open = Node(&root, "unCompleteState", {0, 0}, {kCell, kCell});
  Paint(open, "panel", kWhite, true);
  cell->unCompleteState = open;
  cell->txt_unCompleteDay = Label(open, "txt_unCompleteDay", "1", 50, kInk, {0, 2}, {kCell, 80});
  auto* done = Node(&root, "completeState", {0, 0}, {kCell, kCell});
  Paint(done, "btn_green", kWhite, true);
  cell->txt_nowDay = Label(done, "txt_nowDay", "1", 44, kWhite, {0, 16}, {kCell, 70});
  Icon(done, "Check", "icon_check", {0, -30}, {54, 54});
  cell->completeState = done;
  // Ten larger than the cell, so the ring stands out 5 on each side and stays within the gap of 8
  // to the next cell. It is added after both looks and so draws over them.
  auto* selected = Node(&root, "selectState", {0, 0}, {kCell + 10, kCell + 10});
  Paint(selected, "ring", kGold);
  cell->selectState = selected;
  // A tiny node with nothing painted on it: the unselected look is just the absence of the ring,
  // but the field still has an object to switch.
  cell->unSelectState = Node(&root, "unSelectState", {0, 0}, {4, 4});
  cell->Btn_Select = root.AddComponent<engine::Button>();
  // The clips whose two keys are both 1 hold the cell at full size for a hundredth of a second.
  // They give those names something to play without visible motion, and they undo a scale left by
  // another clip.
  cell->animation = Clips(&root, {CompletedClip(),
                                  ScaleClip(CalendarDayItem::completingAnimationName, {{0, 1}, {0.01f, 1}}),
                                  ScaleClip(CalendarDayItem::selectedAnimationName,
                                            {{0, 1}, {0.18f, 1.22f}, {0.4f, 0.95f}, {0.5f, 1}}),
                                  ScaleClip(CalendarDayItem::selectedCompletedAnimationName, {{0, 1}, {0.01f, 1}})});
}

// One reward step on the month's slider, with a node each for locked, ready and collected. The
// three share one spot, so they are meant to be shown one at a time.
ChallengeRewardItem* BuildStep(engine::GameObject* parent, int index, float progress) {
  // Turns a progress share into a place on the bar, from its left end: 0 gives 40 - 360 = -320,
  // 0.5 gives 40 and 1 gives 400. A share outside 0 to 1 would put the step beyond the bar.
  const float x = kSliderX - kSliderWidth / 2 + progress * kSliderWidth;
  auto* root = Node(parent, "rewardItem" + std::to_string(index), {x, -20}, {130, 170});
  auto* item = root->AddComponent<ChallengeRewardItem>();
  auto* locked = Node(root, "unGetState", {0, 0}, {120, 120});
  Picture(locked, "Disc", Sprite("circle"), {0, 0}, {110, 110}, {0.8f, 0.83f, 0.9f, 1});
  // The locked and the ready look each have a reward icon, and both go into img_Rewards, so a
  // change of picture has to reach every entry. The collected look has a check instead.
  item->img_Rewards.emplace_back(Icon(locked, "Icon", "icon_Gold", {0, 6}, {76, 76}));
  item->unGetState = locked;
  auto* ready = Node(root, "canGetState", {0, 0}, {120, 120});
  Icon(ready, "Glow", "glow", {0, 0}, {170, 170}, kGold);
  Picture(ready, "Disc", Sprite("circle"), {0, 0}, {110, 110}, kGold);
  item->img_Rewards.emplace_back(Icon(ready, "Icon", "icon_Gold", {0, 6}, {76, 76}));
  item->canGetState = ready;
  auto* gained = Node(root, "haveGainState", {0, 0}, {120, 120});
  Picture(gained, "Disc", Sprite("circle"), {0, 0}, {110, 110}, {0.35f, 0.8f, 0.45f, 1});
  Icon(gained, "Check", "icon_check", {0, 0}, {70, 70});
  item->haveGainState = gained;
  // Hung on the root rather than on a state node, so the amount stays visible whichever look is
  // on.
  item->txt_Rewards.emplace_back(Label(root, "txt_Rewards", "", 34, kInk, {0, -80}, {160, 46}));
  item->btn_GetReward = root->AddComponent<engine::Button>();
  // The handler holds a Ref and tests it before the call, in place of a raw pointer to the item.
  // The button sits on the root, so it hears taps in all three states.
  engine::Ref<ChallengeRewardItem> self(item);
  item->btn_GetReward->onClick.Add([self] {
    if (self) self->PopUpStepRewardUI();
  });
  return item;
}

// The calendar window, built from the top down: coin counter, titled card, progress row, day grid,
// and the chosen day with its buttons.
void BuildCalendar(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<DaliyChallengeUI>();
  ui->CoinUI = EconomyTemplates::CoinCounter(&root, "CoinUI", {0, 820});

  engine::Text* title = nullptr;
  auto* card = Card(&root, "", {1000, 1560}, &title);
  card->rectTransform()->SetAnchoredPosition({0, -40});
  // Card hands back its title text, and the window writes the month and year there instead of
  // adding a label of its own.
  ui->txt_MonthAndYear = title;
  ui->Btn_Close = CloseButton(card, {440, 720});
  ui->Btn_Test = PillButton(card, "Btn_Test", "btn_gray", "Test", {-400, 720}, {160, 80});
  // Made so that the field is filled, but hidden from the start.
  ui->Btn_Test->gameObject()->SetActive(false);

  // The month's progress: the days done, the slider, the steps on it.
  auto* progress = Node(card, "Progress", {0, 560}, {940, 200});
  auto* badge = Node(progress, "CompleteBadge", {-400, 20}, {120, 120});
  Picture(badge, "Disc", Sprite("circle"), {0, 0}, {120, 120}, kDeepSky);
  ui->txt_CompleteProgress = Label(badge, "txt_CompleteProgress", "0", 56, kWhite, {0, 2}, {120, 90});
  // The second size is 12 smaller both ways, 708 by 28 against 720 by 40, which leaves a rim of 6
  // around the fill.
  ui->slider_Progress = Bar(progress, "slider_Progress", {kSliderX, 20}, {kSliderWidth, 40}, {kSliderWidth - 12, 28});
  const auto& steps = Steps();
  for (size_t i = 0; i < steps.size(); ++i) {
    auto* step = BuildStep(progress, static_cast<int>(i), steps[i].progress);
    // BuildStep places the item at -20; this lifts it to 20, the height of the slider, and keeps
    // the x worked out from its progress.
    step->rectTransform()->SetAnchoredPosition({step->rectTransform()->anchoredPosition().x, 20});
    // Added in config order, so rewardItems[i] belongs to the i-th configured reward.
    ui->rewardItems.emplace_back(step);
  }

  // The flight runs between the progress row and the counter, so both have to exist by now.
  ui->FlyAnimation_Icon = EconomyTemplates::Flyer(&root, "FlyAnimation_Icon", progress, ui->CoinUI->gameObject());

  // The days of the month, seven to a row.
  auto* grid = Node(card, "Days", {0, 40}, {7 * kCell + 6 * kGap, 5 * kCell + 4 * kGap});
  auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = {kCell, kCell};
  layout->spacing = {kGap, kGap};
  layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // Has to agree with the 7 in the grid's width above; otherwise the rows no longer fill the node.
  layout->constraintCount = 7;
  ui->cellParent = grid;
  // Opened from home, the days follow the card in with a little bounce.
  ui->showAni = Clips(grid, {ScaleClip(DaliyChallengeUI::showAniName,
                                       {{0, 0.85f}, {0.15f, 0.85f}, {0.3f, 1.04f}, {0.4f, 1}})});

  // The chosen day and its button.
  auto* bottom = Node(card, "Bottom", {0, -560}, {940, 360});
  // The first clip springs the button area up from 0.8; the second holds it at full size, for a
  // day that needs no entrance.
  ui->bottomBtnAni = Clips(bottom, {ScaleClip(DaliyChallengeUI::btnCompletingAniName, {{0, 0.8f}, {0.2f, 1.08f}, {0.35f, 1}}),
                                    ScaleClip(DaliyChallengeUI::btnCompletedAniName, {{0, 1}, {0.01f, 1}})});
  ui->txt_SelectDay.emplace_back(Label(bottom, "txt_SelectDay", "", 52, kInk, {0, 130}, {800, 70}));
  engine::Text* caption = nullptr;
  // This button, the ad button and the two grey plates below share one spot at the bottom, so the
  // window has to show one and hide the rest. The ad button carries the same caption and is told
  // apart by its colour and video icon.
  ui->Btn_DCDay = PillButton(bottom, "Btn_DCDay", "btn_green", Text("dc_play"), {0, -20}, {520, 150}, &caption, 60);
  auto* ad = PillButton(bottom, "Btn_ADDay", "btn_orange", Text("dc_play"), {30, -20}, {520, 150}, nullptr, 60);
  Icon(ad->gameObject(), "Video", "icon_video", {-190, 0}, {80, 80});
  ui->Btn_ADDay = ad;
  // A painted plate without a Button component, as is the spent one below: both inform and take no
  // tap of their own. The time left sits on its own node, so it can be hidden without the lock.
  auto* locked = Node(bottom, "Btn_Undo_Unlock", {0, -20}, {520, 150});
  Paint(locked, "btn_gray", kWhite);
  Icon(locked, "Lock", "icon_lock", {-190, 0}, {76, 76});
  ui->timeRoot = Node(locked, "timeRoot", {40, 0}, {380, 120});
  ui->txt_LeftTime = Label(ui->timeRoot.get(), "txt_LeftTime", "", 46, kWhite, {0, 0}, {380, 80});
  ui->Btn_Undo_Unlock = locked;
  auto* spent = Node(bottom, "Btn_Undo_Pass", {0, -20}, {520, 150});
  Paint(spent, "btn_gray", kWhite);
  Label(spent, "Txt", Text("dc_no_more_today"), 40, kWhite, {0, 0}, {480, 110});
  ui->Btn_Undo_Pass = spent;
  auto* finger = Icon(bottom, "Animation_finger", "pointer_arrow", {200, 100}, {110, 110});
  auto* tap = Clips(finger->gameObject(), {ScaleClip("finger", {{0, 1}, {0.35f, 0.8f}, {0.7f, 1}})});
  // The clip starts and ends at scale 1, so the looping finger taps on without a jump.
  tap->wrapMode = engine::WrapMode::Loop;
  ui->Animation_finger = finger->gameObject();
  ui->Animation_finger->SetActive(false);
}

// The won day: the cup pops in over its glow, the day's coins wait on their
// tag until they fly to the counter, then Next springs up.
void BuildResult(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<DaliyChallengeResultUI>();
  ui->CoinUI = EconomyTemplates::CoinCounter(&root, "CoinUI", {0, 820});
  auto* card = Card(&root, Text("dc_result_title"), {900, 1000});

  auto* cup = Node(card, "WinRoot", {0, 180}, {420, 420});
  auto* rig = cup->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(DaliyChallengeResultUI::kWinSkeleton));
  // The cup stays hidden until PlayWinSkeleton turns it on and starts its rig.
  cup->SetActive(false);
  ui->winSkeleton = rig;
  ui->skeletonRoot = cup;
  ui->image_Evaluation = Icon(card, "image_Evaluation", "icon_star", {150, 310}, {110, 110}, kGold);
  // The window picks at random from the list that fits the level. Each list has one sprite, so
  // more variety just needs more entries here.
  ui->evaluationIcon_UnUseProp = {Sprite("icon_star")};
  ui->evaluationIcon_UseProp = {Sprite("icon_check")};

  ui->txt_day = Label(card, "txt_day", "", 64, kInk, {0, -50}, {700, 90});
  auto* reward = Node(card, "Reward", {0, -175}, {380, 110});
  Paint(reward, "panel_dark", {1, 1, 1, 0.9f});
  Icon(reward, "Coin", "icon_coin", {-110, 0}, {100, 100});
  // A placeholder; FillViews writes the configured amount over it.
  ui->txt_coinnumber = Label(reward, "txt_coinnumber", "100", 60, kWhite, {50, 4}, {220, 100});
  ui->Reward = reward;

  engine::Text* next = nullptr;
  ui->NextLevelButton = PillButton(card, "NextLevelButton", "btn_green", Text("btn_next"), {0, -350}, {560, 180},
                                   &next, 72);

  // Kept for the window to switch on when the appear timeline calls Fireworks_Step1.
  ui->_fireworkStep1 = Fireworks(&root);
  ui->FlyAnimation_Icon = EconomyTemplates::Flyer(card, "FlyAnimation_Icon", reward, ui->CoinUI->gameObject());

  // Each part is held at scale 0, overshoots a little and settles at 1. The holds end at 0.2 for
  // the day, 0.3 for the reward, 0.45 for the icon and 0.55 for Next, which sets their order. The
  // paths begin at the window root, so moving or renaming one of these nodes means changing its
  // path too.
  std::vector<Curve> appear;
  AddScale(appear, "Card/image_Evaluation", {{0, 0}, {0.45f, 0}, {0.65f, 1.3f}, {0.8f, 1}});
  AddScale(appear, "Card/txt_day", {{0, 0}, {0.2f, 0}, {0.4f, 1.15f}, {0.55f, 1}});
  AddScale(appear, "Card/Reward", {{0, 0}, {0.3f, 0}, {0.5f, 1.15f}, {0.65f, 1}});
  AddScale(appear, "Card/NextLevelButton", {{0, 0}, {0.55f, 0}, {0.75f, 1.12f}, {0.9f, 1}});
  // The length of 0.9 matches the last key of the Next button; a shorter one would cut its
  // entrance off. The event at 0.3 names a method that RegisterMethods puts in the method table.
  ui->AppearPlayable = Director(&root, "AppearPlayable", 0.9, {{0.3, "Fireworks_Step1"}}, &root, appear);
  std::vector<Curve> loop;
  // Swells to 1.12 and is back at 1 after 2 seconds, the length of the loop, so the repeat shows
  // no seam.
  AddScale(loop, "Card/image_Evaluation", {{0, 1}, {1, 1.12f}, {2, 1}});
  AddTwinkles(loop);
  ui->LoopPlayable = Director(&root, "LoopPlayable", 2.0, {}, nullptr, loop);
  ui->LoopPlayable->extrapolationMode = engine::DirectorWrapMode::Loop;
  ui->DisappearPlayable = WinCardLeave(&root);
}

}  // namespace

// Registers the asset kind and the named methods along with the templates: BuildResult loads a
// skeleton, and the clips and timelines refer to methods by name, so these have to be in place
// before a window is built.
void RegisterTemplates() {
  engine::SkeletonData::RegisterAssetKind();
  CalendarDayItem::RegisterMethods();
  DaliyChallengeResultUI::RegisterMethods();
  engine::Templates::Register(DaliyChallengeResultUI::NAME, BuildResult, true);
  engine::Templates::Register(DaliyChallengeUI::NAME, BuildCalendar, true);
  engine::Templates::Register(DaliyChallengeUI::kCellTemplate, BuildCell, true);
}

}  // namespace Zelmo::dailychallenge
