/*
 * Builds the win streak's windows, ladder row and rate panel in code, as trees of nodes with fixed
 * positions and sizes. RegisterTemplates ties four builders to the names under which the windows
 * and the row are created. A builder adds the component to the root and stores the widgets it
 * makes in that component's fields, so the window code finds them filled in. Bar, Sparks, Clips
 * and the ladder and rules helpers are shared pieces. Order matters within a parent, since later
 * children are drawn over earlier ones.
 */
#include "modes/winstreak/WinStreakTemplates.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "ui/components/UIButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WSPointResultView.h"
#include "modes/winstreak/WSRateUIController.h"
#include "modes/winstreak/WinStreakListView.h"
#include "modes/winstreak/WinStreakPointsResultUI.h"
#include "modes/winstreak/WinStreakTip.h"
#include "modes/winstreak/WinStreakUI.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "runtime/assets/GameResourceManager.h"
#include "ui/art/Art.h"

namespace Zelmo::winstreak {

namespace {

using namespace art;

std::string Text(const std::string& term) { return engine::Localization::Get(term); }

// The multiplier table of the shipped configuration: one slot per entry (at most five).
std::vector<int> Rates() {
  std::vector<int> rates;
  auto* resources = GameResourceManager::I();
  if (resources && resources->GameCommonConfigs) {
    for (const auto& rate : resources->GameCommonConfigs->WinStreakRewardConfig.WSRates()) {
      if (rates.size() < 5) rates.push_back(rate.Rate());
    }
  }
  // Never returns an empty list. The callers take size() - 1, which would wrap round to a huge
  // unsigned number at zero, and BuildRatePanel reads the front group.
  if (rates.empty()) rates.push_back(1);
  return rates;
}

// Fills two components: the window gets the bar, timer and reward, the view gets what flies or
// flashes. The view sits on a layer of its own, stretched over the root, so that the bottle can
// travel outside the card.
void BuildPointsWindow(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<WinStreakPointsResultUI>();
  auto* fly = Stretch(&root, "FlyLayer");
  auto* view = fly->AddComponent<WSPointResultView>();
  ui->wsPointResultView = view;
  view->targetObject = fly->rectTransform();

  auto* card = Card(&root, Text("ws_title"), {940, 1060});
  card->rectTransform()->SetAnchoredPosition({0, 80});
  // The clip is registered under the view's own exitAniName, so the name the view holds and the
  // clip cannot drift apart.
  view->exitAni = Clips(card, {ScaleClip(view->exitAniName, {{0, 1}, {0.12f, 1.06f}, {0.35f, 0}})});
  Label(card, "Txt_TimerTitle", Text("ws_round_ends"), 40, kInk, {0, 400}, {700, 60});
  ui->_timerText = Label(card, "_timerText", "", 52, kDeepSky, {0, 340}, {700, 70});

  // The multiplier: the big text on the right, the drawer of slots sliding
  // out from the left edge of the screen.
  ui->wsPointResultView->rateText = Label(card, "rateText", "x1", 130, kGold, {230, 150}, {360, 180});
  view->rateTextAni =
      Clips(view->rateText->gameObject(), {ScaleClip("WinStreaktopNumberChange", {{0, 1}, {0.15f, 1.4f}, {0.4f, 1}})});
  view->rateTxtPartical = Sparks(card, "rateTxtPartical", 230, 150, 24);
  auto* drawer = Node(card, "scoreBg2", {view->backEndValue, 150}, {573, 170});
  // With the pivot on the right edge, the drawer's x is the place of that edge, and changing x
  // alone slides the drawer in or out.
  drawer->rectTransform()->SetPivot({1, 0.5f});
  Paint(drawer, "panel_dark", kWhite);
  view->scoreBg2 = drawer->rectTransform();
  const std::vector<int> rates = Rates();
  const float slot = 150;
  // Children sit about the drawer's centre; the slots are centred in it.
  const float first = -slot * 0.5f * static_cast<float>(rates.size() - 1);
  // The slots lie evenly about x = 0: three rates give first = -150 and slots at -150, 0 and 150;
  // a single rate sits at 0. The index i names the same multiplier in rateGroups and rateRoots, so
  // both lists must be filled in table order.
  for (size_t i = 0; i < rates.size(); ++i) {
    const float x = first + slot * static_cast<float>(i);
    auto* group = Node(drawer, engine::Format("rateGroup{0}", i), {x, 0}, {slot, 130});
    Label(group, "Rate", engine::Format("x{0}", rates[i]), 50, {1, 1, 1, 0.7f}, {0, 0}, {slot, 100});
    view->rateGroups.emplace_back(group->rectTransform());
    // The root is a child of the drawer, not of the group, so scaling or hiding a group leaves
    // this marker where it is.
    view->rateRoots.emplace_back(Node(drawer, engine::Format("rateRoot{0}", i), {x, 0}, {10, 10})->rectTransform());
  }
  // Starts on the first slot and is 14 units narrower than it. Made after the slots, it covers the
  // text of the one it stands on and shows its own.
  auto* block = Node(drawer, "rateSliderObj", {first, 0}, {slot - 14, 124});
  Paint(block, "btn_orange", kWhite);
  view->rateSliderObj = block->rectTransform();
  view->rateSliderText = Label(block, "rateSliderText", "x1", 56, kWhite, {0, 4}, {slot, 100});

  // The bar of the node being filled, its reward on the right.
  engine::Text* step = nullptr;
  ui->slider_WinStreak = Bar(card, "slider_WinStreak", 640, &step);
  // The bar runs from -380 to 260 (centre -60, width 640), so the star at -400 covers its left end
  // and the reward at 350 stands clear of its right end.
  ui->slider_WinStreak->rectTransform()->SetAnchoredPosition({-60, -60});
  ui->txt_WinStreakStep = step;
  auto* finish = Icon(card, "iconFinish", "icon_star", {-400, -60}, {110, 110}, kGold);
  view->iconFinish = finish->rectTransform();
  // Same spot as the star, so the sparks burst out of it.
  view->targetPosParticle = Sparks(card, "targetPosParticle", -400, -60, 20);
  ui->_rewardImage = Icon(card, "_rewardImage", "icon_coin", {350, -50}, {110, 110});
  ui->_rewardText = Label(card, "_rewardText", "", 40, kInk, {350, -130}, {200, 60});
  ui->Btn_WinStreak = nullptr;

  // Where the bottle of points appears, and the bottle itself (it flies in
  // the fly layer's space).
  view->iconStart = Node(card, "iconStart", {0, -330}, {10, 10})->rectTransform();
  Label(card, "Txt_Hint", Text("ws_points_hint"), 40, kInk, {0, -460}, {800, 60});
  auto* bottle = Node(fly, "bottleObject", {0, 0}, {200, 275});
  // A flask of bright points, its "+n" on the round body.
  Icon(bottle, "Bottle", "ws_bottle", {0, 0}, {200, 275});
  view->bottleText = Label(bottle, "bottleText", "+1", 72, kWhite, {0, -42}, {170, 90});
  auto* outline = view->bottleText->gameObject()->AddComponent<engine::Outline>();
  outline->SetEffectColor({0.76f, 0.44f, 0.11f, 1});
  outline->SetEffectDistance({3, -3});
  view->bottleObject = bottle;
  view->appearAni = Clips(bottle, {ScaleClip(view->appearAniName, {{0, 0}, {0.18f, 1.2f}, {0.3f, 1}})});
  view->bottleParticle = Sparks(bottle, "bottleParticle", 0, 0, 24);
  // Hidden until the flight, or it would lie in the middle of the window from the start.
  bottle->SetActive(false);
  // Read as time, value, in tangent and out tangent, the keys of the first curve give exactly t *
  // t: a quarter of the way at half time, so the bottle sets off slowly and arrives fast. The
  // steeper end of the scale curve makes it lag slightly, about 0.225 at half time.
  view->positionAnimationCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 2, 0)});
  view->scaleAnimationCurve = engine::AnimationCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 2.2f, 2.2f)});
  view->scaleFinishSize = {0.2f, 0.2f, 0.2f};
  // The bottle flies over the card.
  fly->transform()->SetAsLastSibling();
}

