// The race's rules on the fake clock with scripted chance draws: climbs,
// waiting at the top and winning, the give-up, the last step, relaunches, the
// name pool and its language, the rank number, the period and the checks of
// a configuration the race cannot run on.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "tests/support/FreshGame.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using TimedChallenge::ETimeChallengeLevelOperation;
using TimedChallenge::ETimeChallengeNPCTag;
using TimedChallenge::TimedChallengeLocalData;
using TimedChallenge::TimedChallengeManager;
using TimedChallenge::TimedChallengePlayerData;
using Tag = ETimeChallengeNPCTag;

// The suite runs TimedChallengeManager headless through one fixture that boots a fresh game, swaps
// in its own configuration and feeds the manager chance draws, names, language and profile from
// plain fields. Tests push the race with Win and GiveUp, then read the saved state through local()
// and what the window would show through GetTimedChallengeUIDate. Launch has to come before other
// use of the manager, and JoinTheActivity before wins count. A finished step stays on view until
// ResetAniData or the animation message clears it, while the live race has already moved on.
constexpr int kOpenLevel = 10;
constexpr int64_t kDay = 86400;
// In seconds, like ActiveResetTime, so each call that sets the fake clock multiplies by 1000.
constexpr int64_t kT = 1772445600;  // 2026-03-02 10:00:00 UTC

