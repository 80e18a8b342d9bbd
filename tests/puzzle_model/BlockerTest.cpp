// Every blocker's rule side, played to the win in rule steps, with the
// stand-in views completing at the flush.
#include "BoardFixture.h"

namespace {

using namespace pourwell_test;

class BlockerTest : public BoardTest {
protected:
  RecordingView view;
  void Play(std::initializer_list<std::pair<int, int>> pours) {
    for (auto [from, to] : pours) {
      ASSERT_TRUE(Pour(from, to)) << from << " -> " << to;
      board.FlushDeferred();
      ASSERT_TRUE(NothingHeld()) << "after " << from << " -> " << to;
    }
  }
};

TEST_F(BlockerTest, ACompletionUnlocksInOrder) {
  board.SetView(&view);
  // Row 1: source, the completing pipe (on a base, linked), a packaged neighbour.
  // Row 2: a red cloth, a red label (also packaged, but in another row), a scroll.
  BuildIds({{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
           R"(,"BaseIds":[0,1],"PackageIds":[0,0,1,0,1],"clothIds":[0,0,0,1],"linkData":"1_2_1",)"
           R"("scrollData":"2_3_1","labelData":"2_2_1")");
  ASSERT_TRUE(Pour(0, 1));
  EXPECT_EQ(view.events, (std::vector<std::string>{"package:2", "base:1", "cloth:3", "link:1", "scroll:5:1:first",
                                                  "label:4"}));
  EXPECT_EQ(P(1).status, PipeStatusEnum::Completed);
  EXPECT_EQ(P(4).PackageType, 1);  // a packaged pipe in another row stays closed
  for (int id : {1, 2, 3, 5}) EXPECT_TRUE(P(id).IsCanBeSelected()) << id;
  EXPECT_EQ(P(4).LabelType, 0);
  EXPECT_EQ(board.waitCheckLostStates.size(), 1u);  // the scroll holds the lose check
  board.FlushDeferred();
  EXPECT_TRUE(NothingHeld());
  EXPECT_EQ(host.wins, 1);
}

TEST_F(BlockerTest, ClothsFallOnlyForTheirColour) {
  BuildIds({{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}, {0, 0, 2, 2}},
           R"(,"clothIds":[0,0,0,2,5])");
  Play({{0, 1}});
  EXPECT_EQ(P(3).ClothType, 2);
  EXPECT_EQ(P(4).ClothType, 5);
}

TEST_F(BlockerTest, ALinkFreesAllItsPipesTogether) {
  BuildIds({{0, 0, 2, 2}, {0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 2, 2}}, R"(,"linkData":"1_1_2")");
  EXPECT_FALSE(P(0).IsCanBeSelected());
  EXPECT_TRUE(P(1).IsCanInteractive());  // a linked pipe still receives
  Play({{2, 1}});
  EXPECT_EQ(P(0).LinkType, 0);
  EXPECT_EQ(P(1).LinkType, 0);
  EXPECT_TRUE(board.pipeLinkControl->pipeLinkItemDatas.empty());
  Play({{0, 3}});
  EXPECT_EQ(host.wins, 1);
}

TEST_F(BlockerTest, LinkStringsUseCommas) {
  BuildIds(std::vector<std::vector<int>>(8, {0, 0, 0, 0}), R"(,"linkData":"1_1_2,2_3_2","scrollData":"1_1_2,2_3_2")");
  ASSERT_EQ(board.pipeLinkControl->pipeLinkItemDatas.size(), 2u);
  const auto& second = board.pipeLinkControl->pipeLinkItemDatas[1]->linkPipeControls;
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0]->ID, 6);  // row 2, indexes 2 and 3
  EXPECT_EQ(second[1]->ID, 7);
  EXPECT_TRUE(board.pipeScrollControl->PipeScrollItemDatas.empty());  // one malformed item
}

TEST_F(BlockerTest, AScrollGivesBackOnePipePerCompletion) {
  board.SetView(&view);
  // Row 1: red and blue to complete; row 2 under the scroll "2_1_3".
  BuildIds({{0, 1, 1, 1}, {0, 2, 2, 2}, {0, 0, 2, 1}, {0, 0, 0, 0}, {0, 0, 3, 3}, {0, 0, 3, 3}},
           R"(,"scrollData":"2_1_3")");
  for (int id : {3, 4, 5}) EXPECT_EQ(P(id).scrollType, 1);
  Play({{2, 1}});
  EXPECT_EQ(P(5).scrollType, 0);
  EXPECT_EQ(P(4).scrollType, 1);
  Play({{2, 0}});
  EXPECT_EQ(P(4).scrollType, 0);
  EXPECT_EQ(P(3).scrollType, 1);
  Play({{4, 5}});
  EXPECT_EQ(P(3).scrollType, 0);
  EXPECT_TRUE(board.pipeScrollControl->PipeScrollItemDatas.empty());
  EXPECT_EQ(host.wins, 1);
  EXPECT_EQ(view.events, (std::vector<std::string>{"scroll:5:3:first", "scroll:4:2:first", "scroll:3:1:first"}));
}

TEST_F(BlockerTest, TheFirstScrollThatPlaysReleasesThePass) {
  board.SetView(&view);
  view.holdCompletions = true;  // animations still running
  BuildIds({{0, 0, 0, 1}, {0, 1, 1, 1}, {0, 0, 0, 2}, {0, 2, 2, 2}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
            {0, 0, 0, 0}},
           R"(,"scrollData":"2_1_1|2_2_2")");
  ASSERT_TRUE(Pour(0, 1));  // both scrolls step; the first listed one is empty now but still animating
  ASSERT_TRUE(Pour(2, 3));  // only the second plays: it must carry the release
  EXPECT_EQ(view.events.back(), "scroll:5:1:first");
  EXPECT_EQ(board.waitCheckLostStates.size(), 2u);
  for (auto& done : view.held) done();
  board.FlushDeferred();
  EXPECT_TRUE(NothingHeld());
  EXPECT_TRUE(board.pipeScrollControl->PipeScrollItemDatas.empty());
}

TEST_F(BlockerTest, ACurtainOpensOnlyByItsKeyPipesPour) {
  board.SetView(&view);
  // Key 7 on layer 3 of pipe 0 (under its red); the curtain covers pipe 2.
  BuildIds({{0, 1, 2, 2}, {0, 1, 1, 1}, {0, 0, 2, 2}, {0, 0, 0, 0}}, R"(,"curtainData":"1_3_1,1_1_3_7")");
  ASSERT_EQ(P(0).curtainKeyControls.size(), 1u);
  EXPECT_EQ(P(2).curtainType, 1);
  view.holdCompletions = true;
  ASSERT_TRUE(board.StartPour(P(0), P(1)));
  board.OnPourStart(P(0));
  board.UpdateDateAndRefresh_A(P(0));
  board.OnReceiveStart(P(1));
  board.TryPlayBackAnimation(P(0));
  EXPECT_EQ(P(2).curtainType, 0);  // free at the pour end, before the key flies
  EXPECT_EQ(board.waitCheckLostStates, (std::vector<EWaitCheckLostState>{EWaitCheckLostState::unlockCutainAinimation}));
  board.OnPipeWaterRisingEnd(P(1));  // completes red; the lose check waits for the curtain
  board.OnPlayBackRigAniEnd(P(0));
  EXPECT_TRUE(view.events.empty());
  board.OnBackMovePositionAniEnd(P(0));  // home: the key flies
  EXPECT_EQ(view.events, (std::vector<std::string>{"key:0:7"}));
  EXPECT_TRUE(P(0).curtainKeyControls.empty());
  EXPECT_NE(board.GetPipeCurtainItemByKeyId(7), nullptr);
  view.held.front()();
  EXPECT_FALSE(board.waitCheckLostStates.empty());  // never inside the call
  board.FlushDeferred();
  EXPECT_TRUE(NothingHeld());
  EXPECT_EQ(board.GetPipeCurtainItemByKeyId(7), nullptr);
  view.holdCompletions = false;
  Play({{0, 2}});
  EXPECT_EQ(host.wins, 1);
}

TEST_F(BlockerTest, AKeyPipeCompletedByReceivingFreesNothing) {
  BuildIds({{0, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 2, 2}, {0, 0, 0, 0}}, R"(,"curtainData":"1_3_1,1_1_4_5")");
  Play({{1, 0}});
  EXPECT_EQ(P(0).status, PipeStatusEnum::Completed);
  EXPECT_EQ(P(2).curtainType, 1);
  EXPECT_EQ(P(0).curtainKeyControls.size(), 1u);
}

TEST_F(BlockerTest, KeysOutsideNormalLevelsFreePipesButHoldNothing) {
  host.mode = GameMode::SpecialLevel_LimitedTime;
  BuildIds({{0, 1, 2, 2}, {0, 0, 0, 1}, {0, 0, 2, 2}, {0, 0, 0, 0}}, R"(,"curtainData":"1_3_1,1_1_3_7")");
  Play({{0, 1}});
  EXPECT_EQ(P(2).curtainType, 0);
  EXPECT_EQ(P(0).curtainKeyControls.size(), 1u);  // never collected in this mode
}

TEST_F(BlockerTest, CurtainStrings) {
  struct Case {
    const char* text;
    std::vector<int> covered;  // ids
    size_t curtains;
  };
  const Case cases[] = {
      {"1_2_3,2_1_2_5", {1, 2, 3}, 1},
      {"1_2_3,2_1_2_5|1_1_1,2_2_1_7,9", {}, 0},  // not a pair: no curtain at all
      {"1_1_1,2_9_1_5|1_2_1,2_1_1_7", {1}, 1},   // a key on no pipe drops its curtain
      {"1_1_1,2_1_0_5", {}, 0},                   // layer below 1
      {"1_1_2,1_2_2_5", {}, 0},                   // the key under its own curtain
      {"1_1_1,x_1_2_5", {}, 0},                   // an unparsable key
      {"1_9_2,2_1_2_5", {}, 0},                   // a curtain over no pipe
      {"1_1_1,2_1_5_5", {0}, 1},                  // layer above 4: the key is refused, the curtain stays
  };
  for (const auto& c : cases) {
    BuildIds(std::vector<std::vector<int>>(8, {0, 0, 1, 2}), std::string(R"(,"curtainData":")") + c.text + "\"");
    std::vector<int> covered;
    for (auto& p : board.Pipes)
      if (p->curtainType) covered.push_back(p->ID);
    EXPECT_EQ(covered, c.covered) << c.text;
    EXPECT_EQ(board.pipeCurtainControl->pipeCurtianItemDatas.size(), c.curtains) << c.text;
  }
  EXPECT_TRUE(P(4).curtainKeyControls.empty());
}

TEST_F(BlockerTest, LabelsAcceptOnlyTheirColourUntilAnotherPipeCompletesIt) {
  // Rows of 3 + 3; "2_3_5" labels the third pipe of row 2.
  BuildIds({{0, 5, 5, 5}, {0, 0, 0, 5}, {0, 0, 0, 4}, {0, 0, 5, 5}, {0, 0, 4, 4}, {0, 0, 0, 0}},
           R"(,"labelData":"2_3_5|1_9_4|bad|1_1_5")");
  EXPECT_EQ(P(5).LabelType, 1);
  EXPECT_EQ(P(0).LabelType, 1);
  EXPECT_FALSE(board.CheckCanPour(&P(2), &P(5)));
  EXPECT_TRUE(board.CheckCanPour(&P(1), &P(5)));
  Play({{1, 0}});  // pipe 0 completes in its own label colour: its label stays, pipe 5's falls
  EXPECT_EQ(P(0).LabelType, 1);
  EXPECT_EQ(P(5).LabelType, 0);
  EXPECT_TRUE(board.CheckCanPour(&P(2), &P(5)));
}

TEST_F(BlockerTest, AShortPipeRefillsThenItsBaseBreaks) {
  board.SetView(&view);
  BuildIds({{0, 0, 0, 0}, {0, 3, 3, 3}, {0, 5, 5, 5}, {0, 7, 7, 7}}, R"(,"shortPipeData":"1_1:3,x,5,7")");
  PipeModel& s = P(0);
  ASSERT_TRUE(s.IsShortPipe());
  EXPECT_EQ(Colors(0), (std::vector<int>{3}));
  EXPECT_EQ(s.shortPipeBaseCount, 2);
  EXPECT_EQ(board.colorCompleteDic.at(5), 4);  // queued units count
  const float startY = s.localPosition.y;

  ASSERT_TRUE(Pour(0, 1));
  EXPECT_EQ(s.status, PipeStatusEnum::WaterFillingFull);
  EXPECT_FALSE(board.CheckCanUseTool());
  EXPECT_FALSE(board.isCanUse_BackProp);  // its queue is not empty yet
  board.FlushDeferred();
  EXPECT_TRUE(NothingHeld());
  EXPECT_EQ(s.status, PipeStatusEnum::Normal);
  EXPECT_EQ(Colors(0), (std::vector<int>{5}));
  EXPECT_EQ(s.shortPipeBaseCount, 1);

  Play({{0, 2}});
  EXPECT_EQ(Colors(0), (std::vector<int>{7}));
  EXPECT_TRUE(s.shortPipeBaseBroken);
  EXPECT_FLOAT_EQ(s.localPosition.y, startY - 0.8f * 60);
  EXPECT_EQ(s.position_Origion, s.localPosition);
  Play({{0, 3}});
  EXPECT_FALSE(s.HasWater());
  EXPECT_EQ(s.status, PipeStatusEnum::Normal);
  EXPECT_EQ(host.wins, 1);
  EXPECT_EQ(view.events, (std::vector<std::string>{"refill:0:5", "refill:0:7", "break:0", "refill:0:0"}));
}

TEST_F(BlockerTest, ASingleColourShortPipeDoesNotStayBusy) {
  BuildIds({{0, 0, 0, 0}, {0, 0, 3, 3}, {0, 0, 0, 0}}, R"(,"shortPipeData":"1_1:3")");
  Play({{0, 1}});
  EXPECT_EQ(P(0).status, PipeStatusEnum::Normal);
  EXPECT_TRUE(P(0).shortPipeBaseBroken);
  EXPECT_TRUE(board.CheckCanUseTool());
}

TEST_F(BlockerTest, ShortPipeStrings) {
  EXPECT_EQ(BuildIds({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, R"(,"shortPipeData":"1_2:4|1_03:4|9_9:1|")"),
            EBoardBuildResult::Built);
  EXPECT_FALSE(board.IsShortPipe(1));
  EXPECT_TRUE(board.IsShortPipe(2));
  EXPECT_FALSE(board.IsShortPipe(3));  // "1_03" is not the text "1_3"
  LogLines log;
  EXPECT_EQ(BuildIds({{0, 0, 0, 0}}, R"(,"shortPipeData":"1_1")"), EBoardBuildResult::Failed);
  EXPECT_TRUE(log.Has("InitShortPipeData 异常 "));
  BuildIds({{0, 0, 0, 0}, {0, 0, 0, 0}});
  EXPECT_FALSE(board.IsShortPipe(2));  // nothing survives into the next level
}

TEST_F(BlockerTest, CompletionsOfAnOldLevelAreDropped) {
  board.SetView(&view);
  view.holdCompletions = true;
  BuildIds({{0, 0, 0, 0}, {0, 0, 3, 3}}, R"(,"shortPipeData":"1_1:3,5")");
  ASSERT_TRUE(Pour(0, 1));
  ASSERT_EQ(view.held.size(), 1u);
  BuildIds({{0, 0, 1, 1}, {0, 0, 0, 0}});  // a restart
  view.held.front()();
  EXPECT_FALSE(board.HasDeferred());
  EXPECT_TRUE(NothingHeld());
}

}  // namespace
