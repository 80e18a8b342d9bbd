/*
 * Checks when the frame rate manager lowers the game from 60 to 30 frames a second, and that debug
 * values count only under their master switch. The tests feed frames of a chosen length and let
 * the manager take its samples. Its count of low samples carries over between steps, so the order
 * of good and bad seconds decides the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/script/Runner.h"
#include "game/state/DebugManager.h"
#include "game/state/FrameRateManager.h"
#include "game/state/GameManager.h"
#include "SaveTestSupport.h"

namespace {

class FrameRateTest : public savetest::SaveFixture {
protected:
  void SetUp() override {
    app.Boot();
    fps = FrameRateManager::I();
    app.Step();
  }
  // Frames of one duration until the manager takes its once-a-second sample.
  void Second(double frameSeconds) {
    // The timer is back at 0 after a sample. It is read after a step, so the 0 left by the
    // previous sample does not end the loop early. At 1/30 s a sample needs about 30 frames, well
    // under 200. Use this only while the manager is sampling: when stopped, its timer rests at 0
    // and one frame would pass for a second.
    for (int i = 0; i < 200; ++i) {
      engine::Runner::StepFrame(frameSeconds);
      if (fps->fpsCheckTimer == 0) return;
    }
    FAIL() << "no sample taken";
  }
  void LowSeconds(int n) {
    for (int i = 0; i < n; ++i) Second(1.0 / 30);
  }

  FrameRateManager* fps = nullptr;
};

TEST_F(FrameRateTest, WakesAt60) {
  EXPECT_EQ(fps->targetFPS, 60);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
}

TEST_F(FrameRateTest, OnlySixLowSecondsInARowLowerTheRate) {
  LowSeconds(5);
  Second(1.0 / 60);  // one good sample starts the count again
  LowSeconds(5);
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  EXPECT_FALSE(app.log().Contains("性能不足"));

  // The sixth low sample in a row lowers the target, and the count goes back to 0.
  LowSeconds(1);
  EXPECT_EQ(fps->targetFPS, 30);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  EXPECT_EQ(fps->lowFPSCount, 0);
  EXPECT_TRUE(app.log().Contains("////////性能不足 → 降为30fps"));
}

TEST_F(FrameRateTest, ALevelStopsTheWatchAndTheNextScreenResumesIt) {
  LowSeconds(3);
  GameManager::Instance()->SetFrame_30();
  // 120 frames of 1/20 s are six slow seconds, as many as would lower the rate if they were
  // sampled.
  for (int i = 0; i < 120; ++i) engine::Runner::StepFrame(1.0 / 20);
  EXPECT_EQ(fps->fpsCheckTimer, 0);  // nothing runs at 30
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);

  GameManager::Instance()->SetFrame_60();
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  LowSeconds(3);  // the three from before the level still count
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
}

TEST_F(FrameRateTest, DebugSwitchesNeedTheMasterSwitch) {
  auto* debug = DebugManager::I();
  debug->Level = 50;
  debug->SpecialMode = GameMode::SpecialLevel_LimitedTime;
  debug->LevelIndex_Difficult = 3;
  debug->isWinPourWaterOneTime = true;
  EXPECT_EQ(debug->DebugLaunchLevel(), 0);
  EXPECT_EQ(debug->ForcedSpecialMode(), GameMode::None);
  EXPECT_EQ(debug->ForcedDifficultVariant(), 0);
  EXPECT_FALSE(debug->WinOnAnyPour());

  debug->IsDebug = true;
  EXPECT_EQ(debug->DebugLaunchLevel(), 50);
  EXPECT_EQ(debug->ForcedSpecialMode(), GameMode::SpecialLevel_LimitedTime);
  EXPECT_EQ(debug->ForcedDifficultVariant(), 3);
  EXPECT_TRUE(debug->WinOnAnyPour());
  // The master switch is still on here, so None comes from the mode alone.
  debug->SpecialMode = GameMode::DailyChallenge;  // not a special-level kind
  EXPECT_EQ(debug->ForcedSpecialMode(), GameMode::None);
}

}  // namespace
