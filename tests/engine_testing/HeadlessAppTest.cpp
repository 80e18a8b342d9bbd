/*
 * Drives the headless application frame by frame and checks that time, files, random numbers and
 * objects are under the test's control. Building an app sets up this state, stepping it advances
 * the fake clock and updates components, and ending its scope must leave nothing behind for the
 * next one.
 */
#include "engine/testing/HeadlessApp.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/object/App.h"

using engine::testing::HeadlessApp;
using engine::testing::HeadlessOptions;

namespace {
struct DayWatcher : engine::Component {
  // -1 means no day seen yet, so the first Update records the day without counting a change.
  int lastDay = -1;
  int changes = 0;
  void Update() override {
    int day = engine::Clock::LocalDayNumber();
    if (lastDay >= 0 && day != lastDay) ++changes;
    lastDay = day;
  }
};
}  // namespace

TEST(HeadlessApp, FramesMoveTheFakeClockAcrossMidnight) {
  HeadlessOptions options;
  options.timeZone = "Europe/Berlin";
  // 2026-03-02 23:59:58 local (UTC+1 in winter).
  options.startUnixMilliseconds = (1772492398LL) * 1000;
  HeadlessApp app(options);
  auto* watcher = engine::GameObject::Create("w")->AddComponent<DayWatcher>();
  // One frame must run before midnight so that the watcher has the old day to compare with.
  app.Step();
  int before = engine::Clock::LocalDayNumber();
  EXPECT_EQ(engine::Clock::Now().Hour(), 23);
  // Three seconds from about 23:59:58 end just after midnight, so exactly one change is seen.
  app.RunFor(3);
  EXPECT_EQ(engine::Clock::LocalDayNumber(), before + 1);
  EXPECT_EQ(watcher->changes, 1);
  EXPECT_EQ(engine::Clock::Now().Hour(), 0);
}

TEST(HeadlessApp, IsolatesStateBetweenRuns) {
  std::string firstDir;
  float first = 0;
  {
    // The inner scope destroys this app before the second one is built.
    HeadlessApp app;
    firstDir = app.dataDir().string();
    EXPECT_EQ(engine::Files::PersistentDataPath(), firstDir);
    first = engine::Random::value();
    engine::GameObject::Create("left-over");
    app.Step(5);
    EXPECT_EQ(engine::Time::frameCount(), 5);
  }
  HeadlessApp app;
  EXPECT_NE(app.dataDir().string(), firstDir);
  EXPECT_EQ(engine::Time::frameCount(), 0);
  EXPECT_EQ(app.Find("left-over"), nullptr);
  EXPECT_EQ(engine::Random::value(), first);  // same seed, same sequence
}

TEST(HeadlessApp, RunUntilStopsAtTheConditionOrTheTimeout) {
  HeadlessApp app;
  EXPECT_TRUE(app.RunUntil([] { return engine::Time::time() >= 1.0f; }, 5));
  // The condition is met on a frame boundary, so the time may pass 1.0 by a little.
  EXPECT_NEAR(engine::Time::time(), 1.0, 0.02);
  EXPECT_FALSE(app.RunUntil([] { return false; }, 0.5));
  engine::Debug::LogError("[Probe] something went wrong");
  EXPECT_TRUE(app.log().Contains("[Probe]"));
  EXPECT_EQ(app.log().Errors().size(), 1u);
}
