// The replay command that pours, and what a board mid-pour looks like.
#include <filesystem>

#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/script/Script.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/UiTypes.h"
#include "puzzle/board/BoardAssets.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "tests/puzzle_board/BoardTestSupport.h"

namespace boardtest {
namespace {

// "pour" taps with the pointer, so the script needs input and the event system.
engine::Script::RunResult RunScript(const std::string& text, double frameStep) {
  engine::RegisterUiEngine();
  auto parsed = engine::Script::Parse(text);
  // A fatal assertion needs a function returning void, so a parse error is only recorded here and
  // whatever lines were parsed still run.
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  engine::ScriptContext context(frameStep);
  return engine::Script::Run(parsed.lines, context);
}

TEST_F(BoardFixture, PourCommandWaitsForBusyPipesAndPlaysTheLevel) {
  Build({{0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 2, 2, 2}, {0, 0, 0, 2}});
  // The first two pours share pipe 2 with no wait written between them, so the command itself has
  // to hold the second until the pipe is free. The closing wait gives the last pour time to land
  // before the colours are read.
  const auto result = RunScript("pour 0 2\npour 1 2\npour 4 3\nwait 3\n", app.frameStep());
  EXPECT_EQ(result.exitCode, 0) << result.error;
  EXPECT_EQ(Colors(2), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Colors(3), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(winTimes.size(), 1u);
}

TEST_F(BoardFixture, RefusedPourFailsTheScriptWithItsLine) {
  Build({{0, 0, 1, 1}, {0, 0, 0, 2}, {0, 0, 0, 0}});
  const auto result = RunScript("pour 0 2\n# a comment\npour 1 2\n", app.frameStep());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.error, "line 3: pour 1 2 refused");
  // A missing or non-numeric pipe number is caught while parsing, before anything is poured.
  EXPECT_FALSE(engine::Script::Parse("pour 1\n").error.empty());
  EXPECT_FALSE(engine::Script::Parse("pour a 2\n").error.empty());
}

int CountNear(const engine::SoftwareRenderTarget& image, engine::Color color) {
  const auto want = engine::Color32::From(color);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const auto p = image.PixelAt(x, y);
      // Each channel may differ by at most 5, so a wanted red of 200 accepts 195 to 205. This
      // absorbs small blending and rounding differences.
      if (std::abs(p.r - want.r) < 6 && std::abs(p.g - want.g) < 6 && std::abs(p.b - want.b) < 6) ++n;
    }
  return n;
}

// Mid-pour the pourer is tilted and the column joins it to the receiver.
TEST_F(BoardFixture, BoardMidPourShowsTheTiltAndTheColumn) {
  Build({{0, 1, 1, 2}, {0, 0, 2, 2}, {0, 2, 1, 1}, {0, 0, 0, 0}, {1, 2, 1, 2}});
  // The board gets a second to come to rest, so the first picture is a fair baseline.
  app.RunFor(1);
  const ColorAndMat* poured = BoardAssets::Get().colors.GetColorAndMat(1);
  ASSERT_NE(poured, nullptr);
  engine::SoftwareRenderTarget atRest;
  engine::Screenshot::RenderTo(atRest);

  Pour(0, 3);
  ASSERT_TRUE(app.RunUntil([&] { return Control(3).waterLineControl_B->state == ScriptsCode::UI::EWaterLineState::Keeping; }, 2));
  app.RunFor(0.1);
  const auto* tilt = Control(0).mainSkeletonControl->skeleton()->FindBone("pipe");
  ASSERT_NE(tilt, nullptr);
  EXPECT_GT(std::abs(tilt->rotation), 60.f) << "the pourer tilts";
  engine::SoftwareRenderTarget midPour;
  engine::Screenshot::RenderTo(midPour);
  // Colour 1 already shows in pipes 0, 2 and 4 at rest, so its mere presence proves nothing. The
  // picture must gain more than 2000 pixels of it over the baseline.
  EXPECT_GT(CountNear(midPour, poured->WaterFaceColor), CountNear(atRest, poured->WaterFaceColor) + 2000)
      << "the falling column shows in the poured colour";
  const auto shot = app.dataDir() / "board_mid_pour.png";
  EXPECT_TRUE(engine::Screenshot::Capture(shot.string()));
  // Without overwrite_existing the copy would throw on a second run, when the kept picture already
  // exists.
  if (const char* keep = std::getenv("POURWELL_KEEP_SHOTS")) std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace boardtest
