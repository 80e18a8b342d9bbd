// Limited-time levels on a fake clock: an emptied first-row pipe refills
// itself with four colours, a completed pipe pays a score fly-out and slides
// off and back empty, and the score token's flight; over a fixture host
// standing for the limited-time manager and a fixture HUD panel.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "puzzle/board/PipeScoreFlyItemControl.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

using engine::Vector3;

// Stands in for the limited-time manager: answers with fixed colours and a score of 7, and notes
// each call so that a test can check it afterwards. The score check and the token request store
// the clock time instead of their arguments, which lets a test measure the delay between the two.
struct LimitedHost : TestHost {
  LimitedHost() { mode = GameMode::SpecialLevel_LimitedTime; }
  std::vector<int> colors{4, 5, 6, 7};
  int cleans = 0;
  std::vector<float> highScoreChecks, tokenAsks;
  std::vector<std::string> sounds;
  std::vector<std::string> flyTexts;
  engine::GameObject* token = nullptr;  // what the next ask hands out

  std::vector<int> GetWaterColors_OnePipe() override { return colors; }
  // The base call has to stay, since the refill test also reads the move count that TestHost
  // keeps.
  void CleanMoveStack() override {
    TestHost::CleanMoveStack();
    ++cleans;
  }
  void CheckIsGetHighestScore(int) override { highScoreChecks.push_back(engine::Time::time()); }
  int LimitedTimeScore() const override { return 7; }
  // Hands a token out once: the exchange leaves null behind, so a second ask gets none. A null
  // answer makes the board pay the score at once, without a flight.
  engine::GameObject* SwapPipeScoreFlyItemControl(engine::Transform*) override {
    tokenAsks.push_back(engine::Time::time());
    return std::exchange(token, nullptr);
  }
  void PlaySound(const std::string& path) override { sounds.push_back(path); }
  void PlayFlyText(const std::string& text, Vector3, engine::Transform*) override { flyTexts.push_back(text); }
};

// The HUD's limited-time panel: a pool, a target icon and the scores paid.
struct Panel : IBoardHud, IBoardLimitedTimePanel {
  engine::GameObject* pool = nullptr;
  engine::GameObject* icon = nullptr;
  std::vector<int> paid;
  // One object plays both the HUD and its panel, so a payment made through either interface ends
  // up in paid.
  IBoardLimitedTimePanel* LimitedTimePanel() override { return this; }
  engine::Transform* poolRoot() override { return pool ? pool->transform() : nullptr; }
  engine::Transform* GetTargetIcon_LimitedTimeLevelUI() override { return icon ? icon->transform() : nullptr; }
  void AddLimitedTimeLevelScore(int score) override { paid.push_back(score); }
};

class LimitedTimeFixture : public HostBoardFixture<LimitedHost> {
protected:
  void SetUp() override {
    // Must come first: the pool and the icon below are parented to the board root.
    HostBoardFixture<LimitedHost>::SetUp();
    panel.pool = engine::GameObject::CreateUI("poolRoot", board->boardRoot()->gameObject());
    panel.icon = engine::GameObject::CreateUI("TargetIcon", board->boardRoot()->gameObject());
    panel.icon->transform()->SetLocalPosition({300, 900, 0});
    hud = &panel;
  }
  // Two pipes in the first row, three in the second.
  void BuildRows(const std::vector<std::vector<int>>& pipes) { Build(pipes, ",\"rowDatas\":[2,3]"); }
  // False when the pipe has no animation component, so it can be polled in RunUntil from the first
  // frame.
  bool Playing(int id, const std::string& clip) {
    return Control(id).aimation_Pipe && Control(id).aimation_Pipe->IsPlaying(clip);
  }

  Panel panel;
};

