// Coins and potion keys between the layers, and the big pipe's duckling:
// where coins may lie, their count and flight to a fixture counter, the
// "+n" text kept on screen; a potion key's punch, arc and landing, and its
// collection when its pipe completes by receiving; the duckling's pours and
// the coin win's jump.
#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/BoardHud.h"
#include "puzzle/board/PipeFlights.h"
#include "puzzle/board/PipeGoodsViews.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "puzzle/board/SmallAnimalControl.h"
#include "tests/puzzle_board/SoundBoardFixture.h"

namespace boardtest {
namespace {

using engine::Vector3;

// ------------------------------------------------------------------ rules

std::vector<int> CoinLayers(std::vector<int> slots, std::vector<int> drawn) {
  // Runs the coin rule on a bare pipe, with no host or view. The slots are listed from the top and
  // layers count from 1 there, so in 2, 2, 5, 5 the upper 5 is layer 3. The drawn layers are
  // passed in, which leaves chance out of it.
  BoardModel board;
  PipeModel pipe(board);
  std::vector<WaterData> waters;
  for (int t : slots) waters.push_back(WaterData{t, 1});
  pipe.pipeConfigData = PipeData(waters, {});
  pipe.InitAndLoadGold_SpecialLevel(drawn);
  std::vector<int> layers;
  for (const auto& coin : pipe.pipeGoldControls) layers.push_back(coin.waterLayer);
  return layers;
}

// A coin needs a colour directly above it that differs from its own slot. An empty slot below a
// colour counts as a change, an empty slot above one does not. Layer 1 has nothing above it, so
// the draws start at layer 2.
TEST(CoinRules, ACoinLiesJustBelowAChangeOfColourOnADrawnLayer) {
  const struct {
    std::vector<int> slots, drawn, layers;
  } cases[] = {
      {{2, 2, 5, 5}, {2, 3, 4}, {3}},      // n = 3: every layer drawn, one change
      {{2, 2, 5, 5}, {2, 4}, {}},          // the change's layer not drawn
      {{1, 1, 1, 1}, {2, 3, 4}, {}},       // one colour: no change
      {{1, 2, 2, 3}, {2, 4}, {2, 4}},      // red, blue, blue, green
      {{0, 0, 4, 4}, {2, 3, 4}, {}},       // empty slots above hold no colour
      {{3, 0, 0, 0}, {2, 3, 4}, {2}},      // a colour over an empty slot
  };
  for (const auto& c : cases) EXPECT_EQ(CoinLayers(c.slots, c.drawn), c.layers);
}

// A coin level with fixed numbers: three layers drawn for a pipe and 7 coins for each one gained.
// It adds up what the board reports, so a coin counted twice would show in the total.
struct GoldHost : IBoardHost {
  GameMode mode = GameMode::SpecialLevel_Gold;
  int perPipe = 3, worth = 7, total = 0, clears = 0;
  GameMode gameMode() const override { return mode; }
  void ClearData_SpecialLevel() override { ++clears; }
  bool IsUseSpecialLevel_CurLevel(int) const override { return true; }
  int GetProductGoldCount() override { return perPipe; }
  int GetGoldRewardCount_SmallPipe() override { return worth; }
  void AddGainGold_SmallPipe(int amount) override { total += amount; }
};

TEST(CoinRules, ExposedCoinsAreCountedWhenThePipeIsHome) {
  GoldHost host;
  BoardModel board;
  board.SetHost(&host);
  PipeModel pipe(board);
  pipe.pipeConfigData = PipeData({{2, 1}, {2, 1}, {5, 1}, {5, 1}}, {});
  pipe.InitNormalPipe(0, {}, &*pipe.pipeConfigData, 4);
  std::vector<int> asked;
  // Stands in for the random draw: it notes how many layers were asked for and returns them all,
  // so the one change of colour is certain to get its coin.
  board.GetRandomItems = [&](std::vector<int> items, int n) {
    asked.push_back(n);
    return items;
  };
  board.InitAndLoadGold_SpecialLevel(pipe);
  ASSERT_EQ(asked, (std::vector<int>{3}));
  ASSERT_EQ(pipe.pipeGoldControls.size(), 1u);
  // The coin lies on layer 3, below both 2s, so this first try must leave it. Each of the two
  // deletions that follow takes off one 2, and only then is the coin exposed.
  board.TryGainGold(pipe);
  EXPECT_EQ(pipe.pipeGoldControls.size(), 1u) << "under the 2s still";
  pipe.DeleteContainsDataByIndex(true);
  pipe.DeleteContainsDataByIndex(true);
  board.TryGainGold(pipe);
  EXPECT_TRUE(pipe.pipeGoldControls.empty());
  EXPECT_EQ(host.total, 7);
  // Outside coin levels nothing is placed.
  host.mode = GameMode::Normal;
  board.InitAndLoadGold_SpecialLevel(pipe);
  // The list was emptied by the gain above, so anything in it now would have been placed by this
  // call.
  EXPECT_TRUE(pipe.pipeGoldControls.empty());
  // A board cleaned for the next level drops the level's collected coins.
  board.Init();
  EXPECT_EQ(host.clears, 1);
}

// The text goes 60 to the right of the coin unless that leaves it too near an edge. For a coin at
// 1000 it would stand at 1060, beyond 1080 - 60 = 1020, so the offset is turned round and it
// stands at 940. A coin at height 30 is below the margin of 60 and turns the offset as well; its
// height does not change.
TEST(CoinRules, TheTextStaysOnScreen) {
  const engine::Vector2 screen{1080, 1920};
  const Vector3 offset{60, 0, 0};
  const struct {
    Vector3 coin, text;
  } cases[] = {{{500, 900, 0}, {560, 900, 0}},
               {{1000, 900, 0}, {940, 900, 0}},   // within 60 of the right edge: mirrored
               {{1070, 900, 0}, {1010, 900, 0}},  // off the screen: mirrored
               {{500, 30, 0}, {440, 30, 0}}};     // too low: mirrored as well
  for (const auto& c : cases) {
    const Vector3 at = PipeGoldControl::FlyTextPosition(c.coin, offset, 60, screen);
    EXPECT_FLOAT_EQ(at.x, c.text.x) << c.coin.x << ", " << c.coin.y;
    EXPECT_FLOAT_EQ(at.y, c.text.y);
  }
}

TEST(PotionKeyRules, TheArcBendsToItsSide) {
  engine::testing::HeadlessApp app;
  app.Boot();
  auto* key = engine::GameObject::CreateUI("Key")->AddComponent<MagicPotion_KeyControl>();
  // The midpoint is (0, 50), and a flight of 100 is pushed 20 to the side. The other arc side
  // mirrors the push to -20.
  const Vector3 c = key->ControlPoint({0, 0, 0}, {0, 100, 0});
  EXPECT_FLOAT_EQ(c.x, 20) << "straight up bends right";
  EXPECT_FLOAT_EQ(c.y, 50);
  key->_arcSide = 1;
  EXPECT_FLOAT_EQ(key->ControlPoint({0, 0, 0}, {0, 100, 0}).x, -20);
  const Vector3 still = key->ControlPoint({5, 5, 0}, {5, 5, 0});
  EXPECT_FLOAT_EQ(still.x, 5) << "no arc between coinciding points";
  EXPECT_FLOAT_EQ(still.y, 5);
  // Halfway along, the curve has half of the control point's push: 20 becomes 10.
  const Vector3 mid = MagicPotion_KeyControl::GetBezierPoint({0, 0, 0}, {20, 50, 0}, {0, 100, 0}, 0.5f);
  EXPECT_FLOAT_EQ(mid.x, 10);
  EXPECT_FLOAT_EQ(mid.y, 50);
}

// ------------------------------------------------------------------ on a board, with fixture counters

struct Counters : IBoardHud, IBoardCoinCounter, IBoardPotionCounter {
  engine::Ref<engine::GameObject> coinUi;
  std::vector<std::pair<int, float>> goldEnds;  // gain, duration
  std::vector<std::pair<int, int>> expands;
  int arrivals = 0;
  bool coins = true, potions = true;

