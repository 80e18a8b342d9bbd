#include "collections/magicpotion/MagicPotionTemplates.h"

#include "collections/magicpotion/CollectionComponent.h"
#include "collections/magicpotion/MagicPotionRewardListView.h"
#include "collections/magicpotion/MagicPotionRewardUI.h"
#include "collections/magicpotion/MagicPotionTips.h"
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
constexpr float kCounterShownX = -400;
constexpr float kCounterHiddenX = -700;  // wholly past the left edge (-540)
constexpr float kSlideSeconds = 0.3f;
}  // namespace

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
  counter->_collectionCount->gameObject()->SetActive(false);
  counter->_textAni = winstreak::Clips(counter->_collectionCount->gameObject(),
                                       {winstreak::ScaleClip(counter->_textAniName, {{0, 1}, {0.15f, 1.45f}, {0.45f, 1}})});
  counter->_collectionParticle = winstreak::Sparks(root, "CollectionParticle", -50, 0, 20);
  counter->_collectionAni =
      winstreak::Clips(root, {winstreak::MoveXClip(counter->_moveInAniName, kCounterHiddenX, kCounterShownX, kSlideSeconds),
                              winstreak::MoveXClip(counter->_moveOutAniName, kCounterShownX, kCounterHiddenX, kSlideSeconds)});
  return counter;
}

namespace {

using ::MagicPotion::MagicPotionBottleView;
using ::MagicPotion::MagicPotionSectionView;
using ::MagicPotion::MagicPotionStep;

constexpr float kSlotWidth = 176;
constexpr float kSlotGap = 14;

engine::SkeletonGraphic* PotionRig(engine::GameObject* parent, const char* name, const char* file) {
  auto* go = Node(parent, name, {0, -80}, {120, 180});
  auto* rig = go->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(file));
  return rig;
}

engine::GameObject* BottleTemplate(engine::GameObject* parent) {
  namespace rigs = UI::Window::MagicPotion::PotionSkeletonAuthoring;
  auto* root = Node(parent, "BottleTemplate", {0, 0}, {150, 210});
  auto* bottle = root->AddComponent<MagicPotionBottleView>();
  // The tap target: the whole bottle, drawn clear.
  Paint(root, "", {1, 1, 1, 0}, true);
  bottle->_bottleBtn = root->AddComponent<engine::Button>();
  bottle->_potionRig = PotionRig(root, "PotionRig", rigs::SplashFile);
  bottle->_bottleRig = PotionRig(root, "BottleRig", rigs::BottleFile);
  bottle->_potionRig->gameObject()->SetActive(false);
  bottle->_bottleLightEffect = winstreak::Sparks(root, "BottleLight", 0, 0, 18);
  root->SetActive(false);
  return root;
}

}  // namespace

MagicPotionStep* BuildStep(engine::GameObject* parent, const char* name) {
  auto* root = Node(parent, name, {0, 0}, {1000, kStepHeight});
  auto* step = root->AddComponent<MagicPotionStep>();
  std::vector<engine::Ref<MagicPotionSectionView>>* layouts[] = {&step->_twoStepViews, &step->_threeStepViews,
                                                                 &step->_fourStepViews, &step->_fiveStepViews};
  for (int count = 2; count <= 5; ++count) {
    auto* layout = Node(root, engine::Format("Step{0}", count), {0, 0}, {1000, kStepHeight});
    step->_steps.emplace_back(layout);
    const float first = -(kSlotWidth + kSlotGap) * 0.5f * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
      auto* slot = Node(layout, engine::Format("Section{0}", i), {first + (kSlotWidth + kSlotGap) * i, 0},
                        {kSlotWidth, kStepHeight - 20});
      auto* section = slot->AddComponent<MagicPotionSectionView>();
      auto* normal = Node(slot, "_normalState", {0, 0}, {kSlotWidth, kStepHeight - 20});
      Paint(normal, "panel_dark", {1, 1, 1, 0.55f});
      Icon(normal, "Shelf", "panel", {0, -96}, {kSlotWidth - 16, 18}, {0.75f, 0.6f, 0.95f, 0.8f});
      auto* lit = Node(slot, "_highlightedState", {0, 0}, {kSlotWidth, kStepHeight - 20});
      Paint(lit, "panel_dark", {1, 0.85f, 0.4f, 0.75f});
      Icon(lit, "Glow", "glow", {0, 0}, {kSlotWidth + 40, kStepHeight + 10}, {1, 0.9f, 0.5f, 0.6f});
      Icon(lit, "Shelf", "panel", {0, -96}, {kSlotWidth - 16, 18}, {1, 0.85f, 0.35f, 1});
      lit->SetActive(false);
      section->_normalState = normal;
      section->_highlightedState = lit;
      section->_bottomRoot = Node(slot, "_bottomRoot", {0, -6}, {10, 10})->transform();
      layouts[count - 2]->emplace_back(section);
    }
    layout->SetActive(false);
  }
  step->_bottleTemplate = BottleTemplate(root);
  return step;
}

namespace {

std::string Text(const std::string& term) { return engine::Localization::Get(term); }

// One node of the ladder: its disc with the recipe's number (reached or
// locked), the links to the nodes above and below, and its reward, or the
// final chest with the button of its tip.
void BuildNode(engine::GameObject& root) {
  auto* view = root.AddComponent<::MagicPotion::MPRewardCellView>();
  const winstreak::LadderRowParts row = winstreak::BuildLadderRow(root, {0.55f, 0.5f, 0.72f, 1}, {0.62f, 0.38f, 0.9f, 1});
  winstreak::AssignLadderRow(*view, row);
  // A glow behind a normal reward; the final chest and its tip's button.
  auto* top = Node(row.card, "_rewardIconTop", {-130, 0}, {130, 130});
  Icon(top, "Glow", "glow", {0, 0}, {150, 150}, {1, 0.9f, 0.6f, 0.6f});
  top->transform()->SetAsFirstSibling();
  view->_rewardIconTop = top;
  auto* box = Node(row.card, "_boxIcon", {0, 10}, {170, 170});
  view->_boxIcon = Paint(box, "", kWhite);
  box->SetActive(false);
  view->_btnBoxTips = PillButton(row.card, "_btnBoxTips", "btn_blue", "?", {190, 40}, {70, 70}, nullptr, 44);
  view->_btnBoxTips->gameObject()->SetActive(false);
}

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
  ui->TouchBlock = block;
  ui->Btn_Close->transform()->SetAsLastSibling();
}

void BuildTipsWindow(engine::GameObject& root) {
  WindowRoot(root, 0.6f, "PopupUI");
  auto* tip = root.AddComponent<MagicPotionTips>();
  winstreak::BuildRulesCard(root, *tip, Text("potion_rules_title"), Text("potion_rules"), {900, 1120});
}

}  // namespace

void RegisterTemplates() {
  engine::Templates::Register(MagicPotionRewardUI::NAME, BuildLadderWindow, true);
  engine::Templates::Register(MagicPotionRewardUI::kNodeTemplate, BuildNode, true);
  engine::Templates::Register(MagicPotionTips::NAME, BuildTipsWindow, true);
}

}  // namespace Zelmo::magicpotion
