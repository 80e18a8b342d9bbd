// The daily quests' rules: when they open, what a day draws, how progress
// counts and completes, what a completed pipe reports, the day change and
// the final box.
#include <set>

#include "QuestTestSupport.h"
#include "core/message/MessageHandler.h"
#include "flow/GameBoardHost.h"
#include "game/save/QuestLinks.h"

namespace {

using namespace questtest;
using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

// Adds nothing to QuestFixture but a suite name. The tests set the level, the configuration and
// the saved record directly, then drive the quest manager and read back its record, its queue of
// completed kinds and its traces.
class DailyQuestTest : public QuestFixture {};

// In "8_10" the first number gates the button and the second the quests, and both must be passed,
// not just reached: level 8 gives neither, 9 and 10 give ready, 11 gives open. Ready ends where
// open begins. A text without an underscore is open from level 1, and an unreadable first part
// makes the button ready from level 1 too.
TEST_F(DailyQuestTest, TheOpenTextSaysWhenTheButtonComesAndWhenQuestsOpen) {
  struct Case {
    const char* text;
    int level;
    bool open, ready;
  };
  for (Case c : {Case{"8_10", 8, false, false}, Case{"8_10", 9, false, true}, Case{"8_10", 10, false, true},
                 Case{"8_10", 11, true, false}, Case{"10", 1, true, false}, Case{"10", 9, true, false},
                 Case{"x_10", 1, false, true}, Case{"x_10", 11, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.level);
    // Drops the levels already read from the text, so the next case's text is parsed afresh.
    quests()->Dispose();
    hub().functionOpenConfigs.DaliyTaskOpenData = c.text;
    game()->currentLevel = c.level;
    EXPECT_EQ(quests()->IsOpenDailyTask(), c.open);
    EXPECT_EQ(quests()->IsReadyOpenDailyTask(), c.ready);
  }
  EXPECT_TRUE(app.log().Contains("DaliyTaskOpenData \"x_10\""));
  // Read once: a later change of the text is not seen.
  quests()->Dispose();
  hub().functionOpenConfigs.DaliyTaskOpenData = "8_10";
  EXPECT_EQ(quests()->GetOpenLevel(), 10);
  hub().functionOpenConfigs.DaliyTaskOpenData = "1_2";
  // Still 10, not 2: the parsed value is kept until the next Dispose.
  EXPECT_EQ(quests()->GetOpenLevel(), 10);
}

TEST_F(DailyQuestTest, ADayDrawsFourDistinctKindsWithOneFillAtMostAndTheChallengeOnlyWhenOpen) {
  bool challengeSeen = false;
  // 300 seeds with the challenge closed and open make 600 draws, so the rules are checked over
  // many outcomes and not for one lucky draw.
  for (uint32_t seed = 0; seed < 300; ++seed) {
    for (bool challengeOpen : {false, true}) {
      const auto kinds = DailyQuestManager::DrawKinds(config(), challengeOpen, seed);
      ASSERT_EQ(kinds.size(), 4u) << seed;
      EXPECT_EQ(std::set<DailyQuestType>(kinds.begin(), kinds.end()).size(), 4u) << seed;
      EXPECT_LE(std::count_if(kinds.begin(), kinds.end(), DailyQuestManager::IsFullWaterColorKind), 1) << seed;
      const bool challenge = std::find(kinds.begin(), kinds.end(), DailyQuestType::eWinChallengeLevel) != kinds.end();
      if (!challengeOpen) {
        EXPECT_FALSE(challenge) << seed;
      }
      // Gathers over the whole loop, because no single seed is bound to draw the challenge.
      // Without it the test would pass even if the challenge were never drawn.
      challengeSeen = challengeSeen || challenge;
    }
  }
  EXPECT_TRUE(challengeSeen);
}

TEST_F(DailyQuestTest, AShortListDrawsWhatItCanAndSaysSo) {
  struct Case {
    std::vector<Zelmo::DailyQuestData> datas;
    std::size_t drawn;
  };
  // First case: two plain kinds plus one of the two fill kinds gives 3. Second: the challenge is
  // closed and the two fill kinds count as one, so 1 is left.
  const Case cases[] = {
      {{Quest(DailyQuestType::eWinLevel, "3"), Quest(DailyQuestType::eUseProp, "2"),
        Quest(DailyQuestType::eFullWaterColor_1, "2"), Quest(DailyQuestType::eFullWaterColor_2, "2")},
       3},
      // The challenge counts only while open; fill kinds count as one.
      {{Quest(DailyQuestType::eWinChallengeLevel, "1"), Quest(DailyQuestType::eFullWaterColor_3, "2"),
        Quest(DailyQuestType::eFullWaterColor_4, "2")},
       1},
      {{}, 0},
  };
  for (const Case& c : cases) {
    config().mDatas_ = c.datas;
    // Clears the previous case's message, so the check below can only be met by this case.
    app.log().Clear();
    record().Tasks.clear();
    quests()->InitDailyQuestDatas(true);
    EXPECT_EQ(record().Tasks.size(), c.drawn);
    EXPECT_TRUE(app.log().Contains("quest kinds can be drawn"));
  }
}

TEST_F(DailyQuestTest, ProgressCountsOnlyTodaysOpenIncompleteQuests) {
  // Progress counts only for kinds in this list, while the quests are open and until a kind's
  // target is reached.
  OpenWith({DailyQuestType::eWinLevel, DailyQuestType::eUseProp, DailyQuestType::eWatchAD,
            DailyQuestType::eFullWaterColor_2});
  quests()->AddQuestProgress(DailyQuestType::eUseProp_Tap, 1);  // not today's
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eUseProp_Tap), 0);
  quests()->AddQuestProgress(DailyQuestType::eWatchAD, 1);  // completes (target 1)
  quests()->AddQuestProgress(DailyQuestType::eWatchAD, 1);  // already complete
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eWatchAD), 1);
  // Completed kinds are queued in the order they complete, and the refused second report adds no
  // second entry.
  EXPECT_EQ(quests()->GetTaskPopQuestTypeList(), (Kinds{DailyQuestType::eWatchAD}));
  EXPECT_EQ(TraceCount("task task_complete=1"), 1);
  // The fixture's quests open above level 10, so progress reported at level 10 is dropped, not
  // stored for later.
  game()->currentLevel = 10;  // closed again (a save from before the quests opened)
  quests()->AddQuestProgress(DailyQuestType::eWinLevel, 1);
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eWinLevel), 0);
  game()->currentLevel = 11;
  quests()->UpdateTask_OnLevelComplete(DailyQuestType::eWinLevel);
  quests()->AddQuestProgress(DailyQuestType::eWinLevel, 5);  // past the target of 3
  // The level completion adds 1 and the next call 5, which gives 6: progress is not cut off at the
  // target of 3.
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eWinLevel), 6);
  EXPECT_EQ(quests()->GetTaskPopQuestTypeList(), (Kinds{DailyQuestType::eWatchAD, DailyQuestType::eWinLevel}));
  EXPECT_EQ(TraceCount("task task_complete=2"), 1);
  EXPECT_EQ(quests()->GetCompleteTaskCount(), 2);
  // Two of the day's four quests are complete, and the final box needs the full set.
  EXPECT_FALSE(quests()->IsHaveLastReward());
}

