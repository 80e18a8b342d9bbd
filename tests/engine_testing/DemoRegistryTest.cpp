/*
 * Registers two named demos and runs them from script text. Registration comes before parsing
 * because demo names are checked while the script is read, so a bad line fails before anything
 * runs.
 */
#include "engine/testing/DemoRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/script/Script.h"
#include "engine/testing/HeadlessApp.h"

namespace {

TEST(DemoRegistry, DemoNamesAreCheckedWhenTheScriptIsRead) {
  engine::testing::HeadlessApp app;
  int shown = 0;
  engine::testing::RegisterDemo("probe", [&] { ++shown; });
  engine::testing::RegisterDemo("broken", [] { throw std::runtime_error("no art"); });
  engine::testing::RegisterDemoCommand();
  engine::testing::RegisterDemoCommand();  // a second call changes nothing
  EXPECT_TRUE(engine::testing::HasDemo("probe"));
  EXPECT_FALSE(engine::testing::HasDemo("nope"));

  for (const char* bad : {"demo nope\n", "demo\n", "demo probe extra\n"}) {
    const auto parsed = engine::Script::Parse(bad);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(parsed.error.rfind("line 1: demo", 0), 0u) << bad << ": " << parsed.error;
  }
  const auto parsed = engine::Script::Parse("demo probe\ndemo broken\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  engine::ScriptContext context(app.frameStep());
  const auto result = engine::Script::Run(parsed.lines, context);
  EXPECT_EQ(shown, 1);
  // The demo's exception does not escape Run: it becomes exit code 1 and an error text that
  // includes what().
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.error.find("demo broken failed: no art"), std::string::npos) << result.error;
}

}  // namespace
