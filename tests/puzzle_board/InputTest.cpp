// Presses on pipes: selection, refusal, blocked pipes, the settling pipe,
// the tap prop and the messages a press posts.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/object/Transform.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/ui/RectTransformUtility.h"
#include "puzzle/board/BoardAssets.h"
#include "engine/testing/UiTesting.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

// Records what presses post: each UpdateTeach1Text value goes into teach in the order it arrives,
// and UseTapPropEnd is counted in tapEnds. A test that cares about one press out of several has to
// clear teach first, or check it before the next press.
class InputFixture : public BoardFixture {
protected:
  void SetUp() override {
    BoardFixture::SetUp();
    MessageHandler::Add<bool>(MessageType::UpdateTeach1Text, [this](bool v) { teach.push_back(v); });
    MessageHandler::Add<>(MessageType::UseTapPropEnd, [this] { ++tapEnds; });
  }
  // Height of the pipe above its resting y in position_PipeRig: 0 is down, and the tests expect 48
  // for a full lift. The move takes time, so they run 0.3 s after a tap before measuring.
  float LiftOf(int id) { return Control(id).pipeTransform->localPosition().y - Control(id).position_PipeRig.y; }
  std::vector<bool> teach;
  int tapEnds = 0;
};

// Layers are listed top first and 0 is an empty one, so {0, 0, 1, 1} holds two layers of colour 1
// at the bottom. The second tap must also clear SelectedPipe, not just lower the pipe.
TEST_F(InputFixture, TapLiftsAndSecondTapOnItDrops) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}});
  board->TapPipe(0);
  app.RunFor(0.3);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Selected);
  EXPECT_NEAR(LiftOf(0), 48, 0.01);
  board->TapPipe(0);
  app.RunFor(0.3);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Normal);
  EXPECT_NEAR(LiftOf(0), 0, 0.01);
  EXPECT_EQ(board->model().SelectedPipe, nullptr);
}

TEST_F(InputFixture, EmptyPipeWithNothingSelectedOnlyPostsTheHint) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 0}});
  board->TapPipe(1);
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Normal);
  EXPECT_EQ(board->model().SelectedPipe, nullptr);
  EXPECT_EQ(teach, (std::vector<bool>{true}));
}

TEST_F(InputFixture, AcceptedPourPostsFalseThenTrue) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}});
  board->TapPipe(0);
  // Drops whatever the selecting press posted, so that the list below holds the second press
  // alone.
  teach.clear();
  board->TapPipe(1);
  EXPECT_EQ(teach, (std::vector<bool>{false, true}));
  // No frame has run since the tap: both pipes must be Preparing as soon as TapPipe returns.
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Preparing);
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Preparing);
}

// Pipe 1 has three free layers, but its top colour is 2 and pipe 0 offers 1, so it is colour and
// not room that refuses the pour.
TEST_F(InputFixture, RefusedPourDropsTheSelectionWithoutSelectingTheTarget) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}});
  board->TapPipe(0);
  app.RunFor(0.3);
  board->TapPipe(1);
  app.RunFor(0.3);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Normal);
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Normal);
  EXPECT_EQ(board->model().SelectedPipe, nullptr);
  EXPECT_NEAR(LiftOf(0), 0, 0.01);
}

TEST_F(InputFixture, CoveredPipesIgnorePressesAndBasedOnesKeepTheSelection) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}});
  // Pipe 2 is empty, and without a cloth a tap on it would still post the hint, so an empty teach
  // shows that the press was ignored.
  Pipe(2).ClothType = 1;
  board->TapPipe(2);
  EXPECT_TRUE(teach.empty()) << "a covered pipe posts nothing";
  board->TapPipe(0);
  app.RunFor(0.3);
  // Set once pipe 0 is up. The same refused pour onto a pipe without a base drops the selection,
  // so BaseType alone makes the difference here.
  Pipe(1).BaseType = 1;
  board->TapPipe(1);  // refused, and the based pipe cannot be selected: the lift stays
  app.RunFor(0.3);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Selected);
  EXPECT_NEAR(LiftOf(0), 48, 0.01);
}

TEST_F(InputFixture, SettlingPipeWithNobodyPouringInLiftsAtOnce) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 1, 2}});
  // One layer onto two gives three, so pipe 0 settles through PlayingWaveEnd instead of
  // completing.
  Pour(1, 0);
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(0).status == PipeStatusEnum::PlayingWaveEnd; }, 3));
  board->TapPipe(0);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Selected);
}

