/*
 * Builds the object trees of the three timed challenge windows (the race, the join offer and the
 * rules) and of the panel for the lose screen. Each builder creates nodes, adds the view component
 * and stores the parts in its fields, so the component finds them without a search.
 * RegisterTemplates ties the three window builders to their names, while BuildLosePanel is called
 * directly with a parent. Texts that depend on the race start empty or with a stand-by value. The
 * column's ladder, cat and box share one set of constants and must be changed together.
 */
#include "screens/timedchallenge/TimedChallengeTemplates.h"

#include <memory>
#include <string>

#include "collections/profile/ProfileManager.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/util/PathString.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "screens/timedchallenge/TimedChallengeWindows.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo::timedchallenge {

namespace {

using namespace art;
using UI::Window::TimedChallengeUI::TCRankItemView;
using UI::Window::TimedChallengeUI::TCTapController;

constexpr const char* kCat = "Spine/RaceCat";
// One racer's column: head and name at the bottom, the ladder above.
constexpr float kColumnW = 176;
constexpr float kColumnH = 1100;
// The cat's centre at level 0. The ladder's step follows from it: the cat's top must meet the
// box's lower edge at the last level, so (220 - 30 - 55 + 270) / 4 = 101.25 per level, which puts
// the centre at 135 and the top at 190 on level 4.
constexpr float kCatY0 = -270;
constexpr float kCatH = 110;
// The box at the top of the ladder; the champion stands 250 above it.
constexpr float kEndY = 220;
constexpr float kEndH = 60;
// Counts levels 0 to 4, so there are four steps between them. It must stay above 1, as the step is
// divided by kRungs - 1.
constexpr int kRungs = 5;

const engine::Color kRail{0.55f, 0.42f, 0.3f, 1};
const engine::Color kPlayerTint{1, 0.93f, 0.7f, 1};
const engine::Color kNpcTint{0.9f, 0.94f, 1, 1};

// Looks the term up at each call, so a caption takes the language in force when its builder runs.
std::string Text(const std::string& term) { return engine::Localization::Get(term); }

engine::SkeletonGraphic* Rig(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, float scale,
                             const std::string& skin = "zi") {
  auto* rig = Node(parent, name, pos, {10, 10});
  rig->transform()->SetLocalScale({scale, scale, 1});
  auto* graphic = rig->AddComponent<engine::SkeletonGraphic>();
  // The skin name is set before the asset is handed over, so it is already in place when the asset
  // arrives.
  graphic->initialSkinName = skin;
  graphic->SetSkeletonDataAsset(engine::Resources::Load<engine::SkeletonData>(kCat));
  return graphic;
}

// Starts each head on the same picture from the profile atlas; the returned image lets the view
// replace it.
engine::Image* HeadPicture(engine::GameObject* parent, const std::string& name, engine::Vector2 pos, float size) {
  return Picture(parent, name, AtlasSprite(UI::Window::Profile::ProfileManager::kHeadAtlas, "head_1"), pos, {size, size});
}

// Fills one racer's column and hands its parts to the view. Parts for the player and for an
// opponent are both built, at the same places, so one column can serve either.
void BuildColumn(engine::GameObject* column, TCRankItemView* view) {
  // The player's column glows warm, the opponents' cool.
  auto* bg = Node(column, "Bg", {0, 0}, {kColumnW - 8, kColumnH});
  Paint(bg, "panel", kNpcTint);
  view->NPCHeadBg = bg;
  auto* playerBg = Node(column, "PlayerBg", {0, 0}, {kColumnW - 8, kColumnH});
  Paint(playerBg, "panel", kPlayerTint);
  view->PlayerHeadBg = playerBg;

  // The ladder: two rails and a rung under the cat's feet at each level.
  const float levelStep = (kEndY - kEndH / 2 - kCatH / 2 - kCatY0) / static_cast<float>(kRungs - 1);
  // The rails end at the box's lower edge, 190, and start 15 below the cat's feet at level 0, at
  // -340. That makes them 530 long, centred on -75.
  const float railTop = kEndY - kEndH / 2;
  const float railBottom = kCatY0 - kCatH / 2 - 15;
  const float railH = railTop - railBottom;
  const float railMid = (railTop + railBottom) / 2;
  auto* left = Node(column, "RailL", {-46, railMid}, {12, railH});
  Paint(left, "", kRail);
  auto* right = Node(column, "RailR", {46, railMid}, {12, railH});
  Paint(right, "", kRail);
  for (int i = 0; i < kRungs; ++i) {
    // Places the rung's centre 4 above the lower edge of the cat's square at that level: -321 for
    // level 0, -219.75 for level 1 and 84 for level 4.
    const float y = kCatY0 - kCatH / 2 + 4 + levelStep * static_cast<float>(i);
    auto* rung = Node(column, engine::Format("Rung{0}", i), {0, y}, {96, 10});
    Paint(rung, "", kRail);
  }

  // The box at the top of the ladder, shut until the player's win opens it.
  auto* end = Node(column, "EndPoint", {0, kEndY}, {120, kEndH});
  view->EndPoint = end->rectTransform();
  // The button is taller than the end node and raised by 10, so it spans 175 to 285 in the column.
  // Only kEndH, not this size, decides where the ladder stops.
  auto* boxButton = Node(end, "Btn_box", {0, 10}, {110, 110});
  view->Btn_box = boxButton->AddComponent<engine::Button>();
  auto* shut = Picture(boxButton, "BoxCloseState", AtlasSprite("Atlas/Task", "tower_box_purple"), {0, 0}, {110, 110});
  view->BoxCloseState = shut->gameObject();
  auto* open = Picture(boxButton, "BoxOpenState", AtlasSprite("Atlas/Task", "tower_box_purple_open"), {0, 0}, {110, 110});
  view->BoxOpenState = open->gameObject();
  // The parent of both box pictures and of the tap root, so moving or hiding it takes them along.
  view->WinBox = boxButton;
  // Lies 15 above the box's upper edge: 70 - 55.
  view->TapRoot = Node(boxButton, "TapRoot", {0, 70}, {10, 10})->transform();

  // The leader's flag, above the cat at the last rung and below the top.
  auto* flag = Node(column, "TopFlag", {34, kEndY + 130}, {80, 90});
  // The flag spans 305 to 395, which leaves 20 above the box picture. It hangs from the column and
  // not from the cat, so it does not climb with it.
  auto* pole = Node(flag, "Pole", {-30, 0}, {8, 90});
  Paint(pole, "", kInk);
  auto* cloth = Node(flag, "Cloth", {6, 22}, {64, 42});
  Paint(cloth, "", kRed);
  Icon(cloth, "Star", "icon_star", {0, 0}, {34, 34}, kGold);
  view->TopFlag = flag;

  // The cat; its place in the template is level 0.
  auto* cat = Node(column, "MoveCat", {0, kCatY0}, {kCatH, kCatH});
  // The rig, the level badge and the champion clip all belong to this node, so moving it carries
  // the whole racer up the ladder.
  view->MoveCat = cat->rectTransform();
  view->CatRig = Rig(cat, "CatRig", {0, -50}, 0.3f);
  // The clip takes its name from the view, so the two cannot drift apart. It ends at scale 1,
  // leaving the cat at its normal size.
  view->ChampionAni = winstreak::Clips(
      cat, {winstreak::ScaleClip(view->_aniName, {{0, 1}, {0.2f, 1.45f}, {0.45f, 0.95f}, {0.7f, 1.2f}, {0.9f, 1}})});
  auto* badge = Node(cat, "Level", {58, 10}, {56, 56});
  Paint(badge, "circle", kDeepSky);
  view->LevelTxtNumber = Label(badge, "LevelTxtNumber", "0", 34, kWhite, {0, 2}, {56, 50});

  // The racer at the bottom: head, then name.
  auto* headRing = Node(column, "HeadRing", {0, -400}, {128, 128});
  Paint(headRing, "circle", kWhite);
  view->HeadIcon = HeadPicture(headRing, "HeadIcon", {0, 0}, 116);
  view->NPCNametxt = FitLabel(column, "NPCNametxt", "", 28, kInk, {0, -492}, {kColumnW - 16, 40});
  // Shares the opponent name's place in another colour, so only one of the two should hold text at
  // a time.
  view->PlayerNametxt = FitLabel(column, "PlayerNametxt", "", 28, {0.72f, 0.36f, 0.05f, 1}, {0, -492}, {kColumnW - 16, 40});

  view->RaiseTime = 0.5f;
  view->RaiseAniDelay = 1;
  view->NPCRaiseAniDelay = {0.05f, 0.45f};
  view->NPCIdleDelayRandom = {0, 1.5f};
}

void BuildRaceWindow(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<TimedChallengeUI>();
  ui->CloseDelay = 2.5f;
  // Taps anywhere outside a box hide the bubble.
  auto* catcher = Stretch(&root, "Btn_TouchCatch");
  // The colour is fully transparent; the raycast target flag is what makes the area receive taps.
  // It is created before the card, so the card's buttons lie above it.
  Fill(catcher, {0, 0, 0, 0})->SetRaycastTarget(true);
  ui->Btn_TouchCatch = catcher->AddComponent<engine::Button>();

  auto* card = Card(&root, Text("race_title"), {1020, 1640});
  // Scales the card and not the root, so the backdrop keeps covering the screen while the card
  // grows from 0.85, overshoots to 1.04 and settles at 1.
  ui->_openUIAni = winstreak::Clips(card, {winstreak::ScaleClip(ui->openUIAniName, {{0, 0.85f}, {0.2f, 1.04f}, {0.35f, 1}})});
  ui->Btn_Close = CloseButton(card, {450, 760});
  ui->Btn_Tip = PillButton(card, "Btn_Tip", "btn_blue", "i", {-450, 760}, {110, 110}, nullptr, 64);
  ui->text_stage = Label(card, "text_stage", "Stage 1", 50, kInk, {-250, 650}, {380, 70});
  auto* time = Node(card, "Time", {-250, 575}, {360, 60});
  Paint(time, "panel_dark", {1, 1, 1, 0.9f});
  ui->txt_LeftTime = Label(time, "txt_LeftTime", "", 36, kWhite, {0, 2}, {340, 56});
  FitLabel(card, "text_tips", engine::Format(Text("race_tips"), 5), 32, kInk, {-250, 505}, {440, 50});

  // The step's prize: the top box with the first two rewards beside it.
  auto* prize = Node(card, "Prize", {250, 585}, {420, 190});
  Paint(prize, "panel", {1, 0.95f, 0.8f, 1});
  auto* topBox = Node(prize, "Btn_TopBox", {-120, 0}, {150, 150});
  ui->Btn_TopBox = topBox->AddComponent<engine::Button>();
  Picture(topBox, "Box", AtlasSprite("Atlas/Task", "tower_box_blue"), {0, 0}, {150, 150});
  // Lies 15 below the box's lower edge: 90 - 75.
  ui->TopBoxTipRoot = Node(topBox, "TopBoxTipRoot", {0, -90}, {10, 10})->transform();
  ui->rewardicon1 = Picture(prize, "rewardicon1", nullptr, {40, 0}, {100, 100});
  ui->RewardImg1 = ui->rewardicon1->gameObject()->AddComponent<UIImageAutoSize>();
  // Icons that fill this 110 square would span -15 to 95 and 95 to 205, so they meet without
  // overlapping and stay inside the prize panel's edge at 210.
  ui->RewardImg1->size = {110, 110};
  ui->rewardicon2 = Picture(prize, "rewardicon2", nullptr, {150, 0}, {100, 100});
  ui->RewardImg2 = ui->rewardicon2->gameObject()->AddComponent<UIImageAutoSize>();
  ui->RewardImg2->size = {110, 110};

  // The columns, the player's first (left).
  auto* track = Node(card, "Track", {0, -170}, {5 * kColumnW + 40, kColumnH + 40});
  Paint(track, "panel_dark", {1, 1, 1, 0.12f});
  for (int i = 0; i < 5; ++i) {
    // Centres the five columns on the track with a gap of 6: x runs -364, -182, 0, 182, 364. The
    // outer edges fall at 452, inside the track's half width of 460.
    const float x = (static_cast<float>(i) - 2) * (kColumnW + 6);
    ui->RankRoot.emplace_back(Node(track, engine::Format("RankRoot{0}", i), {x, 0}, {kColumnW, kColumnH})->transform());
  }
  // One column is built for the five roots. It has their exact size, so it fits a root when placed
  // at its origin.
  auto* column = Node(track, "TCRankItem", {0, 0}, {kColumnW, kColumnH});
  BuildColumn(column, column->AddComponent<TCRankItemView>());
  ui->TCRankItem = column;

  // The bubble: what the step pays.
  auto* bubble = Node(&root, "Bubble", {0, 0}, {10, 10});
  // Hangs below the bubble's origin with a gap of 25: the body's upper edge is at -110 + 85.
  // Moving the bubble's origin therefore moves the body with it.
  auto* body = Node(bubble, "Body", {0, -110}, {420, 170});
  Paint(body, "panel_dark", kWhite);
  FitLabel(body, "Text", Text("race_box_tip"), 32, kWhite, {0, 0}, {390, 150});
  auto* tap = bubble->AddComponent<TCTapController>();
  tap->SelfObj = bubble;
  tap->TargetTransform = card->rectTransform();
  tap->TipsBodyTransform = body->rectTransform();
  // Hidden until needed. The bubble is a child of the root and is created after the card, so it is
  // not tied to either box and lies over the card.
  bubble->SetActive(false);
  ui->_tcController = tap;
}

void BuildJoinOffer(engine::GameObject& root) {
  WindowRoot(root, 0.75f, "PopupUI");
  auto* ui = root.AddComponent<TimedChallengePopupUI>();
  auto* card = Card(&root, Text("race_title"), {940, 1260});
  ui->Btn_Close = CloseButton(card, {410, 570});
  Label(card, "text_head", Text("race_offer_head"), 48, kInk, {0, 450}, {820, 70});
  ui->character = Rig(card, "Character", {0, -10}, 0.8f);
  // One marker per step: the current one lit.
  for (int i = 0; i < 4; ++i) {
    // Centres four markers 170 apart: x runs -255, -85, 85, 255. The lit and the unlit circle of a
    // step share this point, and both lists are filled in step order, so one index picks the pair.
    const engine::Vector2 at{(static_cast<float>(i) - 1.5f) * 170, -150};
    auto* on = Node(card, engine::Format("SelectRoot{0}", i), at, {120, 120});
    Paint(on, "circle", kGold);
    Label(on, "Number", std::to_string(i + 1), 58, kWhite, {0, 4}, {120, 90});
    auto* off = Node(card, engine::Format("UnSelectRoot{0}", i), at, {100, 100});
    Paint(off, "circle", {0.78f, 0.82f, 0.88f, 1});
    Label(off, "Number", std::to_string(i + 1), 48, kWhite, {0, 4}, {100, 80});
    ui->SelectRoot.emplace_back(on);
    ui->UnSelectRoot.emplace_back(off);
  }
  FitLabel(card, "text_tips", engine::Format(Text("race_tips"), 5), 36, kInk, {0, -275}, {820, 60});
  auto* time = Node(card, "Time", {0, -360}, {380, 64});
  Paint(time, "panel_dark", {1, 1, 1, 0.9f});
  ui->txt_LeftTime = Label(time, "txt_LeftTime", "", 38, kWhite, {0, 2}, {360, 60});
  ui->Btn_Start = PillButton(card, "Btn_Start", "btn_green", Text("race_start"), {0, -490}, {460, 150}, nullptr, 64);
}

void BuildTip(engine::GameObject& root) {
  WindowRoot(root, 0.6f, "TopUI");
  auto* tip = root.AddComponent<TimedChallengeTip>();
  auto* card = Card(&root, Text("race_rules_title"), {900, 1020});
  tip->ani = winstreak::Clips(card, {winstreak::ScaleClip(tip->_aniName, {{0, 0.6f}, {0.2f, 1.05f}, {0.35f, 1}})});
  tip->Btn_Close = CloseButton(card, {390, 460});
  auto* rules = Label(card, "Txt_Rules", engine::Format(Text("race_rules"), 5), 42, kInk, {0, -50}, {780, 820});
  rules->SetAlignment(engine::TextAnchor::UpperLeft);
  // The largest size equals the label's own 42, so best fit can only shrink long translations,
  // down to 28.
  rules->SetResizeTextForBestFit(true);
  rules->SetResizeTextMinSize(28);
  rules->SetResizeTextMaxSize(42);
}

}  // namespace

