// The launch schedule, its guards and the hand-off of the loading window.
#include "GameStateTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/io/Resources.h"
#include "engine/object/App.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "core/message/MessageHandler.h"
#include "flow/ui/LoadingUI.h"
#include "runtime/config/features/ETeachStep.h"

namespace {

using namespace statetest;

// The suites in this file differ mainly in how far they let the launch run. LaunchToFinish returns
// with the launch steps done and the loading window still counting, LaunchToHandOff returns once
// that window has given way, and Launch with app.Step stops in between. The tests then read
// probes, events, log lines and open windows.
class LaunchTest : public GameStateFixture {};

TEST_F(LaunchTest, AFreshProfileRunsEveryStepOnItsFrame) {
  LaunchToFinish();
  struct Point {
    const char* name;
    int frame;
  };
  // Several steps may share a frame: InitLevelDataByLocalData and InitCoreData both belong to 9. A
  // step moved to another frame in the game must be moved here too.
  const Point schedule[] = {
      {"SDK_Init", 0},           {"InitManager", 1},         {"ABTest_Init", 3},
      {"DataManager_Init", 4},   {"LoadLevelConfig", 5},     {"LoadSpecialLevel", 6},
      {"LoadABLevelData", 7},    {"GameSetting_Init", 8},    {"InitLevelDataByLocalData", 9},
      {"InitCoreData", 9},       {"InitVibrateManager", 10}, {"InitPropManager", 10},
      {"InitWinStreakManager", 11}, {"InitCardManager", 11}, {"InitTowerClimbManager", 12},
      {"InitMagicPotionManager", 13}, {"FixData", 14},       {"GameManagerInit", 14},
  };
  for (const auto& p : schedule) EXPECT_EQ(FrameOfProbe(p.name), p.frame) << p.name;

  const auto starts = EventsNamed("start_loading");
  ASSERT_EQ(starts.size(), 3u);
  // The three starts fall on the frames of DataManager_Init (4), LoadLevelConfig (5) and
  // GameSetting_Init (8).
  EXPECT_EQ(Relative(starts[0].frame), 4);
  EXPECT_EQ(Relative(starts[1].frame), 5);
  EXPECT_EQ(Relative(starts[2].frame), 8);
  const auto finish = EventsNamed("finish_loading");
  ASSERT_EQ(finish.size(), 1u);
  EXPECT_EQ(Relative(finish[0].frame), 14);
  EXPECT_TRUE(EventsNamed("game_launch_fail_step").empty());
  EXPECT_TRUE(game()->isInit);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

}  // namespace

namespace {

using namespace statetest;

class LaunchGuardTest : public GameStateFixture {};

TEST_F(LaunchGuardTest, AFailingStepIsReportedOnceAndTheNextStepRunsNextFrame) {
  // The step is due on frame 3. Its failure must not delay the schedule, so DataManager_Init is
  // still expected on 4, as in a launch without failures.
  failAt = "ABTest_Init";
  LaunchToFinish();
  const auto fails = EventsNamed("game_launch_fail_step");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0].Param("FailStep"), "ABTest_Init");
  EXPECT_TRUE(Logged("[Main] 启动失败 step=ABTest_Init: injected failure"));
  EXPECT_EQ(FrameOfProbe("DataManager_Init"), 4);
}

// A failing shop start-up must not cost the saved level: the next win would
// save level 2 over it.
TEST_F(LaunchGuardTest, AFailingManagerOfTheFirstGroupKeepsTheSavedLevel) {
  // The save must be in place before the launch, because the launch reads it.
  PlaceSave(50);
  failAt = "ShopManager.Init";
  LaunchToFinish();
  EXPECT_EQ(game()->currentLevel, 50);
  // Null shows that the failure cut the first group short before this manager was made.
  // PropManager comes from a later step and must exist all the same.
  EXPECT_EQ(game()->UserDataManager, nullptr);
  ASSERT_EQ(EventsNamed("game_launch_fail_step").size(), 1u);
  EXPECT_TRUE(Logged("[GameManager] 核心数据初始化失败: injected failure"));
  EXPECT_TRUE(game()->isInit);
  EXPECT_NE(game()->PropManager, nullptr);
}

