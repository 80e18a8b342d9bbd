// The rasteriser on hand-made draw lists: which pixels a triangle owns,
// clipping, the shortcuts for flat and transparent texels, and every
// shortcut, band split and kept picture held to the per-pixel reference,
// on made-up lists and on a real UI screen.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/input/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiDemo.h"
#include "engine/testing/UiTesting.h"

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

// ---- shortcuts and bands against the per-pixel reference ------------------------------------

// A colour ramp with transparent and translucent texels, a flat block, and
// a first column unlike the second, so edges, fringes and the flat-texel
// shortcut all show.
std::shared_ptr<Texture2D> Ramp(int w, int h, FilterMode filter = FilterMode::Bilinear) {
  auto tex = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t alpha = x + y < 3 ? 0 : (x * 7 + y * 3) % 5 == 0 ? 140 : 255;
      tex->SetPixel(x, y, Color32(static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
                                  static_cast<uint8_t>((x * y * 37) % 256), alpha));
    }
  }
  for (int y = h / 4; y < h / 2; ++y)
    for (int x = w / 4; x < w / 2; ++x) tex->SetPixel(x, y, Color32(30, 160, 90, 255));
  tex->filterMode = filter;
  tex->Apply();
  return tex;
}

std::shared_ptr<Texture2D> OneColour(Color32 c, int w = 2, int h = 2) { return std::make_shared<Texture2D>(w, h, c); }

struct Corner {
  Vector2 at, uv;
  Color32 color;
  float path = -1;  // shine path coordinate
};

void Tri(DrawList& list, const Corner& a, const Corner& b, const Corner& c) {
  uint32_t i[3];
  const Corner* k[3] = {&a, &b, &c};
  for (int n = 0; n < 3; ++n) i[n] = list.AddVertex({k[n]->at, k[n]->uv, k[n]->color, {k[n]->path, 0}});
  list.AddTriangle(i[0], i[1], i[2]);
}

// A quad turned by angle radians about its centre, the whole texture on it.
void TurnedQuad(DrawList& list, Vector2 centre, Vector2 half, float angle, Color32 c) {
  const float cs = std::cos(angle), sn = std::sin(angle);
  auto at = [&](float x, float y) { return Vector2{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs}; };
  const Corner p[4] = {{at(-half.x, -half.y), {0, 0}, c},
                       {at(half.x, -half.y), {1, 0}, c},
                       {at(half.x, half.y), {1, 1}, c},
                       {at(-half.x, half.y), {0, 1}, c}};
  Tri(list, p[0], p[1], p[2]);
  Tri(list, p[0], p[2], p[3]);
}

DrawBatch Clipped(DrawBatch b, Rect clip) {
  b.clipped = true;
  b.clip = clip;
  return b;
}

