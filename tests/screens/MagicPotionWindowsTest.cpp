// The potion game's reward ladder and rules window on the headless game:
// the ladder's nodes and its scroll from the top to the next recipe, a
// one-node round and an empty one, the chest tip, and the rules window that
// ignores its close button until its clip has played.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/magicpotion/MagicPotionRewardListView.h"
#include "collections/magicpotion/MagicPotionRewardUI.h"
#include "collections/magicpotion/MagicPotionTips.h"
#include "collections/magicpotion/MagicPotionUI.h"
#include "collections/magicpotion/view/MagicPotionStep.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/gameresult/GameresultUI.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"

namespace {

using namespace screenstest;
using ::MagicPotion::EMPRewardState;
using ::MagicPotion::MPRewardCellView;
using UI::Window::MagicPotion::EPotionType;
using UI::Window::MagicPotion::MagicPotionManager;
using UI::Window::MagicPotion::PotionRecipeConfig;
using UI::Window::MagicPotion::PotionRound;
using Zelmo::MagicPotionRewardUI;
using Zelmo::MagicPotionTips;

// The row holds one colour only, because the ladder tests look at the reward alone; the coin count
// is what tells one recipe from another.
PotionRecipeConfig Recipe(int coins, int slots = 3) {
  PotionRecipeConfig recipe;
  recipe._potionList.assign(static_cast<size_t>(slots), EPotionType::PinkPotion);
  recipe._recipeReward = {ScriptsCode::PropData(PropType::Gold, coins)};
  return recipe;
}

// The shared game config is changed in place here, so the constructor keeps copies and the
// destructor puts them back; otherwise the test rounds would leak into later tests of the same
// binary.
class PotionWindowsTest : public ScreenFixture {
protected:
  PotionWindowsTest() {
    hub = GameResourceManager::I()->GameCommonConfigs;
    // A copy of the config's value, not of its pointer: the lines below write into the very object
    // the pointer leads to.
    saved = *hub->MagicPotionConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.MagicPotionOpenLevel = 25;
    // Level 30 is past the open level of 25, so the level condition for the potion game is met.
    game()->currentLevel = 30;
    auto& config = *hub->MagicPotionConfig;
    config._days = 7;
    // Tests choose a round by its zero-based place in this list, not by the number in front:
    // PotionRoundIndex 1 is round 2 with its single recipe, and 2 is round 3 with none.
    config._roundList = {{1, {Recipe(10), Recipe(20), Recipe(30), Recipe(40), Recipe(50)}}, {2, {Recipe(99)}}, {3, {}}};
    // A round longer than the list's view, so that it scrolls.
    PotionRound longRound{4, {}};
    // The rewards run from 10 to 120 coins; the last one, 10 * 12 = 120, is the amount that the
    // chest tip must show.
    for (int i = 0; i < 12; ++i) longRound.recipeList.push_back(Recipe(10 * (i + 1)));
    config._roundList.push_back(longRound);
    // The manager is made after the rounds are in place, so nothing it reads in Init can come from
    // the shipped config.
    game()->MagicPotionManager = std::make_unique<MagicPotionManager>();
    game()->MagicPotionManager->Init(root);
    // Opened a minute ago with seven days to run, so the event is under way for the whole test.
    root->MagicPotionLocalData->ActivityOpenTime = engine::Clock::UnixSeconds() - 60;
  }
  ~PotionWindowsTest() override {
    // The manager goes before the config is restored, so that it does not outlive the rounds it
    // worked with.
    game()->MagicPotionManager.reset();
    *hub->MagicPotionConfig = saved;
    hub->functionOpenConfigs = savedOpen;
  }