// Builds the standings under the given parent and returns the panel with its controller. Five
// empty roots mark the places, and a single row serves as their pattern.
LosePanel BuildLosePanel(engine::GameObject* parent) {
  auto* panel = Node(parent, "TimedChallenge", {0, 0}, {880, 380});
  Paint(panel, "panel_dark", kWhite);
  auto* control = panel->AddComponent<TCLoseRankController>();
  Label(panel, "Title", Text("race_title"), 50, kGold, {0, 148}, {700, 64});
  FitLabel(panel, "Tips", Text("race_quit_tips"), 30, kWhite, {0, 100}, {840, 44});
  for (int i = 0; i < 5; ++i) {
    // Rows 160 wide at steps of 168 leave 8 between them. The outer edges fall at 416, inside the
    // panel's half width of 440.
    const float x = (static_cast<float>(i) - 2) * 168;
    control->_rankRoots.emplace_back(Node(panel, engine::Format("Rank{0}", i), {x, -70}, {160, 240})->rectTransform());
  }
  auto* row = Node(panel, "RankItem", {0, -70}, {160, 240});
  auto* view = row->AddComponent<TCLoseRankItemView>();
  auto* npcBg = Node(row, "NPCBgObj", {0, 0}, {156, 236});
  Paint(npcBg, "panel", kNpcTint);
  view->NPCBgObj = npcBg;
  auto* playerBg = Node(row, "PlayerBgObj", {0, 0}, {156, 236});
  Paint(playerBg, "panel", kPlayerTint);
  view->PlayerBgObj = playerBg;
  view->_rankNumberImage = Picture(row, "_rankNumberImage", nullptr, {-48, 88}, {64, 64});
  auto* ring = Node(row, "HeadRing", {0, 30}, {100, 100});
  Paint(ring, "circle", kWhite);
  view->_headImg = HeadPicture(ring, "_headImg", {0, 0}, 90);
  view->_rankNPCNameTxt = FitLabel(row, "_rankNPCNameTxt", "", 26, kInk, {0, -42}, {148, 36});
  view->_rankUserNameTxt = FitLabel(row, "_rankUserNameTxt", "", 26, {0.72f, 0.36f, 0.05f, 1}, {0, -42}, {148, 36});
  auto* npcLevel = Node(row, "NPCLevelbgObj", {0, -88}, {110, 44});
  Paint(npcLevel, "panel_dark", kWhite);
  view->NPCLevelbgObj = npcLevel;
  auto* playerLevel = Node(row, "PlayerLevelbgObj", {0, -88}, {110, 44});
  Paint(playerLevel, "btn_orange", kWhite);
  view->PlayerLevelbgObj = playerLevel;
  // The level texts are children of the row and not of their backgrounds, so hiding a background
  // does not hide its text; each has to be switched separately.
  view->_rankNPCLevelTxt = Label(row, "_rankNPCLevelTxt", "", 30, kWhite, {0, -86}, {110, 40});
  view->_rankUserLevelTxt = Label(row, "_rankUserLevelTxt", "", 30, kWhite, {0, -86}, {110, 40});
  // The pattern row is switched off once its parts are stored, so it does not show over the middle
  // place.
  row->SetActive(false);
  control->_rankItem = row;
  return {panel, control};
}

// Each NAME is the key of its template, so a window and its builder must be paired here.
void RegisterTemplates() {
  engine::Templates::Register(TimedChallengeUI::NAME, BuildRaceWindow, true);
  engine::Templates::Register(TimedChallengePopupUI::NAME, BuildJoinOffer, true);
  engine::Templates::Register(TimedChallengeTip::NAME, BuildTip, true);
}

}  // namespace Zelmo::timedchallenge