// One node of the ladder: its disc with the node's number (reached or
// locked), the links to the nodes above and below, and its reward.
void BuildRow(engine::GameObject& root) {
  auto* view = root.AddComponent<WSRewardCellView>();
  // The first colour is the locked disc, the second the reached one.
  AssignLadderRow(*view, BuildLadderRow(root, {0.55f, 0.6f, 0.7f, 1}, {0.35f, 0.8f, 0.45f, 1}));
}

void BuildLadderWindow(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<WinStreakUI>();
  auto* card = Card(&root, Text("ws_title"), {960, 1640});
  card->rectTransform()->SetAnchoredPosition({0, -20});
  ui->Btn_Close = CloseButton(card, {410, 760});
  ui->Btn_Info = PillButton(card, "Btn_Info", "btn_blue", "i", {-410, 760}, {110, 110}, nullptr, 64);
  Label(card, "Txt_TimerTitle", Text("ws_round_ends"), 38, kInk, {-150, 640}, {400, 60});
  ui->txt_LeftTime = Label(card, "txt_LeftTime", "", 44, kDeepSky, {150, 640}, {300, 60});
  engine::Text* progress = nullptr;
  // The bar ends at x = 230 (centre -80, width 620), which leaves 50 units before the reward
  // icon's left edge at 280.
  ui->Slider_Point = Bar(card, "Slider_Point", 620, &progress);
  ui->Slider_Point->rectTransform()->SetAnchoredPosition({-80, 540});
  ui->Txt_Progress = progress;
  ui->_rewardImage = Icon(card, "_rewardImage", "icon_coin", {330, 550}, {100, 100});
  ui->_rewardText = Label(card, "_rewardText", "", 36, kInk, {330, 478}, {200, 50});
  ui->NodeListView =
      AddLadderList<UI::Window::WinStreakUI::WinStreakListView>(card, {0, -150}, {880, 1180}, {0.2f, 0.3f, 0.5f, 0.12f});
}