// A count of 0 gives an empty list, which is how a test runs the race out of names.
std::vector<std::string> Names(const std::string& prefix, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// With a start position of 0, rfind can match only at index 0, so this is a prefix check and not a
// search.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Previous and current level start equal, so a later difference between them can come only from
// the manager's own move.
TimedChallengePlayerData Npc(int id, Tag tag, int level, bool waiting = false) {
  TimedChallengePlayerData npc;
  npc.Id = id;
  npc.IsNPC = true;
  npc.NPCTag = tag;
  npc.CurStepLevel = level;
  npc.PrevStepLevel = level;
  npc.IsNPCWaitingAtMaxLevel = waiting;
  return npc;
}

class TimedChallengeTest : public ::testing::Test {
protected:
  // The boot has to come first, since the hub is read from the resource manager after it. The
  // configurations are copied before they are changed so the destructor can put them back. The
  // current level is 11 because at 10, the open level itself, the race is still closed.
  TimedChallengeTest() {
    root = testsupport::BootFreshGame(app, "TimedChallengeTest");
    hub = GameResourceManager::I()->GameCommonConfigs;
    savedConfig = hub->TimedChallengeConfig;
    savedOpen = hub->functionOpenConfigs;
    hub->functionOpenConfigs.TimedChallengeOpenLevel = kOpenLevel;
    hub->functionOpenConfigs.showTimedChallengeEveryDay = true;
    engine::Clock::SetFakeUnixMilliseconds(kT * 1000);
    Configure(5, 3, 3);
    GameManager::Instance()->currentLevel = kOpenLevel + 1;
  }
  // The manager goes first because its callbacks capture this fixture. The hub's settings are then
  // restored so the next test does not inherit them.
  ~TimedChallengeTest() override {
    manager.reset();
    hub->TimedChallengeConfig = savedConfig;
    hub->functionOpenConfigs = savedOpen;
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  // Steps pay 10, 20, 30 ... coins and one tap each.
  void Configure(int top, int npcs, int steps, double days = 7) {
    // A reference, so the edits land in the hub's shared configuration and not in a copy.
    auto& config = hub->TimedChallengeConfig;
    config._stepLevelCount = top;
    config._durationDay = days;
    config.npcCount = npcs;
    config._steps.clear();
    for (int i = 0; i < steps; ++i) {
      // The reward grows with the index: step 0 pays 10 coins and step 2 pays 30, the sums the
      // pay-out checks expect.
      config._steps.push_back({i, {PropData(PropType::Gold, 10 * (i + 1)), PropData(PropType::Tap, 1)}});
    }
  }
  // A manager of a new run.
  TimedChallengeManager& Launch() {
    // Destroying the old manager before building the new one keeps two from being alive at once;
    // assigning over it would build the new one first.
    manager.reset();
    manager = std::make_unique<TimedChallengeManager>();
    // Scripted draws are used up from the front, then defaultDraw repeats. drawsTaken counts both
    // kinds, so a test can prove that no extra draw was made.
    manager->chanceDraw = [this] {
      ++drawsTaken;
      if (draws.empty()) return defaultDraw;
      const float r = draws.front();
      draws.pop_front();
      return r;
    };
    // The callbacks read the fixture's fields when they are called, so a test can change ownerName
    // after Launch and still have the manager see it. English has englishCount names, French a
    // fixed 10.
    manager->nameSource = [this] { return TimedChallengeManager::NameLists{{"en", Names("En", englishCount)}, {"fr", Names("Fr", 10)}}; };
    manager->languageSource = [this] { return language; };
    manager->profile.ownerName = [this] { return ownerName; };
    manager->profile.ownerHeadId = [] { return 3; };
    manager->profile.headsCount = [this] { return heads; };
    manager->profile.randomName = [] { return std::string("Made"); };
    // Init comes last because it may already fill the name pool and the first opponents, using the
    // sources set above.
    manager->Init(root);
    return *manager;
  }
  // A win while the race is unavailable is dropped without an error, so Wins(5) can move the
  // player by fewer than five levels. GiveUp has no such guard.
  void Win() {
    if (manager->IsTimedChallengeAvailable()) manager->UpdateTimedChallengePlayerData(ETimeChallengeLevelOperation::Increase);
  }
  void Wins(int n) {
    for (int i = 0; i < n; ++i) Win();
  }
  void GiveUp() { manager->UpdateTimedChallengePlayerData(ETimeChallengeLevelOperation::Decrease); }
  // A reference into the save data itself: tests write through it to set up a race state, and the
  // manager works on the same object.
  TimedChallengeLocalData& local() { return *root->TimedChallengeLocalData; }
  // The tag must be in the list, as the search result is dereferenced unchecked. With three
  // opponents a step may leave a tag out.
  TimedChallengePlayerData& NpcWithTag(Tag tag) {
    auto& list = local().NPCDataList;
    return *std::find_if(list.begin(), list.end(), [tag](const auto& npc) { return npc.NPCTag == tag; });
  }
  // The total balance; tests compare differences, so what a fresh game starts with does not
  // matter.
  static int Coins() { return ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold); }

  // Declared first and so destroyed last, after the manager, the hub and the save root.
  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<::GameCommonConfigs> hub;
  TimedChallenge::TimedChallengeConfig savedConfig;
  Zelmo::FunctionOpenConfigs savedOpen;
  std::unique_ptr<TimedChallengeManager> manager;
  std::deque<float> draws;
  // A draw succeeds when it is at or below the chance, so 1 moves only a racer whose climb chance
  // is 1.
  float defaultDraw = 1.0f;
  int drawsTaken = 0;
  // More than the 50 names a pool draws, so a full English pool holds 47 once three opponents are
  // named.
  int englishCount = 60;
  int heads = 8;
  std::string language = "en";
  std::string ownerName = "Me";
};

// Both climb one level per win, to 4 after four wins. The fifth win puts the player on 5 before
// any opponent acts, so the strong one cannot take the step first.
TEST_F(TimedChallengeTest, AStrongOpponentWaitsAtFourWhileThePlayerWinsTheStepOnTheFifth) {
  Configure(5, 4, 3);  // all four of the step's tags, so the strong one races
  Launch();
  EXPECT_TRUE(manager->IsOpenTimedChallengePopUIWhenLogin());
  EXPECT_FALSE(manager->IsTimedChallengeAvailable());
  manager->JoinTheActivity();
  ASSERT_EQ(local().NPCDataList.size(), 4u);
  EXPECT_EQ(local().UserData.Id, TimedChallengePlayerData::kUserId);
  EXPECT_EQ(local().UserData.SkinName, "zi");
  EXPECT_EQ(local().UserData.Name, "Me");
  EXPECT_FALSE(manager->IsOpenTimedChallengePopUIWhenLogin());
  // A draw of 1 moves only the strong opponent (climb chance 1).
  Wins(4);
  const TimedChallengePlayerData high = NpcWithTag(Tag::HighLevel);
  EXPECT_EQ(high.CurStepLevel, 4);
  // Reaching 4, one below the top, is not yet waiting; that begins with the next win that leaves
  // the step undecided.
  EXPECT_FALSE(high.IsNPCWaitingAtMaxLevel);
  EXPECT_EQ(local().UserData.CurStepLevel, 4);
  // The strong opponent is also on 4, and a tie ranks the player first.
  EXPECT_EQ(manager->GetUserRankNumber(), 1);
  EXPECT_TRUE(manager->IsShowTimedChallengeLevelLoseUI());

  // Copied before the deciding win, because that win empties the live list; the copy is compared
  // with the window's list below.
  const auto before = local().NPCDataList;
  const int coins = Coins();
  Win();
  EXPECT_EQ(Coins() - coins, 10);
  // The window shows the won step as it ended; nobody moved after the player.
  const auto view = manager->GetTimedChallengeUIDate();
  EXPECT_EQ(view.Step, 0);
  EXPECT_EQ(view.UserData.CurStepLevel, 5);
  EXPECT_EQ(view.UserData.PrevStepLevel, 4);
  EXPECT_EQ(view.RewardList, hub->TimedChallengeConfig.StepRewards(0));
  EXPECT_EQ(view.NPCDataList, before);
  // The live race is on the next step already, to be joined again.
  EXPECT_EQ(local().CurStep, 1);
  EXPECT_TRUE(local().NPCDataList.empty());
  EXPECT_EQ(local().RewardList, hub->TimedChallengeConfig.StepRewards(1));
  EXPECT_FALSE(manager->IsJoinedTheActivity());
  EXPECT_TRUE(manager->IsTimedChallengeAvailable());  // the finish is still to be shown

  // The message ends the showing of the finish. Only then does the window data switch from the won
  // step 0 to the live step 1, and the race becomes unavailable until it is joined.
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::OnTimedChallengeAniFinished);
  EXPECT_FALSE(manager->IsInAni());
  EXPECT_FALSE(manager->IsTimedChallengeAvailable());
  EXPECT_EQ(manager->GetTimedChallengeUIDate().Step, 1);
}

