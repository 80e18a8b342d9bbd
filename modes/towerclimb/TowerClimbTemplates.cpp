/*
 * Builds the tower window, its rules tip and the panel of the quit dialogs in code. Each builder
 * makes a tree of nodes, adds the components and hands them references to the nodes they move or
 * fill. Siblings made later are drawn over earlier ones, so the order of creation is also the
 * order of depth. The constants are shared between the drawing and the components, so sizes the
 * eye sees and sizes the code reckons with stay equal. RegisterTemplates has to run before the
 * window or the tip is opened by name.
 */
#include "modes/towerclimb/TowerClimbTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "core/extensions/UIImageAutoSize.h"
#include "core/util/PathString.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/io/Resources.h"
#include "modes/towerclimb/TowerClimbParts.h"
#include "modes/towerclimb/TowerClimbTip.h"
#include "modes/towerclimb/TowerClimbUI.h"
#include "modes/towerclimb/TowerFallController.h"
#include "modes/towerclimb/TowerNodeControl.h"
#include "modes/towerclimb/TowerNodeView.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo::towerclimb {

namespace {

using namespace art;

// The node's stem, and the gap above it where its disc sits.
constexpr float kStemHeight = 360;
// Used twice: to centre the disc in the gap and as the spacing of the node list, which therefore
// agree.
constexpr float kSpacing = 130;
// Left of the centre, which leaves room for the box on the right.
constexpr float kStemX = -120;
constexpr float kViewHeight = 1400;
// Also sets the scroll length: 4 pieces of 1500 make a content 6000 high.
constexpr float kBgPieceHeight = 1500;
// Goes both to the window, as the number of pieces to stack, and into the content's height. The
// two must match, or the scroll would end before the sky or run past it.
constexpr int kBgCount = 4;

const engine::Color kVine{0.36f, 0.62f, 0.3f, 1};
const engine::Color kVineDark{0.22f, 0.42f, 0.2f, 1};
const engine::Color kStemTrack{0.33f, 0.25f, 0.2f, 0.55f};

std::string Text(const std::string& term) { return engine::Localization::Get(term); }

// The same atlas the manager takes its box images from.
engine::SpritePtr TaskSprite(const std::string& name) {
  return AtlasSprite(ScriptsCode::Common::PathString::TaskAtlas, name);
}

std::shared_ptr<engine::AnimationClip> WobbleClip(const std::string& name, float seconds, float degrees) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "localEulerAnglesRaw.z",
                 engine::AnimationCurve({engine::Keyframe(0, 0), engine::Keyframe(seconds * 0.25f, degrees),
                                         engine::Keyframe(seconds * 0.5f, -degrees),
                                         engine::Keyframe(seconds * 0.75f, degrees * 0.5f), engine::Keyframe(seconds, 0)}));
  return clip;
}

// A stretch of vine that a read-only slider grows along.
engine::Slider* Vine(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, engine::Vector2 size,
                     engine::Slider::Direction direction) {
  // The track is the full length; the fill lies in it and is cut to the slider's value, so the
  // uncovered part shows the way still to climb.
  auto* track = Node(parent, name, pos, size);
  Paint(track, "", kStemTrack);
  auto* fill = Node(track, "Fill", {0, 0}, {0, 0});
  fill->rectTransform()->StretchToParent();
  Paint(fill, "", kVine);
  auto* slider = track->AddComponent<engine::Slider>();
  // Display only: a touch must not drag the climb to another value.
  slider->SetInteractable(false);
  slider->SetDirection(direction);
  slider->SetFillRect(fill->rectTransform());
  return slider;
}

engine::GameObject* Leaf(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, float size,
                         float angle) {
  auto* leaf = Picture(parent, name, TaskSprite("tower_leaf"), pos, {size, size});
  leaf->transform()->SetLocalEulerAngles({0, 0, angle});
  return leaf->gameObject();
}