void BuildTip(engine::GameObject& root) {
  WindowRoot(root, 0.6f, "PopupUI");
  auto* tip = root.AddComponent<WinStreakTip>();
  // The rules card writes its animation and close button into the tip, so the component has to be
  // there first.
  BuildRulesCard(root, *tip, Text("ws_rules_title"), Text("ws_rules"), {900, 1020});
}

}  // namespace

// Shared by tip windows of different sizes: the caller owns the root and the tip component, and
// everything on the card is placed from the size. A card of 900 by 1020 gets its close button at
// (390, 460) and a text box of 780 by 820.
void BuildRulesCard(engine::GameObject& root, TipWindowBase& tip, const std::string& title, const std::string& rules,
                    engine::Vector2 size) {
  auto* card = Card(&root, title, size);
  tip.ani = Clips(card, {ScaleClip(tip._aniName, {{0, 0.6f}, {0.2f, 1.05f}, {0.35f, 1}})});
  tip.Btn_Close = CloseButton(card, {size.x / 2 - 60, size.y / 2 - 50});
  auto* text = Label(card, "Txt_Rules", rules, 42, kInk, {0, -50}, {size.x - 120, size.y - 200});
  text->SetAlignment(engine::TextAnchor::UpperLeft);
  // A longer translation shrinks to the card instead of losing its end.
  text->SetResizeTextForBestFit(true);
  // The upper limit equals the label's own size, so rules that fit keep size 42 and longer ones
  // shrink to 28 at the least.
  text->SetResizeTextMinSize(28);
  text->SetResizeTextMaxSize(42);
}

// Makes an empty list that scrolls up and down: the mask cuts off rows outside the viewport, and
// the returned ScrollRect already has its content set.
engine::ScrollRect* LadderViewport(engine::GameObject* card, engine::Vector2 pos, engine::Vector2 size, engine::Color tint) {
  auto* viewport = Node(card, "NodeListView", pos, size);
  Fill(viewport, tint);
  viewport->AddComponent<engine::RectMask2D>();
  auto* scroll = viewport->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  auto* content = Node(viewport, "Content", {0, 0}, {0, 0});
  // Anchored across the top edge with the pivot at the top centre, the content takes the
  // viewport's width and grows downwards when its height is set. The height is 0 here, so there is
  // nothing to scroll until then.
  content->rectTransform()->SetAnchors({0, 1}, {1, 1});
  content->rectTransform()->SetPivot({0.5f, 1});
  scroll->SetContent(content->rectTransform());
  return scroll;
}