TEST_F(LaunchGuardTest, WithoutASaveTheGameShowsTheErrorWindowInsteadOfALevel) {
  failAt = "DataManager_Init";
  LaunchToFinish();
  // No holder: the level loads skip without a trace of their own.
  EXPECT_EQ(FrameOfProbe("LoadLevelConfig"), -1);
  EXPECT_EQ(FrameOfProbe("LoadABLevelData"), -1);
  // This step still runs on its usual frame, so the failed one does not stop the schedule. For the
  // two loads above, -1 means that their probe was not hit.
  EXPECT_EQ(FrameOfProbe("LoadSpecialLevel"), 6);
  // The loading window is still open when the launch finishes, so the app has to run on until the
  // error window replaces it.
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("LaunchErrorUI"); }, 5));
  EXPECT_FALSE(IsOpen("LoadingUI"));
  EXPECT_TRUE(EventsNamed("level_start").empty());
  // Going to the background with no store saves nothing and does not crash.
  engine::App::SetPaused(true);
  app.Step();
  EXPECT_TRUE(Logged("no save record or store; the pause is not saved"));
}

// A registration file holding null (or listing nothing) once read as an
// empty record, logged "loaded", and the launch ended on no window at all.
struct RegistrationCase {
  const char* name;
  const char* file;  // under the asset root
  const char* text;
};

class UnusableRegistrationTest : public GameStateFixture, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(UnusableRegistrationTest, TheLaunchEndsOnTheErrorWindow) {
  const auto& c = GetParam();
  // Each case damages one file in its own copy of the assets. The copy is taken while Root() still
  // names the original folder, so SetRoot has to come after it.
  const std::filesystem::path root = app.dataDir() / "assets";
  std::filesystem::copy(engine::Resources::Root(), root, std::filesystem::copy_options::recursive);
  // The temporary stream closes at the end of this statement, so the new text is on disk before
  // the launch reads it.
  std::ofstream(root / c.file, std::ios::trunc) << c.text;
  engine::Resources::SetRoot(root.string());
  LaunchToFinish();
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("LaunchErrorUI"); }, 5));
  EXPECT_FALSE(ZelmoCoreEx::UI_Manager::IsRegistrationUsable());
  EXPECT_TRUE(Logged("[LoadingUI] no usable window registration after the launch; the game cannot start"));
  EXPECT_TRUE(EventsNamed("level_start").empty());
  // The root is static and does not go away with the fixture, so the damaged copy must not stay
  // set for later tests.
  engine::Resources::SetRoot("");
}

