// The first-level finger, the second-level marks and the step they save,
// the blocker introductions and the coming-content preview, on fixture
// boards played through the board's own taps.
#include <vector>

#include "TutorialTestSupport.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "screens/gameui/GameUI.h"
#include "screens/levelquit/LevelQuitController.h"

namespace {

using namespace tutorialtest;
using V = std::vector<int>;

// Keeps the payload of each post in order, so a test can ask both whether the text was requested
// at all and what the last request said.
struct Teach1TextRecorder {
  std::vector<bool> posts;
  void On(bool active) { posts.push_back(active); }
};

// Counts wins and keeps the flag each restart carries, so a test can tell one restart from several
// and one asked for by a dialog from one that was not.
struct WinRecorder {
  std::vector<bool> restarts;
  int wins = 0;
  void OnRestart(bool fromDialog) { restarts.push_back(fromDialog); }
  void OnWin() { ++wins; }
};

// Starts on level 1 with no lesson step saved. The recorder is registered by address and not
// removed here; the base destructor's MessageHandler::Clear drops it.
class Level1Test : public TutorialFixture {
protected:
  Level1Test() {
    game->currentLevel = 1;
    user().currentTeachStep = ETeachStep::None;
    MessageHandler::Add(MessageType::UpdateTeach1Text, &texts, &Teach1TextRecorder::On);
  }
  Teach1TextRecorder texts;
};

// Pipe 0 holds two units of colour 1, pipe 1 holds one and pipe 2 is empty. Pouring 0 into 1 gives
// three units, which fills nothing, so it is the pour itself that ends the lesson here and not a
// completed pipe.
TEST_F(Level1Test, TheFingerLeadsFromTheFirstPipeToEveryOtherAndTheFirstPourEndsTheLesson) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
  EXPECT_EQ(Shown(), V{}) << "markers start hidden";

  auto tip = teach().ShowLevelTeach();
  ASSERT_TRUE(tip.has_value());
  EXPECT_EQ(tip->term, "teach1");
  EXPECT_TRUE(tip->show);
  EXPECT_EQ(Fingers(), V{0});

  Select(0);
  EXPECT_EQ(Fingers(), (V{1, 2}));
  EXPECT_EQ(teach().Teach1Term(), "teach2");
  ASSERT_FALSE(texts.posts.empty());
  EXPECT_TRUE(texts.posts.back()) << "a handled tap ends by asking for the lesson text";

  // No app step runs between this tap and the next checks: the finished step is saved and the
  // finger hidden within the tap, before the pour has played. The later idle check proves that the
  // end of the pour does not bring a marker back.
  ASSERT_TRUE(board->TapPipe(1));
  EXPECT_EQ(step(), ETeachStep::Level1Teach_Finish);
  EXPECT_EQ(Shown(), V{});
  EXPECT_FALSE(teach().IsShowTeach1());
  EXPECT_FALSE(teach().Teach1Term().has_value());
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Shown(), V{});
}

TEST_F(Level1Test, TheLevelScreenDrawsTheTipTheTutorialHandsIt) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
  // The level screen's tip alone, on an object that never starts the screen.
  auto* holder = engine::GameObject::CreateUI("HudHolder");
  // Switched off before the component is added, so that the screen's own start-up does not run;
  // the hooks then work on the one field assigned below.
  holder->SetActive(false);
  auto* hud = holder->AddComponent<Zelmo::GameUI>();
  auto* tip = engine::GameObject::CreateUI("txt_Teachtips", holder)->AddComponent<engine::Text>();
  // Hidden first, so that the active check after ShowTeachTextsHook proves the hook switched it
  // on.
  tip->gameObject()->SetActive(false);
  hud->txt_Teachtips = tip;

  Zelmo::GameUI::ShowTeachTextsHook(*hud);
  EXPECT_TRUE(tip->gameObject()->activeSelf());
  EXPECT_EQ(tip->text(), engine::Localization::Get("teach1"));

  Select(0);
  tip->gameObject()->SetActive(false);  // a tap hid it meanwhile
  Zelmo::GameUI::Teach1TextHook(*hud);
  EXPECT_EQ(tip->text(), engine::Localization::Get("teach2"));
  EXPECT_FALSE(tip->gameObject()->activeSelf()) << "the text follows the selection without showing again";

  // Preview from level 1, content open at level 5: level 2 lies between the two, so the hook has
  // an entry to return. The step crosses the hooks as a plain int, hence the cast in the check
  // below.
  hub()->gameContentPreviewConfig._gamePreviewConfig = {{"cloth", ETeachStep::Cloth_Teach, 1, 5, "teach_icon_cloth"}};
  const auto preview = Zelmo::GameUI::TopPreviewHook(2);
  EXPECT_EQ(preview.TeachStep, static_cast<int>(ETeachStep::Cloth_Teach));
  EXPECT_EQ(preview.IconName, "teach_icon_cloth");
  Zelmo::GameUI::OpenTeachWindowHook(preview.TeachStep);
  app.Step(2);
  ASSERT_NE(OpenTeachUI(), nullptr);
  EXPECT_TRUE(OpenTeachUI()->ClothTeach->activeSelf());
}

