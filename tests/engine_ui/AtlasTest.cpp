// Our atlases are drawn from JSON shapes: one mistyped number must cost its
// shape or its sprite, never the whole atlas; a sprite is drawn when first
// asked for, each shape over its own rows and columns, to the very same
// pixels a whole-picture pass gives.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/HeadlessApp.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/art/CoverageRaster.h"
#include "engine/ui/art/VectorArt.h"

namespace {

using engine::SpriteAtlas;

std::string Sprite(const std::string& name, const std::string& extra, const std::string& shapes) {
  return R"({"name": ")" + name + R"(", "size": [20, 10])" + extra + R"(, "shapes": [)" + shapes + "]}";
}

const std::string kRect = R"({"type": "rect", "rect": [0, 0, 20, 10], "fill": "#ff0000"})";

TEST(AtlasTest, AMistypedNumberSkipsItsShapeOrItsSpriteOnly) {
  engine::testing::HeadlessApp app;
  struct Case {
    std::string sprite;
    bool kept;
    std::string logged;
  };
  const Case cases[] = {
      {Sprite("pivot", R"(, "pivot": ["a", 0.5])", kRect), false, "sprite \"pivot\""},
      {Sprite("border", R"(, "border": [1, 2, null, 4])", kRect), false, "sprite \"border\""},
      {Sprite("ppu", R"(, "ppu": "100")", kRect), false, "sprite \"ppu\""},
      {Sprite("radius", "", R"({"type": "roundrect", "rect": [0, 0, 20, 10], "radius": [1, "x", 1, 1]}, )" + kRect),
       true, "sprite \"radius\": roundrect"},
      {Sprite("gradient", "",
              R"({"type": "rect", "rect": [0, 0, 20, 10], "fill": {"linear": [[0, "a"], [0, 9]], "stops": [[0, "#fff"]]}}, )" +
                  kRect),
       true, "sprite \"gradient\": rect"},
      {Sprite("radial", "",
              R"({"type": "circle", "center": [5, 5], "radius": 4, "fill": {"radial": [5, 5], "stops": [[0, "#fff"]]}}, )" +
                  kRect),
       true, "sprite \"radial\": circle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sprite);
    app.log().Clear();
    const std::string json = R"({"sprites": [)" + Sprite("good", "", kRect) + ", " + c.sprite + "]}";
    auto atlas = SpriteAtlas::FromJson("Test.json", json);
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(atlas->GetSprite("good"));
    const std::string name = c.sprite.substr(10, c.sprite.find('"', 10) - 10);
    EXPECT_EQ(atlas->GetSprite(name) != nullptr, c.kept) << name;
    ASSERT_EQ(app.log().Errors().size(), 1u);
    EXPECT_NE(app.log().Errors()[0].find("[SpriteAtlas] Test.json: " + c.logged), std::string::npos)
        << app.log().Errors()[0];
  }
}

// The fuzzer's find: a picture one pixel wide had no column to pin shapes
// to and wrote before its buffer.
TEST(AtlasTest, ASpriteOnePixelWideIsDrawnInsideItsPicture) {
  engine::testing::HeadlessApp app;
  auto atlas = SpriteAtlas::FromJson(
      "Test.json", R"({"sprites": [{"name": "thin", "size": [1, 8], "shapes": [)" + kRect + "]}]}");
  ASSERT_TRUE(atlas);
  EXPECT_TRUE(atlas->GetSprite("thin"));
  EXPECT_TRUE(app.log().Errors().empty());
}

// Whether any pixel of the sprite's rect in its texture is drawn.
bool Drawn(const engine::Sprite& sprite) {
  const auto& t = *sprite.texture();
  const engine::Rect r = sprite.rect();
  for (int y = 0; y < static_cast<int>(r.height); ++y)
    for (int x = 0; x < static_cast<int>(r.width); ++x)
      if (t.GetPixel(static_cast<int>(r.x) + x, t.height() - 1 - static_cast<int>(r.y) - y).a) return true;
  return false;
}

TEST(AtlasTest, ASpriteIsDrawnWhenFirstAskedForAndTheWholeTextureWhenItIs) {
  engine::testing::HeadlessApp app;
  const std::string three =
      Sprite("a", "", kRect) + ", " + Sprite("b", "", kRect) + ", " + Sprite("c", "", R"({"type": "nonsense"})");
  auto atlas = SpriteAtlas::FromJson("Test.json", R"({"sprites": [)" + three + "]}");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->drawnCount(), 0);
  EXPECT_TRUE(app.log().Errors().empty()) << "a bad shape is told when its sprite is drawn";
  auto a = atlas->GetSprite("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(atlas->drawnCount(), 1);
  EXPECT_TRUE(Drawn(*a));
  atlas->GetSprite("a");
  EXPECT_EQ(atlas->drawnCount(), 1);
  auto b = atlas->GetSprite("b");
  EXPECT_EQ(atlas->drawnCount(), 2);
  EXPECT_TRUE(Drawn(*b));
  atlas->texture();
  EXPECT_EQ(atlas->drawnCount(), 3);
  ASSERT_EQ(app.log().Errors().size(), 1u);
  EXPECT_NE(app.log().Errors()[0].find("sprite \"c\": unknown shape type"), std::string::npos);
  // Packed edge to edge, sprites sample each other: all drawn at once.
  auto tight = SpriteAtlas::FromJson("Test.json", R"({"padding": 0, "sprites": [)" + three + "]}");
  ASSERT_TRUE(tight);
  EXPECT_EQ(tight->drawnCount(), 3);
}

TEST(AtlasTest, AShapeFilledOverItsBoundsPaintsWhatAWholePicturePassPaints) {
  // Gradients, a ring, strokes with round joins (whose overlapping pieces
  // leave the running sum's rounding behind them), shapes off the edges:
  // filled the quick way and through the whole picture's coverage, one
  // over the other on two canvases, byte for byte after every fill.
  using namespace engine::art;
  using engine::Color;
  using engine::Vector2;
  Paint down;
  down.kind = Paint::Kind::Linear;
  down.from = {0, 0};
  down.to = {0, 40};
  down.stops = {{0, Color(0.4f, 0.9f, 0.5f, 1)}, {1, Color(0.2f, 0.7f, 0.4f, 1)}};
  Paint slant = down;
  slant.to = {80, 60};
  Paint round;
  round.kind = Paint::Kind::Radial;
  round.centre = {40, 30};
  round.radius = 26;
  round.stops = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0.6f, 0.8f)}};
  const float radii[4] = {12, 12, 4, 0};
  const Contour zigzag = {{2, 50}, {20, 8}, {44, 55}, {79, 2}};
  struct FillStep {
    std::vector<Contour> contours;
    Paint paint;
    float opacity;
  };
  const FillStep steps[] = {
      {{VectorCanvas::RoundRect(-6, 3, 70, 40, radii)}, down, 1},
      {VectorCanvas::Stroke(VectorCanvas::RoundRect(-6, 3, 70, 40, radii), 3, true, true),
       Paint::Solid(Color(0.2f, 0.5f, 0.3f, 1)), 1},
      {{VectorCanvas::Ellipse({40, 30}, 26, 26), VectorCanvas::Reversed(VectorCanvas::Ellipse({40, 30}, 21, 21))}, round,
       0.9f},
      {VectorCanvas::Stroke(zigzag, 6, false, true), Paint::Solid(Color(1, 0.9f, 0.5f, 1)), 1},
      {{{{40, -9}, {88, 30}, {40, 69}, {10, 30}}}, slant, 0.7f},
      {{VectorCanvas::Star({60, 45}, 5, 18, 8, 10)}, Paint::Solid(Color(1, 0.8f, 0.3f, 0.5f)), 1},
  };
  for (auto [w, h] : {std::pair{80, 60}, std::pair{1, 9}, std::pair{33, 2}}) {
    VectorCanvas quick(w, h), whole(w, h);
    int step = 0;
    for (const auto& s : steps) {
      quick.Fill(s.contours, s.paint, s.opacity);
      CoverageRaster raster(w, h);
      for (const auto& c : s.contours) raster.Polygon(c);
      whole.FillCoverage(raster.Coverage(), s.paint, s.opacity);
      EXPECT_EQ(quick.pixels(), whole.pixels()) << w << " x " << h << ", fill " << step;
      ++step;
    }
  }
}

}  // namespace
