// The blockers' views on a real board: each release plays where the rules
// freed the pipe, ends on its own, leaves no hold on the lose check behind
// and makes its sound; the short pipe's base counts down, breaks and drops
// the pipe onto its lowered home; scrolls and links follow their pipes.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/PipeLabelItemControl.h"
#include "puzzle/board/PipeLinkItem.h"
#include "puzzle/board/PipeScrollItem.h"
#include "puzzle/board/ShortPipeBaseControl.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "puzzle/model/PipeScrollControl.h"
#include "runtime/audio/IGameSettingManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "tests/puzzle_board/SoundBoardFixture.h"

namespace boardtest {
namespace {


class BlockerFixture : public SoundBoardFixture {
protected:
  bool Completed(int id) { return Pipe(id).status == PipeStatusEnum::Completed; }
  static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
};

// ------------------------------------------------------------------ every blocker, one table

// Pipe 0 takes the last unit of colour 1 from pipe 2 and completes; pipe 1
// stands beside it with the blocker that completion releases.
const std::vector<std::vector<int>> kRow{{0, 1, 1, 1}, {0, 0, 0, 0}, {1, 2, 2, 2}, {0, 0, 0, 2}};

struct BlockerCase {
  const char* name;
  std::string record;                             // the blocker's keys
  int pipe;                                       // the pipe it holds
  std::function<int(const PipeModel&)> hold;      // the rule's field
  std::function<bool(struct BlockerViews&)> showing;   // the view still shows it or its release
  std::string ScriptsCode::SoundResourcesConfigs::*sound;
  bool holdsLoseCheck = false;
};

struct BlockerViews : BlockerFixture {
  using BlockerFixture::board;
  using BlockerFixture::Control;
  using BlockerFixture::Pipe;
  static std::vector<BlockerCase> Cases() {
    return {
        {"cloth", ",\"clothIds\":[0,1,0,0]", 1, [](const PipeModel& p) { return p.ClothType; },
         [](BlockerViews& f) { return Shown(f.Control(1).clothRoot.get()); },
         &ScriptsCode::SoundResourcesConfigs::PipeClothUnlock},
        {"base", ",\"BaseIds\":[1,0,0,0]", 0, [](const PipeModel& p) { return p.BaseType; },
         [](BlockerViews& f) {
           return Shown(f.Control(0).BaseIcon.get()) || Shown(f.Control(0).effect_UnlockBase->gameObject());
         },
         &ScriptsCode::SoundResourcesConfigs::PipeBaseUnlock},
        {"package", ",\"PackageIds\":[0,1,0,0]", 1, [](const PipeModel& p) { return p.PackageType; },
         [](BlockerViews& f) { return f.Pipe(1).PackageType > 0 || f.board->Test_IsPipeUnlocking(f.Pipe(1)); },
         &ScriptsCode::SoundResourcesConfigs::PipePackageUnlock},
        {"label", ",\"labelData\":\"1_2_1\"", 1, [](const PipeModel& p) { return p.LabelType; },
         [](BlockerViews& f) { return Shown(f.Control(1).pipeLabelItemControl->gameObject()); },
         &ScriptsCode::SoundResourcesConfigs::PipeLabelUnlock},
        {"link", ",\"linkData\":\"1_1_2\"", 1, [](const PipeModel& p) { return p.LinkType; },
         [](BlockerViews& f) { return !f.board->LinkItems().empty(); },
         &ScriptsCode::SoundResourcesConfigs::PipeLinkUnlock},
        {"scroll", ",\"scrollData\":\"1_2_1\"", 1, [](const PipeModel& p) { return p.scrollType; },
         [](BlockerViews& f) { return !f.board->ScrollItems().empty(); },
         &ScriptsCode::SoundResourcesConfigs::ScrollUnlock, true},
    };
  }
};

TEST_F(BlockerViews, EachReleasePlaysOnItsPipeAndEndsWithNoHoldLeft) {
  for (const BlockerCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    audio->Clear();
    Build(kRow, c.record);
    ASSERT_GT(c.hold(Pipe(c.pipe)), 0);
    ASSERT_TRUE(c.showing(*this)) << "drawn while it holds";
    Pour(2, 0);
    ASSERT_TRUE(app.RunUntil([&] { return Completed(0); }, 3));
    // The rule frees the pipe at the completion; the view then plays.
    EXPECT_EQ(c.hold(Pipe(c.pipe)), 0);
    EXPECT_TRUE(c.showing(*this)) << "the release is still playing";
    EXPECT_EQ(Waits(), c.holdsLoseCheck);
    app.RunFor(2);
    EXPECT_FALSE(c.showing(*this)) << "the release has ended";
    EXPECT_FALSE(Waits());
    EXPECT_FALSE(board->Test_IsPipeUnlocking(Pipe(c.pipe)));
    EXPECT_EQ(Plays(Sounds().*(c.sound)), 1u);
  }
}


// A release whose animation is missing is logged by name and ends at once:
// its view's end is what frees the pour for the pipe.
TEST_F(BlockerViews, AReleaseWhoseAnimationIsMissingEndsAtOnce) {
  struct Missing {
    const char* name;
    std::function<engine::SkeletonGraphic*(BlockerViews&)> rig;
    BlockerRig file;
    const char* animation;
    std::function<bool(BlockerViews&)> drawn;  // what the release takes away is still drawn
  };
  const auto part = [](engine::GameObject* (*of)(BlockerViews&)) {
    return [of](BlockerViews& f) { return Shown(of(f)); };
  };
  const Missing missing[] = {
      {"cloth", [](BlockerViews& f) { return f.Control(1).clothSkeletonControl.get(); }, BlockerRig::Cloth, "show",
       part([](BlockerViews& f) { return f.Control(1).clothRoot.get(); })},
      {"package", [](BlockerViews& f) { return f.Control(1).packageSkeletonGraphic.get(); }, BlockerRig::Package,
       "show_da1", part([](BlockerViews& f) { return f.Control(1).packageRoot.get(); })},
      {"label", [](BlockerViews& f) { return f.Control(1).pipeLabelItemControl->SkeletonGraphic_Label.get(); },
       BlockerRig::Label, "unlockState",
       part([](BlockerViews& f) { return f.Control(1).pipeLabelItemControl->gameObject(); })},
      {"link", [](BlockerViews& f) { return f.board->LinkItems()[0]->skeletonGraphic.get(); }, BlockerRig::Link,
       "linkState2_Unlock", [](BlockerViews& f) { return !f.board->LinkItems().empty(); }},
  };
  for (const Missing& m : missing) {
    SCOPED_TRACE(m.name);
    const auto cases = Cases();
    const BlockerCase& c = *std::find_if(cases.begin(), cases.end(), [&](const auto& k) { return k.name == std::string(m.name); });
    Build(kRow, c.record);
    m.rig(*this)->SetSkeletonDataAsset(Stripped(m.file, m.animation));
    engine::testing::LogCapture log;
    Pour(2, 0);
    ASSERT_TRUE(app.RunUntil([&] { return Completed(0); }, 3));
    app.RunFor(0.3);  // the cloth starts its fall after 0.2 s
    EXPECT_FALSE(c.showing(*this));
    EXPECT_FALSE(m.drawn(*this));
    EXPECT_FALSE(board->Test_IsPipeUnlocking(Pipe(1)));
    EXPECT_TRUE(log.Contains(std::string("has no animation \"") + m.animation + "\""));
  }
}

// The cloth falls in its own colour, and even a dark one keeps its light rim.
TEST_F(BlockerViews, TheClothIsTintedWithItsColour) {
  Build(kRow, ",\"clothIds\":[0,11,0,0]");
  const ColorAndMat* navy = BoardAssets::Get().colors.GetColorAndMat(11);
  ASSERT_NE(navy, nullptr);
  EXPECT_EQ(Control(1).clothColorImage->color(), navy->color);
  auto* rim = Control(1).clothRoot->transform()->Find("ClothImages/ClothDetail");
  ASSERT_NE(rim, nullptr);
  EXPECT_EQ(rim->gameObject()->GetComponent<engine::Image>()->color(), engine::Color::white()) << "never tinted";
}

// The glass is drawn where the board lays the pipe out: its top centre on
// the pipe's place (the blockers on the board are placed from it).
TEST_F(BlockerFixture, EachPipeIsDrawnFromItsPlaceOnTheBoard) {
  Build(kRow);
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(id);
    const auto corners = Control(id).tapArea->rectTransform()->GetWorldCorners();
    const engine::Vector3 topLeft = board->boardRoot()->InverseTransformPoint(corners[1]);
    const engine::Vector3 bottomRight = board->boardRoot()->InverseTransformPoint(corners[3]);
    const PipeModel& p = Pipe(id);
    EXPECT_NEAR(topLeft.y, p.localPosition.y, 0.5f);
    EXPECT_NEAR((topLeft.x + bottomRight.x) / 2, p.localPosition.x, 0.5f);
    EXPECT_NEAR(topLeft.y - bottomRight.y, p.rectSize.y * p.scale, 0.5f);
  }
}

// ------------------------------------------------------------------ the short pipe

struct ShortPipeViews : BlockerFixture {
  // Three empty pipes to take what the short pipe (board id 3) pours.
  void BuildShort(const std::string& queue) {
    Build({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, ",\"shortPipeData\":\"1_4:" + queue + "\"");
    ASSERT_TRUE(Pipe(3).IsShortPipe());
    base = Control(3).shortPipeBaseControl.get();
    ASSERT_NE(base, nullptr);
  }
  std::string Texts() { return base->txt_CurCount->text() + "/" + base->txt_NextCount->text(); }
  // A pour out of the short pipe and its refill, to the end of the base's shake.
  void PourOut(int to) {
    PourAndSettle(3, to);
    ASSERT_TRUE(app.RunUntil([this] { return !Waits(); }, 3)) << "the refill never ended";
  }
  float RootY() { return Control(3).transform()->localPosition().y; }

  ShortPipeBaseControl* base = nullptr;
};

TEST_F(ShortPipeViews, ItsBaseCountsDownRefillsBreaksAndTheDropEndsOnTheLoweredHome) {
  BuildShort("3,5,7");
  EXPECT_EQ(Colors(3), (std::vector<int>{3}));
  EXPECT_EQ(Texts(), "2/1");
  const float startY = Pipe(3).localPosition.y;
  const float baseHeight = base->GetShortPipeBaseHeight(Pipe(3).scale);
  EXPECT_FLOAT_EQ(baseHeight, board->model().templates.shortPipeBaseHeight * Pipe(3).scale);

  PourOut(0);
  EXPECT_EQ(Colors(3), (std::vector<int>{5}));
  EXPECT_EQ(Texts(), "1/0");
  EXPECT_FALSE(Pipe(3).shortPipeBaseBroken);
  EXPECT_TRUE(Shown(base->gameObject()));
  EXPECT_FALSE(Waits());

  PourOut(1);
  EXPECT_EQ(Colors(3), (std::vector<int>{7}));
  EXPECT_TRUE(Pipe(3).shortPipeBaseBroken) << "broken after the second shake";
  EXPECT_EQ(Plays(Sounds().ShortPipeBaseUnlock), 1u);
  app.RunFor(1);
  EXPECT_FALSE(Shown(base->gameObject())) << "hidden once its break has played";
  EXPECT_FLOAT_EQ(Pipe(3).localPosition.y, startY - baseHeight);
  EXPECT_FLOAT_EQ(RootY(), Pipe(3).localPosition.y) << "the drop ends on the lowered home";
  EXPECT_EQ(Pipe(3).status, PipeStatusEnum::Normal);

  // Nothing left to enter: its rest ends the refill at once and nothing breaks again.
  PourOut(2);
  EXPECT_TRUE(Colors(3).empty());
  EXPECT_EQ(Pipe(3).status, PipeStatusEnum::Normal);
  EXPECT_FLOAT_EQ(RootY(), startY - baseHeight);
  EXPECT_EQ(Plays(Sounds().ShortPipeBaseUnlock), 1u);
  EXPECT_FALSE(Waits());
}

TEST_F(ShortPipeViews, ASingleColourBreaksItsBaseAtItsFirstRest) {
  BuildShort("3");
  EXPECT_EQ(Texts(), "0/-1");
  const float startY = Pipe(3).localPosition.y;
  PourOut(0);
  EXPECT_TRUE(Pipe(3).shortPipeBaseBroken);
  EXPECT_EQ(Pipe(3).status, PipeStatusEnum::Normal);
  app.RunFor(1);
  EXPECT_FALSE(Shown(base->gameObject()));
  EXPECT_FLOAT_EQ(RootY(), startY - base->GetShortPipeBaseHeight(Pipe(3).scale));
}

TEST_F(ShortPipeViews, ABreakWithoutItsAnimationHidesTheBaseAtOnce) {
  BuildShort("3");
  base->pipeBaseSkeletonGraphic->SetSkeletonDataAsset(Stripped(BlockerRig::ShortPipeBase, "Unlock"));
  engine::testing::LogCapture log;
  PourOut(0);
  EXPECT_FALSE(Shown(base->gameObject()));
  EXPECT_TRUE(log.Contains("[Pipe/ShortPipePrefab] has no animation \"Unlock\""));
}

// A pour started while the pipe drops stops the drop; the pipe flies home
// to the lowered place all the same.
TEST_F(ShortPipeViews, APourBegunDuringTheDropComesHomeLowered) {
  BuildShort("3,5");
  const float lowered = Pipe(3).localPosition.y - base->GetShortPipeBaseHeight(Pipe(3).scale);
  PourAndSettle(3, 0);
  ASSERT_TRUE(Pipe(3).shortPipeBaseBroken);
  ASSERT_GT(RootY(), lowered + 0.5f) << "still dropping";
  Pour(3, 1);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(Colors(1), (std::vector<int>{5}));
  EXPECT_FLOAT_EQ(RootY(), lowered);
  EXPECT_FLOAT_EQ(Pipe(3).position_Origion.y, lowered);
}

// ------------------------------------------------------------------ scrolls

struct ScrollViews : BlockerFixture {
  PipeScrollItem* OnlyScroll() {
    auto items = board->ScrollItems();
    return items.size() == 1 ? items[0] : nullptr;
  }
  bool ScrollWait() {
    const auto& w = board->model().waitCheckLostStates;
    return std::count(w.begin(), w.end(), EWaitCheckLostState::ScrollUnlockAnimation) > 0;
  }
};

// "2_1_3" covers the first three pipes of row 2; three completions in row 1
// free the third, the second and the first, and the scroll goes.
TEST_F(ScrollViews, EachCompletionRollsOnePipeBackUntilTheScrollGoes) {
  Build({{0, 1, 1, 1}, {0, 2, 2, 2}, {0, 3, 3, 3}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 2, 3}},
        ",\"rowDatas\":[3,4],\"scrollData\":\"2_1_3\"");
  ASSERT_NE(OnlyScroll(), nullptr);
  const int released[] = {5, 4, 3};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    Pour(6, step);
    ASSERT_TRUE(app.RunUntil([&] { return Completed(step); }, 3));
    EXPECT_EQ(Pipe(released[step]).scrollType, 0);
    // The freed pipe jumps as the paper rolls off it.
    const auto* jump = Control(released[step]).mainSkeletonControl->state()->GetCurrent(0);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->Animation()->name(), "rig_jump");
    ASSERT_TRUE(RunUntilIdle());
    for (int k = step + 1; k < 3; ++k) EXPECT_EQ(Pipe(released[k]).scrollType, 1);
    app.RunFor(1);
    EXPECT_FALSE(ScrollWait());
  }
  EXPECT_TRUE(board->ScrollItems().empty()) << "destroyed at the end of its last step";
  EXPECT_EQ(Plays(Sounds().ScrollUnlock), 3u);
}

