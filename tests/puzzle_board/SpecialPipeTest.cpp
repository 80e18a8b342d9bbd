// The big pipe: set up from its record (layers top down, the stand held at
// its stage), only the special colour taken on top, full at its capacity,
// redrawn in the special colour whatever lies in it, last and unscaled,
// never selected by a tap; a type without a template is drawn as the first;
// the animal on its rim.
#include <cmath>
#include <string>
#include <vector>

#include "engine/object/RectTransform.h"
#include "engine/render/Screenshot.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "puzzle/board/BlockerSkeletonAuthoring.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/RigTypes.h"
#include "tests/support/ChallengePipeHost.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "puzzle/board/SpecialPipeControl.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

constexpr int kSpecial = 3;  // the special colour of these records
constexpr int kOther = 5;

// A host with big-pipe templates (type 1 and 2) like the game's configuration.
struct BigPipeHost : testsupport::ChallengePipeHost<TestHost> {
  BigPipeHost() {
    configs = {{1, "Pipe/Skeleton/Pipe_Special_1", {300, 600}}, {2, "Pipe/Skeleton/Pipe_Special_2", {260, 640}}};
  }
  std::string GoldPigAsset() const override { return goldPig; }
  std::string goldPig;
};

class BigPipeFixture : public HostBoardFixture<BigPipeHost> {
protected:
  // Small pipes of the special colour enough to fill it, and one of another colour.
  void BuildBigPipe(int start, int max, int type = 1, GameMode mode = GameMode::DailyChallenge) {
    std::vector<std::vector<int>> pipes((max - start + 3) / 4, std::vector<int>(4, kSpecial));
    pipes.push_back(std::vector<int>(4, kOther));
    small = static_cast<int>(pipes.size());
    std::string positions;
    for (int i = 0; i < small; ++i)
      positions += std::string(i ? "," : "") + "{\"X\":" + std::to_string(-400 + 160 * i) + ",\"Y\":-200}";
    const std::string text = "{\"levelId\":9,\"ids\":[" + testsupport::JoinIds(pipes) +
                             "],\"specialColorId\":" + std::to_string(kSpecial) +
                             ",\"specialPipeType\":" + std::to_string(type) + ",\"startValue\":" + std::to_string(start) +
                             ",\"maxValue\":" + std::to_string(max) +
                             ",\"smallPipeScale\":0.6,\"specialPosition\":{\"x\":0,\"y\":690},\"normalPositions\":[" +
                             positions + "]}";
    ASSERT_TRUE(Data::ReadLevelRecord(text, bigRecord).ok());
    host->mode = mode;
    bigRecord.Init();
    CleanMoves();
    board->Init();
    board->InitDailyChallengePipes(bigRecord);
    app.Step();
  }
  PipeModel& Special() { return *board->model().specialPipe; }
  SpecialPipeControl& SpecialView() { return *dynamic_cast<SpecialPipeControl*>(board->GetControl(&Special())); }
  engine::Color BodyColor() {
    auto* slot = SpecialView().mainSkeletonControl->GetWaterSlot(ScriptsCode::UI::RigSlotName::WaterObject, 0);
    return slot ? slot->color : engine::Color{};
  }
  engine::Color Palette(int id) { return board->GetColorAndMat(id)->color; }

  Data::DailyChallengeLevelData bigRecord;
  int small = 0;
};

