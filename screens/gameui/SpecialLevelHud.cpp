/*
 * Builds the HUD nodes that special levels need and stores references to them in GameUI, which
 * switches and plays them later. Build first puts the two titles and the coin counter in the top
 * bar, then the limited-time panel, the skip area and the three banners under the root. The
 * titles, coin counter, panel, skip area and banners are left inactive, so nothing here shows
 * until other code activates it. The step boxes fill parallel lists in the panel component, and
 * the time-up banner carries a clip event that reports its end.
 */
#include "screens/gameui/SpecialLevelHud.h"

#include <string>
#include <vector>

#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/ScreenData.h"
#include "screens/gameui/GameUI.h"
#include "screens/gameui/LimitedTimeComponentControl.h"
#include "ui/art/Art.h"
#include "ui/components/LinkAnimationComponent.h"
#include "ui/components/SafeAreaDock.h"

namespace Zelmo::specialhud {

namespace {

using namespace art;
using Brantle::GameUI::Notch::SafeAreaDock;

// The level's title with the kind's badge before it.
void Title(engine::GameObject* top, GameUI& ui, const std::string& name, engine::SpritePtr badge,
           const std::string& sprite, std::vector<engine::Ref<engine::GameObject>>& list) {
  auto* title = Node(top, name, {0, 30}, {420, 120});
  Paint(title, sprite, kWhite);
  Picture(title, "Badge", std::move(badge), {-150, 4}, {96, 96});
  // The label joins ui.txtLevels rather than a field of its own, so code that writes the level
  // number has to go through the whole list.
  ui.txtLevels.emplace_back(Label(title, "txtLevel", "Level 1", 56, kWhite, {40, 4}, {320, 100}));
  title->SetActive(false);
  list.emplace_back(title);
}

// A banner that pops in, holds and fades, off until played.
engine::Animation* Banner(engine::GameObject* root, const std::string& name, const std::string& text,
                          engine::SpritePtr badge, const std::string& clipName, float seconds) {
  auto* banner = Node(root, name, {0, 140}, {860, 230});
  // The group's alpha is what the second curve drives, so the panel, badge and text fade as one.
  banner->AddComponent<engine::CanvasGroup>();
  Paint(banner, "panel_dark", {1, 1, 1, 0.94f});
  Picture(banner, "Badge", std::move(badge), {-320, 0}, {150, 150});
  FitLabel(banner, "Text", text, 80, kGold, {70, 6}, {600, 150}, 44);
  std::vector<Curve> curves;
  // The scale overshoots to 1.08, settles at 1 by 0.4 s and holds until 0.3 s before the end. With
  // seconds at 1.6 the hold runs from 0.4 to 1.3. The keys stay in time order only while seconds
  // is above 0.7.
  AddScale(curves, "", {{0, 0.3f}, {0.25f, 1.08f}, {0.4f, 1}, {seconds - 0.3f, 1}, {seconds, 0.9f}});
  curves.push_back({"", "CanvasGroup.m_Alpha", {{0, 0}, {0.2f, 1}, {seconds - 0.3f, 1}, {seconds, 0}}});
  auto* clip = Clip(banner, clipName, seconds, curves, false);
  // Activating the banner must not start the clip by itself; the caller activates it and then
  // plays it by clipName.
  clip->playAutomatically = false;
  banner->SetActive(false);
  return clip;
}

// Builds the atlas name from skin and state: "red" gives sl_box_red when shut and sl_box_red_open
// when open.
engine::SpritePtr Box(const std::string& skin, bool open) {
  return AtlasSprite(kAtlas, "sl_box_" + skin + (open ? "_open" : ""));
}

// One step's box on the bar, anchored at the bar's left end, and its tip under it.
void StepBox(engine::GameObject* bar, LimitedTimeComponentControl& panel, int step, const std::string& skin) {
  auto* box = Node(bar, engine::Format("Box{0}", step), {0, 34}, {120, 120});
  auto* rt = box->rectTransform();
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  // Alpha 0 keeps this image unseen; what the player sees of the box are the Shut and Open
  // pictures under it.
  Paint(box, "", {1, 1, 1, 0}, true);
  auto* item = box->AddComponent<LimitedTimeLeveBoxItem>();
  item->_boxTipsBtn = box->AddComponent<engine::Button>();
  // Shut starts visible and Open is switched off below, which matches the item's initial
  // isComplete of false.
  item->noCompleteStates.emplace_back(Picture(box, "Shut", Box(skin, false), {0, 0}, {120, 120})->gameObject());
  auto* open = Picture(box, "Open", Box(skin, true), {0, 0}, {120, 120})->gameObject();
  // The tick hangs under Open, so it appears and disappears with it and needs no entry in
  // completeStates.
  auto* tick = Node(open, "Tick", {40, -36}, {48, 48});
  Paint(tick, "circle", {0.3f, 0.75f, 0.4f, 1});
  Icon(tick, "Icon", "icon_check", {0, 0}, {36, 36});
  open->SetActive(false);
  item->completeStates.emplace_back(open);
  std::vector<Curve> pulse;
  AddScale(pulse, "", {{0, 1}, {0.15f, 1.35f}, {0.35f, 0.92f}, {0.5f, 1}});
  // The clip takes its name from the item's own unlockAnimationName, so the name the item holds
  // and the clip on the box agree. The pulse starts and ends at scale 1, leaving the box at its
  // normal size.
  item->unlockAnimation = Clip(box, item->unlockAnimationName, 0.5f, pulse, false);
  item->unlockAnimation->playAutomatically = false;
  item->unlockParticleSystem = Sparkle(box, "Particle", {0, 0}, 16);
  // boxTransforms, boxItems and boxTipControllers each get one entry per call, so one index means
  // the same box in all three. Step numbers start at 1, the indexes at 0: Box1 is entry 0.
  panel.boxTransforms.emplace_back(rt);
  panel.boxItems.emplace_back(item);

  // The tip stands over its box: what the step pays.
  auto* tipRoot = Node(box, "Tip", {0, 150}, {250, 120});
  Paint(tipRoot, "panel", kWhite);
  // The controller sits on the box, not on tipRoot, so switching the tip off does not switch off
  // the component that has to show it again.
  auto* tip = box->AddComponent<LimitedTimeTapController>();
  tip->_selfObj = tipRoot;
  for (int i = 0; i < 3; ++i) {
    // The three icons stand at x -78, 0 and 78. At 70 wide they span 226 of the tip's 250 and
    // leave 8 between neighbours.
    tip->_rewardImg.emplace_back(Picture(tipRoot, engine::Format("Reward{0}", i), nullptr,
                                         {-78.0f + 78.0f * static_cast<float>(i), 0}, {70, 70}));
  }
  tipRoot->SetActive(false);
  panel.boxTipControllers.emplace_back(tip);
}

void Panel(engine::GameObject& root, GameUI& ui) {
  // In the place of the prop bar, which the limited-time level hides: the
  // board keeps a normal level's band, the pours into its top row too.
  auto* limited = Node(&root, "LimitedTimeRoot", {0, 0}, {1080, 260});
  SafeAreaDock::Attach(*limited, SafeAreaDock::Edge::Bottom, 260, 40);
  ui.LimitedTimeRoot = limited;
  auto* card = Node(limited, "Panel", {0, 0}, {1020, 250});
  Paint(card, "panel_dark", {1, 1, 1, 0.92f});
  auto* panel = card->AddComponent<LimitedTimeComponentControl>();
  ui.limitedTimeComponentControl = panel;

  // The clock and the score are 300 wide and centred at -330 and 330, so their inner edges are at
  // -180 and 180. That leaves 360 for the 300-wide skip button, 30 free on each side.
  auto* clock = Node(card, "TimeRoot", {-330, 62}, {300, 96});
  Paint(clock, "panel", kWhite);
  Picture(clock, "Icon", AtlasSprite(kAtlas, "icon_clock"), {-100, 2}, {80, 80});
  panel->txt_Time = Label(clock, "txt_Time", "", 56, kInk, {36, 2}, {200, 90});

  // The skip button stands between the two (kSkipInPanel).
  auto* score = Node(card, "ScoreRoot", {330, 62}, {300, 96});
  Paint(score, "panel", kWhite);
  panel->txt_Progress = Label(score, "txt_Progress", "0/0", 48, kInk, {-36, 2}, {210, 90});
  auto* target = Icon(score, "image_Target", "icon_star", {102, 2}, {80, 80});
  panel->image_Target = target->rectTransform();
  panel->particleSystem = Sparkle(score, "particleSystem", {102, 2}, 14);

  panel->Slider_progress = Bar(card, "Slider_progress", {0, -62}, {900, 48}, {888, 36});
  // Sets the opening sliver without raising the slider's change callback, as no score has changed
  // yet.
  panel->Slider_progress->SetValueWithoutNotify(LimitedTimeComponentControl::default_ProgressValue);
  // This is the same node the boxes hang from, so a position worked out from its width fits their
  // left-end anchor directly.
  panel->image_Progress = panel->Slider_progress->gameObject()->rectTransform();
  int step = 1;
  // The order of the skins fixes the steps: red is step 1, blue step 2 and diamond step 3.
  for (const char* skin : {"red", "blue", "diamond"}) StepBox(panel->Slider_progress->gameObject(), *panel, step++, skin);
  limited->SetActive(false);
}

}  // namespace

void Build(engine::GameObject& root, engine::GameObject& top, GameUI& ui) {
  Title(&top, ui, "GoldLevelTitle", Sprite("icon_coin"), "btn_orange", ui.goldLevelMode);
  Title(&top, ui, "LimitedTimeLevelTitle", AtlasSprite(kAtlas, "icon_clock"), "btn_blue", ui.limitedTimeLevelMode);
  // Where the restart button stands in a normal level, as far in from the
  // right edge as the settings button is from the left.
  ui.CoinUI_Special = EconomyTemplates::CoinCounter(&top, "CoinUI_Special", {375, 20});
  ui.CoinUI_Special->transform()->SetLocalScale({0.87f, 0.87f, 1});
  ui.CoinUI_Special->gameObject()->SetActive(false);
  // The counter shares the gold title's list, so whatever switches that list shows or hides both
  // together.
  ui.goldLevelMode.emplace_back(ui.CoinUI_Special->gameObject());

  Panel(root, ui);

  // Its own area, not in the prop bar, which the limited-time level hides:
  // over the prop bar, or in the limited-time panel's top row.
  auto* skip = Node(&root, "SkipArea", {0, 0}, {1080, 370});
  // Both docks sit 40 up, so heights compare directly. The area's middle is at 185, and
  // kSkipInPanel adds 7 to reach 192. The limited-time panel's middle is at 130 and its top row is
  // 62 above it, also 192. Changing either dock height or the row's offset breaks this match.
  SafeAreaDock::Attach(*skip, SafeAreaDock::Edge::Bottom, 370, 40);
  ui.SkipArea = skip;
  ui.Btn_SkipLevel = PillButton(skip, "Btn_SkipLevel", "btn_purple", "", {0, kSkipOverProps}, {300, 100});
  Picture(ui.Btn_SkipLevel->gameObject(), "Icon", AtlasSprite(kAtlas, "icon_skip"), {-90, 4}, {56, 56});
  FitLabel(ui.Btn_SkipLevel->gameObject(), "Caption", screendata::Text("special_skip"), 46, kWhite, {30, 4},
           {180, 80});
  skip->SetActive(false);

  ui.openingAnimation_GoldLevel = Banner(&root, "openingAnimation_GoldLevel", screendata::Text("special_coin_level"),
                                         AtlasSprite(kAtlas, "icon_coin_heap"), GameUI::kOpeningClip, 1.6f);
  ui.openingAnimation_LimitedTimeLevel =
      Banner(&root, "openingAnimation_LimitedTimeLevel", screendata::Text("special_timed_level"),
             AtlasSprite(kAtlas, "icon_clock"), GameUI::kOpeningClip, 1.6f);
  // Time's up: the banner's last frame tells the HUD to finish the level.
  LinkAnimationComponent::RegisterMethods();
  engine::Animation* ending = Banner(&root, "endingAnimation_LimitedTimeLevel", screendata::Text("special_times_up"),
                                     AtlasSprite(kAtlas, "icon_clock"), GameUI::kEndingClip, 1.4f);
  engine::AnimationEvent done;
  // Equal to the length given to Banner above; the two must change together, or the event no
  // longer falls on the last frame.
  done.time = 1.4f;
  done.functionName = LinkAnimationComponent::kEvent;
  // The event goes on the ending clip alone; the two opening banners finish without reporting
  // through it.
  ending->clip->AddEvent(done);
  ui.endingAnimation_LimitedTimeLevel = ending;
  ui.linkAnimationComponent_limitedTimeLevelEndingAnimation =
      ending->gameObject()->AddComponent<LinkAnimationComponent>();
}

}  // namespace Zelmo::specialhud