// The flagged step's end releases the lose check's hold; a completion soon
// after set-up (before the set-up's freeze) still lets that step end.
TEST_F(ScrollViews, TheFlaggedStepReleasesTheHoldEvenWhenItStartsBeforeTheSetUpFreeze) {
  Build(kRow, ",\"scrollData\":\"1_2_1\"");
  const float builtAt = engine::Time::time();
  Pour(2, 0);
  ASSERT_TRUE(app.RunUntil([&] { return Completed(0); }, 3));
  ASSERT_LT(engine::Time::time() - builtAt, 1.2f) << "the step must begin inside the set-up's freeze delay";
  EXPECT_TRUE(ScrollWait());
  EXPECT_FALSE(board->Test_CanRunStep(2, 1)) << "pours wait for the scroll";
  ASSERT_TRUE(app.RunUntil([&] { return !ScrollWait(); }, 3)) << "the hold stayed for good";
  EXPECT_TRUE(board->ScrollItems().empty());
}

TEST_F(ScrollViews, TwoScrollsStepInOnePassAndTheHoldGoesOnce) {
  Build({{0, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 2, 2}}, ",\"scrollData\":\"1_2_1|1_3_1\"");
  ASSERT_EQ(board->ScrollItems().size(), 2u);
  Pour(3, 0);
  ASSERT_TRUE(app.RunUntil([&] { return Completed(0); }, 3));
  EXPECT_EQ(Pipe(1).scrollType, 0);
  EXPECT_EQ(Pipe(2).scrollType, 0);
  const auto& w = board->model().waitCheckLostStates;
  EXPECT_EQ(std::count(w.begin(), w.end(), EWaitCheckLostState::ScrollUnlockAnimation), 1);
  ASSERT_TRUE(app.RunUntil([&] { return !ScrollWait(); }, 3));
  app.RunFor(0.5);
  EXPECT_TRUE(board->ScrollItems().empty());
  EXPECT_FALSE(Waits());
}