  // The ladder takes its round and recipe from the save, so a test sets both indexes before this
  // call. The two frames let the window start up before it is looked up by name.
  MagicPotionRewardUI* OpenLadder() {
    ui()->CreateAndAddWindowObject(MagicPotionRewardUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
    app.Step(2);
    return Window<MagicPotionRewardUI>(MagicPotionRewardUI::NAME);
  }
  // The shown cell of each node index.
  static MPRewardCellView* Cell(MagicPotionRewardUI& ladder, int index) {
    // Only cells now on show are searched, so null can also mean that the node is scrolled out of
    // view. The long ladder's test uses this to prove that a node is in view.
    auto* cells = ladder.NodeListView->GetAllShowItem();
    if (!cells) return nullptr;
    for (auto& cell : *cells)
      if (cell && cell->Index == index) return cell->GetItemView<MPRewardCellView>();
    return nullptr;
  }
  // A null object counts as not shown. The flag is the object's own, so a hidden parent does not
  // change the answer.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  std::shared_ptr<::GameCommonConfigs> hub;
  UI::Window::MagicPotion::MagicPotionConfig saved;
  Zelmo::FunctionOpenConfigs savedOpen;
};

TEST_F(PotionWindowsTest, TheLadderShowsEachRecipesNodeAndTheChestOnTop) {
  // The index counts from zero: 2 means that two recipes are solved and the third is next. The
  // round index keeps its starting value, which gives the five-recipe round.
  root->MagicPotionLocalData->PotionRecipeIndex = 2;
  MagicPotionRewardUI* ladder = OpenLadder();
  ASSERT_TRUE(ladder);
  ASSERT_EQ(ladder->_allNodeData.size(), 5u);
  EXPECT_EQ(ladder->ScrollTarget(), 3);
  EXPECT_EQ(ladder->ScrollMark(), 2);
  // Touches are blocked from the start and must be free again once the opening has run, which the
  // check after 2.2 s confirms.
  EXPECT_TRUE(Shown(ladder->TouchBlock));
  // Node 4 is the last of five, so it carries the chest in place of the plain icon, and no link
  // leads up from it.
  MPRewardCellView* chest = Cell(*ladder, 4);
  ASSERT_TRUE(chest);
  EXPECT_TRUE(chest->_btnBoxTips->gameObject()->activeSelf());
  EXPECT_TRUE(chest->_boxIcon->gameObject()->activeSelf());
  EXPECT_FALSE(chest->_icon->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(chest->_topLink));
  app.RunFor(2.2);
  EXPECT_FALSE(Shown(ladder->TouchBlock));
  // Recipe 3 is the one to solve: lit; 1 and 2 reached, 4 locked.
  for (int i = 0; i < 4; ++i) {
    MPRewardCellView* cell = Cell(*ladder, i);
    ASSERT_TRUE(cell) << i;
    SCOPED_TRACE(i);
    // The three marks are set separately. Node 2 is both locked and lit (false, true, true), while
    // node 3 is only locked (false, true, false); hence the different limits, i < 2 and i <= 2.
    EXPECT_EQ(Shown(cell->_unlockState), i < 2);
    EXPECT_EQ(Shown(cell->_lockState), i >= 2);
    EXPECT_EQ(cell->_preUnLockAni->gameObject()->activeSelf(), i <= 2);
    EXPECT_EQ(cell->_finishedLevelText->text(), std::to_string(i + 1));
    EXPECT_FALSE(cell->_btnBoxTips->gameObject()->activeSelf());
  }
  // Nothing lies below the first node, so its lower link is hidden.
  EXPECT_FALSE(Shown(Cell(*ladder, 0)->_bottomLink));
  // 2 is not below 5 - 3: no scroll sound.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Zelmo::RewardFeedback::Sounds().Sound_WinStreakListScroll), 0);
}

TEST_F(PotionWindowsTest, ALongLadderOpensAtTheTopThenScrollsDownWithItsSound) {
  root->MagicPotionLocalData->PotionRoundIndex = 3;
  root->MagicPotionLocalData->PotionRecipeIndex = 2;
  MagicPotionRewardUI* ladder = OpenLadder();
  ASSERT_TRUE(ladder);
  auto* scroll = ladder->NodeListView->_scrollRect.get();
  // The normalized position is 1 at the top of the list and 0 at the bottom.
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.99f) << "it opens at the chest";
  app.RunFor(0.5);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.99f) << "still waiting";
  app.RunFor(1.6);
  // The fourth of twelve nodes lies in the lower part of the ladder, so the list has to end below
  // its middle.
  EXPECT_LT(scroll->verticalNormalizedPosition(), 0.5f);
  EXPECT_TRUE(Cell(*ladder, 3)) << "the next recipe is in view";
  // Here the mark 2 is below 12 - 3 = 9, so the scroll is heard, and only once.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Zelmo::RewardFeedback::Sounds().Sound_WinStreakListScroll), 1);