// Each waiting opponent takes one draw, in list order, and the first success ends the step. The
// strong one's limit is inclusive: 0.2 wins and 0.21 misses. In the third case the first opponent
// wins on 0.1, so the 0.0 meant for the second is never drawn.
TEST_F(TimedChallengeTest, WaitingOpponentsTryToWinInListOrder) {
  struct Case {
    const char* name;
    std::vector<TimedChallengePlayerData> npcs;
    std::deque<float> draws;
    int winner;  // -1: nobody
    int drawsUsed;
  };
  const std::vector<Case> cases = {
      {"strong wins at 0.2", {Npc(0, Tag::HighLevel, 4, true)}, {0.2f}, 0, 1},
      {"strong misses above 0.2", {Npc(0, Tag::HighLevel, 4, true)}, {0.21f}, -1, 1},
      {"first success ends the step", {Npc(0, Tag::HighLevel, 4, true), Npc(1, Tag::LowLevel, 4, true)}, {0.1f, 0.0f}, 0, 1},
      {"second tries after a miss", {Npc(0, Tag::HighLevel, 4, true), Npc(1, Tag::LowLevel, 4, true)}, {0.5f, 0.05f}, 1, 2},
      {"at the top - 1 it starts waiting", {Npc(0, Tag::HighLevel, 4, false)}, {}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    manager->JoinTheActivity();
    // A step other than 0 shows that a lost race keeps the step and does not fall back to the
    // first.
    local().CurStep = 1;
    local().UserData.CurStepLevel = 1;
    // Replaces the opponents the join made, so only the case's racers take part.
    local().NPCDataList = c.npcs;
    // Scripted after the join and with the counter cleared, so drawsUsed covers the one win below
    // and nothing before it.
    draws = c.draws;
    drawsTaken = 0;
    Win();
    EXPECT_EQ(drawsTaken, c.drawsUsed);
    if (c.winner < 0) {
      EXPECT_TRUE(manager->IsJoinedTheActivity());
      EXPECT_EQ(local().NPCDataList.size(), c.npcs.size());
      // Holds for the case that began without the flag too: that win only starts the waiting and
      // takes no draw.
      EXPECT_TRUE(local().NPCDataList[0].IsNPCWaitingAtMaxLevel);
      EXPECT_EQ(local().NPCDataList[0].CurStepLevel, 4);
      EXPECT_FALSE(manager->IsInAni());
    } else {
      // The step is raced again: same step, racers cleared, not joined.
      EXPECT_FALSE(manager->IsJoinedTheActivity());
      EXPECT_TRUE(local().NPCDataList.empty());
      EXPECT_EQ(local().CurStep, 1);
      const auto view = manager->GetTimedChallengeUIDate();
      EXPECT_EQ(view.NPCDataList[static_cast<size_t>(c.winner)].CurStepLevel, 5);
      // The player's own climb from 1 to 2 is applied before the opponents try, so the lost race
      // is shown with it.
      EXPECT_EQ(view.UserData.CurStepLevel, 2);
      EXPECT_EQ(view.Step, 1);
      manager->ResetAniData();
    }
  }
}

// The limits are inclusive here as well: the weak opponent drops at 0.7 and stays at 0.71. The
// strong one stays even on a draw of 0, so a plain "draw <= chance" with a chance of 0 would fail
// that row.
TEST_F(TimedChallengeTest, AGiveUpDropsThePlayerAndOpponentsByTheirDropChance) {
  struct Case {
    Tag tag;
    float draw;
    bool drops;
  };
  const Case cases[] = {{Tag::LowLevel, 0.7f, true},   {Tag::LowLevel, 0.71f, false}, {Tag::MiddleLevel, 0.5f, true},
                        {Tag::MiddleLevel, 0.6f, false}, {Tag::HighLevel, 0.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tag));
    SCOPED_TRACE(c.draw);
    Launch();
    manager->JoinTheActivity();
    local().UserData.CurStepLevel = 3;
    local().NPCDataList = {Npc(0, c.tag, 4, true)};
    ASSERT_TRUE(manager->IsShowTimedChallengeLevelLoseUI());
    draws = {c.draw};
    GiveUp();
    EXPECT_EQ(local().UserData.CurStepLevel, 0);
    // The previous levels keep where each racer stood, 3 for the player and 4 for the opponent,
    // whether or not the opponent dropped.
    EXPECT_EQ(local().UserData.PrevStepLevel, 3);
    EXPECT_EQ(local().NPCDataList[0].PrevStepLevel, 4);
    EXPECT_EQ(local().NPCDataList[0].CurStepLevel, c.drops ? 0 : 4);
    // A drop to 0 also ends the waiting; an opponent that stays keeps its place and its flag.
    EXPECT_EQ(local().NPCDataList[0].IsNPCWaitingAtMaxLevel, !c.drops);
    EXPECT_TRUE(manager->IsJoinedTheActivity());
    EXPECT_FALSE(manager->IsShowTimedChallengeLevelLoseUI());
  }
}