// Two cases hold a bare JSON null, the third a valid object with an empty list. The lambda makes
// the case name the test's suffix, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableRegistrationTest,
    ::testing::Values(RegistrationCase{"NullLayers", "ZelmoCoreEx/UI_LayerRegisterData.json", "null"},
                      RegistrationCase{"NullWindows", "ZelmoCoreExData/UI_WindowRegisterData.json", "null"},
                      RegistrationCase{"NoWindows", "ZelmoCoreExData/UI_WindowRegisterData.json", R"({"dataList_":[]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchGuardTest, AQuitInTheFirstFramesSavesNothingAndDoesNotCrash) {
  Launch();
  // Two frames end ahead of DataManager_Init on frame 4, so there is neither a record nor a store
  // at the quit.
  app.Step(2);
  engine::App::Quit();
  EXPECT_TRUE(Logged("no save record or store; the quit is not saved"));
}

class LoadingHandOffTest : public GameStateFixture {};

TEST_F(LoadingHandOffTest, AFreshProfileGoesStraightIntoLevelOneWhenTheCountUpEnds) {
  LaunchToFinish();
  // The board has to be in the scene before the count-up ends, because the hand-off starts the
  // level without a further call from the test.
  FakeBoard* board = AddBoard();
  // A step other than None is set on purpose: only then does None after the start prove that it
  // was reset.
  user().currentTeachStep = Zelmo::ETeachStep::Level1Teach_Finish;
  ASSERT_TRUE(app.RunUntil([this] { return !EventsNamed("level_start").empty(); }, 5));
  const auto starts = EventsNamed("level_start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].Param("level"), "1");
  // The hand-off runs in the frame the count-up completes.
  int countUpFrame = -1;
  // The loop keeps the frame of the last matching line. If the line is missing, -1 remains and the
  // comparison fails.
  for (const auto& l : lines)
    if (l.text == "计数动画完成！") countUpFrame = l.frame;
  EXPECT_EQ(starts[0].frame, countUpFrame);
  EXPECT_EQ(game()->gameMode, GameMode::Normal);
  EXPECT_EQ(game()->GameState, GameStatus::Start);
  EXPECT_EQ(user().currentTeachStep, Zelmo::ETeachStep::None);
  EXPECT_TRUE(IsOpen("GameUI"));
  EXPECT_TRUE(board->builds.empty());
  app.Step();
  ASSERT_EQ(board->builds.size(), 1u);
  // The start sets only the state and the window; the build follows in the next frame. A
  // level_start in frame 200 means a build in frame 201.
  EXPECT_EQ(board->builds[0], starts[0].frame + 1);
  EXPECT_EQ(game()->GameState, GameStatus::Playing);
  EXPECT_FALSE(IsOpen("LoadingUI"));
  EXPECT_TRUE(LaunchErrors().empty()) << LaunchErrors().front();
}

TEST_F(LoadingHandOffTest, ALevelFourSaveLandsOnTheHomePage) {
  PlaceSave(4);
  // From level 4 the hand-off opens the home page and starts no level, unlike the fresh profile
  // above.
  LaunchToHandOff();
  EXPECT_TRUE(IsOpen(kNavWindow));
  EXPECT_TRUE(EventsNamed("level_start").empty());
  EXPECT_EQ(game()->currentLevel, 4);
  EXPECT_FALSE(IsOpen("GameUI"));
}

TEST_F(LoadingHandOffTest, TheCountUpWritesWholeNumbersFromOneToNinetyNine) {
  Launch();
  // The reference turns false once the window is destroyed. The loop then looks it up again and
  // finds none, which the last check of this test relies on.
  engine::Ref<Zelmo::LoadingUI> loading;
  std::vector<int> seen;
  float fill = 0;
  for (int i = 0; i < 200; ++i) {
    app.Step();
    if (!loading) loading = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::LoadingUI>();
    if (!loading || loading->loadingProgressComplete) continue;
    const std::string text = loading->Txt_LoadingNumber->text();
    // Before the count-up writes its first number the text is empty, and std::stoi would throw on
    // it.
    if (text.empty()) continue;
    ASSERT_EQ(text.back(), '%') << text;
    // std::stoi stops at the percent sign, so "42%" is stored as 42.
    seen.push_back(std::stoi(text));
    fill = loading->Image_loadingProgress->fillAmount();
  }
  ASSERT_GT(seen.size(), 100u);  // two seconds of frames
  EXPECT_LE(seen.front(), 2);  // "1%" first, then the first tween step in the same frame
  // Equal neighbours are allowed and must occur: more than 100 samples share the 99 values from 1
  // to 99.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.back(), 98);
  EXPECT_GT(fill, 0.95f);
  EXPECT_FALSE(loading);  // handed over and closed
}

// The part of the bar's rectangle its drawn mesh covers, left to right.
float DrawnShare(engine::Image& bar) {
  const auto& mesh = bar.GetMesh();
  if (mesh.vertices.empty()) return 0;
  // Taking the smallest and largest x makes the result independent of the vertex order. A mesh
  // from -100 to 50 in a bar 300 wide gives 150 / 300 = 0.5.
  float lo = mesh.vertices.front().position.x, hi = lo;
  for (const auto& v : mesh.vertices) {
    lo = std::min(lo, v.position.x);
    hi = std::max(hi, v.position.x);
  }
  return (hi - lo) / bar.rectTransform()->rect().width;
}

TEST_F(LoadingHandOffTest, TheBarIsDrawnAsFarAsTheCountHasGone) {
  Launch();
  engine::Ref<Zelmo::LoadingUI> loading;
  int checked = 0;
  for (int i = 0; i < 200; ++i) {
    app.Step();
    if (!loading) loading = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<Zelmo::LoadingUI>();
    if (!loading || loading->loadingProgressComplete) continue;
    const std::string text = loading->Txt_LoadingNumber->text();
    // Only every twentieth frame is measured, at most ten in the 200.
    if (text.empty() || i % 20 != 0) continue;
    const float count = static_cast<float>(std::stoi(text)) / 100.f;
    // At "40%" the mesh may cover between 37% and 43% of the bar. This measures the drawn
    // vertices, not the fillAmount that the test above reads.
    EXPECT_NEAR(DrawnShare(*loading->Image_loadingProgress), count, 0.03f) << "at " << text;
    ++checked;
  }
  // Without a minimum the test would pass even if the window never appeared and nothing was
  // measured.
  EXPECT_GE(checked, 4);
}

}  // namespace

namespace {

using namespace statetest;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

// Listen must run before the pause under test, since only messages posted after it reach the list.
// The list shows what was posted, and SaveFile shows whether anything was written.
class PauseTest : public GameStateFixture {
protected:
  void Listen() {
    MessageHandler::Add<bool>(MessageType::ApplicationPause, [this](bool paused) { pauses.push_back(paused); });
  }
  std::string SaveFile() const { return (app.dataDir() / "LocalStore" / "v1LocalStoreData").string(); }
  std::vector<bool> pauses;
};

TEST_F(PauseTest, APauseBeforeTheManagersAreUpOnlyFlushesThePreferences) {
  Listen();
  Launch();
  // Six frames lie between DataManager_Init on 4 and InitCoreData on 9.
  app.Step(6);  // the save is loaded, the managers are not up
  engine::App::SetPaused(true);
  engine::App::SetPaused(false);
  EXPECT_TRUE(pauses.empty());
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

TEST_F(PauseTest, APauseAndAReturnPostTwiceAndSaveOnce) {
  Listen();
  LaunchToFinish();
  // The launch itself must leave no save file, or the file found after the pause would prove
  // nothing.
  ASSERT_FALSE(std::filesystem::exists(SaveFile()));
  engine::App::SetPaused(true);
  ASSERT_TRUE(std::filesystem::exists(SaveFile()));
  const auto savedAt = std::filesystem::last_write_time(SaveFile());
  // A copy is needed here, because the record itself could change on the return and would then be
  // compared with itself.
  const std::string quitTime = user().lastQuitTime;
  EXPECT_FALSE(quitTime.empty());
  EXPECT_FALSE(user().lastQuitCPUTime.empty());
  engine::App::SetPaused(false);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  // The return posts false but writes nothing, so both the file time and the quit time stay as the
  // pause left them.
  EXPECT_EQ(std::filesystem::last_write_time(SaveFile()), savedAt);
  EXPECT_EQ(user().lastQuitTime, quitTime);
}

}  // namespace

namespace {

using namespace statetest;

class LoadingTimeOutTest : public GameStateFixture {};

// A launch that never finishes: the window gives up after 30 seconds of
// frames, reports it once, and with no save record shows the error window.
TEST_F(LoadingTimeOutTest, AStalledLaunchIsReportedAndNotEnteredWithoutASave) {
  Brantle::Game::Main::InstallGame(kScene);
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  // The empty scene takes the place of the one that runs the launch, so the finish never comes.
  // The loading window therefore has to be created by hand.
  app.Boot("Empty");
  ASSERT_NE(ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::LoadingUI>(
                Zelmo::LoadingUI::NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition),
            nullptr);
  // The window must still be waiting 31 seconds after its creation and must have given up by 33.
  // The two runs bracket the time-out from both sides.
  app.RunFor(31);
  EXPECT_TRUE(EventsNamed("game_launch_fail_step").empty());
  EXPECT_TRUE(IsOpen("LoadingUI"));
  app.RunFor(2);
  const auto fails = EventsNamed("game_launch_fail_step");
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_EQ(fails[0].Param("FailStep"), "ForceEnterGame");
  EXPECT_TRUE(Logged("[LoadingUI] 等待 GameLaunchFinish 超时（30s），强制进入游戏"));
  EXPECT_TRUE(IsOpen("LaunchErrorUI"));
  EXPECT_FALSE(IsOpen("LoadingUI"));
}

}  // namespace
