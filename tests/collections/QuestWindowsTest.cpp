// The daily quests on screen: the home page's quest button and first list,
// the quest window's rows, bar, box and countdown on the fake clock, and the
// result screen's completion notices and task-reward step.
#include "QuestTestSupport.h"
#include "collections/dailyquest/DailyTaskItem.h"
#include "collections/dailyquest/DailyTaskPop.h"
#include "collections/dailyquest/RewardTipsView.h"
#include "collections/dailyquest/TaskButtonControl.h"
#include "collections/dailyquest/TaskUI.h"
#include "core/message/MessageHandler.h"
#include "engine/anim/Animation.h"
#include "engine/core/Clock.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/PlayData.h"
#include "screens/gameresult/GameresultUI.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/popup/UIPopupManager.h"

namespace {

using namespace questtest;
using ScriptsCode::PropType;
using ScriptsCode::Manager::UIPopupManager;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using Zelmo::TaskUI;
using ZelmoCoreEx::UI_Manager;

// Runs the quest windows on the fake clock and checks what they show, pay and save. A test either
// launches a saved game at a level or calls OpenWith to bind today's quests, then sets progress,
// opens a window and steps frames before reading its fields. The save record is shared by the
// windows, the quest manager and the tests, so progress can be written into it directly or go
// through AddQuestProgress, which also queues a notice when a quest is completed. This list fixes
// the order of the bound quests, so Tasks[0] is the win quest wherever a test uses an index.
const Kinds kFour = {DailyQuestType::eWinLevel, DailyQuestType::eUseProp, DailyQuestType::eWatchAD,
                     DailyQuestType::eUseProp_Tap};

class QuestWindowsTest : public QuestFixture {
protected:
  // Gives null when the main window is not open, so callers assert on it first.
  Zelmo::Bg_Home* Home() {
    auto* pages = Window<Zelmo::CanvasPanel_Main>("CanvasPanel_Main");
    return pages ? pages->Bg_Home.get() : nullptr;
  }
  static TaskUI* Quests() { return Window<TaskUI>(TaskUI::NAME); }
  // Writes straight into the save, past AddQuestProgress. OpenWith must come first, since an empty
  // task list leaves nothing to complete.
  void CompleteAll() {
    for (auto& task : record().Tasks) task.progress = 10;
  }
  static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
  // Local midnight as the fake clock reads it, plus seconds.
  static void SetClockToday(double secondsAfterMidnight) {
    const auto now = engine::Clock::Now();
    // The local date's midnight is turned into UTC before the seconds are taken, which keeps the
    // time zone's offset in the result.
    const int64_t midnight = engine::Clock::ToUnixSeconds(engine::Clock::ToUtc(now.Date()));
    engine::Clock::SetFakeUnixMilliseconds(midnight * 1000 + static_cast<int64_t>(secondsAfterMidnight * 1000));
  }
};

class QuestButtonTest : public QuestWindowsTest, public testing::WithParamInterface<int> {};

// With "8_10": no button at 8, coming soon at 9 and 10, open at 11.
TEST_P(QuestButtonTest, TheHomePagesQuestButtonFollowsTheOpenLevels) {
  const int level = GetParam();
  LaunchSavedAt(level, "QuestButtonScene", false);
  Zelmo::Bg_Home* home = Home();
  ASSERT_TRUE(home);
  auto* button = home->taskButtonControl.get();
  ASSERT_TRUE(button);
  // The component exists at this level too, but its root is hidden, so there are no states to
  // compare.
  if (level == 8) {
    EXPECT_FALSE(home->TaskRoot->activeSelf());
    return;
  }
  EXPECT_TRUE(home->TaskRoot->activeSelf());
  const bool soon = level < 11;
  EXPECT_EQ(button->ReadyStates[0]->activeSelf(), soon);
  EXPECT_EQ(button->openStates[0]->activeSelf(), !soon);
  if (soon) {
    Shot("home_quests_soon");
    Tap("Btn_Task");
    // The toast names 10 at both levels 9 and 10, the upper number of "8_10".
    EXPECT_TRUE(app.log().Contains("[ToastPanelUI] Unlocks at level 10"));
    EXPECT_TRUE(button->lockAnimation->IsPlaying(Zelmo::TaskButtonControl::kLockClip));
    // Leaves a second for a late opening to show itself before the window is declared shut.
    app.RunFor(1);
    EXPECT_FALSE(IsOpen(TaskUI::NAME));
    return;
  }
  // At 11 the login queue opened the first list by itself, once for the save.
  EXPECT_TRUE(IsOpen(TaskUI::NAME));
  EXPECT_TRUE(record().IsOpened);
  EXPECT_EQ(record().Tasks.size(), 4u);
  // The test has not tapped the quest button at this level, so the one recorded click comes from
  // the automatic opening.
  EXPECT_EQ(TraceCount("button_click button_name=task"), 1);
  // The seconds are left out of the comparison because the launch itself uses up some frames.
  EXPECT_EQ(Text(button->text_Time).rfind("13h 59m ", 0), 0u) << Text(button->text_Time);
  Tap("Btn_Close");
  app.RunFor(1);
  EXPECT_FALSE(IsOpen(TaskUI::NAME));
  Shot("home_quests_open");
}

INSTANTIATE_TEST_SUITE_P(Levels, QuestButtonTest, testing::Values(8, 9, 10, 11));

TEST_F(QuestWindowsTest, ADayChangeClosesTheFirstListAndTheHomeQueueGoesOn) {
  LaunchSavedAt(11, "QuestDayScene", false);
  ASSERT_TRUE(IsOpen(TaskUI::NAME));
  bool next = false;
  UIPopupManager::Instance()->Enqueue([&next] { next = true; });
  // The popup queued above waits behind the quest window. The day change has to close that window
  // and also let the queue move on, or later popups would stay stuck.
  MessageHandler::Dispatch(MessageType::DayChange, 1);
  app.RunFor(0.5);
  EXPECT_FALSE(IsOpen(TaskUI::NAME));
  EXPECT_TRUE(next);
  EXPECT_EQ(record().Tasks.size(), 4u);
  for (const auto& task : record().Tasks) EXPECT_EQ(task.progress, 0);
}

TEST_F(QuestWindowsTest, RowsShowIncompleteQuestsFirstWithTheProgressCapped) {
  OpenWith(kFour);
  quests()->AddQuestProgress(DailyQuestType::eWinLevel, 7);  // target 3
  quests()->AddQuestProgress(DailyQuestType::eUseProp, 1);   // target 2
  TaskUI* window = TaskUI::Open({}, {}, false);
  ASSERT_TRUE(window);
  app.Step(2);
  ASSERT_EQ(window->rows().size(), 4u);
  // eWinLevel is complete, so it goes last; the others keep their order.
  EXPECT_EQ(Text(window->rows()[0]->Text_Task_Value), "1/2");
  EXPECT_EQ(Text(window->rows()[0]->Text_TaskDescs[0]), "Use 2 boosters");
  EXPECT_EQ(Text(window->rows()[3]->Text_Task_Value), "3/3");
  // The bar stops at the target of 3 although 7 is stored.
  EXPECT_FLOAT_EQ(window->rows()[3]->Task_bar->value(), 3);
  EXPECT_TRUE(window->rows()[3]->completeStates[0]->activeSelf());
  EXPECT_FALSE(window->rows()[3]->unCompleteStates[0]->activeSelf());
  // Only the win quest counts as done; one booster of the two needed adds nothing here.
  EXPECT_EQ(Text(window->txt_TaskStep), "1 / 4");
  Shot("taskui_rows");
  // The notice shows the real count.
  auto* pop = Zelmo::DailyTaskPop::Open(DailyQuestType::eWinLevel, {});
  ASSERT_TRUE(pop);
  EXPECT_EQ(Text(pop->Text_Task_Value), "7/3");
  EXPECT_EQ(Text(pop->Text_TaskDesc), "Win 3 levels");
}

TEST_F(QuestWindowsTest, TheCountdownRunsToLocalMidnight) {
  OpenWith(kFour);
  struct Case {
    double clock;
    const char* shown;
  };
  // Shown on the window's first frame, two frames (33 ms) after the clock is set.
  for (Case c : {Case{10 * 3600, "13h 59m 59s"}, Case{24 * 3600 - 2.5, "0h 0m 2s"}, Case{24 * 3600 - 0.5, "00:00:00"},
                 Case{0, "23h 59m 59s"}}) {
    SCOPED_TRACE(c.clock);
    // The time left is cut to whole seconds. At 10:00 it is 14 hours less 33 ms, shown as 13h 59m
    // 59s; 2.5 seconds before midnight leaves 2.467, shown as 2s. With less than a second left the
    // text changes to the form 00:00:00.
    SetClockToday(c.clock);
    TaskUI* window = TaskUI::Open({}, {}, false);
    ASSERT_TRUE(window);
    app.Step(2);
    EXPECT_EQ(Text(window->txt_LeftTime), c.shown);
    // Each case needs a newly opened window, since the text is checked on the first frames after
    // opening.
    window->Close(true);
    app.Step(1);
  }
  // Then once a second.
  SetClockToday(24 * 3600 - 3.5);
  TaskUI* window = TaskUI::Open({}, {}, false);
  app.Step(2);
  EXPECT_EQ(Text(window->txt_LeftTime), "0h 0m 3s");
  app.RunFor(0.9);
  // About 2.57 seconds are left by now, yet the text still says 3: it is refreshed once a second,
  // not every frame. At 1.1 seconds the refresh has come and 2.37 reads as 2.
  EXPECT_EQ(Text(window->txt_LeftTime), "0h 0m 3s");
  app.RunFor(0.2);
  EXPECT_EQ(Text(window->txt_LeftTime), "0h 0m 2s");
}

TEST_F(QuestWindowsTest, TheFinishedBarRisesThenOpensTheBoxOnce) {
  OpenWith(kFour);
  CompleteAll();
  const int coins = Count(PropType::Gold);
  bool closed = false;
  TaskUI* window = TaskUI::Open([&closed] { closed = true; }, {}, true);
  ASSERT_TRUE(window);
  app.Step(2);
  // The four quests are complete already, but the bar starts one short so that the last step can
  // be seen to rise.
  EXPECT_EQ(Text(window->txt_TaskStep), "3 / 4");
  EXPECT_FLOAT_EQ(window->slider_TaskStep->value(), 3);
  EXPECT_TRUE(window->unCompletedStates[0]->activeSelf());
  // The bar holds at 3 for about half a second first. It is between 3 and 4 at about 0.75 seconds
  // and full by 1.15.
  app.RunFor(0.45);
  EXPECT_FLOAT_EQ(window->slider_TaskStep->value(), 3);
  app.RunFor(0.3);  // rising
  const float rising = window->slider_TaskStep->value();
  EXPECT_GT(rising, 3);
  EXPECT_LT(rising, 4);
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  app.RunFor(0.4);
  EXPECT_EQ(Text(window->txt_TaskStep), "4 / 4");
  ASSERT_TRUE(IsOpen("PropBoxUI"));
  // The coins and the paid flag are saved as the box opens, before its button is tapped, so the
  // payment does not depend on the player collecting it.
  EXPECT_EQ(Count(PropType::Gold), coins + 200);
  EXPECT_TRUE(record().IsGetLastReward);
  CollectBox();
  app.RunFor(2);
  Shot("taskui_finished");
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  EXPECT_TRUE(window->completedStates[0]->activeSelf());
  EXPECT_FALSE(window->unCompletedStates[0]->activeSelf());
  window->Close(true);
  // No frame runs after Close, so the callback must be called inside it.
  EXPECT_TRUE(closed);
  app.Step(2);
  // Opened again, the box stays paid.
  ASSERT_TRUE(TaskUI::Open({}, {}, true));
  app.RunFor(2);
  EXPECT_FALSE(IsOpen("PropBoxUI"));
  EXPECT_EQ(Count(PropType::Gold), coins + 200);
  // The reward is traced once over both openings, which shows that the saved flag stopped the
  // second payment.
  EXPECT_EQ(TraceCount("task task_getreward=1"), 1);
}

TEST_F(QuestWindowsTest, TheBoxTipsListTheBoxAndCloseOnATap) {
  OpenWith(kFour);
  TaskUI* window = TaskUI::Open({}, {}, false);
  app.Step(2);
  EXPECT_FALSE(window->rewardTipsView->gameObject()->activeSelf());
  Tap("Btn_boxLock");
  ASSERT_TRUE(window->rewardTipsView->gameObject()->activeSelf());
  // The same 200 coins that the finished-bar test sees paid.
  EXPECT_EQ(Text(window->rewardTipsView->countTexts[0]), "X200");
  EXPECT_EQ(Text(window->rewardTipsView->countTexts[2]), "X1");
  Shot("taskui_tips");
  Tap("Btn_CloseBoxTips");
  EXPECT_FALSE(window->rewardTipsView->gameObject()->activeSelf());
}

class QuestResultTest : public QuestWindowsTest {
protected:
  // Sets the mode, level and won state before creating the window, because the window counts the
  // win within its first frames. The level passed is the one after the level just won.
  Zelmo::GameresultUI* OpenResult(int nextLevel) {
    game()->gameMode = GameMode::Normal;
    game()->currentLevel = nextLevel;
    game()->UpdateGameState(GameStatus::Won);
    store().PlayData->step_LevelReward = 1;
    return ui()->CreateAndAddWindowByName<Zelmo::GameresultUI>(Zelmo::GameresultUI::NAME, "PopupUI",
                                                               UI_Manager::UIAddType::eSuperposition);
  }
};

TEST_F(QuestResultTest, TheResultCountsTheWinAndPopsEachCompletedQuest) {
  OpenWith(kFour);
  // Written directly, so the quest stands one short of its target of 3 and the result window
  // supplies the last win.
  record().Tasks[0].progress = 2;  // the win completes it
  // This reaches the target of 1 before the result opens, so its notice is first in the queue.
  quests()->AddQuestProgress(DailyQuestType::eWatchAD, 1);
  auto* result = OpenResult(13);
  ASSERT_TRUE(result);
  app.Step(2);
  EXPECT_EQ(quests()->GetQuestProgress(DailyQuestType::eWinLevel), 3);
  EXPECT_FALSE(result->isLock);
  // First the advertisement's quest, then the win's, one after the other.
  engine::Ref<Zelmo::DailyTaskPop> first(Window<Zelmo::DailyTaskPop>(Zelmo::DailyTaskPop::NAME));
  ASSERT_TRUE(first);
  EXPECT_EQ(Text(first->Text_TaskDesc), "Watch a video x1");
  app.RunFor(1);
  Shot("result_quest_pop");
  // The Ref turns false once the notice is destroyed; a plain pointer could not be tested for
  // that.
  ASSERT_TRUE(app.RunUntil([&] { return !first; }, 5));
  app.Step(2);
  auto* second = Window<Zelmo::DailyTaskPop>(Zelmo::DailyTaskPop::NAME);
  ASSERT_TRUE(second);
  EXPECT_EQ(Text(second->Text_TaskDesc), "Win 3 levels");
  // A notice leaves the list when it is shown, so the list is empty while the second one is still
  // up.
  EXPECT_TRUE(quests()->GetTaskPopQuestTypeList().empty());
  result->Close(true);
  app.RunFor(3);
  EXPECT_FALSE(IsOpen(Zelmo::DailyTaskPop::NAME));
}

TEST_F(QuestResultTest, AllFourDoneTheResultOpensTheQuestWindowWhichPaysTheBox) {
  OpenWith(kFour);
  CompleteAll();
  record().Tasks[0].progress = 2;  // the win completes the last one
  auto* result = OpenResult(13);
  ASSERT_TRUE(result);
  app.Step(2);
  EXPECT_TRUE(quests()->IsHaveLastReward());
  // With the box still to be paid the result stays locked; in the test above, with two quests
  // unfinished, it does not.
  EXPECT_TRUE(result->isLock);
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(TaskUI::NAME); }, 10));
  // The window empties the notices that had not shown yet.
  EXPECT_TRUE(quests()->GetTaskPopQuestTypeList().empty());
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 5));
  EXPECT_TRUE(record().IsGetLastReward);
  CollectBox();
  app.RunFor(1.5);
  // Collecting the box is not enough to release the result: the quest window has to close first.
  EXPECT_TRUE(result->isLock);
  TapIn(TaskUI::NAME, "Card/Btn_Close");
  app.RunFor(1);
  EXPECT_FALSE(IsOpen(TaskUI::NAME));
  EXPECT_FALSE(result->isLock);
}

}  // namespace