// A scroll whose artwork lacks the step's animation logs it by name and ends
// the step at once: the hold it carries does not stay for the level.
TEST_F(ScrollViews, AStepWithoutItsAnimationEndsAtOnceAndLeavesNoHold) {
  Build({{0, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 2, 2}}, ",\"scrollData\":\"1_2_2\"");
  PipeScrollItem* scroll = OnlyScroll();
  ASSERT_NE(scroll, nullptr);
  scroll->skeletonGraphic_Scroll->SetSkeletonDataAsset(Stripped(BlockerRig::Scroll, "unlockState_2"));
  engine::testing::LogCapture log;
  Pour(3, 0);
  ASSERT_TRUE(app.RunUntil([&] { return Completed(0); }, 3));
  app.Step(2);
  EXPECT_FALSE(ScrollWait());
  EXPECT_TRUE(log.Contains("[Pipe/PipeScrollItem] has no animation \"unlockState_2\""));
  EXPECT_EQ(Pipe(2).scrollType, 0);
  EXPECT_EQ(OnlyScroll(), scroll) << "it still covers one pipe";
}

// ------------------------------------------------------------------ links

TEST_F(BlockerFixture, ALinksBaseKeepsItsPipesUntilItGoesAtItsUnlocksEnd) {
  Build(kRow, ",\"linkData\":\"1_1_2\"");
  ASSERT_EQ(board->LinkItems().size(), 1u);
  PipeLinkItem* link = board->LinkItems()[0];
  // The tap prop hides what it cannot act on, link bases too.
  board->SetUnUseTapPipeState(false);
  EXPECT_FALSE(link->gameObject()->activeSelf());
  board->SetUnUseTapPipeState(true);
  EXPECT_TRUE(link->gameObject()->activeSelf());
  EXPECT_FALSE(Pipe(1).IsCanBeSelected());
  Pour(2, 0);
  ASSERT_TRUE(app.RunUntil([&] { return Completed(0); }, 3));
  EXPECT_TRUE(Pipe(1).IsCanBeSelected()) << "free at once";
  EXPECT_TRUE(link->IsUnlocking());
  EXPECT_TRUE(link->Lists(Pipe(1)));
  EXPECT_TRUE(board->Test_IsPipeUnlocking(Pipe(1)));
  EXPECT_FALSE(board->Test_CanRunStep(1, 3)) << "a pour waits for the base to go";
  ASSERT_TRUE(app.RunUntil([&] { return board->LinkItems().empty(); }, 2));
  EXPECT_FALSE(board->Test_IsPipeUnlocking(Pipe(1)));
}