// One node: the stem and its marks, the disc with the node's level, the box
// beside it, the climb of a node still ahead and the plants.
void BuildNode(engine::GameObject* node, TowerNodeView* view) {
  auto* rect = node->rectTransform();
  // Anchored and pivoted at the bottom centre, so a node's y is the foot of its stem and nodes can
  // be stacked upwards by adding heights.
  rect->SetAnchors({0.5f, 0}, {0.5f, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta({900, kStemHeight});
  view->selfRect = rect;
  // The same number that draws the stem, so progress measured by the view ends at the stem's top.
  view->progressHeight = kStemHeight;
  view->_raiseTime = 0.9f;
  view->_fallTime = 0.5f;
  // Goes from 0 to 1 over a time of 0 to 1: it starts flat and arrives still rising slightly, with
  // a slope of 0.4.
  view->raiseCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0.4f, 0)});
  const float half = kStemHeight / 2;
  view->_nodeSlider = Vine(node, "_nodeSlider", {kStemX, 0}, {30, kStemHeight}, engine::Slider::Direction::BottomToTop);

  // Sits at the foot of the stem, 180 below the node's middle, where this node meets the one
  // before.
  auto* splits = Node(node, "_splitRoot", {kStemX, -half}, {10, 10});
  view->_splitRoot = splits->rectTransform();
  auto* reached = Node(splits, "SplitReached", {0, 0}, {44, 14});
  Paint(reached, "", kGold);
  auto* ahead = Node(splits, "SplitAhead", {0, 0}, {44, 14});
  Paint(ahead, "", {1, 1, 1, 0.6f});
  // The order matters to whoever picks by index: the mark for reached first, the one for ahead
  // second.
  view->_splitImgs = {engine::Ref<engine::GameObject>(reached), engine::Ref<engine::GameObject>(ahead)};

  // The plants grow out of the disc: a short sprig, or a long vine with its apple.
  const float discY = half + kSpacing / 2;
  // Both plants stand at the disc's height: the stem's top at 180 plus half the gap of 130 gives
  // 245. They are made before the disc, so the leaves grow out from behind it.
  auto* shortPlant = Node(node, "_shortPlantForm", {kStemX, discY}, {10, 10});
  Leaf(shortPlant, "Leaf0", {-80, 10}, 70, 160);
  Leaf(shortPlant, "Leaf1", {70, -20}, 60, 20);
  view->_shortPlantForm = shortPlant;
  auto* longPlant = Node(node, "_longPlantForm", {kStemX, discY}, {10, 10});
  Leaf(longPlant, "Leaf0", {-100, 30}, 100, 160);
  Leaf(longPlant, "Leaf1", {-90, -50}, 80, 200);
  Leaf(longPlant, "Leaf2", {90, 50}, 90, 10);
  Leaf(longPlant, "Leaf3", {-60, 90}, 70, 120);
  view->_longPlantForm = longPlant;

  // Holds two faces of the same size in the same place, one for a node ahead and one for a reached
  // node; they go into separate state lists so that one can be shown without the other.
  auto* disc = Node(node, "Disc", {kStemX, discY}, {130, 130});
  auto* ahead2 = Node(disc, "Ahead", {0, 0}, {130, 130});
  Picture(ahead2, "Ring", Sprite("circle"), {0, 0}, {130, 130}, {0.45f, 0.52f, 0.66f, 1});
  auto* aheadLevel = Label(ahead2, "_levelText", "", 58, kWhite, {0, 4}, {130, 90});
  view->_unfinishedState.emplace_back(ahead2);
  auto* done = Node(disc, "Reached", {0, 0}, {130, 130});
  Picture(done, "Ring", Sprite("circle"), {0, 0}, {130, 130}, {0.35f, 0.75f, 0.4f, 1});
  auto* doneLevel = Label(done, "_levelText", "", 58, kWhite, {0, 4}, {130, 90});
  Icon(done, "Check", "icon_check", {44, -44}, {56, 56});
  view->_finishedState.emplace_back(done);
  auto* doing = Icon(disc, "Doing", "glow", {0, 0}, {220, 220}, {1, 0.86f, 0.35f, 0.8f});
  // Moved to the front of the child list, which draws it behind both faces. At 220 against the
  // disc's 130 it shows as a rim 45 wide.
  doing->transform()->SetAsFirstSibling();
  view->_doingState.emplace_back(doing->gameObject());
  // The clips take their names from the view's own fields, so the names it plays are the names
  // stored here. The short one swells to 1.3 and settles by 0.45 seconds; the long one swells to
  // 1.45, dips to 0.9 and settles by 0.75. Both end at 1, so the disc keeps its size.
  view->_claimAni = winstreak::Clips(
      disc, {winstreak::ScaleClip(view->_claimShortAniName, {{0, 1}, {0.15f, 1.3f}, {0.45f, 1}}),
             winstreak::ScaleClip(view->_claimLongAniName, {{0, 1}, {0.2f, 1.45f}, {0.45f, 0.9f}, {0.75f, 1}})});

  // To the right of the disc and above it: x is -120 + 95 = -25 and y is 245 + 70 = 315. The
  // button and the wobble sit on this outer node, so the picture turns with it.
  auto* apple = Node(node, "_apple", {kStemX + 95, discY + 70}, {90, 90});
  Picture(apple, "Apple", TaskSprite("tower_apple"), {0, 0}, {90, 90}, kWhite, true);
  view->_apple = apple;
  view->_appleBtn = apple->AddComponent<engine::Button>();
  view->_appleAni = winstreak::Clips(apple, {WobbleClip(view->appleAniName, 0.6f, 18)});

  // The box to the right; tapping it tells what it holds.
  auto* box = Node(node, "Box", {170, discY}, {180, 180});
  view->_boxIcon = Picture(box, "_boxIcon", TaskSprite("tower_box_purple"), {0, 0}, {180, 180}, kWhite, true);
  view->_tipsButton = box->AddComponent<engine::Button>();
  // The place where a tip can be put: 120 above the box's middle, and so 30 above its top edge,
  // which keeps the box in sight.
  view->_tipsRoot = Node(box, "_tipsRoot", {0, 120}, {10, 10})->rectTransform();

  // The climb towards a node still ahead: "7 / 10".
  auto* climb = Node(node, "Climb", {kStemX + 150, -half + 140}, {170, 64});
  Paint(climb, "panel_dark", {1, 1, 1, 0.85f});
  view->_pointText = Label(climb, "_pointText", "0", 40, kWhite, {-45, 2}, {70, 60});
  Label(climb, "Slash", "/", 40, {1, 1, 1, 0.75f}, {0, 2}, {30, 60});
  auto* climbEnd = Label(climb, "_levelText", "", 40, {1, 1, 1, 0.75f}, {45, 2}, {70, 60});
  // The counter joins the faces of a node ahead, so it goes away together with the grey disc.
  view->_unfinishedState.emplace_back(climb);
  // Three labels carry the node's level: the two faces of the disc and the right side of the
  // counter. They are gathered here because the last one exists only now.
  view->_levelText = {engine::Ref<engine::Text>(aheadLevel), engine::Ref<engine::Text>(doneLevel)};
  view->_levelText.emplace_back(climbEnd);
}