// The row data [2,3] puts pipes 0 and 1 in row 0 and pipes 2 to 4 in row 1. Pipe 0 gives away its
// one layer and must refill, while pipe 2, emptied the same way, must not.
TEST_F(LimitedTimeFixture, AFirstRowPipePouredEmptyRefillsWithFourColoursWhenHome) {
  BuildRows({{0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 2, 2}, {0, 0, 3, 3}, {0, 0, 0, 0}});
  ASSERT_EQ(Pipe(0).PipeRow, 0);
  ASSERT_EQ(Pipe(2).PipeRow, 1);
  PourAndSettle(0, 1);
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(0).WaterCount() == 4 && Pipe(0).status == PipeStatusEnum::Normal; }, 5))
      << ToString(Pipe(0).status);
  EXPECT_EQ(Colors(0), (std::vector<int>{4, 5, 6, 7})) << "the first colour on top";
  // The pour alone would count as one move; the refill clears the stack, which brings it back to
  // 0.
  EXPECT_EQ(host->moves, 0) << "no undo reaches past a refill";
  EXPECT_GE(host->cleans, 1);
  EXPECT_EQ(Colors(1), (std::vector<int>{1}));
  // An emptied second-row pipe does not refill.
  PourAndSettle(2, 4);
  // Gives a wrong refill a full second to show up before the pipe is checked.
  app.RunFor(1);
  EXPECT_TRUE(Colors(2).empty());
}

TEST_F(LimitedTimeFixture, AnAnswerOfThreeColoursIsLoggedAndLeavesThePipeEmptyAndPlayable) {
  // One colour short of the four that a refill needs; set before the pour that triggers the
  // request.
  host->colors = {4, 5, 6};
  BuildRows({{0, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 2, 2}, {0, 0, 3, 3}, {0, 0, 0, 0}});
  engine::testing::LogCapture log;
  PourAndSettle(0, 1);
  app.RunFor(0.5);
  // The logged text means "data error".
  EXPECT_TRUE(log.Contains("数据 错误"));
  EXPECT_TRUE(Colors(0).empty());
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Normal);
  // Pours the same layer back, which shows that the rejected refill left pipe 0 able to receive.
  PourAndSettle(1, 0);
  EXPECT_EQ(Colors(0), (std::vector<int>{1})) << "it takes pours again";
}

// One case of the slide test: the pipe's local x and the clip that this x must lead to.
struct Slide {
  float x;
  const char* clip;
};

class LimitedTimeSlides : public LimitedTimeFixture, public ::testing::WithParamInterface<Slide> {};

// Three layers of colour 1 in pipe 2 plus the one from pipe 3 make four, which completes it. The
// test then follows the order of events: clip and blocked raycasts, score check, token request,
// payment, and the empty pipe back in play.
TEST_P(LimitedTimeSlides, ACompletedPipePaysAndSlidesOffAndBackEmptyAndTappable) {
  const Slide s = GetParam();
  BuildRows({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 2, 2}});
  Pipe(2).localPosition.x = s.x;  // where the slide's side is decided
  Pour(3, 2);
  ASSERT_TRUE(app.RunUntil([&] { return Playing(2, s.clip); }, 5)) << s.clip;
  EXPECT_FALSE(Control(2).uiGroup->blocksRaycasts()) << "no presses while it slides";
  // Asserted rather than expected, because the first entry is read below.
  ASSERT_EQ(host->highScoreChecks.size(), 1u);
  ASSERT_TRUE(app.RunUntil([&] { return !host->tokenAsks.empty(); }, 2));
  EXPECT_NEAR(host->tokenAsks[0] - host->highScoreChecks[0], 0.4, 0.02) << "0.1 s, then the 0.3 s delay";
  // No token from the manager: the score is paid at once.
  EXPECT_EQ(panel.paid, (std::vector<int>{7}));
  ASSERT_TRUE(app.RunUntil([&] { return !Playing(2, s.clip); }, 3));
  // Two more frames after the clip stops, before the pipe is expected to be empty and Normal.
  app.Step(2);
  EXPECT_TRUE(Colors(2).empty());
  EXPECT_EQ(Pipe(2).status, PipeStatusEnum::Normal);
  EXPECT_TRUE(Control(2).uiGroup->blocksRaycasts());
  PourAndSettle(4, 2);
  EXPECT_EQ(Colors(2), (std::vector<int>{2, 2})) << "back on the board, it takes a pour";
}

// The two x values sit on either side of the switch: -10 slides left and -9 already slides right.
// Dropping the 17 characters of "LimitedTimeLevel_" leaves L or R as the case name.
INSTANTIATE_TEST_SUITE_P(Sides, LimitedTimeSlides,
                         ::testing::Values(Slide{-10, "LimitedTimeLevel_L"}, Slide{-9, "LimitedTimeLevel_R"}),
                         [](const auto& info) { return std::string(info.param.clip).substr(17); });

// ------------------------------------------------------------------ the score token

