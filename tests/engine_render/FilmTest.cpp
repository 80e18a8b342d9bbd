// Films: the contact sheet a replay writes and the motion checks on its frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PngDecoder.h"
#include "RenderTestSupport.h"
#include "engine/script/Script.h"
#include "engine/testing/Film.h"

namespace rendertest {

namespace {

using engine::testing::FilmFrame;

// Binary mode keeps the PNG's bytes as they are on disk. A file that cannot be opened gives an
// empty string, which DecodePng then reports as "not a PNG".
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each byte takes v, alpha included, so two flats of one size and value have no changed pixels.
FilmFrame Flat(int w, int h, uint8_t v) {
  FilmFrame f;
  f.width = w;
  f.height = h;
  f.rgba.assign(static_cast<size_t>(w) * h * 4, v);
  return f;
}

// A parse error is an EXPECT, since ASSERT cannot be used in a function that returns a value; the
// test is marked failed and the run still goes ahead.
Script::RunResult RunScript(engine::testing::HeadlessApp& app, const std::string& text) {
  auto parsed = Script::Parse(text);
  EXPECT_TRUE(parsed.error.empty()) << parsed.error;
  ScriptContext ctx(app.frameStep());
  return Script::Run(parsed.lines, ctx);
}

}  // namespace

TEST(FilmFrames, ShrinkAveragesBlocksAndChangesAreCountedInsideTheRegion) {
  // 8 x 4 pixels: the left half 0, the right half 200 -> 2 x 1 frame pixels.
  std::vector<uint8_t> rgba(8 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x)
      for (int k = 0; k < 3; ++k) rgba[(static_cast<size_t>(y) * 8 + x) * 4 + k] = 200;
  // Each frame pixel stands for a 4 x 4 block, so rgba[4] below is the red of the second block.
  const FilmFrame f = engine::testing::ShrinkFrame(8, 4, rgba);
  ASSERT_EQ(f.width, 2);
  ASSERT_EQ(f.height, 1);
  EXPECT_EQ(f.rgba[0], 0);
  EXPECT_EQ(f.rgba[4], 200);

  FilmFrame a = Flat(10, 10, 100), b = a;
  // Column 7 of row 5, which the five-column region further down leaves out.
  for (int k = 0; k < 3; ++k) b.rgba[(5 * 10 + 7) * 4 + k] = 104;  // one pixel moved by 4
  b.rgba[(1 * 10 + 1) * 4] = 102;                                   // one moved too little to see
  EXPECT_EQ(engine::testing::ChangedPixels(a, b, 0, 0, 10, 10), 1);
  EXPECT_EQ(engine::testing::ChangedPixels(a, b, 0, 0, 5, 10), 0);  // outside the region
  EXPECT_EQ(engine::testing::ChangedPixels(a, b, -5, -5, 100, 100), 1);  // clamped to the frame
  EXPECT_EQ(engine::testing::ChangedPixels(a, Flat(5, 5, 100), 0, 0, 10, 10), 100);  // another size: all of it

  // Twelve frames need a second row: 10 * 20 + 11 * 6 = 266 wide and 2 * 30 + 3 * 6 = 78 tall,
  // with a 6-pixel gap around each frame.
  const FilmFrame sheet = engine::testing::ContactSheet(std::vector<FilmFrame>(12, Flat(20, 30, 255)));
  EXPECT_EQ(sheet.width, 10 * 20 + 11 * 6);  // ten a row
  EXPECT_EQ(sheet.height, 2 * 30 + 3 * 6);
}

TEST_F(RenderTest, AFilmOfAStillScreenWritesItsSheetAndPassesOnlyTheStillCheck) {
  const auto file = app().dataDir() / "films" / "demo.png";
  const std::string name = file.string();
  // A length of 0.2 gives frames 0 to 2, so the checks span the whole film, first over the full
  // picture and then inside a region.
  auto result = RunScript(app(), "ui-demo\nwait 1\nfilm " + name + " 0.2\nexpect-still " + name + " 0 2\n" +
                                     "expect-still " + name + " 0 2 100 100 300 300\n");
  ASSERT_EQ(result.exitCode, 0) << result.error;
  DecodedPng png = DecodePng(ReadFile(file));
  ASSERT_TRUE(png.error.empty()) << png.error;
  EXPECT_EQ(png.width, 3 * 270 + 4 * 6);  // three frames at a quarter of 1080 x 1920
  EXPECT_EQ(png.height, 480 + 2 * 6);

  // A failed check exits with 1, unlike the 2 of a line that cannot be carried out. Frame 1 is the
  // first with an earlier frame to differ from, so it is the one named.
  result = RunScript(app(), "ui-demo\nwait 1\nfilm " + name + " 0.2\nexpect-motion " + name + " 0 2\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.error.find("frame 1 of \"" + name + "\" shows no motion"), std::string::npos) << result.error;
}

TEST_F(RenderTest, FilmLinesAreCheckedAndChecksNeedTheirFilmsFrames) {
  // In order: no length, too short, too long, a region of three numbers, a range that ends where
  // it starts, a region of no width, and a frame that is not a number.
  for (const char* bad : {"film a.png\n", "film a.png 0.05\n", "film a.png 61\n", "film a.png 1 0 0 10\n",
                          "expect-motion a.png 2 2\n", "expect-still a.png 0 1 0 0 0 5\n", "expect-still a.png x 1\n"}) {
    const auto parsed = Script::Parse(bad);
    // rfind from position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(parsed.error.rfind("line 1: ", 0), 0u) << bad << ": " << parsed.error;
  }
  const std::string name = (app().dataDir() / "short.png").string();
  // This line parses; the missing film shows only when the script runs.
  auto result = RunScript(app(), "expect-still never.png 0 1\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.error.find("no film \"never.png\""), std::string::npos) << result.error;
  // A length of 0.1 gives two frames, so asking for frame 2 goes one past the end.
  result = RunScript(app(), "film " + name + " 0.1\nexpect-still " + name + " 0 2\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.error.find("has frames 0 to 1"), std::string::npos) << result.error;
}

}  // namespace rendertest