// One piece of the sky behind the tower: a band of colour with clouds.
void BuildBgPiece(engine::GameObject* piece, engine::Color top, engine::Color bottom, bool ground) {
  auto* rect = piece->rectTransform();
  // Bottom anchored like the nodes, since the stacking gives each piece the height of its lower
  // edge.
  rect->SetAnchors({0.5f, 0}, {0.5f, 0});
  rect->SetPivot({0.5f, 0});
  rect->SetSizeDelta({940, kBgPieceHeight});
  // Two halves of 750 centred at -375 and 375 fill the 1500 of the piece without a gap.
  auto* lower = Node(piece, "Lower", {0, -375}, {940, 750});
  Paint(lower, "", bottom);
  auto* upper = Node(piece, "Upper", {0, 375}, {940, 750});
  Paint(upper, "", top);
  for (int i = 0; i < 3; ++i) {
    // Staggers the puffs so they do not stand in a straight line: x comes to -340, 60 and 260,
    // while y climbs through -500, -50 and 400.
    const float x = -300.f + 300.f * static_cast<float>(i) + (i % 2 ? 60.f : -40.f);
    Icon(piece, engine::Format("Puff{0}", i), "circle", {x, -500.f + 450.f * static_cast<float>(i)}, {220, 120},
         {1, 1, 1, 0.18f});
  }
  if (ground) {
    // Reaches from -770 to -610, 20 below the piece's own foot at -750, so no sky shows under the
    // hill.
    auto* hill = Node(piece, "Ground", {0, -690}, {940, 160});
    Paint(hill, "", {0.42f, 0.7f, 0.38f, 1});
  }
}