  // The chest tip: back to the top first, then shown; at the top it toggles at once.
  ladder->ShowTips();
  // The list is still scrolled down, so the call may only start the way back; the tip must not
  // appear yet.
  EXPECT_FALSE(Shown(ladder->RewardBoxTips));
  app.RunFor(0.4);
  EXPECT_TRUE(Shown(ladder->RewardBoxTips));
  // The tip names the reward of the round's last recipe, 120 coins, not that of the next one.
  EXPECT_EQ(ladder->Txt_BoxTipsReward->text(), props().GetPropCountText(ScriptsCode::PropData(PropType::Gold, 120), "x"));
  ladder->ShowTips();
  EXPECT_FALSE(Shown(ladder->RewardBoxTips));
}

TEST_F(PotionWindowsTest, AOneNodeRoundShowsItsChestAtTheBottomAndAnEmptyRoundNothing) {
  root->MagicPotionLocalData->PotionRoundIndex = 1;
  MagicPotionRewardUI* ladder = OpenLadder();
  ASSERT_TRUE(ladder);
  // Node 0 is first and last at once. It gets the chest icon for being last, yet neither a lower
  // link nor the chest's button.
  MPRewardCellView* only = Cell(*ladder, 0);
  ASSERT_TRUE(only);
  EXPECT_FALSE(only->_btnBoxTips->gameObject()->activeSelf()) << "the button belongs to the top place";
  EXPECT_TRUE(only->_boxIcon->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(only->_bottomLink));
  ladder->Close(true);
  // The closed window gets two frames to go, so the next lookup by name finds the new ladder and
  // not this one.
  app.Step(2);

  root->MagicPotionLocalData->PotionRoundIndex = 2;
  ladder = OpenLadder();
  ASSERT_TRUE(ladder);
  EXPECT_TRUE(ladder->_allNodeData.empty());
  // With no node to scroll to, the opening must still finish and lift its touch block, or the
  // window could not be closed by a tap.
  app.RunFor(1);
  EXPECT_FALSE(Shown(ladder->TouchBlock));
  // There is no list to bring back to the top, so the tip shows at once.
  ladder->ShowTips();
  EXPECT_TRUE(Shown(ladder->RewardBoxTips));
  // The helper returns an empty text when the tap worked and the reason when it did not; the
  // lambda lets it run frames while it taps.
  const std::string error =
      engine::testing::TapObject(ladder->Btn_Close->gameObject(), [this](int n) { app.Step(n); });
  ASSERT_TRUE(error.empty()) << error;
  app.Step(2);
  EXPECT_FALSE(IsOpen(MagicPotionRewardUI::NAME));
}

TEST_F(PotionWindowsTest, TheRulesWindowIgnoresItsCloseUntilItsClipHasPlayed) {
  ui()->CreateAndAddWindowObject(MagicPotionTips::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
  app.Step(2);
  auto* tips = Window<MagicPotionTips>(MagicPotionTips::NAME);
  ASSERT_TRUE(tips);
  // The event is invoked directly, so no touch block can swallow the click: the window's own
  // handler has to ignore it. The same call half a second later must close the window.
  tips->Btn_Close->onClick.Invoke();
  app.Step(2);
  EXPECT_TRUE(IsOpen(MagicPotionTips::NAME));
  app.RunFor(0.5);
  tips->Btn_Close->onClick.Invoke();
  app.Step(2);
  EXPECT_FALSE(IsOpen(MagicPotionTips::NAME));
}

}  // namespace