// ShowLevelTeach has two quiet answers. With no pipes it returns no tip at all and logs the line;
// when there are pipes but no lesson applies it returns a tip whose show is false.
TEST_F(Level1Test, WithoutAFirstPipeTheLevelScreenLogsAndSkipsTheRest) {
  board->Init();  // an empty board
  app.Step();
  EXPECT_FALSE(teach().ShowLevelTeach().has_value());
  EXPECT_TRUE(app.log().Contains(" PipeManager.Pipes[0]== null"));
  EXPECT_EQ(step(), ETeachStep::None);
}

// The board is the one that does start the lesson in the first test, so the flag and then the mode
// are the sole reasons it stays away here.
TEST_F(Level1Test, NoLessonOnTheBigPipeFirstLevelOrOutsideNormalMode) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});
  hub()->GameConstConfigs->IsUseSpecialLevel_Level1 = true;
  EXPECT_FALSE(teach().IsShowTeach1());
  // With the first lesson ruled out by the flag, skipping moves the saved step from None straight
  // to SkipTeach2.
  TeachHelper::SkipTeach();
  EXPECT_EQ(step(), ETeachStep::SkipTeach2);
  hub()->GameConstConfigs->IsUseSpecialLevel_Level1 = false;

  // SkipTeach has just moved the step on, so it goes back to None; otherwise the saved step, and
  // not the game mode, could be what keeps the lesson away.
  user().currentTeachStep = ETeachStep::None;
  game->gameMode = GameMode::DailyChallenge;
  auto tip = teach().ShowLevelTeach();
  ASSERT_TRUE(tip.has_value());
  EXPECT_FALSE(tip->show);
  EXPECT_EQ(Shown(), V{});
  game->gameMode = GameMode::Normal;
}

// SkipTeach may raise the saved step but must not lower it: a player who has already reached the
// cloth introduction would otherwise lose that progress.
TEST_F(Level1Test, SkipTeachLeavesAStepAboveTheFirstLessonsAlone) {
  user().currentTeachStep = ETeachStep::Cloth_Teach;
  TeachHelper::SkipTeach();
  EXPECT_EQ(step(), ETeachStep::Cloth_Teach);
}

// Level 2: 0 and 1 hold colour 1, 3 and 4 colour 2, 5 is mixed, 2 and 6 are empty.
class Level2Test : public TutorialFixture {
protected:
  // Level 1's lesson counts as finished, which is the state the second lesson starts from.
  Level2Test() {
    game->currentLevel = 2;
    user().currentTeachStep = ETeachStep::Level1Teach_Finish;
  }
  // A method and not part of the constructor, because the restart test lays the same board out a
  // second time.
  void BuildLevel2() {
    Build({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 2}, {0, 0, 3, 4}, {0, 0, 0, 0}});
  }
};

// Pipe 1 lifts a single unit of colour 1. Pipe 0 shows colour 1 on top with one free slot and 2
// and 6 are empty, so these three take it; 3 and 4 show colour 2 and 5 shows colour 3, so they
// refuse.
TEST_F(Level2Test, MarksFollowThePourRuleAndACancelHidesThem) {
  BuildLevel2();
  auto tip = teach().ShowLevelTeach();
  ASSERT_TRUE(tip.has_value());
  EXPECT_EQ(tip->term, "teach3");
  EXPECT_TRUE(tip->show);

  Select(1);
  EXPECT_EQ(Yes(), (V{0, 2, 6}));
  EXPECT_EQ(No(), (V{3, 4, 5}));
  EXPECT_EQ(Fingers(), V{});
  EXPECT_FALSE(Marker(1).IsShown()) << "the lifted pipe shows nothing";

  ASSERT_TRUE(board->TapPipe(1));  // the same pipe again: put it back
  app.RunFor(1);
  EXPECT_EQ(Shown(), V{});
  EXPECT_EQ(step(), ETeachStep::Level1Teach_Finish);
}