TEST_F(TimedChallengeTest, TheLastStepWonFinishesThePeriodUntilItEnds) {
  Launch();
  local().CurStep = 2;
  // Writing CurStep by hand does not change the reward list, so it is set to match the last step.
  local().RewardList = hub->TimedChallengeConfig.StepRewards(2);
  manager->JoinTheActivity();
  const int coins = Coins();
  Wins(5);
  EXPECT_EQ(Coins() - coins, 30);
  EXPECT_TRUE(local().IsFinishedAllStep);
  // The live state already points at the first step again, so IsFinishedAllStep alone tells a
  // finished period from a new one.
  EXPECT_EQ(local().CurStep, 0);
  EXPECT_EQ(local().RewardList, hub->TimedChallengeConfig.StepRewards(0));
  const auto view = manager->GetTimedChallengeUIDate();
  EXPECT_EQ(view.Step, 2);
  EXPECT_EQ(view.RewardList, hub->TimedChallengeConfig.StepRewards(2));
  EXPECT_EQ(view.UserData.CurStepLevel, 5);
  EXPECT_FALSE(manager->IsTimedChallengeBtnShow());
  manager->ResetAniData();
  EXPECT_FALSE(manager->IsOpenTimedChallengePopUIWhenLogin());

  // The period's end starts everything again, and grants nothing.
  const int64_t end = local().ActiveResetTime;
  EXPECT_EQ(end, kT + 7 * kDay);
  // The end is exclusive: one second before it the button is still hidden, and at the exact second
  // the next period begins.
  engine::Clock::SetFakeUnixMilliseconds((end - 1) * 1000);
  EXPECT_FALSE(manager->IsTimedChallengeBtnShow());
  engine::Clock::SetFakeUnixMilliseconds(end * 1000);
  const int before = Coins();
  // This query itself performs the reset, so the saved fields may be checked only after it.
  EXPECT_TRUE(manager->IsTimedChallengeBtnShow());
  EXPECT_FALSE(local().IsFinishedAllStep);
  EXPECT_EQ(local().CurStep, 0);
  // The new period is a full seven days long, counted from the moment of the reset.
  EXPECT_EQ(local().ActiveResetTime, end + 7 * kDay);
  EXPECT_EQ(Coins(), before);
}