class ScoreFlyFixture : public LimitedTimeFixture {
protected:
  PipeScoreFlyItemControl* Token() {
    auto* go = engine::GameObject::CreateUI("Token", panel.pool);
    auto* token = go->AddComponent<PipeScoreFlyItemControl>();
    // With a unit of 1, the distances in the tests count as they are written.
    token->unit = 1;
    token->board = engine::Ref<PipeManager>(board);
    return token;
  }
  PipeScoreFlyItemData Flight(Vector3 from, Vector3 to) {
    PipeScoreFlyItemData d;
    d.startPosition = from;
    d.endPosition = to;
    d.score = 5;
    d.gameUI = &panel;
    return d;
  }
};

// The speed is 3 units a second, held between 0.5 s and 3 s: 1.2 units would take 0.4 s and is
// raised to 0.5, 12 would take 4 s and is cut to 3, and 4 takes 4/3 s.
TEST_F(ScoreFlyFixture, TheFlightTakesItsDistanceAtItsSpeedWithinItsBounds) {
  const struct {
    float distance, seconds;
  } cases[] = {{1.2f, 0.5f}, {12, 3}, {4, 4.f / 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    auto* token = Token();
    token->PlayAnimation(Flight({0, 0, 0}, {c.distance, 0, 0}));
    EXPECT_NEAR(token->actualMoveToEndTime, c.seconds, 1e-4);
    token->StopAnimation();
  }
  // Ten units to the right bend four up; straight up bends to +x.
  auto* token = Token();
  // The control point lies over the middle of the path, x = 5, raised by 0.4 of its length, 4 of
  // 10.
  const Vector3 p = token->CalculateControlPoint({0, 0, 0}, {10, 0, 0});
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  const Vector3 up = token->CalculateControlPoint({0, 0, 0}, {0.5f, 10, 0});
  EXPECT_GT(up.x, 3.9f);
}

TEST_F(ScoreFlyFixture, ItPaysOnlyOnLandingShrunkAndGoes) {
  auto* token = Token();
  // A Ref reads as empty once its object is destroyed, which the raw token pointer could not show.
  engine::Ref<engine::GameObject> object(token->gameObject());
  const float start = engine::Time::time();
  token->PlayAnimation(Flight({2, 3, 0}, {2, 3, 0}));  // start is end: 0.5 s, in place
  EXPECT_EQ(host->flyTexts, (std::vector<std::string>{"+5"}));
  // Stops just short of the 0.5 s minimum, where nothing may have been paid yet. The position
  // check after it also fails if the zero distance leads to a NaN.
  ASSERT_TRUE(app.RunUntil([&] { return engine::Time::time() - start > 0.45f; }, 1));
  EXPECT_TRUE(panel.paid.empty()) << "not before the flight's end";
  EXPECT_NEAR(token->transform()->position().x, 2, 1e-3);
  ASSERT_TRUE(app.RunUntil([&] { return !panel.paid.empty(); }, 1));
  EXPECT_NEAR(engine::Time::time() - start, 0.5, 0.04);
  EXPECT_EQ(panel.paid, (std::vector<int>{5}));
  app.Step();
  EXPECT_FALSE(object) << "a landed token goes";
}

TEST_F(ScoreFlyFixture, ASecondStartOnlySoundsAndWarnsAndAClosedHudIsPaidNothing) {
  auto* token = Token();
  engine::GameObject* hudObject = engine::GameObject::CreateUI("Hud", board->boardRoot()->gameObject());
  PipeScoreFlyItemData d = Flight({0, 0, 0}, {6, 0, 0});
  // Ties the payment to the life of hudObject. The panel itself outlives the flight, so gameUI
  // alone would not tell that the HUD is gone.
  d.gameUIOwner = engine::Ref<engine::Object>(hudObject);
  token->PlayAnimation(d);
  // Taken after the first start, so that the count covers just the repeated call.
  const size_t starts = host->sounds.size();
  engine::testing::LogCapture log;
  token->PlayAnimation(d);
  EXPECT_EQ(host->sounds.size(), starts + 1) << "the start sound plays again";
  EXPECT_TRUE(log.Contains("动画正在播放中，请勿重复调用"));
  // Destroyed in mid-flight: 6 units at 3 a second take 2 s, and the 3 s run below goes past the
  // landing.
  engine::GameObject::Destroy(hudObject);
  app.RunFor(3);
  EXPECT_TRUE(panel.paid.empty());
}

}  // namespace
}  // namespace boardtest
