// Our atlases are drawn at load from JSON shapes: one mistyped number must
// cost its shape or its sprite, never the whole atlas.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/HeadlessApp.h"
#include "engine/ui/SpriteAtlas.h"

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

}  // namespace