// One of everything the rasteriser has a path for, over a w x h picture,
// then a seeded jumble of random triangles in random kinds.
DrawList Scene(int w, int h) {
  const float W = static_cast<float>(w), H = static_cast<float>(h);
  DrawList list = Empty(w, h);
  list.clearColor = {0.1f, 0.2f, 0.3f, 1};
  const auto ramp = Ramp(9, 7), big = Ramp(64, 48), point = Ramp(9, 7, FilterMode::Point);
  const auto white = Texture2D::whiteTexture(), glass = OneColour({200, 220, 255, 120}),
             invisible = OneColour({0, 0, 0, 0});
  auto batch = [&](DrawBatch b, auto&& draw) {
    list.Begin(b);
    draw();
    list.End();
  };
  // A stretched sprite over everything, sampled right up to the texture's edges.
  batch(Settings(ShaderKind::Default, ramp), [&] { Quad(list, {0, 0, W, H}, {255, 255, 255, 255}); });
  // Shrunk and tinted see-through; point filtered; turned, so texture rows change along a pixel row.
  batch(Settings(ShaderKind::Default, big), [&] {
    Quad(list, {W * 0.05f, H * 0.6f, W * 0.3f, H * 0.2f}, {255, 200, 100, 160}, {0.1f, 0.2f, 0.7f, 0.5f});
  });
  batch(Settings(ShaderKind::Default, point), [&] {
    Quad(list, {W * 0.5f, H * 0.05f, W * 0.45f, H * 0.3f}, {255, 255, 255, 255});
  });
  batch(Settings(ShaderKind::Default, ramp), [&] {
    TurnedQuad(list, {W * 0.6f, H * 0.55f}, {W * 0.25f, H * 0.1f}, 0.4f, {255, 255, 255, 230});
  });
  // Colours that change across a triangle, plain and on a texture.
  const Corner g0{{W * 0.1f, H * 0.1f}, {0, 0}, {255, 0, 0, 255}},
      g1{{W * 0.9f, H * 0.3f}, {1, 0.2f}, {0, 255, 0, 120}}, g2{{W * 0.3f, H * 0.9f}, {0.3f, 1}, {0, 0, 255, 200}};
  batch(Settings(), [&] { Tri(list, g0, g1, g2); });
  batch(Settings(ShaderKind::Default, ramp), [&] { Tri(list, g2, g1, g0); });
  // One-colour textures: opaque, see-through and invisible, default and gray; gray flats and sprites.
  batch(Settings(ShaderKind::Default, white), [&] {
    Quad(list, {W * 0.2f, H * 0.2f, W * 0.2f, H * 0.1f}, {90, 200, 60, 255});
  });
  batch(Settings(ShaderKind::Gray, glass), [&] {
    Quad(list, {W * 0.3f, H * 0.25f, W * 0.4f, H * 0.2f}, {255, 128, 0, 255});
  });
  batch(Settings(ShaderKind::Default, invisible), [&] { Quad(list, {0, 0, W, H}, {255, 255, 255, 255}); });
  batch(Settings(ShaderKind::Gray), [&] { Quad(list, {W * 0.6f, H * 0.7f, W * 0.3f, H * 0.1f}, {20, 120, 220, 200}); });
  batch(Settings(ShaderKind::Gray, ramp), [&] {
    Quad(list, {W * 0.1f, H * 0.4f, W * 0.5f, H * 0.15f}, {255, 255, 255, 255});
  });
  // A stencil mark, then masked draws over it, flat and textured.
  batch(Settings(ShaderKind::StencilWrite, ramp), [&] {
    TurnedQuad(list, {W * 0.5f, H * 0.5f}, {W * 0.2f, H * 0.12f}, -0.7f, {255, 255, 255, 255});
  });
  batch(Settings(ShaderKind::StencilMasked, white), [&] {
    Quad(list, {W * 0.25f, H * 0.35f, W * 0.5f, H * 0.3f}, {250, 240, 20, 255});
  });
  batch(Settings(ShaderKind::StencilMasked, ramp), [&] {
    Quad(list, {W * 0.3f, H * 0.3f, W * 0.5f, H * 0.4f}, {255, 255, 255, 150});
  });
  // Additive glow; a shine band across a sprite.
  batch(Settings(ShaderKind::Additive, ramp), [&] {
    Quad(list, {W * 0.4f, H * 0.1f, W * 0.5f, H * 0.5f}, {60, 30, 10, 255});
  });
  DrawBatch shine = Settings(ShaderKind::Default, ramp);
  shine.shine = true;
  shine.shineParams = {0.45f, 0.3f, 0.6f, 0.7f};
  batch(shine, [&] {
    const Color32 c{255, 255, 255, 255};
    Tri(list, {{0, H * 0.8f}, {0, 0}, c, 0}, {{W, H * 0.8f}, {1, 0}, c, 1}, {{W, H}, {1, 1}, c, 1});
    Tri(list, {{0, H * 0.8f}, {0, 0}, c, 0}, {{W, H}, {1, 1}, c, 1}, {{0, H}, {0, 1}, c, 0});
  });
  // Clip rects across several bands, and one hanging off the picture.
  batch(Clipped(Settings(ShaderKind::Default, ramp), {W * 0.2f, H * 0.3f, W * 0.5f, H * 0.37f}), [&] {
    Quad(list, {0, 0, W, H}, {255, 255, 255, 200});
  });
  batch(Clipped(Settings(ShaderKind::Default, white), {-10, H * 0.85f, W * 0.5f, H}), [&] {
    Quad(list, {0, 0, W, H}, {200, 30, 90, 255});
  });
  // The spotlight: darkens all but a soft circle placed by the pixel's position in the picture.
  DrawBatch spot = Settings(ShaderKind::Spotlight, white);
  spot.screenToRect = {1 / W, 0, 0, 1 / H, 0, 0};
  spot.properties.SetVector("_Center", {0.45f, 0.55f, 0, 0});
  spot.properties.SetFloat("_Radius", 0.2f);
  spot.properties.SetFloat("_Softness", 0.05f);
  spot.properties.SetFloat("_AspectRatio", H / W);
  batch(spot, [&] { Quad(list, {0, 0, W, H}, {0, 0, 0, 180}); });
  spot.texture = ramp;
  spot.properties.SetVector("_Center", {0.7f, 0.2f, 0, 0});
  batch(spot, [&] { Quad(list, {W * 0.4f, 0, W * 0.6f, H * 0.5f}, {255, 255, 255, 255}); });

  std::mt19937 rng(20260302);
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto byte = [&] { return static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng)); };
  const ShaderKind kinds[] = {ShaderKind::Default, ShaderKind::Gray, ShaderKind::Additive, ShaderKind::StencilMasked,
                              ShaderKind::Spotlight};
  const std::shared_ptr<Texture2D> textures[] = {nullptr, ramp, big, point, white, glass};
  for (int i = 0; i < 40; ++i) {
    const ShaderKind kind = kinds[rng() % 5];
    DrawBatch b = Settings(kind, textures[rng() % 6]);
    b.screenToRect = spot.screenToRect;
    b.properties = spot.properties;
    if (rng() % 2) b = Clipped(b, {real(-5, W), real(-5, H), real(0, W), real(0, H)});
    const bool oneColour = rng() % 2;
    const Color32 c{byte(), byte(), byte(), byte()};
    auto corner = [&] {
      return Corner{{real(-0.2f * W, 1.2f * W), real(-0.2f * H, 1.2f * H)},
                    {real(-0.3f, 1.3f), real(-0.3f, 1.3f)},
                    oneColour ? c : Color32{byte(), byte(), byte(), byte()}};
    };
    batch(b, [&] {
      const Corner p0 = corner(), p1 = corner(), p2 = corner();
      Tri(list, p0, p1, p2);
    });
  }
  return list;
}

