/*
 * Builds in code the node trees of the potion game: the key counter, a wall row with its bottle
 * template, the main window, the reward ladder with its node, and the rules window. A window or
 * view component goes on the root of its tree, and the builder stores the child nodes in its
 * fields, which is where it finds its parts later. RegisterTemplates hands the window and node
 * builders to the engine by name, while BuildCollectionCounter and BuildStep are called directly.
 * Siblings made later lie above earlier ones, so the order of the lines is part of the layout.
 */
#include "collections/magicpotion/MagicPotionTemplates.h"

#include "collections/magicpotion/CollectionComponent.h"
#include "collections/magicpotion/MagicPotionRewardListView.h"
#include "collections/magicpotion/MagicPotionRewardUI.h"
#include "collections/magicpotion/FlyRewardControl.h"
#include "collections/magicpotion/MagicPotionTips.h"
#include "collections/magicpotion/MagicPotionUI.h"
#include "collections/magicpotion/view/MagicPotionWallBg.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Slider.h"
#include "collections/magicpotion/PotionSkeletonAuthoring.h"
#include "collections/magicpotion/view/MagicPotionStep.h"
#include "engine/anim/Animation.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo::magicpotion {

namespace {
using namespace art;

// The board's key, drawn the same on the HUD.
constexpr const char* kKeySkeleton = "Pipe/Skeleton/Pipe_PotionKey";
// At 240 wide the shown counter spans -520 to -280, which leaves 20 units to the screen's left
// edge.
constexpr float kCounterShownX = -400;
constexpr float kCounterHiddenX = -700;  // wholly past the left edge (-540)
constexpr float kSlideSeconds = 0.3f;
}  // namespace

// The clips take their names from the component's own fields, so a clip and the code that plays it
// share one spelling. The counter lives on its node under parent; the caller only borrows the
// pointer.
CollectionComponent* BuildCollectionCounter(engine::GameObject* parent) {
  auto* root = Node(parent, "Collection", {kCounterHiddenX, -130}, {240, 104});
  Paint(root, "panel_dark", {1, 1, 1, 0.9f});
  auto* counter = root->AddComponent<CollectionComponent>();
  auto* key = Node(root, "KeyIcon", {-50, 0}, {90, 60});
  auto* rig = key->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kKeySkeleton));
  key->transform()->SetLocalScale({1.1f, 1.1f, 1});
  counter->_collectionTransform = key->transform();
  counter->_collectionCount = Label(root, "Txt_Collection", "X0", 52, kWhite, {62, 3}, {110, 80});
  // The number starts hidden while the panel and the key are on, so the counter shows no figure
  // until the label is switched on.
  counter->_collectionCount->gameObject()->SetActive(false);
  // The label grows from 1 to 1.45 at 0.15 s and is back at 1 by 0.45 s, so a finished play leaves
  // it at its normal size.
  counter->_textAni = winstreak::Clips(counter->_collectionCount->gameObject(),
                                       {winstreak::ScaleClip(counter->_textAniName, {{0, 1}, {0.15f, 1.45f}, {0.45f, 1}})});
  counter->_collectionParticle = winstreak::Sparks(root, "CollectionParticle", -50, 0, 20);
  // The slides mirror each other, one ending at the x where the other starts. The node is built at
  // kCounterHiddenX, where the slide in begins, so the first play makes no jump.
  counter->_collectionAni =
      winstreak::Clips(root, {winstreak::MoveXClip(counter->_moveInAniName, kCounterHiddenX, kCounterShownX, kSlideSeconds),
                              winstreak::MoveXClip(counter->_moveOutAniName, kCounterShownX, kCounterHiddenX, kSlideSeconds)});
  return counter;
}

namespace {

using ::MagicPotion::MagicPotionBottleView;
using ::MagicPotion::MagicPotionSectionView;
using ::MagicPotion::MagicPotionStep;

// Slots stand 190 apart, width plus gap. The widest row, of five, reaches from -468 to 468 and so
// fits the 1000-wide row of BuildStep; larger values have to stay within 500 on either side.
constexpr float kSlotWidth = 176;
constexpr float kSlotGap = 14;

// The splash and the bottle rig both come from here, so they share one offset and size and lie on
// the same spot.
engine::SkeletonGraphic* PotionRig(engine::GameObject* parent, const char* name, const char* file) {
  auto* go = Node(parent, name, {0, -80}, {120, 180});
  auto* rig = go->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(file));
  return rig;
}

