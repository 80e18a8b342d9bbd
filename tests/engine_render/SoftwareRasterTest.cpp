// The rasteriser on hand-made draw lists: which pixels a triangle owns,
// clipping, and the shortcuts for flat and transparent texels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/render/SoftwareRenderTarget.h"

namespace {

using namespace engine;

DrawBatch Settings(ShaderKind shader = ShaderKind::Default, std::shared_ptr<Texture2D> texture = nullptr) {
  DrawBatch b;
  b.shader = shader;
  b.texture = std::move(texture);
  return b;
}

void Quad(DrawList& list, Rect r, Color32 c, Rect uv = {0, 0, 1, 1}) {
  uint32_t a = list.AddVertex({{r.x, r.y}, {uv.x, uv.y}, c});
  uint32_t b = list.AddVertex({{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, c});
  uint32_t d = list.AddVertex({{r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, c});
  uint32_t e = list.AddVertex({{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, c});
  list.AddTriangle(a, b, d);
  list.AddTriangle(a, d, e);
}

DrawList Empty(int w, int h) {
  DrawList list;
  list.width = w;
  list.height = h;
  list.clearColor = Color::black();
  return list;
}

TEST(SoftwareRasterTest, AFanOfTrianglesDrawsEveryInnerPixelExactlyOnce) {
  // Off-grid points, some on pixel centres, both windings: an additive
  // colour shows any pixel drawn twice or dropped on a shared edge.
  const int w = 97, h = 301;  // tall enough to span several bands
  DrawList list = Empty(w, h);
  list.Begin(Settings(ShaderKind::Additive));
  const Vector2 centre{48.5f, 150.5f};
  const int n = 13;
  Vector2 rim[n];
  for (int i = 0; i < n; ++i) {
    float a = 6.2831853f * i / n;
    float r = i % 3 == 0 ? 40.f : 44.3f;
    rim[i] = {centre.x + r * std::cos(a), centre.y + 3.2f * r * std::sin(a)};
  }
  rim[4] = {std::round(rim[4].x) + 0.5f, std::round(rim[4].y) + 0.5f};
  uint32_t c = list.AddVertex({centre, {}, {40, 0, 0, 255}});
  for (int i = 0; i < n; ++i) {
    uint32_t p = list.AddVertex({rim[i], {}, {40, 0, 0, 255}});
    uint32_t q = list.AddVertex({rim[(i + 1) % n], {}, {40, 0, 0, 255}});
    if (i % 2) list.AddTriangle(c, p, q);
    else list.AddTriangle(c, q, p);
  }
  list.End();
  SoftwareRenderTarget target(w, h);
  target.Render(list);
  int drawn = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t red = target.PixelAt(x, y).r;
      ASSERT_TRUE(red == 0 || red == 40) << x << "," << y << " drawn " << red / 40 << " times";
      drawn += red == 40;
    }
  }
  // The centre region is certainly inside: all of it drawn once.
  for (int y = 140; y < 160; ++y)
    for (int x = 40; x < 56; ++x) EXPECT_EQ(target.PixelAt(x, y).r, 40) << x << "," << y;
  EXPECT_GT(drawn, 5000);
}

TEST(SoftwareRasterTest, QuadsAndClipsCoverPixelCentresOnly) {
  struct Case {
    Rect quad;
    bool clipped;
    Rect clip;
    int x0, x1, y0, y1;  // expected covered columns and rows (screen y up), inclusive
  };
  const Case cases[] = {
      {{2, 3, 5, 4}, false, {}, 2, 6, 3, 6},
      {{2.4f, 3.6f, 5, 4}, false, {}, 2, 6, 4, 7},       // centres 2.5 .. 6.5 in x, 4.5 .. 7.5 in y
      {{1, 1, 20, 20}, true, {4, 5, 3, 2}, 4, 6, 5, 6},  // clip wins
      {{-10, -10, 14, 13}, false, {}, 0, 3, 0, 2},       // off the target's corner
      {{5, 5, 0.4f, 0.4f}, false, {}, 1, 0, 1, 0},       // between centres: nothing
  };
  for (const Case& c : cases) {
    DrawList list = Empty(24, 24);
    DrawBatch b = Settings();
    b.clipped = c.clipped;
    b.clip = c.clip;
    list.Begin(b);
    Quad(list, c.quad, {200, 100, 50, 255});
    list.End();
    SoftwareRenderTarget target(24, 24);
    target.Render(list);
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        bool inside = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
        Color32 want = inside ? Color32(200, 100, 50, 255) : Color32(0, 0, 0, 255);
        ASSERT_EQ(target.PixelAt(x, y), want) << "quad at " << c.quad.x << "," << c.quad.y << " pixel " << x << ","
                                              << y;
      }
    }
  }
}

TEST(SoftwareRasterTest, SpritesBlendTheirTexelsAndSkipTransparentOnes) {
  // Left half opaque green, right half fully transparent, drawn scaled up
  // over grey: flat texels come out exact, transparent ones leave the
  // background, and a half-transparent tint blends by its alpha.
  auto tex = std::make_shared<Texture2D>(8, 4, Color32(0, 0, 0, 0));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = tex->mutableData() + (y * 8 + x) * 4;
      p[0] = 0, p[1] = 200, p[2] = 0, p[3] = 255;
    }
  for (uint8_t alpha : {uint8_t(255), uint8_t(128)}) {
    DrawList list = Empty(64, 32);
    list.clearColor = {0.4f, 0.4f, 0.4f, 1};
    list.Begin(Settings(ShaderKind::Default, tex));
    Quad(list, {0, 0, 64, 32}, {255, 255, 255, alpha});
    list.End();
    SoftwareRenderTarget target(64, 32);
    target.Render(list);
    const uint8_t grey = Color32::ToByte(0.4f);
    for (int y = 0; y < 32; ++y) {
      // Columns well inside each half (the middle is a bilinear ramp).
      Color32 left = target.PixelAt(5, y), right = target.PixelAt(50, y);
      if (alpha == 255) {
        EXPECT_EQ(left, Color32(0, 200, 0, 255)) << y;
      } else {
        float a = 128 / 255.f;
        EXPECT_NEAR(left.g, 200 * a + grey * (1 - a), 1) << y;
        EXPECT_NEAR(left.r, grey * (1 - a), 1) << y;
      }
      EXPECT_EQ(right, Color32(grey, grey, grey, 255)) << y;
    }
  }
}

}  // namespace
