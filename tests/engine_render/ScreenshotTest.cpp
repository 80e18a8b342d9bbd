/*
 * Tests pictures from the encoder up to the script command. Noisy and regular pixels go through
 * PngWriter and back through DecodePng, a script then writes the demo screen to a file whose
 * colours are sampled, and targets that cannot be written must give a reason. The last test taps
 * the demo's buttons and reads the log to see which of them answered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "PngDecoder.h"
#include "RenderTestSupport.h"
#include "engine/io/Files.h"
#include "engine/render/PngWriter.h"
#include "engine/script/Script.h"
#include "engine/testing/UiDemo.h"

namespace rendertest {

namespace {
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(PngWriterTest, RoundTripsPicturesOfAnyShape) {
  // A fixed seed gives the same noise on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  struct Case {
    int w, h;
    bool noisy;
  } cases[] = {{1, 1, true}, {3, 5, true}, {64, 48, false}, {257, 9, true}, {100, 100, false}};
  for (auto c : cases) {
    std::vector<uint8_t> rgba(static_cast<size_t>(c.w) * c.h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
      // The regular pattern depends on column and channel only, so all rows are alike: column 2,
      // channel 1 gives 2 * 3 + 40 = 46. Larger sums wrap in the cast.
      rgba[i] = c.noisy ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>((i / 4 % c.w) * 3 + (i % 4) * 40);
    }
    std::string png = engine::PngWriter::Encode(c.w, c.h, rgba.data());
    DecodedPng d = DecodePng(png);
    ASSERT_TRUE(d.error.empty()) << c.w << "x" << c.h << ": " << d.error;
    EXPECT_EQ(d.width, c.w);
    EXPECT_EQ(d.height, c.h);
    EXPECT_EQ(d.rgba, rgba) << c.w << "x" << c.h;
  }
}

TEST(PngWriterTest, FlatPicturesCompress) {
  std::vector<uint8_t> rgba(540 * 960 * 4, 200);
  std::string png = engine::PngWriter::Encode(540, 960, rgba.data());
  // The 2,073,600 bytes of pixels must shrink to less than 41,472.
  EXPECT_LT(png.size(), rgba.size() / 50);
}

TEST(PngWriterTest, AnUnwritableTargetFailsWithAReason) {
  std::vector<uint8_t> rgba(4, 255);
  std::string why;
  // A directory cannot be made under /proc, so the write fails whatever the user's rights.
  EXPECT_FALSE(engine::PngWriter::Write("/proc/no-such-dir/shot.png", 1, 1, rgba.data(), &why));
  EXPECT_FALSE(why.empty());
}

TEST_F(RenderTest, ScriptWritesAScreenshotOfTheDemoScreen) {
  auto file = app().dataDir() / "shots" / "demo.png";
  auto parsed = Script::Parse("ui-demo\nframes 2\nscreenshot " + file.string() + "\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  ScriptContext ctx(app().frameStep());
  auto result = Script::Run(parsed.lines, ctx);
  ASSERT_EQ(result.exitCode, 0) << result.error;
  ASSERT_TRUE(std::filesystem::exists(file));
  DecodedPng png = DecodePng(ReadFile(file));
  ASSERT_TRUE(png.error.empty()) << png.error;
  EXPECT_EQ(png.width, 1080);
  EXPECT_EQ(png.height, 1920);
  // Setting this variable to a path keeps a copy to look at, replacing an earlier one.
  if (const char* keep = std::getenv("POURWELL_KEEP_SHOT")) std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
  auto pixel = [&](int x, int yUp) {
    // PNG rows run from the top while yUp counts from the bottom, so yUp 20 is row 1899.
    const uint8_t* p = &png.rgba[(static_cast<size_t>(1919 - yUp) * 1080 + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
  };
  // The Play button (green) sits left of centre on the panel; the background is navy.
  Color32 play = pixel(540 - 220 - 120, 960 + 300 + 130);
  EXPECT_GT(play.g, play.r + 40) << "green button";
  Color32 bg = pixel(20, 20);
  EXPECT_TRUE(Near(bg, Color32(31, 42, 68), 12));
  // The bar is filled to 40 % from the left: green at 20 %, dark at 70 %.
  Color32 filled = pixel(540 - 100 - 280 + 560 * 2 / 10, 960 + 300 - 170);
  // The bar starts at x = 160 and is 560 wide, so its fill ends at 384; the samples at 272 and 552
  // lie well to either side.
  Color32 empty = pixel(540 - 100 - 280 + 560 * 7 / 10, 960 + 300 - 170);
  EXPECT_GT(filled.g, 120);
  EXPECT_LT(empty.g, 80);
}

// Like dump-board's, a screenshot that cannot be written is the line's fault.
TEST_F(RenderTest, AScreenshotThatCannotBeWrittenIsABadLine) {
  auto parsed = Script::Parse("frames 1\nscreenshot /proc/no-such-dir/shot.png\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  ScriptContext ctx(app().frameStep());
  auto result = Script::Run(parsed.lines, ctx);
  EXPECT_EQ(result.exitCode, 2);
  // Only the start is compared, because the system's own reason follows it. The number is 2
  // because "frames 1" is the first line.
  EXPECT_EQ(result.error.rfind("line 2: screenshot: cannot write /proc/no-such-dir/shot.png: ", 0), 0u) << result.error;
}

TEST_F(RenderTest, DemoButtonsAnswerTaps) {
  BuildUiDemo();
  app().Step();
  ASSERT_TRUE(engine::testing::Tap(app(), "UiDemo/Panel/Play"));
  EXPECT_TRUE(app().log().Contains("[UiDemo] Play clicked"));
  // The tap itself still succeeds on the locked button, so only the missing log line shows that
  // the click was refused.
  ASSERT_TRUE(engine::testing::Tap(app(), "UiDemo/Panel/Locked"));
  EXPECT_FALSE(app().log().Contains("[UiDemo] Locked clicked")) << "not interactable";
}

}  // namespace rendertest