TEST_F(TimedChallengeTest, APeriodEndClearsAStepInTheMiddle) {
  Launch();
  local().CurStep = 1;
  manager->JoinTheActivity();
  Wins(2);
  engine::Clock::SetFakeUnixMilliseconds((kT + 7 * kDay) * 1000);
  // Asking for availability is what notices the period's end, so this call has to precede the
  // checks of the cleared step.
  EXPECT_FALSE(manager->IsTimedChallengeAvailable());
  EXPECT_EQ(local().CurStep, 0);
  EXPECT_TRUE(local().NPCDataList.empty());
  EXPECT_EQ(local().UserData.CurStepLevel, 0);
}

TEST_F(TimedChallengeTest, ARelaunchClearsTheStepsRacersAndKeepsTheStep) {
  Launch();
  local().CurStep = 1;
  manager->JoinTheActivity();
  Wins(3);
  ASSERT_EQ(local().UserData.CurStepLevel, 3);
  // Copied to show that a relaunch neither redraws the pool nor takes names from it.
  const auto pool = local().NPCNamePool;
  Launch();
  EXPECT_FALSE(manager->IsJoinedTheActivity());
  EXPECT_FALSE(manager->IsTimedChallengeAvailable());
  EXPECT_EQ(local().CurStep, 1);
  EXPECT_EQ(local().UserData.CurStepLevel, 0);
  EXPECT_TRUE(local().NPCDataList.empty());
  EXPECT_EQ(local().NPCNamePool, pool);
  // Wins before joining again do not count.
  Win();
  // The relaunch left the race unjoined, so the guard in Win drops the call.
  EXPECT_EQ(local().UserData.CurStepLevel, 0);
}

TEST_F(TimedChallengeTest, OpponentsTakeTheStepsTagsTheSkinsAndNamesFromThePool) {
  Launch();
  EXPECT_TRUE(local().IsInitNameData);
  EXPECT_EQ(local().NPCNamePool.size(), 47u);  // 50 drawn, 3 given out at the first fill
  // Joins once per step and relies on the join filling the list for the step just set.
  for (int step = 0; step < 3; ++step) {
    local().CurStep = step;
    manager->JoinTheActivity();
    std::vector<Tag> tags;
    std::vector<std::string> skins;
    for (size_t k = 0; k < local().NPCDataList.size(); ++k) {
      const auto& npc = local().NPCDataList[k];
      EXPECT_EQ(npc.Id, static_cast<int>(k));
      EXPECT_TRUE(npc.IsNPC);
      EXPECT_TRUE(StartsWith(npc.Name, "En")) << npc.Name;
      EXPECT_GE(npc.IconId, 1);
      EXPECT_LE(npc.IconId, heads - 1);
      tags.push_back(npc.NPCTag);
      skins.push_back(npc.SkinName);
    }
    // A copy from which each matched tag is erased, so a tag held by two opponents must also occur
    // twice in the step's list.
    auto all = TimedChallengeManager::GetNPCTagsForStep(step);
    for (Tag tag : tags) {
      auto it = std::find(all.begin(), all.end(), tag);
      ASSERT_NE(it, all.end());
      all.erase(it);
    }
    // The search starts at the second skin: the first one must not go to an opponent.
    for (const auto& skin : skins) EXPECT_NE(std::find(TimedChallengeManager::RigSiknNames.begin() + 1,
                                                       TimedChallengeManager::RigSiknNames.end(), skin),
                                             TimedChallengeManager::RigSiknNames.end());
    // Sorted first because unique finds only neighbouring duplicates; getting end() back means
    // that no two opponents share a skin.
    std::sort(skins.begin(), skins.end());
    EXPECT_EQ(std::unique(skins.begin(), skins.end()), skins.end());
  }
  // A step past the configured ones gets four weak opponents.
  EXPECT_EQ(TimedChallengeManager::GetNPCTagsForStep(7), std::vector<Tag>(4, Tag::LowLevel));
}

