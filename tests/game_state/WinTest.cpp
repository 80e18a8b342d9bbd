// The win bookkeeping: the level, the level coins, the counters and the save.
#include "GameStateTestSupport.h"

#include "collections/profile/ProfileManager.h"
#include "economy/PropManager.h"
#include "puzzle/level/DataManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameConstConfigs.h"

namespace {

using namespace statetest;
using ScriptsCode::PropType;

class WinTest : public GameStateFixture {
protected:
  void SetUp() override {
    PlaceSave(10);
    LaunchToHandOff();
    auto& consts = *GameResourceManager::I()->GameCommonConfigs->GameConstConfigs;
    // Three different amounts are set so that the coins paid show which rule was used.
    consts.GoldRewardCount_Hard = 250;
    consts.GoldRewardCount_Common = 100;
    consts.GoldRewardCount_Challenge = 70;
    events.clear();
  }
  int Coins() { return game()->PropManager->GetPropCount(PropType::Gold); }
};

TEST_F(WinTest, NormalWinsAdvanceAndPayTheHardCoinsOnEveryTenth) {
  struct Case {
    int level;
    int coins;
  };
  // Level 10 is a tenth level and pays 250; level 11 pays the common 100.
  for (const Case c : {Case{10, 250}, Case{11, 100}}) {
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = c.level;
    const int before = Coins();
    game()->UpdateData_OnGameWin();
    EXPECT_EQ(game()->currentLevel, c.level + 1);
    EXPECT_EQ(Coins() - before, c.coins) << c.level;
    EXPECT_EQ(game()->GameState, GameStatus::Won);
  }
  EXPECT_EQ(game()->finishLevelCount_ThisTime, 2);
  // The win is a save point: the file holds the new level.
  ScriptsCode::StoreDataManager reader;
  // The second win was at level 11, so the saved level is 12.
  EXPECT_EQ(reader.Init()->PlayData->Level, 12);
}

// A win at level 2147483647 once overflowed; the next launch rejected the
// negative level in both copies and started a fresh profile.
TEST_F(WinTest, AWinAtTheLastLevelStaysThereAndTheSaveStillLoads) {
  game()->gameMode = GameMode::Normal;
  game()->currentLevel = 2147483647;
  const int before = Coins();
  game()->UpdateData_OnGameWin();
  EXPECT_EQ(game()->currentLevel, ScriptsCode::PlayData::kMaxLevel);
  // The second win starts from the highest level itself and must neither pass it nor wrap.
  game()->UpdateData_OnGameWin();
  EXPECT_EQ(game()->currentLevel, ScriptsCode::PlayData::kMaxLevel);
  ScriptsCode::StoreDataManager reader;
  auto record = reader.Init();
  EXPECT_EQ(record->PlayData->Level, ScriptsCode::PlayData::kMaxLevel);
  // The coins are still paid at the limit, and they reach the save together with the level.
  EXPECT_GT(record->PropStore->PropDataDict.at(PropType::Gold).Count, before);
}

TEST_F(WinTest, ADailyWinPaysTheChallengeCoinsAndKeepsTheLevel) {
  game()->gameMode = GameMode::DailyChallenge;
  // Both counters start from 0, so a 1 afterwards means that the win was counted exactly once.
  play().finishLevelCount_OneDay = 0;
  user().totalLevelsComplete_Today = 0;
  const int before = Coins();
  game()->UpdateData_OnGameWin();
  EXPECT_EQ(game()->currentLevel, 10);
  // Level 10 would pay 250 as a normal win, so 70 shows that the mode decides before the level
  // does.
  EXPECT_EQ(Coins() - before, 70);
  EXPECT_EQ(game()->finishLevelCount_ThisTime, 1);
  EXPECT_EQ(play().finishLevelCount_OneDay, 1);
  EXPECT_EQ(user().totalLevelsComplete_Today, 1);
}

TEST_F(WinTest, ACoinLevelMovesItsRecordIndexOnAndWrapsAtTheEnd) {
  const int count = game()->DataManager->GetSpecialLevelDataCount();
  // With no records, count - 1 would be an index of -1. With 8 records the index goes from 7 to 0.
  ASSERT_GT(count, 0);
  game()->gameMode = GameMode::SpecialLevel_Gold;
  play().LevelIndex_Special = count - 1;
  const int before = Coins();
  game()->UpdateData_OnGameWin();
  EXPECT_EQ(play().LevelIndex_Special, 0);
  // The coin level is marked as passed under level 10, while the level itself stays, so the normal
  // level 10 is still to be played.
  EXPECT_EQ(play().passedSpecialLevelId, 10);
  EXPECT_EQ(play().specialType_lastUse, GameMode::SpecialLevel_Gold);
  EXPECT_EQ(game()->currentLevel, 10);
  EXPECT_EQ(Coins(), before);  // coin levels pay in their own result window
}

TEST_F(WinTest, ACoinCountOfZeroGrantsNothing) {
  GameResourceManager::I()->GameCommonConfigs->GameConstConfigs->GoldRewardCount_Common = 0;
  game()->gameMode = GameMode::Normal;
  // Level 11 is not a tenth level, so the amount that was set to zero applies. No coin event may
  // be sent either.
  game()->currentLevel = 11;
  const int before = Coins();
  game()->UpdateData_OnGameWin();
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(EventsNamed("coinget").empty());
}

TEST_F(WinTest, TheNormalResultOpensOnThePopupLayer) {
  game()->gameMode = GameMode::Normal;
  // The bookkeeping comes before the result window, and the window is looked for one frame after
  // the call.
  game()->UpdateData_OnGameWin();
  game()->ShowLevelResultUI_OnGameWin({});
  app.Step();
  EXPECT_TRUE(IsOpen("GameresultUI"));
  EXPECT_EQ(game()->GCCount, 1);
}

}  // namespace

namespace {

TEST_F(WinTest, OnlyAWinWithoutPropsCountsAsAOneLifePass) {
  auto* profile = UI::Window::Profile::ProfileManager::Instance();
  FakeBoard* board = AddBoard();
  game()->gameMode = GameMode::Normal;
  game()->currentLevel = 11;
  // The check compares with the count before the win, because the launched profile need not start
  // from zero.
  const int before = profile->GetOneLifePassLevel();
  board->usedProp = true;  // an undo on the way, say
  game()->UpdateData_OnGameWin();
  EXPECT_EQ(profile->GetOneLifePassLevel(), before);
  // Only the flag differs between the two wins, so it alone explains why the second one counts.
  board->usedProp = false;
  game()->UpdateData_OnGameWin();
  EXPECT_EQ(profile->GetOneLifePassLevel(), before + 1);
}

}  // namespace
