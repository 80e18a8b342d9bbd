/*
 * Builds the special levels' windows node by node and hands each window component the parts it
 * drives. Parts that depend on the mode, the reward or an ad start inactive, and the window code
 * turns them on. Timelines find their targets by node path and call window methods by name, so
 * node names and registered method names must agree with the strings used here. RegisterTemplates
 * ties each builder to its window's NAME.
 */
#include "modes/goldlevel/GoldLevelTemplates.h"

#include <string>
#include <vector>

#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/io/Resources.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Localization.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/goldlevel/LevelSkipUI.h"
#include "modes/goldlevel/SpecialLevelResultUI.h"
#include "modes/goldlevel/SpecialSkipPopUI.h"
#include "modes/limitedtime/LimitedTimeTemplates.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo::goldlevel {

namespace {

using namespace art;

// Translates at the moment the window is built; the captions made with it are plain strings
// afterwards.
std::string Text(const std::string& term) { return engine::Localization::Get(term); }

// Gold reads too pale on the cream card: its deeper shade for titles.
const engine::Color kDeepOrange{0.9f, 0.5f, 0.08f, 1};

// Looks only in kAtlas, the special levels' atlas, so the name must exist there.
engine::SpritePtr Special(const std::string& name) { return AtlasSprite(kAtlas, name); }

// Builds the coin group and the limited-time group at the same spot on the card. Both start
// inactive, and LevelSkipUI::OnShow activates the one that fits the game mode.
void BuildLevelSkip(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<LevelSkipUI>();
  auto* card = Card(&root, Text("special_skip_level_title"), {860, 780});

  auto* gold = Node(card, "Gold", {0, 60}, {800, 360});
  FitLabel(gold, "Caption", Text("special_skip_coins"), 50, kInk, {0, 120}, {760, 80});
  Picture(gold, "Heap", Special("icon_coin_heap"), {-130, -40}, {180, 180});
  // The "0" is a placeholder: OnShow writes the reward amount over it in a coin level.
  ui->txt_GoldCount_GoldLevel = Label(gold, "txt_GoldCount_GoldLevel", "0", 110, kDeepOrange, {90, -36}, {300, 150});
  gold->SetActive(false);
  ui->goldObjects.emplace_back(gold);

  auto* limited = Node(card, "LimitedTime", {0, 60}, {800, 360});
  FitLabel(limited, "Caption", Text("special_skip_box"), 50, kInk, {0, 120}, {760, 80});
  // The order is the reward order, because LevelSkipUI takes the box at step - 1: step 1 shows
  // red, step 2 blue, step 3 diamond. The boxes lie on top of each other, so only one may be
  // active at a time. A further step needs a further skin here.
  for (const char* skin : {"red", "blue", "diamond"}) {
    auto* box = Picture(limited, std::string("Box_") + skin, Special(std::string("sl_box_") + skin), {0, -50},
                        {220, 220});
    box->gameObject()->SetActive(false);
    ui->limitedTimeBoxObjects.emplace_back(box->gameObject());
  }
  limited->SetActive(false);
  ui->limitedTimeObjects.emplace_back(limited);

  engine::Text* caption = nullptr;
  ui->Btn_Skip = PillButton(card, "Btn_Skip", "btn_green", Text("special_skip"), {0, -250}, {480, 150}, &caption, 64);
  ui->Btn_Close = CloseButton(card, {380, 340});
}

// Builds one group per kind of special level, both at the same spot and both inactive. The groups
// overlap, so only one of them should be active at a time.
void BuildSkipOffer(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<SpecialSkipPopUI>();
  auto* card = Card(&root, Text("special_offer_title"), {900, 900});
  struct Kind {
    const char* name;
    const char* badge;
    const char* title;
    const char* text;
  };
  // The two kinds differ only in node name, badge and terms. The node name also decides which
  // field receives the group: "CoinLevel" goes to CoinLevel, any other name to TimedLevel.
  for (const Kind& kind : {Kind{"CoinLevel", "icon_coin_heap", "special_coin_level", "special_offer_coin"},
                           Kind{"TimedLevel", "icon_clock", "special_timed_level", "special_offer_timed"}}) {
    auto* group = Node(card, kind.name, {0, 90}, {820, 500});
    Icon(group, "Glow", "glow", {0, 120}, {340, 340}, {1, 0.86f, 0.4f, 0.7f});
    Picture(group, "Badge", Special(kind.badge), {0, 120}, {220, 220});
    FitLabel(group, "Title", Text(kind.title), 64, kDeepOrange, {0, -40}, {760, 90});
    auto* text = Label(group, "Text", Text(kind.text), 42, kInk, {0, -160}, {760, 150});
    (void)text;
    group->SetActive(false);
    (std::string(kind.name) == "CoinLevel" ? ui->CoinLevel : ui->TimedLevel) = group;
  }
  ui->Btn_Play = PillButton(card, "Btn_Play", "btn_green", Text("special_play"), {170, -320}, {380, 150}, nullptr, 64);
  ui->Btn_Skip = PillButton(card, "Btn_Skip", "btn_gray", Text("special_skip"), {-210, -320}, {300, 150}, nullptr, 56);
  ui->Btn_Close = CloseButton(card, {400, 420});
}

// Builds the coin result window. The texts and the visibility set here are starting values that
// SpecialLevelResultUI::OnShow and its delayed counts replace.
void BuildCoinResult(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<SpecialLevelResultUI>();
  // A child of the root, not of the card, so it stands apart from the card's own parts.
  ui->CoinUI = EconomyTemplates::CoinCounter(&root, "CoinUI", {0, 820});
  auto* card = Card(&root, Text("special_coin_result_title"), {900, 1120});
  ui->txtLevels.emplace_back(Label(card, "txtLevel", "Level 1", 56, kInk, {0, 405}, {700, 90}));
  ui->image_Evaluation = Icon(card, "image_Evaluation", "icon_star", {-330, 405}, {110, 110}, kGold);
  // ShowEvaluation gets both lists from the window: the star belongs to a level won without props,
  // the check mark to one won with them.
  ui->evaluationIcon_UnUseProp = {Sprite("icon_star")};
  ui->evaluationIcon_UseProp = {Sprite("icon_check")};

  // BuildResultTimelines receives this node as "Card/SkeletonRoot" below; renaming it here alone
  // would leave the pop-in without its target.
  auto* rigRoot = Node(card, "SkeletonRoot", {0, 150}, {440, 400});
  rigRoot->transform()->SetLocalScale({0.85f, 0.85f, 1});
  auto* rig = rigRoot->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(SpecialLevelResultUI::kSkeletonPath));
  ui->skeletonRoot = rigRoot;
  ui->skeletonGraphic = rig;