// Makes the bottle that a row keeps as its pattern. The splash rig is made before the bottle rig
// and so lies behind it.
engine::GameObject* BottleTemplate(engine::GameObject* parent) {
  namespace rigs = UI::Window::MagicPotion::PotionSkeletonAuthoring;
  auto* root = Node(parent, "BottleTemplate", {0, 0}, {150, 210});
  auto* bottle = root->AddComponent<MagicPotionBottleView>();
  // The tap target: the whole bottle, drawn clear.
  Paint(root, "", {1, 1, 1, 0}, true);
  // The button sits on the root with the clear image, so the tap area is the root's 150 by 210 and
  // does not follow the skeleton's motion.
  bottle->_bottleBtn = root->AddComponent<engine::Button>();
  bottle->_potionRig = PotionRig(root, "PotionRig", rigs::SplashFile);
  bottle->_bottleRig = PotionRig(root, "BottleRig", rigs::BottleFile);
  bottle->_potionRig->gameObject()->SetActive(false);
  bottle->_bottleLightEffect = winstreak::Sparks(root, "BottleLight", 0, 0, 18);
  // Switched off at the end, so the pattern itself is neither seen nor tapped inside its row.
  root->SetActive(false);
  return root;
}

}  // namespace

// Lays out the rows of 2, 3, 4 and 5 slots at once, in the same place and switched off, so filling
// a row means turning on the one layout that fits its number of slots. The wall and the shelf
// below it both use this, which gives their slots the same spacing.
MagicPotionStep* BuildStep(engine::GameObject* parent, const char* name) {
  auto* root = Node(parent, name, {0, 0}, {1000, kStepHeight});
  auto* step = root->AddComponent<MagicPotionStep>();
  // Indexed by count - 2, as step->_steps is: two slots go to entry 0, five to entry 3. The order
  // here has to follow the loop's.
  std::vector<engine::Ref<MagicPotionSectionView>>* layouts[] = {&step->_twoStepViews, &step->_threeStepViews,
                                                                 &step->_fourStepViews, &step->_fiveStepViews};
  for (int count = 2; count <= 5; ++count) {
    auto* layout = Node(root, engine::Format("Step{0}", count), {0, 0}, {1000, kStepHeight});
    step->_steps.emplace_back(layout);
    // Centres the row on x 0. Two slots stand at -95 and 95; five start at -380 and stand at -380,
    // -190, 0, 190 and 380.
    const float first = -(kSlotWidth + kSlotGap) * 0.5f * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
      auto* slot = Node(layout, engine::Format("Section{0}", i), {first + (kSlotWidth + kSlotGap) * i, 0},
                        {kSlotWidth, kStepHeight - 20});
      auto* section = slot->AddComponent<MagicPotionSectionView>();
      auto* normal = Node(slot, "_normalState", {0, 0}, {kSlotWidth, kStepHeight - 20});
      Paint(normal, "panel_dark", {1, 1, 1, 0.55f});
      Fill(Node(normal, "Shelf", {0, -96}, {kSlotWidth - 24, 10}), {0.75f, 0.6f, 0.95f, 0.8f});
      auto* lit = Node(slot, "_highlightedState", {0, 0}, {kSlotWidth, kStepHeight - 20});
      Paint(lit, "panel_dark", {1, 0.85f, 0.4f, 0.75f});
      Icon(lit, "Glow", "glow", {0, 0}, {kSlotWidth + 40, kStepHeight + 10}, {1, 0.9f, 0.5f, 0.6f});
      Fill(Node(lit, "Shelf", {0, -96}, {kSlotWidth - 24, 10}), {1, 0.85f, 0.35f, 1});
      // The two states cover the same area, so a slot starts with just the normal one on.
      lit->SetActive(false);
      section->_normalState = normal;
      section->_highlightedState = lit;
      // The anchor a bottle hangs from. It comes after both states, so a bottle is drawn in front
      // of either, and as a node of its own it lets the window find or destroy bottles as its
      // children without touching the slot's art.
      section->_bottomRoot = Node(slot, "_bottomRoot", {0, -6}, {10, 10})->transform();
      layouts[count - 2]->emplace_back(section);
    }
    layout->SetActive(false);
  }
  step->_bottleTemplate = BottleTemplate(root);
  return step;
}

