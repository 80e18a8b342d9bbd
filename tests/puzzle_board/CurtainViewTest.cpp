// Curtains on a real board, on a fake clock: the covered pipe is freed at
// the end of the pour that exposes its key, the key flies when its pipe is
// home (neck, bob, sweep), the curtain opens and only its end lets the lose
// check run; an opening that cannot play ends at once; elsewhere than in
// normal levels the key stays and the curtain stays drawn.
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/BoardUnits.h"
#include "puzzle/board/PipeCheerItem.h"
#include "puzzle/board/PipeCurtainItem.h"
#include "puzzle/board/PipeCurtainKeyControl.h"
#include "puzzle/board/PipeFlights.h"
#include "tests/puzzle_board/SoundBoardFixture.h"

namespace boardtest {
namespace {

class CurtainFixture : public SoundBoardFixture {
protected:
  // Pipe 0 pours its 2 away, exposing the key on its top layer; pipe 1 is
  // under the curtain. After that pour no move is left: lost, once the lose
  // check may run.
  void BuildCurtain() {
    Build({{0, 2, 1, 1}, {3, 1, 2, 2}, {0, 0, 0, 2}}, ",\"curtainData\":\"1_2_1,1_1_1_1\"");
  }
};

TEST_F(CurtainFixture, TheCurtainOpensAfterItsKeysFlightAndOnlyThenTheLossCounts) {
  BuildCurtain();
  ASSERT_EQ(Pipe(1).curtainType, 1);
  ASSERT_EQ(board->CurtainItems().size(), 1u);
  ASSERT_EQ(Control(0).curtainKeyViews.size(), 1u);
  engine::Ref<PipeCurtain_KeyControl> key = Control(0).curtainKeyViews[0];
  PipeCurtainItem* curtain = board->CurtainItems()[0];
  engine::Ref<PipeCurtainItem> curtainRef(curtain);
  // The key lies on its layer's anchor; the curtain over its pipe, half-way down.
  EXPECT_EQ(key->transform()->parent(), Control(0).curtainKeyLayers[0]->transform());
  EXPECT_FLOAT_EQ(curtain->transform()->localPosition().x, Pipe(1).localPosition.x);
  EXPECT_FLOAT_EQ(curtain->transform()->localPosition().y, Pipe(1).localPosition.y - 0.5f * Pipe(1).rectSize.y * Pipe(1).scale);

  Pour(0, 2);
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(0).status == PipeStatusEnum::Returning; }, 3));
  EXPECT_EQ(Pipe(1).curtainType, 0) << "free for the rules from the pour's end";
  EXPECT_TRUE(Waits()) << "the lose check waits for the curtain";
  ASSERT_TRUE(app.RunUntil([&] { return key && key->KeyFlyAnimation->isPlaying; }, 3)) << "flies once home";
  const double home = engine::Time::time();
  const engine::Vector3 neck = Control(0).pipeNeck->transform()->position();
  auto* flight = key->KeyFlyAnimation.get();
  const float sweep = flight->actualMoveToEndTime;
  EXPECT_GT(sweep, 0.5f) << "a board's flight is measured in board units";
  EXPECT_LT(sweep, 3.f) << "inside the clamps, neither end";
  ASSERT_TRUE(app.RunUntil([&] { return Plays(Sounds().CurtainKeyToPipeNeck) == 1; }, 3));
  EXPECT_NEAR(engine::Time::time() - home, 1, 0.05) << "at the neck a second later";
  const engine::Vector3 p = key->transform()->position();
  EXPECT_NEAR(p.x, neck.x, 0.01f);
  EXPECT_NEAR(p.y, neck.y, 0.2f * WorldUnit(key->transform())) << "bobbing around the neck";
  app.RunFor(0.8 + sweep - 0.1);
  EXPECT_TRUE(key) << "still sweeping";
  EXPECT_FALSE(curtain->IsOpening());
  ASSERT_TRUE(app.RunUntil([&] { return !key; }, 1)) << "gone at the padlock";
  EXPECT_NEAR(engine::Time::time() - home, 1 + 0.8 + sweep, 0.1);
  EXPECT_TRUE(curtainRef && curtainRef->IsOpening());
  EXPECT_EQ(Plays(Sounds().CurtainUlock), 1u);
  EXPECT_TRUE(Waits());
  EXPECT_EQ(fails, 0) << "no loss while the curtain opens";
  ASSERT_TRUE(app.RunUntil([&] { return !curtainRef; }, 3)) << "the opening ends";
  app.Step(2);
  EXPECT_FALSE(Waits());
  EXPECT_TRUE(board->CurtainItems().empty());
  EXPECT_EQ(board->model().GetPipeCurtainItemByKeyId(1), nullptr);
  EXPECT_EQ(Plays(Sounds().CurtainBreak), 1u);
  EXPECT_EQ(fails, 1) << "the loss counts once the curtain has gone";
}