// How two pictures differ: empty when alike, else the count and the first pixel.
std::string Differences(const SoftwareRenderTarget& a, const SoftwareRenderTarget& b) {
  if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Color32 p = a.PixelAt(x, y), q = b.PixelAt(x, y);
      if (p == q) continue;
      if (count++ == 0) {
        first << "(" << x << "," << y << ") is " << +p.r << "," << +p.g << "," << +p.b << " for " << +q.r << ","
              << +q.g << "," << +q.b;
      }
    }
  }
  if (count == 0) return {};
  std::ostringstream out;
  out << count << " pixels differ, first " << first.str();
  return out.str();
}

int Colours(const SoftwareRenderTarget& t) {
  std::set<uint32_t> seen;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const Color32 p = t.PixelAt(x, y);
      seen.insert(p.r << 16 | p.g << 8 | p.b);
    }
  return static_cast<int>(seen.size());
}

TEST(SoftwareRasterTest, EveryShortcutAndBandSplitDrawsWhatThePerPixelReferenceDraws) {
  // Odd sizes, so bands split unevenly and clip edges fall anywhere.
  for (auto [w, h] : {std::pair{61, 203}, std::pair{160, 288}}) {
    const DrawList list = Scene(w, h);
    SoftwareRenderTarget reference(w, h);
    reference.RenderReference(list);
    EXPECT_GT(Colours(reference), 2000) << "the scene draws plenty";
    for (int bands : {0, 1, 2, 7, 32, h}) {
      SoftwareRenderTarget target(w, h);
      target.SetBands(bands);
      target.Render(list);
      EXPECT_EQ(Differences(target, reference), "") << w << " x " << h << " in " << bands << " bands";
    }
  }
}