// Pouring 1 into 0 completes colour 1 and leaves pipe 1 empty. For the next selection, pipe 4, the
// answer has therefore changed: 1 now accepts along with 2, 3 and 6, while the full pipe 0 refuses
// along with 5.
TEST_F(Level2Test, EachFullPipeAdvancesTheStepAndTheLessonEndsAfterTheSecond) {
  BuildLevel2();
  PourAndSettle(1, 0);
  EXPECT_EQ(step(), ETeachStep::Level2Teach_1);
  EXPECT_EQ(Shown(), V{}) << "the pour hid the marks";

  Select(4);
  EXPECT_EQ(Yes(), (V{1, 2, 3, 6}));
  EXPECT_EQ(No(), (V{0, 5}));
  // This second completion, four units of colour 2 in pipe 3, is what moves the step from
  // Level2Teach_1 to the finish.
  ASSERT_TRUE(board->TapPipe(3));
  app.RunFor(3);  // the completion plays on
  EXPECT_EQ(step(), ETeachStep::Level2Teach_Finish);

  Select(5);
  EXPECT_EQ(Shown(), V{}) << "no marks once the lesson is over";
}

// The lesson step a completion saves is in place before that completion's
// win test, so the winning pour of either lesson level goes straight on.
TEST_F(TutorialFixture, TheWinningPourOfEachLessonLevelGoesStraightOnWithoutAResult) {
  // One lesson level: the step saved beforehand, the board, and the pours that win it, in order.
  struct Case {
    int level;
    ETeachStep before;
    std::vector<std::vector<int>> pipes;
    std::vector<std::pair<int, int>> pours;
  };
  // Level 1 is won by one completion: two units poured onto two make four. Level 2 needs two
  // completions, 1 into 0 and then 3 into 2, so its last pour both ends the lesson and wins.
  const std::vector<Case> cases{
      {1, ETeachStep::None, {{0, 0, 1, 1}, {0, 0, 1, 1}}, {{0, 1}}},
      {2, ETeachStep::Level1Teach_Finish, {{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 2, 2, 2}, {0, 0, 0, 2}}, {{1, 0}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Set for each case, since winning the previous one has moved both the current level and the
    // saved step.
    game->currentLevel = c.level;
    user().currentTeachStep = c.before;
    // Lives for one pass of the loop while the handler keeps its address, so both registrations
    // have to be removed before the pass ends.
    WinRecorder rec;
    MessageHandler::Add(MessageType::RestartGame_Begian, &rec, &WinRecorder::OnRestart);
    MessageHandler::Add(MessageType::GameWin, &rec, &WinRecorder::OnWin);
    Build(c.pipes);
    for (auto [from, to] : c.pours) PourAndSettle(from, to);
    // Settled pipes are not yet the next level: the win and the restart get another second and a
    // half to come through.
    app.RunFor(1.5);
    EXPECT_EQ(game->currentLevel, c.level + 1);
    EXPECT_EQ(rec.wins, 1);
    // Exactly one restart, with the dialog flag false. Together with no open GameresultUI window,
    // this shows the next level came without the player pressing anything.
    EXPECT_EQ(rec.restarts, std::vector<bool>{false}) << "the next level started at once";
    EXPECT_EQ(OpenCount("GameresultUI"), 0);
    MessageHandler::Remove(MessageType::RestartGame_Begian, &rec, &WinRecorder::OnRestart);
    MessageHandler::Remove(MessageType::GameWin, &rec, &WinRecorder::OnWin);
  }
}

// Pipe 4 is picked while 1 is still pouring into 0. The marks are held back in readyShowTeach_2
// and appear when a pipe gets home, and then not on 2, 3, 5 or 6, which were idle at the time of
// the selection.
TEST_F(Level2Test, ASelectionDuringAPourShowsTheBusyPipesWhenAPipeGetsHome) {
  BuildLevel2();
  Select(1);
  ASSERT_TRUE(board->TapPipe(0));  // 1 pours into 0
  app.Step(2);
  Select(4);
  EXPECT_EQ(Shown(), V{}) << "marks wait while a pipe pours";
  ASSERT_TRUE(app.RunUntil([this] { return !Shown().empty(); }, 10));
  for (int idle : {2, 3, 5, 6}) {
    EXPECT_FALSE(Marker(idle).IsShown()) << "idle pipe " << idle << " waits for the next selection";
  }
  // The list is emptied but the optional still holds one, so reading through it stays valid here.
  EXPECT_TRUE(teach().readyShowTeach_2->empty()) << "the waiting list is emptied once shown";
}

// One completion has saved Level2Teach_1. Restarting from the dialog puts the step back to
// Level1Teach_Finish, so the replayed level again needs two completions and its marks match those
// of a first attempt.
TEST_F(Level2Test, ARestartFromTheQuitDialogBeforeTheLessonEndsShowsTheMarksAgain) {
  BuildLevel2();
  PourAndSettle(1, 0);
  ASSERT_EQ(step(), ETeachStep::Level2Teach_1);
  auto* holder = engine::GameObject::CreateUI("QuitHolder");
  // Inactive, as with the level screen's holder above: the click handler is called directly and
  // the dialog itself is not started.
  holder->SetActive(false);
  holder->AddComponent<Zelmo::LevelQuitController>()->OnClickRestart();
  EXPECT_EQ(step(), ETeachStep::Level1Teach_Finish);

  BuildLevel2();  // the level as it starts again
  Select(1);
  EXPECT_EQ(Yes(), (V{0, 2, 6}));
}

TEST_F(Level2Test, TheWaitingListForgetsPipesOfAFinishedLevel) {
  BuildLevel2();
  // The fixture leaves the optional without a value, so the list is created here with pipe 3 as
  // its one entry.
  teach().readyShowTeach_2.emplace().emplace_back(&Control(3));
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});  // a new level replaces the pipes
  app.Step();
  // The entry is still in the list; what changed is that its reference reads as null. Whoever
  // walks the list has to test each entry before using it.
  EXPECT_FALSE(teach().readyShowTeach_2->front()) << "the old pipe reads as gone";
  // Showing the list from a pipe of the new level must step over the dead entry, empty the list
  // and mark nothing.
  TeachControl::Of(&Control(0))->ShowReadyShowTeach2();
  EXPECT_TRUE(teach().readyShowTeach_2->empty());
  EXPECT_EQ(Shown(), V{});
}