// Only builds the parts and hands them back; which of them show is up to the component that
// receives them. The node column stands at x = -250, and the order of creation puts the links at
// the back, then the glow, then the discs.
LadderRowParts BuildLadderRow(engine::GameObject& root, engine::Color locked, engine::Color reached) {
  LadderRowParts row;
  root.rectTransform()->SetSizeDelta({820, 190});
  const engine::Color link{1, 1, 1, 0.55f};
  // Each link reaches from 15 to 105 units off the middle. The inner end is hidden by the disc,
  // whose radius is 70, and the outer end passes the row's edge at 95 by 10 units, so the links of
  // adjoining rows overlap without a gap.
  row.topLink = Node(&root, "_topLink", {-250, 60}, {16, 90});
  Fill(row.topLink, link);
  row.bottomLink = Node(&root, "_bottomLink", {-250, -60}, {16, 90});
  Fill(row.bottomLink, link);
  auto* glow = Icon(&root, "_preUnLockAni", "glow", {-250, 0}, {210, 210}, kGold);
  row.preUnLockAni = Clips(glow->gameObject(), {ScaleClip("guang", {{0, 0.85f}, {0.6f, 1.1f}, {1.2f, 0.85f}})});
  // The clip begins and ends at scale 0.85, so the loop has no jump.
  row.preUnLockAni->wrapMode = engine::WrapMode::Loop;
  row.lockState = Node(&root, "_lockState", {-250, 0}, {140, 140});
  Picture(row.lockState, "Disc", Sprite("circle"), {0, 0}, {140, 140}, locked);
  row.unfinishedLevelText = Label(row.lockState, "_unfinishedLevelText", "1", 60, kWhite, {0, 4}, {140, 100});
  // Lies exactly over _lockState, so only one of the two should be active. Each has a level text
  // of its own, and the number must be set on the one that shows.
  row.unlockState = Node(&root, "_unlockState", {-250, 0}, {140, 140});
  Picture(row.unlockState, "Disc", Sprite("circle"), {0, 0}, {140, 140}, reached);
  row.finishedLevelText = Label(row.unlockState, "_finishedLevelText", "1", 60, kWhite, {0, 4}, {140, 100});
  Icon(row.unlockState, "Check", "icon_check", {48, -48}, {60, 60});
  row.card = Node(&root, "Reward", {120, 0}, {460, 150});
  Paint(row.card, "card", kWhite);
  row.icon = Icon(row.card, "_icon", "icon_coin", {-130, 0}, {110, 110});
  row.rewardText = Label(row.card, "_rewardText", "x1", 56, kInk, {70, 2}, {260, 90});
  return row;
}

// Makes a bar for display only. The caller places it afterwards, as it is built at (0, 0), and may
// pass null for text if it does not need the label.
engine::Slider* Bar(engine::GameObject* parent, const std::string& name, float width, engine::Text** text) {
  auto* bar = Node(parent, name, {0, 0}, {width, 64});
  Paint(bar, "bar_bg", kWhite);
  // Smaller than the bar by 16 each way, which leaves a rim of 8 units of background round the
  // fill.
  auto* area = Node(bar, "FillArea", {0, 0}, {width - 16, 48});
  auto* fill = Node(area, "Fill", {0, 0}, {0, 0});
  fill->rectTransform()->StretchToParent();
  Paint(fill, "bar_fill", kWhite);
  auto* label = Label(bar, "Txt", "0 / 0", 40, kWhite, {0, 2}, {width, 60});
  if (text) *text = label;
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  // The slider resizes this rect as its value changes; without it the value would move nothing on
  // screen.
  slider->SetFillRect(fill->rectTransform());
  return slider;
}

