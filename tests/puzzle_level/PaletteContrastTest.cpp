// The shipped water colours can be told apart: every two of them (the
// shipped levels mix every pair) by CIEDE2000 >= 20, and still by >= 10 when
// seen with deuteranopia or protanopia (the simulation matrices of Machado,
// Oliveira and Fernandes 2009, severity 1.0, applied on linear RGB); each one
// also stands out from the level's backdrop and from an empty glass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "puzzle/config/ColorList.h"
#include "tests/support/ShippedAssets.h"

namespace {

using ScriptsCode::Pipe::ColorList;

// L runs from 0 for black to 100 for white; a and b are both 0 for a grey, so their length is the
// chroma.
struct Lab {
  double L, a, b;
};
using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Encoded(double c) {
  // The simulation matrices have negative entries and entries above 1, so a strong colour can land
  // outside 0..1. The clamp brings it back to what a screen can show before it is encoded.
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Goes from sRGB through linear light and XYZ to Lab. The divisors 0.95047 and 1.08883 are the row
// sums of x and z, and y's row sums to 1, so white gives x = y = z = 1 and comes out as L 100 with
// a and b at 0.
Lab ToLab(const Rgb& srgb) {
  const double r = Linear(srgb[0]), g = Linear(srgb[1]), b = Linear(srgb[2]);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // Near black a straight line replaces the cube root, whose slope has no bound at 0. Black gives
  // 16 / 116, which the line below turns into L = 0.
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Deg(double rad) { return rad * 180 / std::numbers::pi; }
double Rad(double deg) { return deg * std::numbers::pi / 180; }

// Weighs the differences in lightness, chroma and hue by how well the eye sees them around the
// pair's mean. Swapping p and q flips the signs of dL, dC and dH together, so the result stays the
// same.
double Ciede2000(const Lab& p, const Lab& q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  // Stretches a for dull colours: g is 0.5 at zero chroma and nears 0 for strong ones. Chroma and
  // hue must be taken again from a1 and a2 afterwards.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [](double b, double a) {
    // A pure grey has no hue. The 0 also matters further down: with one grey in the pair, h1 + h2
    // is simply the other colour's hue.
    if (a == 0 && b == 0) return 0.0;
    const double h = Deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.L - p.L, dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Rad(dh / 2));
  const double lMean = (p.L + q.L) / 2, cpMean = (c1p + c2p) / 2;
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    hMean = (h1 + h2) / 2;
    // The mean must lie on the short arc as well: 350 and 10 average to 180, on the far side, and
    // the correction moves that to 0.
    if (std::abs(h1 - h2) > 180) hMean += hMean < 180 ? 180 : -180;
  }
  const double t = 1 - 0.17 * std::cos(Rad(hMean - 30)) + 0.24 * std::cos(Rad(2 * hMean)) +
                   0.32 * std::cos(Rad(3 * hMean + 6)) - 0.20 * std::cos(Rad(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cp7 = std::pow(cpMean, 7);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
  // Couples the chroma and hue differences. It matters around hue 275, the blues, where dTheta
  // peaks at 30, and fades out for other hues and for dull colours.
  const double rt = -std::sin(Rad(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// Each row of both matrices sums to 1 within rounding, which keeps greys unchanged. An edited
// entry that breaks this shows up in the grey check of the first test.
constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};

// Takes and returns encoded sRGB, so the result can go straight into ToLab, which makes it linear
// again.
Rgb Simulate(const Rgb& srgb, const Matrix& m) {
  const Rgb lin{Linear(srgb[0]), Linear(srgb[1]), Linear(srgb[2])};
  Rgb out{};
  for (int i = 0; i < 3; ++i) out[i] = Encoded(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2]);
  return out;
}

// Blends the encoded values directly, without going through linear light; alpha 0 leaves under and
// alpha 1 gives top.
Rgb Over(const Rgb& under, const Rgb& top, double alpha) {
  return {under[0] + (top[0] - under[0]) * alpha, under[1] + (top[1] - under[1]) * alpha,
          under[2] + (top[2] - under[2]) * alpha};
}

// The level screen behind the board: its backdrop, the glow at its centre,
// and the glass of an empty pipe drawn over the backdrop.
constexpr Rgb kBackdrop{0.16, 0.27, 0.45};
// Works out to about (0.26, 0.40, 0.63).
const Rgb kGlow = Over(kBackdrop, {0.45, 0.65, 0.95}, 0.35);
const Rgb kEmptyGlass = Over(kBackdrop, {0xcf / 255.0, 0xe8 / 255.0, 0xf8 / 255.0}, 0x4a / 255.0);

// A value-returning function can't use ASSERT, so a failed read is recorded and the palette is
// returned regardless; the caller's count check is what stops a short one.
ColorList ShippedPalette() {
  ColorList palette;
  std::string error;
  EXPECT_TRUE(engine::json::FromText(
      testsupport::ReadWholeFile(testsupport::ShippedAssetRoot() / "Configs" / "ColorList.json"), palette, &error))
      << error;
  return palette;
}

// Checks the measure itself before the palette relies on it, with pairs that reach the blue
// rotation, opposite hues and near-black colours.
TEST(PaletteContrast, TheDistanceMatchesPublishedPairs) {
  // Pairs of Sharma, Wu and Dalal's CIEDE2000 test data.
  struct Pair {
    Lab p, q;
    double expected;
  };
  const Pair pairs[] = {
      {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
      {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
      {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
      {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
      {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const auto& pair : pairs) {
    EXPECT_NEAR(Ciede2000(pair.p, pair.q), pair.expected, 1e-4);
    // The swapped order catches a sign or hue-wrap mistake that one direction can hide.
    EXPECT_NEAR(Ciede2000(pair.q, pair.p), pair.expected, 1e-4);
  }
  // The simulations keep greys grey and fold red onto green.
  const Rgb grey{0.5, 0.5, 0.5};
  // Greys go first, since a matrix with a wrong row sum would tint them. The red and green that
  // follow start more than 30 apart and must fall below 15.
  for (const Matrix* m : {&kProtanopia, &kDeuteranopia})
    EXPECT_LT(Ciede2000(ToLab(Simulate(grey, *m)), ToLab(grey)), 1);
  const Rgb red{0.85, 0.2, 0.2}, green{0.45, 0.5, 0.1};
  EXPECT_GT(Ciede2000(ToLab(red), ToLab(green)), 30);
  EXPECT_LT(Ciede2000(ToLab(Simulate(red, kDeuteranopia)), ToLab(Simulate(green, kDeuteranopia))), 15);
}

TEST(PaletteContrast, EveryTwoShippedColoursStayApartAlsoForColourBlindPlayers) {
  const ColorList palette = ShippedPalette();
  // The loops below would pass over an empty palette without checking anything.
  ASSERT_GE(palette.Count(), 6);
  struct Seen {
    const char* how;
    const Matrix* simulation;
    double least;
  };
  const Seen views[] = {{"normal sight", nullptr, 20}, {"deuteranopia", &kDeuteranopia, 10},
                        {"protanopia", &kProtanopia, 10}};
  auto rgb = [&](int i) {
    const engine::Color c = palette.colorList[i].color;
    return Rgb{c.r, c.g, c.b};
  };
  // The hidden layers' colour (the last) shows beside the others too.
  for (const Seen& view : views) {
    // A null simulation means the colour is measured as it is.
    auto seen = [&](const Rgb& c) { return ToLab(view.simulation ? Simulate(c, *view.simulation) : c); };
    // Starting j at i + 1 takes each pair once, which is enough because the distance is symmetric:
    // 6 colours make 15 pairs per view.
    for (int i = 0; i < palette.Count(); ++i)
      for (int j = i + 1; j < palette.Count(); ++j)
        EXPECT_GE(Ciede2000(seen(rgb(i)), seen(rgb(j))), view.least)
            << "colours " << i + 1 << " and " << j + 1 << ", " << view.how;
  }
  // The surroundings are compared in normal sight only, at the same limit of 20.
  for (int i = 0; i < palette.Count(); ++i) {
    const Lab c = ToLab(rgb(i));
    EXPECT_GE(Ciede2000(c, ToLab(kBackdrop)), 20) << "colour " << i + 1 << " on the backdrop";
    EXPECT_GE(Ciede2000(c, ToLab(kGlow)), 20) << "colour " << i + 1 << " on the glow";
    EXPECT_GE(Ciede2000(c, ToLab(kEmptyGlass)), 20) << "colour " << i + 1 << " beside an empty glass";
  }
}

}  // namespace