bool SameColor(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

struct Fill {
  int start, max;
};

class BigPipeByRecord : public BigPipeFixture, public ::testing::WithParamInterface<Fill> {};

TEST_P(BigPipeByRecord, StandsAtItsStageTakesOnlyItsColourFillsToItsCapacityAndRedrawsInIt) {
  const Fill f = GetParam();
  BuildBigPipe(f.start, f.max);
  PipeModel& special = Special();
  // Last, at its place, unscaled, on its own pivot; the small pipes scaled.
  EXPECT_EQ(board->model().Pipes.back().get(), &special);
  EXPECT_EQ(special.scale, 1);
  EXPECT_EQ(Pipe(0).scale, 0.6f);
  EXPECT_EQ(special.localPosition.y, 690);
  EXPECT_EQ(SpecialView().gameObject()->name(), "Pipe_Spical");
  const engine::Vector2 pivot = SpecialView().gameObject()->rectTransform()->pivot();
  EXPECT_FLOAT_EQ(pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(pivot.y, 0.99f);
  EXPECT_FLOAT_EQ(Control(0).gameObject()->rectTransform()->pivot().y, 1.f);
  // Layers top down, one unit each, the first at stage startValue.
  ASSERT_EQ(special.WaterCount(), f.start);
  EXPECT_EQ(special.Container.front().stage, f.start);
  EXPECT_EQ(special.Container.back().stage, 1);
  // The stand held at frame 15 x stage.
  auto* stand = SpecialView().mainSkeletonControl->state()->GetCurrent(0);
  ASSERT_NE(stand, nullptr);
  EXPECT_NEAR(stand->TrackTime(), 15.f * static_cast<float>(f.start) / 30.f, 1e-4);
  EXPECT_EQ(stand->TimeScale(), 0);
  EXPECT_TRUE(SameColor(BodyColor(), Palette(kSpecial)));
  // Only the special colour on top.
  EXPECT_TRUE(board->model().IsPourLegal(Pipe(0), special));
  EXPECT_FALSE(board->model().IsPourLegal(Pipe(small - 1), special));
  // A tap with nothing selected selects nothing.
  ASSERT_TRUE(board->TapPipe(special.GetId()));
  EXPECT_EQ(board->model().SelectedPipe, nullptr);
  // Poured to its capacity, it wins.
  for (int i = 0; i + 1 < small && !board->model().IsWon(); ++i)
    ASSERT_TRUE(board->model().PourInstant(Pipe(i), special)) << i;
  EXPECT_EQ(special.WaterCount(), f.max);
  EXPECT_TRUE(board->model().IsWon());
  // Redraws paint the special colour, whatever lies in the container.
  special.Container.front().colorId = kOther;
  SpecialView().ResetPipeStandState(special.WaterCount(), nullptr);
  EXPECT_TRUE(SameColor(BodyColor(), Palette(kSpecial)));
  SpecialView().SetAllWaterColorBeforeFill();
  EXPECT_TRUE(SameColor(BodyColor(), Palette(kSpecial)));
  SpecialView().ResetAllWaterColor();
  EXPECT_TRUE(SameColor(BodyColor(), Palette(kSpecial)));
}

INSTANTIATE_TEST_SUITE_P(Records, BigPipeByRecord,
                         ::testing::Values(Fill{1, 4}, Fill{2, 10}, Fill{3, 16}, Fill{1, 8}),
                         [](const auto& info) {
                           return "start" + std::to_string(info.param.start) + "_max" + std::to_string(info.param.max);
                         });

TEST_F(BigPipeFixture, ItsTypeChoosesItsTemplateAndAnUnknownTypeIsDrawnAsTheFirstLogged) {
  BuildBigPipe(1, 4, 2);
  EXPECT_EQ(Special().specialTemplate, "Pipe/Skeleton/Pipe_Special_2");
  EXPECT_EQ(Special().rectSize.y, 640);
  engine::testing::LogCapture log;
  BuildBigPipe(1, 4, 9);
  EXPECT_EQ(Special().specialTemplate, "Pipe/Skeleton/Pipe_Special_1");
  EXPECT_TRUE(log.Contains("big pipe type 9 is not configured; built as type 1"));
  ASSERT_NE(SpecialView().mainSkeletonControl->skeleton(), nullptr) << "the board has its big pipe";
  // Still played to the win.
  ASSERT_TRUE(board->model().PourInstant(Pipe(0), Special()));
  EXPECT_TRUE(board->model().IsWon());
}

// The animal on the big pipe: the coin level's own from its settings, else
// (none named, or one that does not load) the duckling, as on every other board.
TEST_F(BigPipeFixture, ACoinLevelsAnimalIsTheOneItsSettingsNameElseTheDuckling) {
  namespace art = ScriptsCode::UI::BlockerSkeletonAuthoring;
  BoardAssets& assets = BoardAssets::Get();
  const auto pig = assets.GoldPigSkeleton(art::GoldPigFile);
  const auto duck = assets.BlockerSkeleton(BlockerRig::SmallAnimal);
  ASSERT_TRUE(pig);
  ASSERT_TRUE(duck);
  const struct {
    GameMode mode;
    const char* asset;
    bool isPig, logged;
  } cases[] = {
      {GameMode::SpecialLevel_Gold, art::GoldPigFile, true, false},
      {GameMode::SpecialLevel_Gold, "", false, false},
      {GameMode::SpecialLevel_Gold, "Pipe/Skeleton/NoSuchAnimal", false, true},
      {GameMode::SpecialLevel_Gold, art::CoinFile, false, true},  // loads, but plays neither "loop" nor "vin1"
      {GameMode::DailyChallenge, art::GoldPigFile, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.asset) + (c.mode == GameMode::DailyChallenge ? " daily" : " coin"));
    host->goldPig = c.asset;
    engine::testing::LogCapture log;
    BuildBigPipe(1, 4, 1, c.mode);
    engine::GameObject* animal = SpecialView().gameObject()->Find("pipeTransform/SmallAnimal");
    ASSERT_TRUE(animal);
    auto* rig = animal->GetComponent<engine::SkeletonGraphic>();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->skeletonDataAsset, c.isPig ? pig : duck);
    EXPECT_EQ(log.Contains("the duckling stands in"), c.logged);
    ASSERT_NE(rig->state(), nullptr);
    EXPECT_NE(rig->state()->GetCurrent(0), nullptr) << "it plays its loop";
  }
}