// After the add-pipe prop re-lays the rows, the link's base and the scroll
// stand where their pipes now are.
TEST_F(BlockerFixture, LinkAndScrollViewsFollowTheirPipesAfterAnAddedPipe) {
  // One row of five: the sixth pipe splits it into two rows of three.
  Build({{0, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 2, 2}, {0, 0, 2, 2}, {0, 0, 0, 0}},
        ",\"linkData\":\"1_1_2\",\"scrollData\":\"1_5_1\"");
  ASSERT_EQ(board->LinkItems().size(), 1u);
  ASSERT_EQ(board->ScrollItems().size(), 1u);
  auto placeOf = [](engine::Component* c) { return c->transform()->localPosition(); };
  const engine::Vector3 linkBefore = placeOf(board->LinkItems()[0]);
  const engine::Vector3 scrollBefore = placeOf(board->ScrollItems()[0]);
  ASSERT_TRUE(board->AddNewPiecePipe(4));
  app.Step();
  const PipeControl& added = Control(board->model().PipeCount() - 1);
  ASSERT_NE(added.addPipeEffect, nullptr);
  EXPECT_TRUE(added.addPipeEffect->isPlaying()) << "the new pipe sparkles";
  PipeLinkItem* link = board->LinkItems()[0];
  PipeScrollItem* scroll = board->ScrollItems()[0];
  const engine::Vector2 linkNow = link->GetPosition(), scrollNow = scroll->GetPosition();
  EXPECT_FLOAT_EQ(placeOf(link).x, linkNow.x);
  EXPECT_FLOAT_EQ(placeOf(link).y, linkNow.y);
  EXPECT_FLOAT_EQ(placeOf(scroll).x, scrollNow.x);
  EXPECT_FLOAT_EQ(placeOf(scroll).y, scrollNow.y);
  EXPECT_NE(placeOf(link).y, linkBefore.y) << "the row moved";
  EXPECT_NE(placeOf(scroll).y, scrollBefore.y) << "the row moved";
}

}  // namespace
}  // namespace boardtest
