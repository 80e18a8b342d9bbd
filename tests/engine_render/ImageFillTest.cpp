#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "engine/ui/Sprite.h"

namespace rendertest {

namespace {

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  bool clockwise;
  // Whether the point (u, v) of the unit square (0..1, v up) is filled at 40 %.
  bool (*expected)(float u, float v);
};

constexpr float kPi = 3.14159265f;

// The angle swept clockwise from a start direction, as a fraction of a turn.
float Sweep(float dx, float dy, float startDegrees) {
  float a = std::atan2(dy, dx) * 180 / kPi;     // counter-clockwise from +x
  float cw = startDegrees - a;                     // clockwise from the start
  while (cw < 0) cw += 360;
  while (cw >= 360) cw -= 360;
  return cw;
}

const FillCase kCases[] = {
    {"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, true, [](float u, float) { return u < 0.4f; }},
    {"HorizontalFromRight", Image::FillMethod::Horizontal, 1, true, [](float u, float) { return u > 0.6f; }},
    {"VerticalFromBottom", Image::FillMethod::Vertical, 0, true, [](float, float v) { return v < 0.4f; }},
    {"VerticalFromTop", Image::FillMethod::Vertical, 1, true, [](float, float v) { return v > 0.6f; }},
    // Radial 90 from the bottom-left corner, clockwise: from straight up towards the right.
    {"Radial90BottomLeft", Image::FillMethod::Radial90, 0, true,
     [](float u, float v) { return Sweep(u, v, 90) / 90 <= 0.4f; }},
    // Radial 180 from the bottom edge's middle, clockwise from the left over the top. Each
    // half sweeps its own quarter turn in that half's stretched coordinates, so 40 % is 80 %
    // of the left half measured there (and nothing of the right half).
    {"Radial180Bottom", Image::FillMethod::Radial180, 0, true,
     [](float u, float v) { return u < 0.5f && std::atan2(v, 1 - u / 0.5f) * 180 / kPi / 90 <= 0.8f; }},
    // Radial 360 from the bottom, clockwise: from straight down round through the left.
    {"Radial360Bottom", Image::FillMethod::Radial360, 0, true,
     [](float u, float v) { return Sweep(u - 0.5f, v - 0.5f, -90) / 360 <= 0.4f; }},
    // Counter-clockwise from the top.
    {"Radial360TopCounterClockwise", Image::FillMethod::Radial360, 2, false,
     [](float u, float v) { return (360 - Sweep(u - 0.5f, v - 0.5f, 90)) / 360 <= 0.4f || Sweep(u - 0.5f, v - 0.5f, 90) == 0; }},
};

}  // namespace

class FilledImageTest : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FilledImageTest, FortyPercentCoversTheReferenceArea) {
  const FillCase& fc = GetParam();
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  Image* img = Box(c->gameObject(), "Fill", {0, 0}, {200, 200}, Color::white());
  img->SetSprite(Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}));
  img->SetType(Image::Type::Filled);
  img->SetFillMethod(fc.method);
  img->SetFillOrigin(fc.origin);
  img->SetFillClockwise(fc.clockwise);
  img->SetFillAmount(0.4f);
  Draw();
  int mismatches = 0, filled = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      float u = (x + 0.5f) / 200, v = (y + 0.5f) / 200;
      bool lit = PixelAt(-100 + x + 0.5f, -100 + y + 0.5f).r > 127;
      filled += lit;
      if (lit != fc.expected(u, v)) ++mismatches;
    }
  }
  // Only pixels on the cut line may disagree.
  EXPECT_LT(mismatches, 400) << fc.name << ": filled " << filled << " of 40000";
  EXPECT_GT(filled, 0);
}

INSTANTIATE_TEST_SUITE_P(Methods, FilledImageTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FillCase>& i) { return std::string(i.param.name); });

TEST_F(RenderTest, SlicedImageKeepsItsCornersAtTheirPixelSize) {
  MakeCamera();
  // A 12 x 12 texture: red 4-pixel border ring, green middle.
  auto tex = std::make_shared<Texture2D>(12, 12, Color32(255, 0, 0));
  for (int y = 4; y < 8; ++y) {
    for (int x = 4; x < 8; ++x) tex->SetPixel(x, y, Color32(0, 255, 0));
  }
  tex->filterMode = FilterMode::Point;
  Canvas* c = MakeCanvas("Root");
  Image* img = Box(c->gameObject(), "Panel", {0, 0}, {300, 200}, Color::white());
  img->SetSprite(Sprite::Create(tex, {0, 0, 12, 12}, {0.5f, 0.5f}, 100, {4, 4, 4, 4}));
  img->SetType(Image::Type::Sliced);
  Draw();
  EXPECT_TRUE(Near(PixelAt(-148, 0), Color32(255, 0, 0))) << "left border";
  EXPECT_TRUE(Near(PixelAt(-140, 0), Color32(0, 255, 0))) << "the middle stretches, the border does not";
  EXPECT_TRUE(Near(PixelAt(0, 97), Color32(255, 0, 0)));
  img->SetFillCenter(false);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(0, 0, 0)));
}

TEST_F(RenderTest, PreserveAspectAndNativeSize) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  Image* img = Box(c->gameObject(), "Img", {0, 0}, {400, 400}, Color::white());
  img->SetSprite(Sprite::Create(Texture2D::whiteTexture(), {0, 0, 4, 4}));
  img->SetSprite(Sprite::Create(std::make_shared<Texture2D>(200, 50, Color32(255, 255, 255)), {0, 0, 200, 50}));
  img->SetPreserveAspect(true);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 40), Color32(255, 255, 255)));
  EXPECT_TRUE(Near(PixelAt(0, 60), Color32(0, 0, 0))) << "a 4:1 sprite in a square box is 100 tall";
  img->SetNativeSize();
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(200, 50));
  EXPECT_FLOAT_EQ(img->preferredWidth(), 200);
}

}  // namespace rendertest