namespace {

using ::MagicPotion::MagicPotionBottleView;
using Zelmo::MagicPotionUI;

// Adds a round whose first recipe has three different colours, so that a bottle can have a right
// colour and a wrong place. The base destructor restores the config for this class too.
class PotionWallWindowTest : public PotionWindowsTest {
protected:
  PotionWallWindowTest() {
    auto& config = *hub->MagicPotionConfig;
    PotionRecipeConfig first;
    // The order is the answer: pink in slot 0, yellow in slot 1, blue in slot 2. The second recipe
    // has two slots, so a bottle count of 2 later proves that the wall moved on.
    first._potionList = {EPotionType::PinkPotion, EPotionType::YellowPotion, EPotionType::BluePotion};
    first._recipeReward = {ScriptsCode::PropData(PropType::Gold, 10)};
    config._roundList = {{1, {first, Recipe(20, 2)}}};
  }
  MagicPotionUI* Open(int keys) {
    // Set before the window is made, so that it opens with this number of keys.
    root->MagicPotionLocalData->PotionCount = keys;
    ui()->CreateAndAddWindowObject(MagicPotionUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition, "");
    app.Step(2);
    return Window<MagicPotionUI>(MagicPotionUI::NAME);
  }
  // The prepare row's bottle of that colour.
  static MagicPotionBottleView* Bottle(MagicPotionUI& wall, EPotionType type) {
    // Bottles already placed are skipped, so a colour whose only bottle is on the wall gives null.
    for (auto* bottle : wall.PrepareBottles())
      if (bottle && bottle->CurBottleType == type && !bottle->IsOnTheWall) return bottle;
    return nullptr;
  }
  // How often that sound of the hub played.
  long Played(const std::string& path) const { return std::count(sounds.begin(), sounds.end(), path); }
  static const ScriptsCode::SoundResourcesConfigs& Sound() { return Zelmo::RewardFeedback::Sounds(); }
  // The half second lets the bottle land before the next tap. A failed ASSERT leaves only this
  // helper, and the calling test goes on.
  void Click(MagicPotionUI& wall, EPotionType type) {
    MagicPotionBottleView* bottle = Bottle(wall, type);
    ASSERT_TRUE(bottle);
    wall.BottleClicked(*bottle);
    app.RunFor(0.5);
  }
};

TEST_F(PotionWallWindowTest, WithoutKeysTapsToastTwiceThenOpenTheKeyTip) {
  MagicPotionUI* wall = Open(0);
  ASSERT_TRUE(wall);
  ASSERT_EQ(wall->PrepareBottles().size(), 3u);
  // No tap may place a bottle or change the key count. Each one plays the refusal sound, and the
  // third also opens the tip.
  for (int tap = 1; tap <= 3; ++tap) {
    SCOPED_TRACE(tap);
    wall->BottleClicked(*wall->PrepareBottles()[0]);
    app.Step(2);
    EXPECT_EQ(wall->PotionCountTips->activeSelf(), tap == 3);
    EXPECT_EQ(wall->ShownKeys(), 0);
    EXPECT_FALSE(wall->Occupant(0));
  }
  EXPECT_EQ(Played(Sound().Sound_MagicPotionNotEnought), 3);
  EXPECT_EQ(Played(Sound().Sound_MagicPotionClickBottle), 0);
}

TEST_F(PotionWallWindowTest, ABottleTakenBackFromTheWallReturnsItsKey) {
  MagicPotionUI* wall = Open(2);
  ASSERT_TRUE(wall);
  Click(*wall, EPotionType::BluePotion);
  EXPECT_EQ(wall->ShownKeys(), 1);
  // The first bottle clicked takes the first free slot, whatever its colour. The same object later
  // returns to the prepare row, so this pointer can still be read after that.
  MagicPotionBottleView* placed = wall->Occupant(0);
  ASSERT_TRUE(placed);
  EXPECT_TRUE(placed->IsOnTheWall);
  // One call serves both ways: a bottle on the wall goes back, a bottle in the prepare row goes
  // up.
  wall->BottleClicked(*placed);
  app.RunFor(0.5);
  EXPECT_EQ(wall->ShownKeys(), 2);
  EXPECT_FALSE(wall->Occupant(0));
  EXPECT_FALSE(placed->IsOnTheWall);
  EXPECT_EQ(root->MagicPotionLocalData->PotionCount, 2) << "keys are only spent by a check";
}

TEST_F(PotionWallWindowTest, AWrongRowKeepsTheRightBottleLitAndBringsTheMissingColours) {
  MagicPotionUI* wall = Open(3);
  ASSERT_TRUE(wall);
  EXPECT_EQ(Played(Sound().Sound_MagicPotionUIShowBottles), 1);
  Click(*wall, EPotionType::PinkPotion);   // slot 0: right
  Click(*wall, EPotionType::BluePotion);   // slot 1: wrong
  // Filling the last slot starts the check by itself; no further button is pressed.
  Click(*wall, EPotionType::YellowPotion); // slot 2: wrong; the row is checked
  EXPECT_TRUE(wall->IsBlocked());
  EXPECT_EQ(Played(Sound().Sound_MagicPotionClickBottle), 3);
  EXPECT_EQ(Played(Sound().Sound_MagicPotionBgScroll), 0) << "the wall stood at its bottom";
  ASSERT_TRUE(app.RunUntil([&] { return !wall->IsSequenceRunning(); }, 10));
  // Blue and yellow break in their wrong slots, while pink jumps on to the new row and stays lit
  // there.
  EXPECT_EQ(Played(Sound().Sound_MagicPotionBottleBreak), 2);
  EXPECT_EQ(Played(Sound().Sound_MagicPotionClickBottleJump), 1);
  EXPECT_EQ(Played(Sound().Sound_MagicPotionShow), 1) << "the new batch slides in";
  EXPECT_EQ(Played(Sound().Sound_MagicPotionRewardHit), 0);
  EXPECT_FALSE(wall->IsBlocked());
  // All three keys are spent by the check, the one for the right bottle included.
  EXPECT_EQ(root->MagicPotionLocalData->PotionCount, 0);
  EXPECT_EQ(wall->HistoryRows(), 1);
  ASSERT_TRUE(wall->CurrentRow());
  EXPECT_TRUE(wall->CurrentRow()->GetCurAvaliableSectionViews()[0]->IsHighlighted());
  ASSERT_TRUE(wall->Occupant(0));
  EXPECT_EQ(wall->Occupant(0)->CurBottleType, EPotionType::PinkPotion);
  std::vector<EPotionType> batch;
  for (auto* bottle : wall->PrepareBottles()) batch.push_back(bottle->CurBottleType);
  // The order of the new batch is not part of the test, so it is sorted by enum value; the
  // expected list has to stand in that same order.
  std::sort(batch.begin(), batch.end());
  EXPECT_EQ(batch, (std::vector<EPotionType>{EPotionType::YellowPotion, EPotionType::BluePotion}));
  // Blue broke in slot 1: the next blue tap bounces back from there, key kept.
  root->MagicPotionLocalData->PotionCount = 2;
  wall->Close(true);
  app.Step(2);
  // The new window must still know that blue failed in slot 1, so that knowledge has to outlive
  // the window that saw it.
  wall = Open(2);
  ASSERT_TRUE(wall);
  Click(*wall, EPotionType::BluePotion);
  // Pink holds slot 0, so blue flies to slot 1; the extra time lets it bounce back and the shown
  // key return.
  app.RunFor(1.5);
  EXPECT_FALSE(wall->Occupant(1));
  EXPECT_EQ(wall->ShownKeys(), 2);
  // The right row: it pays, the next recipe's row is empty. From a wall
  // scrolled up to its history, a tap scrolls it back down first.
  const int coins = Count(PropType::Gold);
  // Position 1 is the top of the wall, where the history is.
  wall->_scrollRect->SetVerticalNormalizedPosition(1);
  Click(*wall, EPotionType::YellowPotion);
  EXPECT_EQ(Played(Sound().Sound_MagicPotionBgScroll), 1);
  // Pink is already in place, so yellow and blue complete the row with the two keys left.
  Click(*wall, EPotionType::BluePotion);
  ASSERT_TRUE(app.RunUntil([&] { return !wall->IsSequenceRunning(); }, 15));
  EXPECT_EQ(Played(Sound().Sound_MagicPotionBottleShake), 1) << "the first bottle to fly";
  EXPECT_EQ(Played(Sound().Sound_MagicPotionBottlePull), 1) << "the first bottle to arrive";
  EXPECT_EQ(Played(Sound().Sound_MagicPotionRewardFlyMid), 1) << "the fly clip's event";
  EXPECT_EQ(Played(Sound().Sound_MagicPotionRewardHit), 1);
  EXPECT_EQ(Played(Sound().Sound_MagicPotionUIProgressIncrease), 1);
  // The first recipe pays its 10 coins. After that the index and the progress stand at 1, and the
  // old history is gone.
  EXPECT_EQ(Count(PropType::Gold) - coins, 10);
  EXPECT_EQ(root->MagicPotionLocalData->PotionRecipeIndex, 1);
  EXPECT_EQ(wall->Progress(), 1);
  EXPECT_EQ(wall->HistoryRows(), 0);
  EXPECT_EQ(wall->PrepareBottles().size(), 2u);
}

TEST_F(PotionWallWindowTest, ClosingMidSequenceLeavesNothingRunning) {
  MagicPotionUI* wall = Open(3);
  ASSERT_TRUE(wall);
  Click(*wall, EPotionType::PinkPotion);
  Click(*wall, EPotionType::BluePotion);
  Click(*wall, EPotionType::YellowPotion);
  app.RunFor(0.3);
  // Makes sure that the close really falls inside the sequence; without this the test could pass
  // on a finished one.
  ASSERT_TRUE(wall->IsSequenceRunning());
  wall->OnClickClose();
  // Long enough for anything left running to reach the closed window and fail here.
  app.RunFor(3);
  EXPECT_FALSE(IsOpen(MagicPotionUI::NAME));
  EXPECT_EQ(root->MagicPotionLocalData->WallHistoryDataList.size(), 1u) << "the check itself was saved";
}

// Hiding the window stops its routines but only pauses its tweens: a tween
// that finishes after the window shows again must not reach a stopped routine.
TEST_F(PotionWallWindowTest, HidingTheWindowMidJumpAndShowingItAgainIsSafe) {
  MagicPotionUI* wall = Open(3);
  ASSERT_TRUE(wall);
  MagicPotionBottleView* bottle = Bottle(*wall, EPotionType::BluePotion);
  ASSERT_TRUE(bottle);
  // The bottle is clicked without the Click helper, whose half second would let the jump end
  // before the window is hidden.
  wall->BottleClicked(*bottle);
  app.Step(2);
  wall->gameObject()->SetActive(false);
  app.Step(2);
  wall->gameObject()->SetActive(true);
  app.RunFor(1);
  EXPECT_TRUE(IsOpen(MagicPotionUI::NAME));
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class PotionEntriesTest : public PotionWindowsTest {};

TEST_F(PotionEntriesTest, TheResultScreenOpensTheGuideOnceAndNextUnlocksAtOnce) {
  root->MagicPotionLocalData->PotionCount = 3;
  // Level 4's result holds no box (as ResultTest's), so the guide is the only popup.
  hub->functionOpenConfigs.MagicPotionOpenLevel = 2;
  game()->gameMode = GameMode::Normal;
  game()->currentLevel = 4;
  // The level is marked as won before the result window is made.
  game()->UpdateGameState(GameStatus::Won);
  root->PlayData->step_LevelReward = 0;
  auto* result = ui()->CreateAndAddWindowByName<Zelmo::GameresultUI>(Zelmo::GameresultUI::NAME, "PopupUI",
                                                                      UI_Manager::UIAddType::eSuperposition);
  ASSERT_TRUE(result);
  app.Step(2);
  // The log text says that the Next button is locked.
  EXPECT_TRUE(app.log().Contains("下一关按钮锁定!")) << "the guide is due";
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(MagicPotionUI::NAME); }, 5));
  EXPECT_TRUE(root->MagicPotionLocalData->IsShowedGuide);
  // The queue went on at once: Next unlocks 0.2 s after, the window still open.
  ASSERT_TRUE(app.RunUntil([&] { return !result->isLock; }, 2));
  EXPECT_TRUE(IsOpen(MagicPotionUI::NAME));
  // The log text says that the Next button is unlocked. The count must still be 1 after the potion
  // window closes, so the close may not unlock it a second time.
  EXPECT_EQ(app.log().Count("下一关按钮解锁!"), 1);
  // Its later close is a spent step.
  Window<MagicPotionUI>(MagicPotionUI::NAME)->OnClickClose();
  app.RunFor(1);
  EXPECT_FALSE(IsOpen(MagicPotionUI::NAME));
  EXPECT_EQ(app.log().Count("下一关按钮解锁!"), 1);
  EXPECT_FALSE(game()->MagicPotionManager->HaveGuide());
}