TEST_F(CurtainFixture, AnOpeningThatCannotPlayEndsAtOnce) {
  BuildCurtain();
  engine::Ref<PipeCurtainItem> curtain(board->CurtainItems()[0]);
  curtain->skeletonGraphic_Curtian->SetSkeletonDataAsset(Stripped(BlockerRig::Curtain, "unlockState_1"));
  engine::Ref<PipeCurtain_KeyControl> key = Control(0).curtainKeyViews[0];
  engine::testing::LogCapture log;
  Pour(0, 2);
  ASSERT_TRUE(app.RunUntil([&] { return !key; }, 8));
  app.Step(3);
  EXPECT_TRUE(log.Contains("curtain of key 1 has no animation \"unlockState_1\"; it opens at once"));
  EXPECT_FALSE(curtain) << "its view cleared";
  EXPECT_FALSE(Waits());
  EXPECT_EQ(fails, 1);
}

TEST_F(CurtainFixture, OutsideNormalLevelsTheKeyStaysAndTheCurtainStaysDrawn) {
  host->mode = GameMode::SpecialLevel_LimitedTime;
  BuildCurtain();
  Pour(0, 2);
  ASSERT_TRUE(RunUntilIdle());
  app.RunFor(4);
  EXPECT_EQ(Pipe(1).curtainType, 0) << "freed all the same";
  EXPECT_EQ(Control(0).curtainKeyViews.size(), 1u);
  EXPECT_EQ(board->CurtainItems().size(), 1u);
  EXPECT_FALSE(Waits());
}

// Of four mixed pipes emptied one after another the first and the third
// cheer; the pour that wins cheers none.
TEST_F(CurtainFixture, EverySecondEmptiedMixedPipeCheers) {
  host->cheer = true;
  Build({{0, 1, 2, 3}, {0, 4, 3, 2}, {0, 3, 4, 1}, {0, 2, 1, 4},
         {0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 3}, {0, 0, 0, 4}});
  for (int id = 0; id < 4; ++id) EXPECT_TRUE(Pipe(id).IsPlayCheerAnimation);
  EXPECT_FALSE(Pipe(4).IsPlayCheerAnimation) << "one layer";
  std::vector<int> cheered;
  auto watch = [&] {
    for (int id = 0; id < 4; ++id)
      if (Control(id).cheerItem->IsCheering() && std::find(cheered.begin(), cheered.end(), id) == cheered.end())
        cheered.push_back(id);
  };
  auto idle = [&] {
    for (const auto& p : board->model().Pipes)
      if (board->IsPipeBusy(*p) || p->status == PipeStatusEnum::Selected) return false;
    return true;
  };
  for (int id = 0; id < 4; ++id) {
    // Each layer to the pipe whose single colour matches it.
    while (Pipe(id).HasWater()) {
      Pour(id, 4 + Pipe(id).TopWaterColorId() - 1);
      ASSERT_TRUE(app.RunUntil([&] { return watch(), idle(); }, 10));
    }
  }
  ASSERT_TRUE(board->model().IsWon());
  ASSERT_FALSE(app.RunUntil([&] { return watch(), false; }, 2.5));
  EXPECT_EQ(cheered, (std::vector<int>{0, 2}));
}

}  // namespace
}  // namespace boardtest