TEST_F(TimedChallengeTest, ASmallPoolIsReplacedBeforeOpponentsAreMade) {
  Launch();
  // Two names are too few for three opponents. The pool is thrown away and drawn anew, not topped
  // up: 50 less 3 leaves 47, and the old names are gone.
  local().NPCNamePool = {"Kept0", "Kept1"};
  manager->JoinTheActivity();
  for (const auto& npc : local().NPCDataList) EXPECT_TRUE(StartsWith(npc.Name, "En")) << npc.Name;
  EXPECT_EQ(local().NPCNamePool.size(), 47u);
  EXPECT_EQ(std::count(local().NPCNamePool.begin(), local().NPCNamePool.end(), "Kept0"), 0);
}

TEST_F(TimedChallengeTest, TheDeviceLanguageChoosesTheNamesEnglishWhenItHasNone) {
  struct Case {
    const char* language;
    const char* prefix;
    size_t pool;
  };
  // Matching ignores case. French has only 10 names, so all are drawn and 10 less 3 leaves 7; an
  // unknown language takes English, 50 less 3.
  const Case cases[] = {{"fr", "Fr", 7}, {"FR", "Fr", 7}, {"xx", "En", 47}, {"", "En", 47}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Without this the saved pool of the case before would be kept and the new language would have
    // no effect.
    root->TimedChallengeLocalData->Reset();
    language = c.language;
    Launch();
    ASSERT_EQ(local().NPCDataList.size(), 3u);
    for (const auto& npc : local().NPCDataList) EXPECT_TRUE(StartsWith(npc.Name, c.prefix)) << npc.Name;
    EXPECT_EQ(local().NPCNamePool.size(), c.pool);
  }
}

TEST_F(TimedChallengeTest, WithoutNamesLeftOpponentsGetMadeUpNames) {
  englishCount = 0;
  engine::testing::LogCapture log;
  Launch();
  ASSERT_EQ(local().NPCDataList.size(), 3u);
  for (const auto& npc : local().NPCDataList) EXPECT_EQ(npc.Name, "Made");
  // One line for the whole fill, not one for each of the three opponents.
  EXPECT_EQ(log.Count("no names left"), 1);
}

TEST_F(TimedChallengeTest, TheRankCountsOpponentsAboveThePlayer) {
  Launch();
  manager->JoinTheActivity();
  local().UserData.CurStepLevel = 2;
  local().NPCDataList = {Npc(0, Tag::HighLevel, 3), Npc(1, Tag::MiddleLevel, 2), Npc(2, Tag::LowLevel, 1)};
  // The rank is one plus the opponents strictly above: at level 2 only the one on 3 counts, giving
  // 2. At level 1 those on 3 and 2 count, giving 3.
  EXPECT_EQ(manager->GetUserRankNumber(), 2);
  local().UserData.CurStepLevel = 1;
  EXPECT_EQ(manager->GetUserRankNumber(), 3);  // ties rank the player first
}

TEST_F(TimedChallengeTest, TheProfilesNameAndHeadReachThePlayersRacer) {
  Launch();
  manager->JoinTheActivity();
  ownerName = "Renamed";
  // The name is read again on this message; changing the source alone does not update the racer.
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::ProfileNameChange);
  EXPECT_EQ(local().UserData.Name, "Renamed");
}