// Launches the game from a save to reach the real home page, so it does not use the potion
// fixture. Only the open levels are changed, and TearDown restores them.
class PotionHomeTest : public ScreenFixture {
protected:
  void SetUp() override {
    LaunchSavedAt(30, "PotionHomeScene");
    hub = GameResourceManager::I()->GameCommonConfigs;
    savedOpen = hub->functionOpenConfigs;
  }
  void TearDown() override { hub->functionOpenConfigs = savedOpen; }
  // Null when the main window is not open, so callers check it first.
  Zelmo::Bg_Home* Home() {
    auto* main = Window<Zelmo::CanvasPanel_Main>(Zelmo::CanvasPanel_Main::NAME);
    return main ? main->Bg_Home.get() : nullptr;
  }
  std::shared_ptr<::GameCommonConfigs> hub;
  Zelmo::FunctionOpenConfigs savedOpen;
};

TEST_F(PotionHomeTest, TheButtonShowsWhileAvailableWithItsRedDotAndOpensTheWall) {
  Zelmo::Bg_Home* home = Home();
  ASSERT_TRUE(home && home->Btn_MagicPotion);
  EXPECT_FALSE(home->Btn_MagicPotion->gameObject()->activeSelf()) << "closed as shipped";
  hub->functionOpenConfigs.MagicPotionOpenLevel = 25;
  auto& local = *ScriptsCode::StoreDataControl::Instance->MagicPotionLocalData;
  local.ActivityOpenTime = engine::Clock::UnixSeconds() - 60;
  // One key is too few for the red dot; five are enough, as the next step shows.
  local.PotionCount = 1;
  home->RefreshUI();
  EXPECT_TRUE(home->Btn_MagicPotion->gameObject()->activeSelf());
  EXPECT_FALSE(home->MagicPotionRedDot->activeSelf());
  EXPECT_NE(home->Txt_MagicPotionTime->text(), "finished");
  local.PotionCount = 5;
  // A little over a second, so that at least one tick falls inside. RefreshUI is not called again
  // on purpose.
  app.RunFor(1.1);
  EXPECT_TRUE(home->MagicPotionRedDot->activeSelf()) << "the per-second tick";
  Shot("potion_home_button");
  Tap("Btn_MagicPotion");
  app.Step(3);
  ASSERT_TRUE(IsOpen(Zelmo::MagicPotionUI::NAME));
  // A solved round waits for the old end: closing hides the button.
  local.CanGetRoundFinalReward = true;
  // 86400 seconds are one day. No refresh is asked for afterwards, so closing the wall has to
  // bring the button up to date.
  local.ActivityOpenTime = engine::Clock::UnixSeconds() - 86400;
  Window<Zelmo::MagicPotionUI>(Zelmo::MagicPotionUI::NAME)->OnClickClose();
  app.Step(2);
  EXPECT_FALSE(home->Btn_MagicPotion->gameObject()->activeSelf());
}

}  // namespace