// Each type its own vessel; the pictures (big_pipe_type_N.png beside the
// test binary) are for looking at.
TEST_F(BigPipeFixture, EachTypeIsDrawnWithItsOwnVessel) {
  host->configs.push_back({3, "Pipe/Skeleton/Pipe_Special_3", {340, 560}});
  std::vector<size_t> slotCounts;
  for (int type = 1; type <= 3; ++type) {
    BuildBigPipe(2, 8, type);
    app.Step(2);
    auto* skeleton = SpecialView().mainSkeletonControl->skeleton();
    ASSERT_NE(skeleton, nullptr) << type;
    slotCounts.push_back(skeleton->slots().size());
    EXPECT_TRUE(engine::Screenshot::Capture("big_pipe_type_" + std::to_string(type) + ".png")) << type;
  }
  EXPECT_NE(slotCounts[0], slotCounts[1]);
  EXPECT_NE(slotCounts[1], slotCounts[2]);
}

TEST_F(BigPipeFixture, TheDevelopmentSelectionSelectsTheBigPipeAndNamesIt) {
  BuildBigPipe(1, 4);
  engine::testing::LogCapture log;
  SpecialView().SpecialPipeSelected();
  EXPECT_EQ(board->model().SelectedPipe, &Special());
  EXPECT_EQ(Special().status, PipeStatusEnum::Selected);
  EXPECT_TRUE(log.Contains("Name== Pipe_Spical"));
}

TEST(SmallPipePosition, AnEntryPastTheRecordIsLoggedAndStandsAtOneOne) {
  Data::DailyChallengeLevelData record;
  record.normalPositions = std::vector<Data::PipePosition>{{-150, 0}, {150, 20}};
  IBoardHost host;
  engine::testing::LogCapture log;
  EXPECT_EQ(host.GetDailyChallengeSmallPipePosition(1, record).y, 20);
  EXPECT_FALSE(log.Contains("没有找到瓶子位置数据"));
  const engine::Vector2 missing = host.GetDailyChallengeSmallPipePosition(2, record);
  EXPECT_EQ(missing.x, 1);
  EXPECT_EQ(missing.y, 1);
  EXPECT_TRUE(log.Contains("没有找到瓶子位置数据 index= 2"));
}

}  // namespace
}  // namespace boardtest