TEST_F(DailyQuestTest, ATapBoughtWithCoinsAndUsedCountsTwiceAsAPropAndOnceAsATap) {
  // Targets of 10 keep both quests incomplete throughout, so no report is dropped for being past
  // completion.
  config().mDatas_ = {Quest(DailyQuestType::eUseProp, "10"), Quest(DailyQuestType::eUseProp_Tap, "10")};
  OpenWith({DailyQuestType::eUseProp, DailyQuestType::eUseProp_Tap});
  Hold(PropType::Gold, 1000);
  Hold(PropType::Tap, 0);
  // As the level screen buys it: coins spent, the tap granted, then used.
  props().UseProp(PropType::Gold, 300);
  props().AddProp(PropType::Tap, 1, ScriptsCode::GameEnum::EFromPlace::None);
  // Buying counts as one use, not as the 300 coins spent, and does not touch the tap quest.
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eUseProp), 1);
  // Using the tap moves two quests at once: the general prop count goes from 1 to 2 and the tap
  // count from 0 to 1.
  props().UseProp(PropType::Tap, 1);
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eUseProp), 2);
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eUseProp_Tap), 1);
}

TEST_F(DailyQuestTest, ACompletedPipeCountsForItsColoursFillQuest) {
  for (int color : {1, 3, 10, 11, 17, 0}) {
    SCOPED_TRACE(color);
    // Fill kinds follow each other in the enum from value 5, so colour 1 maps to 5 and colour 10
    // to 14. Outside 1 to 10, as with 0, 11 and 17, the answer is eNone.
    const DailyQuestType expected =
        color >= 1 && color <= 10 ? static_cast<DailyQuestType>(4 + color) : DailyQuestType::eNone;
    EXPECT_EQ(DailyQuestManager::PipeIdConverterToTask(color), expected);
  }
  OpenWith({DailyQuestType::eWinLevel, DailyQuestType::eFullWaterColor_3});
  auto host = ScriptsCode::Pipe::MakeGameBoardHost();
  // Colour 3 is today's fill quest. Colour 4 has a quest kind that was not drawn today, and colour
  // 11 has none, so just the first call counts.
  host->OnPipeCompletedFull(3);
  host->OnPipeCompletedFull(4);
  host->OnPipeCompletedFull(11);
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eFullWaterColor_3), 1);
  // The win quest sits first in the list and stays at 0, so a pipe that matches no quest must not
  // fall through to another one.
  EXPECT_EQ(record().Tasks[0].progress, 0);
  EXPECT_FALSE(quests()->IsContainFullWaterColorTaskType(11));
}