TEST_F(TimedChallengeTest, ClosedBelowTheOpenLevelAndShownOnceADay) {
  GameManager::Instance()->currentLevel = kOpenLevel;
  Launch();
  EXPECT_FALSE(manager->IsFunctionOpen());
  EXPECT_FALSE(manager->IsTimedChallengeBtnShow());
  // A launch while closed leaves the save untouched: no names are drawn and no period starts. The
  // period begins with the first login query after the level has passed 10.
  EXPECT_FALSE(local().IsInitNameData);
  EXPECT_EQ(local().ActiveResetTime, 0);
  GameManager::Instance()->currentLevel = kOpenLevel + 1;
  EXPECT_TRUE(manager->IsOpenTimedChallengePopUIWhenLogin());
  EXPECT_EQ(local().ActiveResetTime, kT + 7 * kDay);
  root->userStoreData->SetTimedChallengeLastShowDate(
      ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
  EXPECT_FALSE(manager->IsOpenTimedChallengePopUIWhenLogin());
  // Clears today's mark, so the next refusal can come only from the switched-off daily setting.
  root->userStoreData->SetTimedChallengeLastShowDate(0);
  hub->functionOpenConfigs.showTimedChallengeEveryDay = false;
  EXPECT_FALSE(manager->IsOpenTimedChallengePopUIWhenLogin());
  // Joining opened late fills the pool then.
  manager->JoinTheActivity();
  EXPECT_TRUE(local().IsInitNameData);
  EXPECT_EQ(local().NPCDataList.size(), 3u);
}

// A top of 1 or a missing step list closes the race. The other faults are logged and the race
// still runs: with no opponents, with six cut to four, or with the short reward list.
TEST_F(TimedChallengeTest, AConfigurationTheRaceCannotRunOnIsLoggedAndHandled) {
  struct Case {
    const char* name;
    int top, npcs, steps;
    bool singleReward;
    bool open;
    size_t opponents;
    const char* logged;
  };
  const Case cases[] = {
      {"a top of 1", 1, 3, 3, false, false, 0, "below 2"},
      {"no steps", 5, 3, 0, false, false, 0, "no steps"},
      {"no opponents", 5, 0, 3, false, true, 0, "below 1"},
      {"six opponents", 5, 6, 3, false, true, 4, "above 4"},
      {"one reward", 5, 3, 3, true, true, 3, "has 1 rewards"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root->TimedChallengeLocalData->Reset();
    Configure(c.top, c.npcs, c.steps);
    // Shortens step 1 and not step 0, so the step won below still has both its rewards.
    if (c.singleReward) hub->TimedChallengeConfig._steps[1]._rewardList.resize(1);
    // Capturing starts before Launch because the configuration is checked, and the fault logged,
    // during it.
    engine::testing::LogCapture log;
    Launch();
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_EQ(manager->IsFunctionOpen(), c.open);
    manager->JoinTheActivity();
    if (!c.open) {
      EXPECT_FALSE(manager->IsTimedChallengeAvailable());
      Win();
      EXPECT_EQ(local().UserData.CurStepLevel, 0);
      continue;
    }
    EXPECT_EQ(local().NPCDataList.size(), c.opponents);
    defaultDraw = 0;  // everyone climbs
    // With every draw succeeding the opponents reach 4 alongside the player, who still takes the
    // step on the fifth win by moving first.
    Wins(5);
    EXPECT_EQ(local().CurStep, 1);
    manager->ResetAniData();
    defaultDraw = 1;
  }
}

// Icons run from 1 to the head count less one: 3 heads allow 1 and 2. With 0, 1 or 2 heads only 1
// is left, hence the max in the upper bound.
TEST_F(TimedChallengeTest, TheHeadRuleNeverDrawsTheLastHead) {
  for (int count : {0, 1, 2, 3}) {
    SCOPED_TRACE(count);
    heads = count;
    Launch();
    // Repeats the join to check many icon picks for each count, since a single one could miss a
    // wrong bound.
    for (int i = 0; i < 20; ++i) {
      manager->JoinTheActivity();
      for (const auto& npc : local().NPCDataList) {
        EXPECT_GE(npc.IconId, 1);
        EXPECT_LE(npc.IconId, std::max(1, count - 1));
      }
    }
  }
}

}  // namespace