RatePanel BuildRatePanel(engine::GameObject* parent) {
  auto* panel = Node(parent, "WinStreak", {0, 0}, {880, 380});
  Paint(panel, "panel_dark", kWhite);
  auto* control = panel->AddComponent<WSRateUIController>();
  Label(panel, "Title", Text("ws_title"), 50, kGold, {0, 130}, {700, 70});
  Label(panel, "Tips", Text("ws_quit_tips"), 32, kWhite, {0, 70}, {860, 60});
  const std::vector<int> rates = Rates();
  const float slot = 150;
  // The row is centred like the drawer's and then moved 60 to the right to make room for the
  // bottle: three rates start at -90, and the bottle stands 170 further left, at -260.
  const float first = -slot * 0.5f * static_cast<float>(rates.size() - 1) + 60;
  auto* row = Node(panel, "Slots", {0, -60}, {800, 150});
  for (size_t i = 0; i < rates.size(); ++i) {
    const float x = first + slot * static_cast<float>(i);
    auto* group = Node(row, engine::Format("rateGroup{0}", i), {x, 0}, {slot, 130});
    control->rateGroup.emplace_back(group->rectTransform());
  }
  // Slot 0's group is the highlight that flashes before the drop; the slots'
  // texts are their own, so x1 stays readable while it flashes.
  auto* highlight = control->rateGroup.front().get()->gameObject();
  Fill(Node(highlight, "Highlight", {0, 0}, {slot, 130}), {1, 0.85f, 0.3f, 0.35f});
  highlight->SetActive(false);
  // A second loop, because the texts must be made after the highlight to be drawn over it.
  for (size_t i = 0; i < rates.size(); ++i) {
    const float x = first + slot * static_cast<float>(i);
    Label(row, engine::Format("Rate{0}", i), engine::Format("x{0}", rates[i]), 48, {1, 1, 1, 0.7f}, {x, 0},
          {slot, 100});
  }
  auto* block = Node(row, "sliderBlock", {first, 0}, {slot - 14, 124});
  Paint(block, "btn_orange", kWhite);
  control->sliderBlock = block->rectTransform();
  control->sText = Label(block, "sText", "x1", 56, kWhite, {0, 4}, {slot, 100});
  auto* bottle = Node(row, "Bottle", {first - slot - 20, 0}, {110, 150});
  Icon(bottle, "Glass", "ws_bottle", {0, 0}, {110, 150});
  control->bottleAni = Clips(bottle, {ScaleClip("WinStreakpingzi", {{0, 1}, {0.12f, 1.25f}, {0.3f, 0.9f}, {0.45f, 1}})});
  return {panel, control};
}

// The empty path aims the curve at the object that holds the Animation. Only local x is driven, so
// y and z keep what the layout gave them.
std::shared_ptr<engine::AnimationClip> MoveXClip(const std::string& name, float from, float to, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  clip->SetCurve("", "m_LocalPosition.x", engine::AnimationCurve::EaseInOut(0, from, seconds, to));
  return clip;
}

// Each key is a time in seconds and a scale: {0, 1}, {0.12, 1.06}, {0.35, 0} swells by 6 percent
// and then shrinks to nothing. x and y share the keys, so the shape is not distorted; z is left
// alone.
std::shared_ptr<engine::AnimationClip> ScaleClip(const std::string& name,
                                                 const std::vector<std::pair<float, float>>& keys) {
  auto clip = std::make_shared<engine::AnimationClip>(name);
  std::vector<engine::Keyframe> frames;
  for (const auto& [time, scale] : keys) frames.emplace_back(time, scale);
  clip->SetCurve("", "m_LocalScale.x", engine::AnimationCurve(frames));
  clip->SetCurve("", "m_LocalScale.y", engine::AnimationCurve(frames));
  return clip;
}

// Adds a new Animation on each call, so all clips of one object belong in a single call. Nothing
// plays by itself: the code that uses the object starts a clip by the name it is added under.
engine::Animation* Clips(engine::GameObject* go, const std::vector<std::shared_ptr<engine::AnimationClip>>& clips) {
  auto* animation = go->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  for (const auto& clip : clips) animation->AddClip(clip, clip->name);
  return animation;
}

// One burst of count particles each time it is played. The steady rate is 0 and looping is off, so
// nothing follows the burst, and the last spark is gone after about half a second. A spark flies
// between 60 and 210 units (200 * 0.3 and 420 * 0.5).
engine::ParticleSystem* Sparks(engine::GameObject* parent, const std::string& name, float x, float y, int count) {
  auto* go = Node(parent, name, {x, y}, {120, 120});
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->main.duration = 0.5f;
  ps->main.loop = false;
  ps->main.playOnAwake = false;
  ps->main.startLifetime = engine::MinMax(0.3f, 0.5f);
  ps->main.startSpeed = engine::MinMax(200, 420);
  ps->main.startSize = engine::MinMax(14, 26);
  ps->emission.rateOverTime = 0;
  ps->emission.bursts.push_back(engine::ParticleBurst{0, static_cast<float>(count), 1, 0.01f});
  return ps;
}

// Has to run before the first of these windows is opened by name. The row has a template of its
// own because the ladder needs many copies of it.
void RegisterTemplates() {
  engine::Templates::Register(WinStreakPointsResultUI::NAME, BuildPointsWindow, true);
  engine::Templates::Register(WinStreakUI::NAME, BuildLadderWindow, true);
  engine::Templates::Register(WinStreakUI::kRowTemplate, BuildRow, true);
  engine::Templates::Register(WinStreakTip::NAME, BuildTip, true);
}

}  // namespace Zelmo::winstreak