// Lays out the card, the scrolling tower inside it, and over both the reward tip and the touch
// block. The nodes, the sky and the cat are templates or empty at this point; the levels, boxes
// and times come when the window runs.
void BuildTowerWindow(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<TowerClimbUI>();
  ui->_bottomSpacing = 200;
  ui->_bgCount = kBgCount;
  ui->_raiseDelay = 0.5f;
  ui->_autoCloseDelay = 3;
  auto* card = Card(&root, Text("tower_title"), {1000, 1760});
  card->rectTransform()->SetAnchoredPosition({0, -30});
  ui->Btn_Close = CloseButton(card, {440, 820});
  ui->Btn_PlayInfo = PillButton(card, "Btn_PlayInfo", "btn_blue", "i", {-440, 820}, {110, 110}, nullptr, 64);
  Label(card, "Txt_EndsIn", Text("tower_ends_in"), 38, kInk, {-130, 715}, {360, 60});
  ui->txt_LeftTime = Label(card, "txt_LeftTime", "", 44, kDeepSky, {150, 715}, {300, 60});

  auto* viewport = Node(card, "TowerView", {0, -90}, {940, kViewHeight});
  Fill(viewport, {0.3f, 0.55f, 0.85f, 1});
  // Cuts off what scrolls out of the view; the content is far taller than the 1400 of the
  // viewport.
  viewport->AddComponent<engine::RectMask2D>();
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  // As tall as the sky behind the tower, which holds every node.
  auto* content = Node(viewport, "Content", {0, 0}, {940, kBgPieceHeight * kBgCount});
  // Standing on the view's bottom edge, the content shows the ground at y 0 and is moved down to
  // look higher. Of its 6000, 4600 lie above the view at the start.
  content->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  content->rectTransform()->SetPivot({0.5f, 0});
  scroll->SetContent(content->rectTransform());

  auto* bgRoot = Node(content, "BgRoot", {0, 0}, {940, 10});
  bgRoot->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  bgRoot->rectTransform()->SetPivot({0.5f, 0});
  // Sits on the content but stacks its pieces under BgRoot, so the sky stays one group behind
  // everything added later.
  auto* bg = content->AddComponent<TowerBackgroundControl>();
  bg->_root = bgRoot->transform();
  // The pieces meet edge to edge, which makes the stack exactly as high as the content.
  bg->_overlap = 0;
  auto* bottomBg = Node(bgRoot, "_bottomBg", {0, 0}, {940, kBgPieceHeight});
  // The upper colour of this piece is the lower colour of the middle one, and the middle one hands
  // over to the top in the same way, so those seams do not show. Only this piece has the ground.
  BuildBgPiece(bottomBg, {0.45f, 0.72f, 0.96f, 1}, {0.62f, 0.84f, 0.98f, 1}, true);
  auto* middleBg = Node(bgRoot, "_middleBg", {0, 0}, {940, kBgPieceHeight});
  BuildBgPiece(middleBg, {0.3f, 0.55f, 0.88f, 1}, {0.45f, 0.72f, 0.96f, 1}, false);
  auto* topBg = Node(bgRoot, "_topBg", {0, 0}, {940, kBgPieceHeight});
  BuildBgPiece(topBg, {0.2f, 0.3f, 0.62f, 1}, {0.3f, 0.55f, 0.88f, 1}, false);
  bg->_bottomBg = bottomBg;
  bg->_middleBg = middleBg;
  bg->_topBg = topBg;
  ui->_towerBgControl = bg;

  // The cloud drifts slower than the tower behind it.
  auto* cloud = Node(content, "Cloud", {260, 1100}, {320, 150});
  // Made after the sky and before the nodes, so the cloud passes in front of the one and behind
  // the other.
  cloud->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  Icon(cloud, "PuffA", "circle", {-70, 0}, {180, 120}, {1, 1, 1, 0.75f});
  Icon(cloud, "PuffB", "circle", {40, 20}, {200, 140}, {1, 1, 1, 0.8f});
  Icon(cloud, "PuffC", "circle", {120, -10}, {140, 100}, {1, 1, 1, 0.75f});
  auto* cloudControl = cloud->AddComponent<CloudControl>();
  cloudControl->_selfRect = cloud->rectTransform();
  cloudControl->_targetScroll = scroll;
  // The content's position is what the cloud's own offset is reckoned from, so it has to be the
  // content of the same scroll view.
  cloudControl->_content = content->rectTransform();
  cloudControl->_parallaxFactor = 0.4f;
  ui->_cloudControl = cloudControl;

  auto* nodes = Node(content, "Nodes", {0, 0}, {940, 10});
  nodes->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  nodes->rectTransform()->SetPivot({0.5f, 0});
  auto* nodeList = content->AddComponent<TowerNodeControl>();
  // Nodes go under this group and not straight under the content, which keeps them all behind the
  // cat.
  nodeList->_root = nodes->transform();
  nodeList->_contentRect = content->rectTransform();
  nodeList->_spacing = kSpacing;
  // A node is jumped to with its stem a little above the view's bottom.
  nodeList->_offsetY = -420;
  auto* nodeTemplate = Node(nodes, "TowerNode", {0, 0}, {900, kStemHeight});
  auto* view = nodeTemplate->AddComponent<TowerNodeView>();
  BuildNode(nodeTemplate, view);
  // One finished node serves as the pattern for the list, so a change in BuildNode reaches the
  // whole tower.
  nodeList->_nodeSelf = nodeTemplate;
  ui->_towerNodeControl = nodeList;

  // The cat hugs the vine, its feet at the climb.
  auto* cat = Node(content, "TowerCat", {kStemX - 90, 0}, {200, 300});
  cat->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
  // With the pivot at the feet, the y given to SetCatPos is the height the cat stands at. Its x of
  // -120 - 90 = -210 is left alone by the climb.
  cat->rectTransform()->SetPivot({0.5f, 0});
  // Half of the cat's 300 below its middle, which puts the rig's origin on the pivot.
  auto* rig = Node(cat, "CatRig", {0, -150}, {10, 10});
  rig->transform()->SetLocalScale({0.55f, 0.55f, 1});
  auto* graphic = rig->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>("Spine/TowerCat"));
  auto* catControl = cat->AddComponent<TowerCatRigControl>();
  catControl->catRigGraphic = graphic;
  catControl->_selfRect = cat->rectTransform();
  catControl->_catMoveDuration = 1;
  ui->_towerCatControl = catControl;

  // The reward tip above a box.
  auto* tip = Node(&root, "RewardTip", {0, 0}, {360, 170});
  // The tip hangs on the window's root and not in the scroll view, so the mask cannot cut it off
  // at the edge.
  Paint(tip, "panel_dark", kWhite);
  auto* rewards = Node(tip, "_rewardRoot", {0, 0}, {340, 150});
  auto* layout = rewards->AddComponent<engine::HorizontalLayoutGroup>();
  layout->SetSpacing(12);
  layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
  // The row places the items but leaves their size alone. Two items of 160 with a gap of 12 take
  // 332 of the 340, which fits the limit of two rewards; a higher limit needs a wider tip.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  auto* item = Node(rewards, "RewardItem", {0, 0}, {160, 150});
  auto* itemView = item->AddComponent<TowerTipsRewardItemView>();
  itemView->_rewardIcon = Icon(item, "_rewardIcon", "icon_coin", {0, 18}, {90, 90});
  itemView->_autoSize = itemView->_rewardIcon->gameObject()->AddComponent<UIImageAutoSize>();
  itemView->_rewardText = Label(item, "_rewardText", "", 38, kWhite, {0, -52}, {160, 50});
  auto* tips = tip->AddComponent<TowerTipsRewardControl>();
  tips->_tipComponent = tip;
  tips->_rewardRoot = rewards->rectTransform();
  // The pattern for the tip's pool. It lies in the row itself and takes up room there until Init
  // switches it off.
  tips->_rewardItem = item;
  ui->towerTipsRewardControl = tips;

  // From a level the window closes by itself; this swallows the taps meanwhile.
  auto* block = Stretch(&root, "TouchBlock");
  // Wholly transparent yet still a target for touches. Made last, it lies above the card and the
  // tip.
  Fill(block, {0, 0, 0, 0})->SetRaycastTarget(true);
  ui->TouchBlock = block;
}