// ---- blocker introductions ----------------------------------------------------------------------

struct IntroCase {
  // The position of an entry in levels decides which page it stands for, and its value decides on
  // which level it opens.
  const char* name;
  std::vector<int> levels;  // TeachConfigs entries in order
  int level;
  ETeachStep saved;
  ETeachStep expected;  // the step after the level screen appears
  bool opens;
};

class IntroductionTest : public TutorialFixture, public ::testing::WithParamInterface<IntroCase> {};

// Runs the check as the level screen would trigger it, then looks at the saved step and the
// window. A case that opens nothing must also leave the step as it was saved.
TEST_P(IntroductionTest, OpensThePageOfTheFirstMatchingEntry) {
  const IntroCase& c = GetParam();
  hub()->teachConfigs.Datas.clear();
  // The shipped entries are cleared above, so positions count from these alone.
  for (int level : c.levels) hub()->teachConfigs.Datas.push_back({"entry", level});
  game->currentLevel = c.level;
  user().currentTeachStep = c.saved;

  teach().TryShowMaskPipeTeach();
  app.Step(2);
  EXPECT_EQ(step(), c.expected);
  ASSERT_EQ(OpenCount(Zelmo::TeachUI::NAME), c.opens ? 1 : 0);
  if (c.opens) {
    auto* window = OpenTeachUI();
    EXPECT_EQ(window->teachStep, c.expected);
    EXPECT_TRUE(window->PageOf(c.expected)->activeSelf());
  }
}