// The bottom run is the two 3s; lifted above the 1 and the 2, it turns {1, 2, 3, 3} into {3, 3, 1,
// 2}. The new order is checked right after the tap, while the shake still blocks input.
TEST_F(InputFixture, TapPropMovesTheBottomRunOnTopAndBlocksInputDuringTheShake) {
  // Top first: red, blue, green, green; the greens are hidden.
  Build({{1, 2, 3, 3}, {0, 0, 1, 1}});
  Pipe(0).Container[2].IsMark = true;
  Pipe(0).Container[3].IsMark = true;
  board->UseTapProp();
  board->TapPipe(0);
  EXPECT_EQ(Colors(0), (std::vector<int>{3, 3, 1, 2}));
  for (int i = 0; i < 4; ++i) {
    // Stages follow the new places: index 0, the top, is stage 4 and index 3 is stage 1.
    EXPECT_EQ(Pipe(0).Container[i].stage, 4 - i);
    EXPECT_FALSE(Pipe(0).Container[i].IsMark);
  }
  EXPECT_FALSE(board->IsInteractive());
  // Pipe 1 holds water, so this tap would select it if input were open.
  board->TapPipe(1);
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Normal) << "presses are blocked during the shake";
  app.RunFor(1);
  EXPECT_TRUE(board->IsInteractive());
  EXPECT_FALSE(board->model().IsUseingTapProp);
  EXPECT_EQ(tapEnds, 1);
}

// The pipe's whole content is one run, so there is nothing to move it above: the prop stays armed
// and the layers stay as they were.
TEST_F(InputFixture, TapPropOnASingleColourPipeStaysActive) {
  Build({{0, 0, 1, 1}, {1, 2, 1, 2}});
  board->UseTapProp();
  board->TapPipe(0);
  EXPECT_TRUE(board->model().IsUseingTapProp);
  EXPECT_EQ(Colors(0), (std::vector<int>{1, 1}));
}

// The window can be any size: the board scales with the screen like the
// windows do, so every pipe is on screen and takes a pointer tap.
TEST_F(InputFixture, EveryPipeIsOnScreenAndTakesATapAtAnyWindowSize) {
  engine::RegisterUiEngine();
  const std::vector<std::pair<int, int>> sizes{{1080, 1920}, {540, 960}, {720, 1600}, {1200, 1600}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // Set before Build, so that each size gets a board built under it.
    engine::Screen::SetSize(w, h);
    // The widest single row of the first levels.
    Build({{0, 0, 1, 1}, {0, 0, 2, 2}, {0, 1, 1, 2}, {0, 0, 0, 2}, {0, 0, 0, 0}});
    app.RunFor(0.5);
    for (PipeControl* c : board->Controls()) {
      const int id = c->model().ID;
      SCOPED_TRACE(id);
      const auto centre = engine::testing::ScreenCenterOf(c->tapArea.get());
      ASSERT_TRUE(centre.has_value());
      EXPECT_GT(centre->x, 0);
      EXPECT_LT(centre->x, w);
      EXPECT_GT(centre->y, 0);
      EXPECT_LT(centre->y, h);
      // Unlike TapPipe, this press goes through the pointer, and the callback steps the app so
      // that the input is processed over frames.
      const std::string err = engine::testing::TapObject(c->tapArea.get(), [this](int n) { app.Step(n); });
      EXPECT_EQ(err, "");
      if (!c->model().HasWater()) continue;  // an empty pipe is never lifted
      EXPECT_EQ(board->model().SelectedPipe, &c->model());
      engine::testing::TapObject(c->tapArea.get(), [this](int n) { app.Step(n); });  // put it back
      app.RunFor(0.3);
    }
  }
  // The size is static state: without this the last one, 1200x1600, would carry over into later
  // tests.
  engine::Screen::SetSize(1080, 1920);
}

// What the player sees is what they press: each pipe's water is drawn inside
// its tap area.
TEST_F(InputFixture, EachPipesWaterIsDrawnInsideItsTapArea) {
  // Each filled pipe has a colour of its own, id + 1, so a pixel's colour tells which pipe it
  // belongs to.
  Build({{0, 0, 1, 1}, {0, 0, 2, 2}, {0, 0, 3, 3}, {0, 0, 0, 0}});
  app.RunFor(0.5);
  engine::SoftwareRenderTarget image;
  engine::Screenshot::RenderTo(image);
  for (int id = 0; id < 3; ++id) {
    SCOPED_TRACE(id);
    const ColorAndMat* water = BoardAssets::Get().colors.GetColorAndMat(id + 1);
    ASSERT_NE(water, nullptr);
    const auto want = engine::Color32::From(water->color);
    const auto corners = Control(id).tapArea->rectTransform()->GetWorldCorners();
    const engine::Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const engine::Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    int inside = 0, all = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const auto p = image.PixelAt(x, y);
        // Counts a pixel as water when each channel is within 8 of the wanted colour, which leaves
        // room for small shading differences.
        if (std::abs(p.r - want.r) > 8 || std::abs(p.g - want.g) > 8 || std::abs(p.b - want.b) > 8) continue;
        ++all;
        if (x >= low.x && x <= high.x && y >= low.y && y <= high.y) ++inside;
      }
    // Without this floor the next check would pass on an image with no water at all, as 0 >= 0.
    EXPECT_GT(all, 500) << "the water is drawn";
    EXPECT_GE(inside, all * 95 / 100) << "and inside the tap area";
  }
}

}  // namespace
}  // namespace boardtest