  auto* reward = Node(card, "Reward", {0, -70}, {420, 120});
  Paint(reward, "panel_dark", {1, 1, 1, 0.9f});
  Icon(reward, "Coin", "icon_coin", {-130, 0}, {100, 100});
  ui->txt_coinnumber = Label(reward, "txt_coinnumber", "", 66, kWhite, {50, 4}, {260, 110});
  // Stays hidden until CountCoins starts counting, so the panel never stands there without a
  // number.
  reward->SetActive(false);
  ui->Reward = reward;

  auto* ad = Node(card, "AdRewardRoot", {0, -225}, {460, 140});
  engine::Text* adCaption = nullptr;
  ui->Btn_AD = PillButton(ad, "Btn_AD", "btn_purple", Text("special_double"), {0, 0}, {420, 130}, &adCaption, 56);
  Icon(ui->Btn_AD->gameObject(), "Icon", "icon_video", {-130, 4}, {80, 80});
  // Moves the caption 40 to the right of the centre, making room for the video icon at -130.
  if (adCaption) adCaption->transform()->SetLocalPosition({40, 0, 0});
  // OnShow activates the whole group only when a reward ad is available.
  ad->SetActive(false);
  ui->AdRewardRoot = ad;

  ui->NextLevelButton = PillButton(card, "NextLevelButton", "btn_green", Text("btn_next"), {0, -410}, {560, 170},
                                   nullptr, 72);
  // The paths start at the window root and name nodes created above, so they must follow any
  // change of name or parent.
  const ResultTimelines t = BuildResultTimelines(root, "Card/SkeletonRoot", "Card/NextLevelButton");
  ui->AppearPlayable = t.appear;
  ui->LoopPlayable = t.loop;
  ui->DisappearPlayable = t.disappear;
  ui->_fireworkStep1 = t.fireworks;
}

}  // namespace

// Shared by result windows: the caller passes the paths of its centre piece and its next button,
// while "Card/image_Evaluation" is fixed, so a window using this needs a node at that path.
ResultTimelines BuildResultTimelines(engine::GameObject& root, const char* centrePiece, const char* next) {
  ResultTimelines t;
  t.fireworks = Fireworks(&root);

  std::vector<Curve> appear;
  // Each key is a time and a scale. The centre piece stays at 0 until 0.15, overshoots to 1.2 at
  // 0.4, dips to 0.95 at 0.55 and rests at 1 from 0.7.
  AddScale(appear, centrePiece, {{0, 0}, {0.15f, 0}, {0.4f, 1.2f}, {0.55f, 0.95f}, {0.7f, 1}});
  AddScale(appear, "Card/image_Evaluation", {{0, 0}, {0.3f, 0}, {0.5f, 1.3f}, {0.65f, 1}});
  // The next button comes last and settles at 0.85, just inside the 0.9 length of the timeline; a
  // later key would need a longer one.
  AddScale(appear, next, {{0, 0}, {0.5f, 0}, {0.72f, 1.12f}, {0.85f, 1}});
  // At 0.3 the timeline calls "Fireworks_Step1" on the root. The window class must have registered
  // a method under exactly this name, as SpecialLevelResultUI::RegisterMethods does.
  t.appear = Director(&root, "AppearPlayable", 0.9, {{0.3, "Fireworks_Step1"}}, &root, appear);
  std::vector<Curve> loop;
  // Starts and ends at scale 1 and spans the full 2.0 length, so the repeat shows no jump.
  AddScale(loop, "Card/image_Evaluation", {{0, 1}, {1, 1.1f}, {2, 1}});
  AddTwinkles(loop);
  t.loop = Director(&root, "LoopPlayable", 2.0, {}, nullptr, loop);
  t.loop->extrapolationMode = engine::DirectorWrapMode::Loop;
  t.disappear = WinCardLeave(&root);
  return t;
}

void RegisterTemplates() {
  // BuildCoinResult loads a SkeletonData asset, hence the asset kind is registered together with
  // the templates.
  engine::SkeletonData::RegisterAssetKind();
  SpecialLevelResultUI::RegisterMethods();
  engine::Templates::Register(LevelSkipUI::NAME, BuildLevelSkip, true);
  engine::Templates::Register(SpecialSkipPopUI::NAME, BuildSkipOffer, true);
  engine::Templates::Register(SpecialLevelResultUI::NAME, BuildCoinResult, true);
  // Covers the limited-time windows as well, so callers need only this one registration.
  limitedtime::RegisterTemplates();
}

}  // namespace Zelmo::goldlevel