TEST_F(DailyQuestTest, TargetsThatCannotBeReadCountToTenThousand) {
  // The targets are a comma-separated text: "3,5" holds two steps, while "many" and the empty text
  // hold no number.
  config().mDatas_ = {Quest(DailyQuestType::eWinLevel, "3,5"), Quest(DailyQuestType::eUseProp, "many"),
                      Quest(DailyQuestType::eWatchAD, "")};
  config().ReportProblems();
  EXPECT_TRUE(app.log().Contains("the target \"many\" is not a number"));
  OpenWith({DailyQuestType::eWinLevel, DailyQuestType::eUseProp, DailyQuestType::eWatchAD});
  EXPECT_EQ(quests()->GetQuestTaskNeedCompleteCount(DailyQuestType::eWinLevel, 1), 5);
  // Index 2 lies past the two targets of "3,5" and gets the same 10000 as an unreadable text.
  EXPECT_EQ(quests()->GetQuestTaskNeedCompleteCount(DailyQuestType::eWinLevel, 2), 10000);
  EXPECT_EQ(quests()->GetQuestTaskNeedCompleteCount(DailyQuestType::eUseProp), 10000);
  EXPECT_EQ(quests()->GetQuestTaskNeedCompleteCount(DailyQuestType::eWatchAD), 10000);
  // Progress 4 passes the first target of 3 but not the second of 5.
  quests()->AddQuestProgress(DailyQuestType::eWinLevel, 4);
  EXPECT_TRUE(quests()->IsComplete(DailyQuestType::eWinLevel, 0));
  EXPECT_FALSE(quests()->IsComplete(DailyQuestType::eWinLevel, 1));
  EXPECT_FALSE(quests()->IsComplete(DailyQuestType::eWinLevel, 2));  // past the list
  // One short of the fallback target, so the quest must still be incomplete.
  quests()->AddQuestProgress(DailyQuestType::eUseProp, 9999);
  EXPECT_FALSE(quests()->IsComplete(DailyQuestType::eUseProp));
}

TEST_F(DailyQuestTest, ASavedKindNoLongerConfiguredIsLeftOutAndNeverCompletes) {
  OpenWith(
      {DailyQuestType::eWinLevel, DailyQuestType::eUseProp, DailyQuestType::eWatchAD, DailyQuestType::eUseProp_Tap});
  // Removes the kind after the day was drawn, so the saved list holds a quest that the
  // configuration no longer knows.
  config().mDatas_.erase(std::remove_if(config().mDatas_.begin(), config().mDatas_.end(),
                                        [](const auto& d) { return d.mType_ == DailyQuestType::eUseProp_Tap; }),
                         config().mDatas_.end());
  EXPECT_EQ(quests()->GetAllTaskDatas().size(), 3u);
  // Asked a second time so that the log count below shows the missing kind is reported once, not
  // at each call.
  EXPECT_EQ(quests()->GetAllTaskDatas().size(), 3u);
  EXPECT_EQ(app.log().Count("eUseProp_Tap is no longer configured"), 1);
  // Also raises the progress of the unconfigured quest, which must still not count: 3 complete,
  // not 4.
  for (auto& task : record().Tasks) task.progress = 50;
  EXPECT_EQ(quests()->GetCompleteTaskCount(), 3);
  // The day keeps its draw: no second box the same day.
  EXPECT_FALSE(quests()->IsHaveLastReward());
  // Filtering applies to what is handed out; the saved list keeps its four entries.
  EXPECT_EQ(record().Tasks.size(), 4u);
}

