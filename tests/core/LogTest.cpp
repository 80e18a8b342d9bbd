/*
 * Checks the text and filtering of log lines by reading back what the headless app's log recorded.
 * Step messages carry a colour, a tag and a running number, while LogUtils leaves no line at all.
 * Init switches between full output and errors alone.
 */
#include "core/log/Log.h"

#include <gtest/gtest.h>

#include "core/log/LogUtils.h"
#include "engine/core/Log.h"
#include "engine/testing/HeadlessApp.h"

namespace {

class LogTest : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;
};

TEST_F(LogTest, StepNumbersEachTagOnItsOwn) {
  ScriptsCode::Log::LevelStep("a");
  ScriptsCode::Log::Strategy("b");
  ScriptsCode::Log::LevelStep("c");
  ScriptsCode::Log::LevelStep("x");
  ScriptsCode::Log::Step("atlas", "#ff00ff", "SpriteResource");
  const auto& lines = app.log().lines();
  // Asserted, not just expected, because the indexing below needs all five lines.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1].text, "<color=#ffff00>[Strategy]  [1] b</color>");
  // The third Level message gets number 3, though a Strategy message came in between.
  EXPECT_EQ(lines[3].text, "<color=#00ffff>[Level]  [3] x</color>");
  EXPECT_EQ(lines[4].text, "<color=#ff00ff>[SpriteResource]  [1] atlas</color>");
  EXPECT_EQ(lines[3].level, engine::LogLevel::Info);
}

TEST_F(LogTest, TraceWithoutATagHasOnlyTheLeadingSpace) {
  ScriptsCode::Log::Trace("hello", "red", "");
  EXPECT_EQ(app.log().lines().at(0).text, "<color=red> hello</color>");
}

TEST_F(LogTest, LogUtilsWritesNothingAndNeverTouchesItsArgument) {
  struct Untouchable {};  // no text form at all: nothing may try to print it
  LogUtils::Log(Untouchable{});
  LogUtils::LogWarning("warning");
  LogUtils::LogError(42);
  EXPECT_TRUE(app.log().lines().empty());
}

TEST_F(LogTest, InitWithoutDebugLetsOnlyErrorsThrough) {
  ScriptsCode::Log::Init(true);
  ScriptsCode::Log::Warning("kept");
  // Filtering applies to messages logged from here on; the earlier warning stays recorded.
  ScriptsCode::Log::Init(false);
  ScriptsCode::Log::Warning("dropped");
  ScriptsCode::Log::LevelStep("dropped");
  ScriptsCode::Log::Error("error");
  const auto& lines = app.log().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "kept");
  EXPECT_EQ(lines[1].text, "error");
}

}  // namespace