void BuildTip(engine::GameObject& root) {
  WindowRoot(root, 0.6f, "TopUI");
  auto* tip = root.AddComponent<TowerClimbTip>();
  auto* card = Card(&root, Text("tower_rules_title"), {900, 1020});
  // The card pops in: from 0.6 past its full size to 1.05 at 0.2 seconds, then back to 1 at 0.35.
  tip->ani = winstreak::Clips(card, {winstreak::ScaleClip(tip->_aniName, {{0, 0.6f}, {0.2f, 1.05f}, {0.35f, 1}})});
  tip->Btn_Close = CloseButton(card, {390, 460});
  auto* rules = Label(card, "Txt_Rules", Text("tower_rules"), 42, kInk, {0, -50}, {780, 820});
  rules->SetAlignment(engine::TextAnchor::UpperLeft);
  // The rules differ in length between languages, so the text may shrink from 42 to 28 to stay
  // inside its box.
  rules->SetResizeTextForBestFit(true);
  rules->SetResizeTextMinSize(28);
  rules->SetResizeTextMaxSize(42);
}

}  // namespace

// Adds the panel to a dialog under construction and returns it with its controller, which the
// dialog needs to fill in the numbers. It is built straight into the parent and so is not
// registered as a template.
FallPanel BuildFallPanel(engine::GameObject* parent) {
  auto* panel = Node(parent, "TowerClimb", {0, 0}, {880, 380});
  Paint(panel, "panel_dark", kWhite);
  auto* control = panel->AddComponent<TowerFallController>();
  Label(panel, "Title", Text("tower_title"), 50, kGold, {0, 148}, {700, 64});
  FitLabel(panel, "Tips", Text("tower_quit_tips"), 30, kWhite, {0, 100}, {840, 44});
  // The stem from the checkpoint (left) through the climb (middle) to the
  // next node (right), each with its box below.
  constexpr float kRowY = -62;
  control->_progressSlider = Vine(panel, "_progressSlider", {0, kRowY}, {640, 26}, engine::Slider::Direction::LeftToRight);
  // The ends and the middle of the 640 wide stem. The loop reads one entry per shown node, so
  // SHOW_NODE_COUNT may not exceed the three positions here.
  const float xs[] = {-320, 0, 320};
  for (int i = 0; i < TowerFallController::SHOW_NODE_COUNT; ++i) {
    auto* disc = Node(panel, engine::Format("Node{0}", i), {xs[i], kRowY}, {90, 90});
    // The middle disc is gold because it stands for the current climb, the one that would be lost.
    Picture(disc, "Disc", Sprite("circle"), {0, 0}, {90, 90}, i == 1 ? kGold : engine::Color{0.35f, 0.75f, 0.4f, 1});
    // Numbers and boxes are added in the order of GetTowerFallDataList, so the same index means
    // the same node in both.
    control->_texts.emplace_back(Label(disc, "Number", "0", 44, kWhite, {0, 3}, {90, 70}));
    control->_boxIcon.emplace_back(Picture(panel, engine::Format("Box{0}", i), nullptr, {xs[i], kRowY - 95}, {80, 80}));
  }
  // The cat stands on the climb's disc and slides back to the checkpoint's.
  auto* cat = Node(panel, "Cat", {0, kRowY + 45}, {10, 10});
  auto* rig = Node(cat, "CatRig", {0, 0}, {10, 10});
  rig->transform()->SetLocalScale({0.24f, 0.24f, 1});
  auto* graphic = rig->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>("Spine/TowerCat"));
  auto clip = std::make_shared<engine::AnimationClip>(control->_catFallAniName);
  // Eases x from 0 to -320 in 1.2 seconds, which is the distance from the middle disc to the left
  // one; moving the discs means changing this number too. The clip moves the outer node, so the
  // rig below it can play its own animation meanwhile.
  clip->SetCurve("", "m_LocalPosition.x", engine::AnimationCurve::EaseInOut(0, 0, 1.2f, -320));
  control->_catFallAni = winstreak::Clips(cat, {clip});
  // Also made the default clip, so it can be played without giving a name.
  control->_catFallAni->clip = clip;
  return {panel, control};
}

// Ties each window's name to its builder.
void RegisterTemplates() {
  engine::Templates::Register(TowerClimbUI::NAME, BuildTowerWindow, true);
  engine::Templates::Register(TowerClimbTip::NAME, BuildTip, true);
}

}  // namespace Zelmo::towerclimb
