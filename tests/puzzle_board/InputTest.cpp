// Presses on pipes: selection, refusal, blocked pipes, the settling pipe,
// the tap prop and the messages a press posts.
#include "engine/object/Transform.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

class InputFixture : public BoardFixture {
protected:
  void SetUp() override {
    BoardFixture::SetUp();
    MessageHandler::Add<bool>(MessageType::UpdateTeach1Text, [this](bool v) { teach.push_back(v); });
    MessageHandler::Add<>(MessageType::UseTapPropEnd, [this] { ++tapEnds; });
  }
  float LiftOf(int id) { return Control(id).pipeTransform->localPosition().y - Control(id).position_PipeRig.y; }
  std::vector<bool> teach;
  int tapEnds = 0;
};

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
  teach.clear();
  board->TapPipe(1);
  EXPECT_EQ(teach, (std::vector<bool>{false, true}));
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Preparing);
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Preparing);
}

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
  Pipe(2).ClothType = 1;
  board->TapPipe(2);
  EXPECT_TRUE(teach.empty()) << "a covered pipe posts nothing";
  board->TapPipe(0);
  app.RunFor(0.3);
  Pipe(1).BaseType = 1;
  board->TapPipe(1);  // refused, and the based pipe cannot be selected: the lift stays
  app.RunFor(0.3);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Selected);
  EXPECT_NEAR(LiftOf(0), 48, 0.01);
}

TEST_F(InputFixture, SettlingPipeWithNobodyPouringInLiftsAtOnce) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 1, 2}});
  Pour(1, 0);
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(0).status == PipeStatusEnum::PlayingWaveEnd; }, 3));
  board->TapPipe(0);
  EXPECT_EQ(Pipe(0).status, PipeStatusEnum::Selected);
}

TEST_F(InputFixture, TapPropMovesTheBottomRunOnTopAndBlocksInputDuringTheShake) {
  // Top first: red, blue, green, green; the greens are hidden.
  Build({{1, 2, 3, 3}, {0, 0, 1, 1}});
  Pipe(0).Container[2].IsMark = true;
  Pipe(0).Container[3].IsMark = true;
  board->UseTapProp();
  board->TapPipe(0);
  EXPECT_EQ(Colors(0), (std::vector<int>{3, 3, 1, 2}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Pipe(0).Container[i].stage, 4 - i);
    EXPECT_FALSE(Pipe(0).Container[i].IsMark);
  }
  EXPECT_FALSE(board->IsInteractive());
  board->TapPipe(1);
  EXPECT_EQ(Pipe(1).status, PipeStatusEnum::Normal) << "presses are blocked during the shake";
  app.RunFor(1);
  EXPECT_TRUE(board->IsInteractive());
  EXPECT_FALSE(board->model().IsUseingTapProp);
  EXPECT_EQ(tapEnds, 1);
}

TEST_F(InputFixture, TapPropOnASingleColourPipeStaysActive) {
  Build({{0, 0, 1, 1}, {1, 2, 1, 2}});
  board->UseTapProp();
  board->TapPipe(0);
  EXPECT_TRUE(board->model().IsUseingTapProp);
  EXPECT_EQ(Colors(0), (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace boardtest
