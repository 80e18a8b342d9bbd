// The three-phase flight: its maths as a table, and a flight on a fake
// clock: the neck after the first phase, the bob, the sweep's time from the
// distance, and a second start ignored.
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "puzzle/board/BoardUnits.h"
#include "puzzle/board/PipeFlights.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

using engine::Vector3;
namespace fl = ScriptsCode::Pipe::Flight;

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
  // A coordinate that is not a number fails every comparison, so a division by zero in the maths
  // ends in a failure here and does not slip through.
  if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f && std::fabs(a.z - b.z) < 1e-3f)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// At 3 units a second 6 units take 2 s. 0.9 units would take 0.3 s and are raised to the lower
// bound of 0.5, 30 units would take 10 s and are cut to 3, and no distance at all still takes 0.5.
TEST(FlightMaths, PhaseThreeTakesTheDistanceAtItsSpeedWithinItsBounds) {
  const fl::Settings s;
  const struct {
    float distance, seconds;
  } cases[] = {{6, 2}, {0.9f, 0.5f}, {30, 3}, {0, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    // The start lies away from the origin, so a time worked out from the end position alone would
    // be wrong.
    EXPECT_NEAR(fl::CalculateMoveToEndTime(s, {1, 1, 0}, {1 + c.distance, 1, 0}, 1), c.seconds, 1e-5);
    // In board pixels: the same flight measured in units.
    const float unit = ScriptsCode::Pipe::kPixelsPerUnit;
    EXPECT_NEAR(fl::CalculateMoveToEndTime(s, {}, {0, c.distance * unit, 0}, unit), c.seconds, 1e-4);
  }
}

TEST(FlightMaths, TheCurveBendsAcrossItsFlight) {
  const fl::Settings s;
  // Sideways bends up, straight up bends right, coinciding points do not bend.
  EXPECT_TRUE(Near(fl::CalculateControlPoint(s, {0, 0, 0}, {10, 0, 0}, 1), Vector3{5, 4, 0}));
  EXPECT_TRUE(Near(fl::CalculateControlPoint(s, {0, 0, 0}, {0, 10, 0}, 1), Vector3{4, 5, 0}));
  // Coinciding points give no direction to push along, so the control point must stay on them.
  EXPECT_TRUE(Near(fl::CalculateControlPoint(s, {2, 3, 0}, {2, 3, 0}, 1), Vector3{2, 3, 0}));
  fl::Settings height;
  height.arcMode = fl::ArcMode::UseHeight;
  // In this mode the push is a height in units and does not follow the distance: 150 pixels at 100
  // a unit are 1.5 units, though the flight is only 10 pixels long.
  EXPECT_TRUE(Near(fl::CalculateControlPoint(height, {0, 0, 0}, {10, 0, 0}, 100), Vector3{5, 150, 0}));
  // Eases: ends fixed, the curve's middle at its middle.
  EXPECT_FLOAT_EQ(fl::EaseOutCubic(0), 0);
  EXPECT_FLOAT_EQ(fl::EaseOutCubic(1), 1);
  EXPECT_FLOAT_EQ(fl::EaseInOutCubic(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(fl::EaseInOutCubic(0.25f), 4 * 0.25f * 0.25f * 0.25f);
  // The curve passes at half the control point's height: a quarter of each end plus half of (5, 4)
  // gives (5, 2).
  EXPECT_TRUE(Near(fl::Bezier({0, 0, 0}, {5, 4, 0}, {10, 0, 0}, 0.5f), Vector3{5, 2, 0}));
}

// The result lies within half a turn either way: 270 degrees become -90, and 2.25 turns are 810
// degrees, of which 90 remain. The random mode takes its angle from the function passed in, here a
// fixed 45.
TEST(FlightMaths, TheTurnTakesTheShorterArc) {
  fl::Settings s;
  const struct {
    fl::RotationMode mode;
    float angle, turns, expected;
  } cases[] = {{fl::RotationMode::SpecifiedAngle, 360, 1, 0},  {fl::RotationMode::SpecifiedAngle, 90, 1, 90},
               {fl::RotationMode::AnimationCurve, 270, 1, -90}, {fl::RotationMode::RotateByTurns, 0, 2.25f, 90},
               {fl::RotationMode::RandomAngle, 0, 1, 45}};
  for (const auto& c : cases) {
    s.rotationMode = c.mode;
    s.targetRotationZ = c.angle;
    s.rotationTurns = c.turns;
    EXPECT_NEAR(fl::ShorterArc(fl::CalculateTargetAngle(s, [] { return 45.f; })), c.expected, 1e-4);
  }
}

class FlightFixture : public BoardFixture {
protected:
  // Makes a flight that waits for PlayAnimation, with positions in plain units. By default the
  // object is destroyed at the end of the flight and the returned pointer is then dead; a test
  // that reads it afterwards must clear destroyOnComplete first.
  PipeGoldAnimation* MakeFlight(Vector3 start, Vector3 middle, Vector3 end) {
    auto* go = engine::GameObject::Create("Flyer");
    auto* f = go->AddComponent<PipeGoldAnimation>();
    f->settings.autoPlay = false;
    f->unit = 1;
    f->startPosition = start;
    f->middlePosition = middle;
    f->endPosition = end;
    return f;
  }
};

TEST_F(FlightFixture, AFlightReachesTheNeckBobsAndSweepsOnTime) {
  auto* f = MakeFlight({0, 0, 0}, {0, 10, 0}, {6, 10, 0});
  f->settings.targetRotationZ = 90;
  // The reference turns false when the object is destroyed, which the raw pointers f and t cannot
  // tell.
  engine::Ref<engine::GameObject> go(f->gameObject());
  engine::Transform* t = f->transform();
  std::vector<double> marks;
  f->OnAnimation1Complete = [&] { marks.push_back(engine::Time::time()); };
  f->OnAnimation2Complete = [&] { marks.push_back(engine::Time::time()); };
  f->OnAnimation3Complete.Add([&] { marks.push_back(engine::Time::time()); });
  const double start = engine::Time::time();
  f->PlayAnimation();
  EXPECT_NEAR(f->actualMoveToEndTime, 2, 1e-5);
  float highest = -1e9f, lowest = 1e9f;
  ASSERT_TRUE(app.RunUntil([&] {
    // One mark means the neck is reached and the bob not yet over, so only the bob is measured.
    // The object is checked before its transform is read, as the transform goes with it.
    if (go && marks.size() == 1) {
      highest = std::max(highest, t->position().y);
      lowest = std::min(lowest, t->position().y);
    }
    return marks.size() == 3;
  }, 6));
  ASSERT_EQ(marks.size(), 3u);
  const double frame = 1.0 / 60;
  // A phase ends on a frame, not between two, so each time may be off by a frame at either end.
  EXPECT_NEAR(marks[0] - start, 1, 2 * frame) << "at the neck";
  EXPECT_NEAR(marks[1] - marks[0], 0.8, 2 * frame) << "the bob";
  EXPECT_NEAR(marks[2] - marks[1], 2, 2 * frame) << "6 units at 3 a second";
  // The bob swings 0.2 units to either side of the neck's height of 10.
  EXPECT_NEAR(highest, 10.2f, 0.02f);
  EXPECT_NEAR(lowest, 9.8f, 0.02f);
  app.Step(2);
  EXPECT_FALSE(go) << "gone at its end";
}

TEST_F(FlightFixture, TheTurnAndTheScaleStepEndWhereTheyShould) {
  auto* f = MakeFlight({0, 0, 0}, {0, 1, 0}, {1, 1, 0});
  f->settings.targetRotationZ = 90;
  // The angle, position and scale are read after the landing, so the object has to outlive its
  // flight.
  f->settings.destroyOnComplete = false;
  f->scaleEnd = {2, 2, 1};
  bool landed = false;
  f->OnAnimation3Complete.Add([&] { landed = true; });
  f->PlayAnimation();
  ASSERT_TRUE(app.RunUntil([&] { return landed; }, 4));
  EXPECT_NEAR(f->transform()->eulerZ(), 90, 1e-3);
  EXPECT_TRUE(Near(f->transform()->position(), Vector3{1, 1, 0}));
  EXPECT_NEAR(f->transform()->localScale().x, 2, 1e-4) << "settled at the neck";
  EXPECT_FALSE(f->isPlaying);

  // 360 degrees leaves it unturned.
  auto* g = MakeFlight({0, 0, 0}, {0, 1, 0}, {1, 1, 0});
  g->settings.destroyOnComplete = false;
  float widest = 0;
  g->PlayAnimation();
  ASSERT_TRUE(app.RunUntil([&] {
    // The turn is watched on every frame, because a full spin would also end at zero and look
    // right at the end.
    widest = std::max(widest, std::fabs(g->transform()->eulerZ()));
    return !g->isPlaying;
  }, 4));
  EXPECT_LT(widest, 1e-3);
}

TEST_F(FlightFixture, ASecondStartIsIgnored) {
  auto* f = MakeFlight({0, 0, 0}, {0, 1, 0}, {6, 1, 0});
  f->PlayAnimation();
  app.Step(10);
  const Vector3 at = f->transform()->position();
  // A new end 30 units away would raise the sweep to its bound of 3 s if the second start were
  // taken up; the time must stay at the 2 s of the first 6 units.
  f->endPosition = {30, 1, 0};
  engine::testing::LogCapture log;
  f->PlayAnimation();
  EXPECT_TRUE(log.Contains("动画正在播放中，请勿重复调用"));
  // No frame passes between the two readings, so a difference could only come from the second
  // call.
  EXPECT_TRUE(Near(f->transform()->position(), at)) << "not put back at its start";
  EXPECT_NEAR(f->actualMoveToEndTime, 2, 1e-5) << "the running flight unchanged";
}

}  // namespace
}  // namespace boardtest