  // Also null until the fixture has made the coin object, since Parent and the image position read
  // it without a check.
  IBoardCoinCounter* SpecialCoinCounter() override { return coins && coinUi ? this : nullptr; }
  IBoardPotionCounter* Collection() override { return potions ? this : nullptr; }
  engine::Transform* Parent() override { return coinUi->transform(); }
  Vector3 GoldCoinImagePosition() override { return coinUi->transform()->position(); }
  void PlayGoldAnimationEnd(int gain, std::function<void()>, float duration) override {
    goldEnds.emplace_back(gain, duration);
  }
  void PlayCollectionEffect(int before, int now, std::function<void()> onExpandComplete) override {
    expands.emplace_back(before, now);
    // Calls back at once, so opening the counter takes no time and the time measured afterwards is
    // that of the key's flight alone.
    onExpandComplete();
  }
  Vector3 GetTargetPosition() override { return {540, 1800, 0}; }
  void OnCollectionArrive() override { ++arrivals; }
};

class GoodsFixture : public SoundBoardFixture {
protected:
  // Takes the place of the base fixture's links to add the counters as HUD. It has to set host
  // itself, because the tests and the emptying of the undo stack go through that pointer, and it
  // runs before the board is first asked for.
  void SetUpGame() override {
    PipeManager::SetLinks({[this] {
                             auto made = std::make_unique<TestHost>();
                             host = made.get();
                             return std::unique_ptr<IBoardHost>(std::move(made));
                           },
                           nullptr, [this] { return &counters; }});
  }
  void SetUp() override {
    // The base goes first: the coin object hangs under the board's root, which exists only once
    // the board is up.
    SoundBoardFixture::SetUp();
    counters.coinUi = engine::GameObject::CreateUI("CoinUI_Special", board->boardRoot()->gameObject());
    counters.coinUi->transform()->SetLocalPosition({-300, 800, 0});
  }
  Counters counters;
};

TEST_F(GoodsFixture, ACoinFliesToTheCounterWhichCountsUpAsItLands) {
  Build({{0, 1, 1, 2}, {0, 0, 2, 2}, {0, 0, 0, 1}});
  // The coin is placed by hand, past the rules that would choose its layer, since only the view
  // and its flight matter here.
  PipeGoldData coin;
  coin.waterLayer = 3;
  board->OnGoldPlaced(Pipe(0), coin);
  ASSERT_EQ(Control(0).pipeGoldViews.size(), 1u);
  engine::Ref<PipeGoldControl> view = Control(0).pipeGoldViews[0];
  // The roots start at layer 2, the highest a coin can lie on, so layer 3 has index 1.
  EXPECT_EQ(view->transform()->parent(), Control(0).goldLayersRoot[1]->transform());
  coin.gainGoldCount = 5;
  board->PlayGoldFlight(Pipe(0), coin);
  EXPECT_EQ(view->transform()->parent(), counters.coinUi->transform()) << "flies in the HUD";
  const double start = engine::Time::time();
  // Read after the start, as the sweep's time follows from where the pipe and the counter stand.
  // The whole flight is 1 s to the neck, 0.8 s of bobbing and this sweep.
  const float sweep = view->flyAnimation->actualMoveToEndTime;
  ASSERT_TRUE(app.RunUntil([&] { return !counters.goldEnds.empty(); }, 6));
  EXPECT_NEAR(engine::Time::time() - start, 1 + 0.8 + sweep, 0.1);
  EXPECT_EQ(counters.goldEnds[0], (std::pair<int, float>{5, 0.3f}));
  EXPECT_EQ(Plays(Sounds().CurtainKeyToPipeNeck), 1u) << "at the neck";
  app.Step(2);
  EXPECT_FALSE(view);

  // Without the counter it is counted (by the rules) and hidden.
  counters.coins = false;
  coin.gainGoldCount = 0;
  board->OnGoldPlaced(Pipe(1), coin);
  engine::Ref<PipeGoldControl> other = Control(1).pipeGoldViews.at(0);
  board->PlayGoldFlight(Pipe(1), coin);
  // Checked without a frame in between: with no counter to fly to, the view is hidden within the
  // call itself.
  EXPECT_FALSE(other->gameObject()->activeSelf());
}

TEST_F(GoodsFixture, APotionKeyPunchesFliesAndLandsInItsCounter) {
  Build({{0, 0, 0, 2}, {0, 2, 2, 2}, {0, 1, 1, 1}, {0, 0, 0, 1}});
  // The second number is the layer. Each refusal below has its own cause: layer 2 is taken by this
  // key, layer 3 by the curtain key, and a pipe of four slots has no layer 5.
  MagicPotionKeyData key{1, 2};
  ASSERT_TRUE(Pipe(1).SetMagicPotionKey(&key));
  EXPECT_FALSE(Pipe(1).SetMagicPotionKey(&key)) << "one key a layer";
  PipeCurtainKeyData curtainKey;
  curtainKey.waterLayer = 3;
  ASSERT_TRUE(Pipe(1).SetCurtainKey(curtainKey));
  MagicPotionKeyData under{1, 3};
  EXPECT_FALSE(Pipe(1).SetMagicPotionKey(&under)) << "the curtain key keeps its layer";
  MagicPotionKeyData outside{1, 5};
  EXPECT_FALSE(Pipe(1).SetMagicPotionKey(&outside));
  ASSERT_EQ(Control(1).magicPotionKeyViews.size(), 1u);
  engine::Ref<MagicPotion_KeyControl> view = Control(1).magicPotionKeyViews[0];
  // In world units: the flight lifts the key off its pipe, whose own scale it then carries.
  const float rest = view->transform()->lossyScale().x;

  // Pipe 1 never pours: it completes by receiving the last 2, and its key goes then.
  Pour(0, 1);
  // The rules let go of the key as soon as the pipe is complete, and the host counts it then. The
  // view lives on for the punch and the flight, so the time is taken from this moment.
  ASSERT_TRUE(app.RunUntil([&] { return Pipe(1).magicPotionKeyControls.empty(); }, 4));
  EXPECT_EQ(host->potionKeys, 1);
  const double punch = engine::Time::time();
  float widest = 0;
  ASSERT_TRUE(app.RunUntil([&] {
    // The largest scale is kept frame by frame, because the punch is over by the time the counter
    // opens. It has to reach 1.6 times the scale at rest.
    widest = std::max(widest, view->transform()->lossyScale().x);
    return !counters.expands.empty();
  }, 1));
  EXPECT_NEAR(engine::Time::time() - punch, 0.12, 0.03) << "the counter opens at the punch's end";
  EXPECT_EQ(counters.expands, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_NEAR(widest, rest * 1.6f, 0.05f) << "punched";
  EXPECT_EQ(Plays(Sounds().Sound_MagicPotionSuccessCollectionZoomBig), 1u);
  const double flying = engine::Time::time();
  ASSERT_TRUE(app.RunUntil([&] { return counters.arrivals == 1; }, 2));
  EXPECT_NEAR(engine::Time::time() - flying, 0.8, 0.05);
  // The view is only hidden at its landing and not destroyed, so its position can still be read.
  EXPECT_FALSE(view->gameObject()->activeSelf());
  EXPECT_NEAR(view->transform()->position().x, 540, 0.5f);
  EXPECT_NEAR(view->transform()->position().y, 1800, 0.5f);
  EXPECT_EQ(Plays(Sounds().Sound_MagicPotionHitEndPostion), 1u);
}

// ------------------------------------------------------------------ the duckling

struct Duck {
  SmallAnimalControl* animal;
  SkeletonItemControl* view;
};

// Wires a duckling by hand, outside any board. The mode is set before the first frame, when the
// duckling starts its loop, and it decides whether pours are allowed. The big pipe's view gets the
// animal because the jump is asked for through the view.
Duck MakeDuck(GameMode mode) {
  engine::GameObject* go = engine::GameObject::CreateUI("SmallAnimal");
  auto* rig = go->AddComponent<engine::SkeletonGraphic>();
  rig->SetSkeletonDataAsset(BoardAssets::Get().BlockerSkeleton(BlockerRig::SmallAnimal));
  auto* animal = go->AddComponent<SmallAnimalControl>();
  animal->skeletonAnimation = rig;
  animal->gameMode = mode;
  auto* view = engine::GameObject::CreateUI("BigPipe")->AddComponent<SkeletonItemControl>();
  view->smallAnimalControl = animal;
  return {animal, view};
}

TEST_F(GoodsFixture, TheDucklingPoursOnEveryThirdFillOfADailyChallenge) {
  Duck duck = MakeDuck(GameMode::DailyChallenge);
  app.Step();
  EXPECT_EQ(duck.animal->State(), ESmallAnimalState::Loop_Pipe) << "loops from its first frame";
  std::vector<int> poured;
  for (int fill = 1; fill <= 7; ++fill) {
    // The first fill pours, and then every third one after it: 1, 4 and 7. Fills between them are
    // counted but return false.
    if (duck.animal->TryPlayPourAnimation(ESmallAnimalState::Pour_Pipe)) poured.push_back(fill);
    app.RunFor(0.5);
  }
  EXPECT_EQ(poured, (std::vector<int>{1, 4, 7}));
  // Together with the half second after the last fill this leaves 2.6 s for the pour to end and
  // the loop to take over.
  app.RunFor(2.1);
  EXPECT_EQ(duck.animal->State(), ESmallAnimalState::Loop_Pipe) << "back to its loop";
  Duck coin = MakeDuck(GameMode::SpecialLevel_Gold);
  EXPECT_FALSE(coin.animal->TryPlayPourAnimation(ESmallAnimalState::Pour_Pipe));
}

TEST_F(GoodsFixture, ACoinWinJumpsAndThenOpensTheResult) {
  Duck duck = MakeDuck(GameMode::SpecialLevel_Gold);
  app.Step();
  EXPECT_EQ(duck.animal->PlayAnimation(ESmallAnimalState::Pour_Pipe, false, 1), nullptr) << "no pour in a coin level";
  int results = 0;
  ASSERT_TRUE(duck.view->PlayJumpAnimation([&] { ++results; }));
  EXPECT_EQ(duck.animal->State(), ESmallAnimalState::Jump);
  // The callback of a refused jump is dropped; were it kept, the count at the end would be 2.
  EXPECT_FALSE(duck.view->PlayJumpAnimation([&] { ++results; })) << "already jumping: no second callback";
  app.RunFor(0.5);
  EXPECT_EQ(results, 0) << "the jump still plays";
  // The two waits place the callback between half a second and a second after the jump's start.
  app.RunFor(0.5);
  EXPECT_EQ(results, 1);
}

}  // namespace
}  // namespace boardtest