// The filler levels only push an entry to its place: after seven 1s, the first 40 is the eighth
// entry and opens the label page, and the second 40 loses to it. With eight 1s, 50 is the ninth
// entry and has no page. Levels 1 and 2 hold an introduction back until their own lesson is over,
// while level 3 opens one even though the saved step is still Level1Teach_Finish.
INSTANTIATE_TEST_SUITE_P(
    Entries, IntroductionTest,
    ::testing::Values(
        IntroCase{"TwoEntriesOnOneLevelShowTheFirst", {12, 12}, 12, ETeachStep::Level2Teach_Finish,
                  ETeachStep::Cloth_Teach, true},
        IntroCase{"TheFourthEntryIsTheLinkPage", {30, 31, 32, 33}, 33, ETeachStep::Level2Teach_Finish,
                  ETeachStep::Link_teach, true},
        IntroCase{"TheEighthEntryIsTheLabelPage", {1, 1, 1, 1, 1, 1, 1, 40, 40}, 40, ETeachStep::Cloth_Teach,
                  ETeachStep::Label_Teach, true},
        IntroCase{"EntriesBeyondTheEighthAreIgnored", {1, 1, 1, 1, 1, 1, 1, 1, 50}, 50, ETeachStep::Level2Teach_Finish,
                  ETeachStep::Level2Teach_Finish, false},
        IntroCase{"NoMatchLeavesTheStep", {12}, 13, ETeachStep::Level2Teach_Finish, ETeachStep::Level2Teach_Finish,
                  false},
        IntroCase{"ReplayingTheLevelShowsItAgain", {12}, 12, ETeachStep::Cloth_Teach, ETeachStep::Cloth_Teach, true},
        IntroCase{"WaitsForTheSecondLevelLesson", {2}, 2, ETeachStep::Level2Teach_1, ETeachStep::Level2Teach_1, false},
        IntroCase{"WaitsForTheFirstLevelLesson", {1}, 1, ETeachStep::None, ETeachStep::None, false},
        IntroCase{"ALaterLevelSavesOverAnUnfinishedLesson", {3}, 3, ETeachStep::Level1Teach_Finish,
                  ETeachStep::Cloth_Teach, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialFixture, TheFirstBlockerIntroductionOpensFromASaveAtItsLevel) {
  // The shipped configuration: the first entry's level, reached from a save.
  ASSERT_FALSE(hub()->teachConfigs.Datas.empty());
  game->currentLevel = hub()->teachConfigs.Datas.front().level;
  // A save that skipped the lessons is as ready for an introduction as one that finished them.
  user().currentTeachStep = ETeachStep::SkipTeach2;
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}});

  auto tip = teach().ShowLevelTeach();
  app.Step(2);
  ASSERT_TRUE(tip.has_value());
  // The tip carries no lesson text, yet the same call has opened the introduction window, so the
  // two results have to be checked separately.
  EXPECT_FALSE(tip->show);
  EXPECT_EQ(step(), ETeachStep::Cloth_Teach);
  auto* window = OpenTeachUI();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->ClothTeach->activeSelf());
  EXPECT_FALSE(window->LinkTeach->activeSelf());
}

// ---- coming-content preview ---------------------------------------------------------------------

class PreviewTest : public TutorialFixture {
protected:
  // Two entries that do not overlap: cloth is previewed from 5 and opens at 10, base from 11 and
  // opens at 20. The shipped list is cleared so that these bounds alone decide.
  PreviewTest() {
    auto& list = hub()->gameContentPreviewConfig._gamePreviewConfig;
    list.clear();
    list.push_back({"cloth", ETeachStep::Cloth_Teach, 5, 10, "teach_icon_cloth"});
    list.push_back({"base", ETeachStep::Base_Teach, 11, 20, "teach_icon_base"});
  }
};

// Level 4 is below both ranges and gives a step of None. Level 7 lies within 5 to 10 and gives
// cloth, and 12 lies within 11 to 20 and gives base.
TEST_F(PreviewTest, AnEntryShowsFromItsPreviewLevelUntilItsContentOpens) {
  const Zelmo::GamePreviewData before = teach().GetGameUITopPreviewData(4);
  EXPECT_EQ(before.TeachStep, ETeachStep::None);

  const Zelmo::GamePreviewData during = teach().GetGameUITopPreviewData(7);
  EXPECT_EQ(during.TeachStep, ETeachStep::Cloth_Teach);
  EXPECT_EQ(during.IconName, "teach_icon_cloth");
  EXPECT_EQ(during.ContentOpenLevel, 10);

  const Zelmo::GamePreviewData next = teach().GetGameUITopPreviewData(12);
  EXPECT_EQ(next.TeachStep, ETeachStep::Base_Teach);
  EXPECT_EQ(next.ContentOpenLevel, 20);
}

// The opening level is outside the preview: 10 gives None although the entry names it. Asking at
// that level also writes to the save, clearing the flag, so this getter is not a pure read.
TEST_F(PreviewTest, TheLevelTheContentOpensOnClearsThePressedFlag) {
  user().isClickPreviewBtn = true;
  const Zelmo::GamePreviewData data = teach().GetGameUITopPreviewData(10);
  EXPECT_EQ(data.TeachStep, ETeachStep::None);
  EXPECT_FALSE(user().isClickPreviewBtn);

  user().isClickPreviewBtn = true;
  teach().GetGameUITopPreviewData(7);
  EXPECT_TRUE(user().isClickPreviewBtn) << "a level before the opening keeps it";
}

TEST_F(TutorialFixture, TheShippedPreviewIconsExistInTheTutorialAtlas) {
  auto* resources = GameResourceManager::I();
  // Expectations and not assertions inside the loop, so a single run names each icon that fails to
  // load.
  for (const auto& entry : GameResourceManager::I()->GameCommonConfigs->gameContentPreviewConfig.GamePreviewConfig()) {
    EXPECT_TRUE(resources->GetSpriteFromLocalSpriteAtlas("Atlas/Teach", entry.IconName())) << entry.IconName();
  }
}

}  // namespace