namespace {

// The words are looked up when a builder runs and then stay as they are in its labels.
std::string Text(const std::string& term) { return engine::Localization::Get(term); }

// One node of the ladder: its disc with the recipe's number (reached or
// locked), the links to the nodes above and below, and its reward, or the
// final chest with the button of its tip.
void BuildNode(engine::GameObject& root) {
  auto* view = root.AddComponent<::MagicPotion::MPRewardCellView>();
  // The shared parts of a row reach the view through AssignLadderRow; the glow, the chest and its
  // button are added below and set one by one.
  const winstreak::LadderRowParts row = winstreak::BuildLadderRow(root, {0.55f, 0.5f, 0.72f, 1}, {0.62f, 0.38f, 0.9f, 1});
  winstreak::AssignLadderRow(*view, row);
  // A glow behind a normal reward; the final chest and its tip's button.
  auto* top = Node(row.card, "_rewardIconTop", {-130, 0}, {130, 130});
  Icon(top, "Glow", "glow", {0, 0}, {150, 150}, {1, 0.9f, 0.6f, 0.6f});
  // The glow is made after the row's own parts and would cover the reward; as the card's first
  // child it goes behind them.
  top->transform()->SetAsFirstSibling();
  view->_rewardIconTop = top;
  auto* box = Node(row.card, "_boxIcon", {0, 10}, {170, 170});
  view->_boxIcon = Paint(box, "", kWhite);
  // The chest and its button are built into the node but start hidden, so it looks like a normal
  // reward until they are turned on.
  box->SetActive(false);
  view->_btnBoxTips = PillButton(row.card, "_btnBoxTips", "btn_blue", "?", {190, 40}, {70, 70}, nullptr, 44);
  view->_btnBoxTips->gameObject()->SetActive(false);
}

// The ladder's nodes are not built here: they have a template of their own, kNodeTemplate, which
// is registered with BuildNode.
void BuildLadderWindow(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<MagicPotionRewardUI>();
  auto* card = Card(&root, Text("potion_ladder_title"), {960, 1560});
  ui->openFrame = card;
  ui->Btn_Close = CloseButton(card, {410, 720});
  ui->NodeListView = winstreak::AddLadderList<MagicPotionRewardListView>(card, {0, -70}, {880, 1280},
                                                                        {0.35f, 0.2f, 0.55f, 0.12f});
  // The chest's tip, under the chest at the top of the list.
  auto* tip = Node(card, "RewardBoxTips", {120, 330}, {420, 160});
  Paint(tip, "panel_dark", kWhite);
  ui->Icon_BoxTipsReward = Icon(tip, "Icon_BoxTipsReward", "icon_coin", {-110, 0}, {100, 100});
  ui->Txt_BoxTipsReward = Label(tip, "Txt_BoxTipsReward", "", 52, kWhite, {60, 2}, {240, 90});
  tip->SetActive(false);
  ui->RewardBoxTips = tip;
  // Keeps the list still until it has scrolled to the next recipe.
  auto* block = Stretch(&root, "TouchBlock");
  Paint(block, "", {0, 0, 0, 0}, true);
  // Left switched on, unlike the blocker of the potion window, so the ladder starts with touches
  // held until this is turned off.
  ui->TouchBlock = block;
  ui->Btn_Close->transform()->SetAsLastSibling();
}

void BuildTipsWindow(engine::GameObject& root) {
  WindowRoot(root, 0.6f, "PopupUI");
  auto* tip = root.AddComponent<MagicPotionTips>();
  winstreak::BuildRulesCard(root, *tip, Text("potion_rules_title"), Text("potion_rules"), {900, 1120});
}

// The flying reward's clip: it pops at the wall's top, then flies to the
// book and shrinks into it, with the mid-flight sound.
std::shared_ptr<engine::AnimationClip> FlyRewardClip(const std::string& name, engine::Vector2 from, engine::Vector2 to) {
  // The clip lasts one second. Up to 0.45 the reward stays at from.x, rises 40, swells to 1.3 and
  // settles at 1.1; from there to 1.0 it travels to the target and shrinks to 0.4. The second x
  // key, equal to the first, keeps it from drifting sideways during the pop.
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalPosition.x", engine::AnimationCurve({engine::Keyframe(0, from.x), engine::Keyframe(0.45f, from.x),
                                                                  engine::Keyframe(1.0f, to.x)}));
  clip->SetCurve("", "m_LocalPosition.y", engine::AnimationCurve({engine::Keyframe(0, from.y), engine::Keyframe(0.45f, from.y + 40),
                                                                  engine::Keyframe(1.0f, to.y)}));
  const engine::AnimationCurve scale({engine::Keyframe(0, 0.2f), engine::Keyframe(0.25f, 1.3f), engine::Keyframe(0.45f, 1.1f),
                                      engine::Keyframe(1.0f, 0.4f)});
  clip->SetCurve("", "m_LocalScale.x", scale);
  // One curve drives both axes, so the reward keeps its proportions.
  clip->SetCurve("", "m_LocalScale.y", scale);
  engine::AnimationEvent event;
  event.time = 0.7f;
  // The method is found by this name, so the text has to match the method's name exactly.
  event.functionName = "PlaySound";
  clip->AddEvent(event);
  return clip;
}