TEST_F(DailyQuestTest, ADayChangeDrawsAfreshAndEmptiesTheQueue) {
  OpenWith(
      {DailyQuestType::eWinLevel, DailyQuestType::eUseProp, DailyQuestType::eWatchAD, DailyQuestType::eUseProp_Tap});
  // Each field is first set to a value that differs from a new day's start, so the checks below
  // show which ones the day change resets and that IsOpened is kept.
  for (auto& task : record().Tasks) task.progress = 3;
  record().IsGetLastReward = true;
  record().IsOpened = true;
  // The list is returned by reference, so this push goes into the manager's own queue.
  quests()->GetTaskPopQuestTypeList().push_back(DailyQuestType::eWatchAD);
  MessageHandler::Dispatch(MessageType::DayChange, 1);
  ASSERT_EQ(record().Tasks.size(), 4u);
  for (const auto& task : record().Tasks) EXPECT_EQ(task.progress, 0);
  EXPECT_FALSE(record().IsGetLastReward);
  EXPECT_TRUE(record().IsOpened);
  EXPECT_TRUE(quests()->GetTaskPopQuestTypeList().empty());
  EXPECT_TRUE(app.log().Contains("[DailyQuestManager] today's quests: "));
}

TEST_F(DailyQuestTest, InitDrawsOnANewDayOrAnEmptyListAndOnlyOnce) {
  game()->currentLevel = 11;
  // One saved quest with progress 2. It survives Init because the list is not empty and the day is
  // not new.
  record().Tasks = {{DailyQuestType::eWinLevel, 2}};
  quests()->IsNewDay = false;
  quests()->Init();
  EXPECT_EQ(Today(), (Kinds{DailyQuestType::eWinLevel}));  // kept: same day
  // Needed before calling Init again, since a manager that is already set up ignores the call.
  quests()->Dispose();
  quests()->IsNewDay = true;
  quests()->Init();
  EXPECT_EQ(record().Tasks.size(), 4u);
  // Init uses up the flag, so the same new day is not drawn twice.
  EXPECT_FALSE(quests()->IsNewDay);
  const auto drawn = Today();
  quests()->Init();  // a second call does nothing
  EXPECT_EQ(Today(), drawn);
  // Before the quests open nothing binds, and reports are dropped.
  quests()->Dispose();
  game()->currentLevel = 10;
  quests()->Init();
  EXPECT_FALSE(quests()->IsInit);
  // No list is bound while the quests are closed, so code that asks for the saved tasks must
  // expect null here.
  EXPECT_EQ(quests()->taskItemSaveDatas(), nullptr);
  // The day counters reach it through the quests' links.
  Zelmo::QuestLinks::NewDay();
  EXPECT_TRUE(quests()->IsNewDay);
}

TEST_F(DailyQuestTest, TheFinalBoxIsPaidOnceADayWithoutASource) {
  OpenWith(
      {DailyQuestType::eWinLevel, DailyQuestType::eUseProp, DailyQuestType::eWatchAD, DailyQuestType::eUseProp_Tap});
  // Nothing is complete yet, so the call refuses and pays nothing.
  EXPECT_FALSE(quests()->TakeLastReward());
  // Progress 3 is enough for each of these four kinds, which the assertion on the next line
  // confirms before the payout is tried.
  for (auto& task : record().Tasks) task.progress = 3;
  ASSERT_TRUE(quests()->IsHaveLastReward());
  const int coins = Count(PropType::Gold);
  EXPECT_TRUE(quests()->TakeLastReward());
  EXPECT_FALSE(quests()->TakeLastReward());
  // The second call was refused, so the 200 coins arrive once.
  EXPECT_EQ(Count(PropType::Gold), coins + 200);
  EXPECT_TRUE(record().IsGetLastReward);
  EXPECT_EQ(TraceCount("task task_getreward=1"), 1);
  // The payout leaves the quest trace alone and no coin trace, because the coins are added without
  // a source.
  EXPECT_EQ(TraceCount("coinget"), 0);
}

}  // namespace