// The list with batch b's triangles moved right by dx.
DrawList Moved(DrawList list, size_t b, float dx) {
  const DrawBatch& batch = list.batches[b];
  std::set<uint32_t> moved;
  for (uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) moved.insert(list.indices[i]);
  for (uint32_t v : moved) list.vertices[v].position.x += dx;
  return list;
}

TEST(SoftwareRasterTest, FramesDrawnFromTheKeptPictureOrTheLastOneDrawWhatTheReferenceDraws) {
  // A frame's leading batches that did not change are kept and the next
  // frames start from them, and a frame with the last one's batches draws
  // only the rows a changed batch reaches: a change anywhere, under a
  // stencil mark or after it, in the clear colour, or in a texture's
  // pixels, still draws the frame as a whole draw would.
  const int w = 160, h = 288;
  const DrawList scene = Scene(w, h);
  ASSERT_GT(scene.batches.size(), 15u);
  DrawList cleared = scene;
  cleared.clearColor = {0.4f, 0.1f, 0.1f, 1};
  DrawList retextured = Moved(scene, 14, 3);
  auto texture = std::make_shared<Texture2D>(*scene.batches[0].texture);
  retextured.batches[0].texture = texture;
  enum Rows { All, Some, None };
  struct Step {
    DrawList list;
    size_t restored;  // leading batches the frame starts from
    Rows rows;        // rows drawn
  };
  const Step steps[] = {
      {scene, 0, All},
      {Moved(scene, 14, 2), 0, All},     // batches 0 to 13 are kept
      {Moved(scene, 14, -5), 14, Some},  // and serve; only batch 14's rows are drawn
      {Moved(scene, 12, 4), 0, All},     // a masked batch moves: 0 to 11, the stencil mark with them, are kept
      {Moved(scene, 12, -3), 12, Some},
      {Moved(scene, 12, -3), 12, None},  // the same frame again
      {cleared, 0, All},
      {cleared, 0, None},
      {Moved(cleared, 14, 1), 0, All},
      {Moved(cleared, 14, 2), 14, Some},
      {retextured, 0, All},  // another texture under batch 0
  };
  SoftwareRenderTarget target(w, h);
  int step = 0;
  for (const auto& [list, restored, rows] : steps) {
    SCOPED_TRACE("step " + std::to_string(step++));
    SoftwareRenderTarget reference(w, h);
    reference.RenderReference(list);
    target.Render(list);
    EXPECT_EQ(target.lastRestored(), restored);
    const int drawn = target.lastRowsDrawn();
    EXPECT_EQ(rows == All, drawn == h) << drawn;
    EXPECT_EQ(rows == None, drawn == 0) << drawn;
    EXPECT_EQ(Differences(target, reference), "");
  }
  // The texture's pixels change in place: nothing drawn from it is kept.
  texture->SetPixel(4, 3, {255, 0, 0, 255});
  texture->Apply();
  SoftwareRenderTarget reference(w, h);
  reference.RenderReference(retextured);
  target.Render(retextured);
  EXPECT_EQ(target.lastRestored(), 0u);
  EXPECT_EQ(Differences(target, reference), "");
  // Drawn over by the reference: the next frame is drawn whole.
  target.RenderReference(scene);
  target.Render(retextured);
  EXPECT_EQ(target.lastRowsDrawn(), h);
  EXPECT_EQ(Differences(target, reference), "");
}

TEST(SoftwareRasterTest, TheUiDemoScreenDrawsAsTheReferenceDoes) {
  // Sliced and filled images, text with effects, masks, a scroll list: real meshes.
  RegisterUiEngine();
  engine::testing::HeadlessApp app;
  app.Boot();
  Screen::SetSize(270, 480);
  BuildUiDemo();
  app.Step(2);
  DrawList list;
  SceneRenderer::BuildDrawList(list);
  ASSERT_GT(list.triangleCount(), 100);
  SoftwareRenderTarget reference(list.width, list.height), target(list.width, list.height);
  reference.RenderReference(list);
  target.Render(list);
  EXPECT_EQ(Differences(target, reference), "");
  EXPECT_GT(Colours(reference), 200);
}

}  // namespace