void BuildPotionWindow(engine::GameObject& root) {
  WindowRoot(root, 0.85f, "PopupUI");
  auto* ui = root.AddComponent<MagicPotionUI>();
  // World units of the canvas: from the shelf to its slot the bottle rises
  // about half its height above the slot before it drops in.
  ui->_bottleJumpPower = 240;
  auto* frame = Node(&root, "Frame", {0, -20}, {1040, 1800});
  Paint(frame, "panel_dark", {0.32f, 0.2f, 0.48f, 1}, true);
  EnterWith(frame, kWindowEnter);

  // The top: rules, the countdown, close.
  ui->Btn_PlayInfo = PillButton(frame, "Btn_PlayInfo", "btn_blue", "i", {-430, 820}, {110, 110}, nullptr, 64);
  Label(frame, "Title", Text("potion_title"), 64, kWhite, {0, 840}, {640, 90});
  Label(frame, "Txt_TimerTitle", Text("potion_ends"), 36, {1, 1, 1, 0.75f}, {-110, 770}, {300, 50});
  ui->txt_LeftTime = Label(frame, "txt_LeftTime", "", 40, kGold, {110, 770}, {260, 50});

  // The recipe bar with its marks, the book with the current reward, the chest.
  auto* book = Node(frame, "_curShowRewardRect", {-360, 610}, {320, 320});
  Paint(book, "card", kWhite);
  // The book is laid out at twice its shown size: its 320 units become 160, and the count's 80
  // reads as 40.
  book->transform()->SetLocalScale({0.5f, 0.5f, 1});
  ui->_curShowRewardRect = book->transform();
  ui->Icon_CurReward = Icon(book, "Icon_CurReward", "icon_coin", {0, 30}, {200, 200});
  auto* count = Label(book, "Txt_CurRewardnumber", "x1", 80, kInk, {0, -110}, {300, 90});
  ui->Txt_CurRewardnumber = count;
  // RefreshBookReward hides what is in this list when the book shows the chest, which has no
  // count.
  ui->_bookRewardsHideObj.emplace_back(count->gameObject());
  ui->_rewardHitBookPartical = winstreak::Sparks(frame, "_rewardHitBookPartical", -360, 610, 28);
  ui->Txt_Reward = Label(frame, "Txt_Reward", Text("potion_recipe"), 36, {1, 1, 1, 0.8f}, {40, 660}, {300, 50});
  ui->Txt_NextProgress = Label(frame, "Txt_NextProgress", "1", 44, kGold, {230, 660}, {80, 50});
  ui->sliderPotionStep = Bar(frame, "sliderPotionStep", {60, 600}, {460, 50}, {440, 34});
  auto* area = ui->sliderPotionStep->gameObject()->Find("FillArea");
  ui->Split = area ? area->rectTransform() : nullptr;
  auto* fullMark = Node(area, "SplitFull", {0, 0}, {10, 40});
  Fill(fullMark, kGold);
  auto* emptyMark = Node(area, "SplitEmpty", {0, 0}, {10, 40});
  Fill(emptyMark, {1, 1, 1, 0.5f});
  // The order matters: BuildSplits copies entry 0 for a filled mark and entry 1 for an empty one.
  ui->_splitGameObj = {engine::Ref<engine::GameObject>(fullMark), engine::Ref<engine::GameObject>(emptyMark)};
  auto* box = Node(frame, "Btn_Box", {390, 615}, {150, 150});
  ui->_boxImage = Paint(box, "", kWhite, true);
  ui->_boxImage->SetSprite(AtlasSprite("Atlas/Task", "Task_box1"));
  ui->Btn_Box = box->AddComponent<engine::Button>();
  auto* boxTip = Node(frame, "RewardBoxTips", {300, 470}, {340, 120});
  Paint(boxTip, "panel", kWhite);
  ui->Icon_BoxTipsReward = Icon(boxTip, "Icon_BoxTipsReward", "icon_coin", {-100, 0}, {90, 90});
  ui->Txt_BoxTipsReward = Label(boxTip, "Txt_BoxTipsReward", "", 44, kInk, {50, 2}, {200, 80});
  boxTip->SetActive(false);
  ui->RewardBoxTips = boxTip;

  // Where the solved bottles pour: into the book, one place per slot, far
  // enough in that a bottle tipping to the left stays on the screen.
  for (int i = 0; i < 5; ++i) {
    // x runs -330, -290, -250, -210 and -170: five places, as many as the widest row has slots,
    // the first 30 to the right of the book's centre.
    auto* pull = Node(frame, engine::Format("_pullRoot{0}", i), {-330.0f + 40.0f * static_cast<float>(i), 700}, {10, 10});
    ui->_pullRoot.emplace_back(pull->transform());
  }

  // The wall: a clipped scroll view; its content carries three background
  // tiles (recycled as it scrolls) behind the rows.
  engine::ScrollRect* scroll = winstreak::LadderViewport(frame, {0, 60}, {1000, 860}, {0, 0, 0, 0});
  engine::GameObject* viewport = scroll->gameObject();
  engine::GameObject* content = scroll->content()->gameObject();
  auto* tile = Node(content, "BgTile", {0, 0}, {1000, 700});
  // With pivot and anchors at the top centre, a tile hangs from the content's top edge and keeps
  // its place when new rows make the content taller.
  tile->rectTransform()->SetPivot({0.5f, 1});
  tile->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  Paint(tile, "panel_dark", {0.45f, 0.3f, 0.62f, 1});
  Icon(tile, "Glow", "glow", {-250, -200}, {500, 300}, {1, 1, 1, 0.06f});
  Icon(tile, "Glow2", "glow", {260, -520}, {520, 300}, {1, 1, 1, 0.06f});
  auto* wallBg = viewport->AddComponent<::MagicPotion::MagicPotionWallBg>();
  wallBg->scrollRect = scroll;
  wallBg->bgTemplate = tile->rectTransform();
  wallBg->overlap = 20;
  ui->_wallBg = wallBg;
  ui->_scrollRect = scroll;
  ui->_stepRoot = content->rectTransform();
  auto* rowTemplate = BuildStep(content, "StepTemplate");
  // Rows hang from the top as well: AddRow gives a row's distance from there as a negative y, and
  // growing the content must not shift the rows already placed.
  rowTemplate->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  rowTemplate->rectTransform()->SetPivot({0.5f, 1});
  ui->_stepTemplate = rowTemplate;

  // Under the wall: the bottles to place, sliding in from the right.
  auto* shelf = Node(frame, "PrepareShelf", {0, -560}, {1000, 300});
  Paint(shelf, "panel", {1, 1, 1, 0.12f});
  ui->_tempStep = BuildStep(shelf, "_tempStep");
  // The slide in takes only the x from here. At 1100 a 1000-wide row has its left edge at 600,
  // beyond the right screen edge at 540. The shelf stands at x 0, so an x of the frame also holds
  // for the row inside the shelf.
  ui->OutSideFlag = Node(frame, "OutSideFlag", {1100, -560}, {10, 10})->transform();

  // The keys held, their tip, and the ladder.
  auto* keys = Node(frame, "Btn_PotionCount", {-330, -800}, {280, 110});
  Paint(keys, "btn_purple", kWhite, true);
  ui->Btn_PotionCount = keys->AddComponent<engine::Button>();
  auto* keyIcon = Node(keys, "KeyIcon", {-70, 0}, {90, 60});
  keyIcon->AddComponent<engine::SkeletonGraphic>()->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kKeySkeleton));
  ui->txt_PotionCount = Label(keys, "txt_PotionCount", "0", 56, kWhite, {60, 4}, {140, 90});
  auto* keyTip = Node(frame, "PotionCountTips", {-240, -680}, {460, 110});
  Paint(keyTip, "panel", kWhite);
  ui->Txt_PotionCountNotice = Label(keyTip, "Txt_PotionCountNotice", "", 40, kInk, {0, 2}, {440, 100});
  keyTip->SetActive(false);
  ui->PotionCountTips = keyTip;
  ui->Btn_RewardInfo = PillButton(frame, "Btn_RewardInfo", "btn_orange", Text("potion_rewards"), {330, -800}, {300, 110});

  // The flying reward, over the wall.
  auto* fly = Node(frame, "FlyReward", {0, 200}, {200, 200});
  // The control goes on the same node that plays the clip, because the clip's event is meant for
  // it.
  fly->AddComponent<FlyRewardControl>();
  ui->Icon_FlyReward = Icon(fly, "Icon_FlyReward", "icon_coin", {0, 20}, {160, 160});
  ui->Txt_FlyRewardnumber = Label(fly, "Txt_FlyRewardnumber", "", 56, kWhite, {0, -90}, {240, 70});
  ui->_flyRewardsHideObj.emplace_back(ui->Txt_FlyRewardnumber->gameObject());
  // The path starts at this node's own place and ends at the book's centre, so moving either node
  // means changing these numbers too.
  ui->_flyRewardAni = winstreak::Clips(fly, {FlyRewardClip(ui->_flyRewardAniName, {0, 200}, {-360, 610})});
  fly->SetActive(false);

  // Moving bottles fly over everything but the blocker and the close button.
  ui->BottleMoveTempRoot = Node(frame, "BottleMoveTempRoot", {0, 420}, {10, 10})->transform();
  auto* block = Stretch(&root, "TouchBlock");
  Paint(block, "", {0, 0, 0, 0}, true);
  block->SetActive(false);
  ui->TouchBlock = block;
  // Made after the blocker on the root, so the window can be closed even while touches are
  // blocked.
  ui->Btn_Close = CloseButton(&root, {450, 800});
}

}  // namespace

// Has to run before these windows can be opened by name. The keys are the constants that the
// window classes declare and OpenStacked passes on, so a name is written in one place only.
void RegisterTemplates() {
  FlyRewardControl::RegisterMethods();
  engine::Templates::Register(MagicPotionUI::NAME, BuildPotionWindow, true);
  engine::Templates::Register(MagicPotionRewardUI::NAME, BuildLadderWindow, true);
  engine::Templates::Register(MagicPotionRewardUI::kNodeTemplate, BuildNode, true);
  engine::Templates::Register(MagicPotionTips::NAME, BuildTipsWindow, true);
}

}  // namespace Zelmo::magicpotion
