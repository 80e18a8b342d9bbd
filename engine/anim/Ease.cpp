/*
 * Maps normalised time to eased progress with closed formulas and no state. EaseValue resolves
 * Unset to the default ease, then picks a formula by enum value; bounce, elastic and flash go
 * through the helpers above it. The bounce and elastic variants are mirrored or halved copies of
 * one base curve, so a change to OutBounce or InElastic reaches its whole family. EaseFromNumber
 * and EaseName both rely on the enum running from 0 to 35 without gaps.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;

// Four parabolas of equal curvature, where 7.5625 is 2.75 squared, so the first reaches 1 at t =
// 1/2.75. Each later one is shifted to its own centre and raised until its ends touch 1: the
// second has half-width 0.5/2.75, giving 0.25 + 0.75 = 1 at both edges.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// A sine wave under a rising power of two. The phase shift s makes the wave land on 1 at t = 1; an
// amplitude below 1 could never reach that, so it is raised to 1 with a quarter-period shift. The
// ends are returned directly because the formula does not give exactly 0 at t = 0.
float InElastic(float t, float amplitude, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (period == 0) period = 0.3f;
  float s;
  if (amplitude < 1) {
    amplitude = 1;
    s = period / 4;
  } else {
    s = period / (2 * kPi) * std::asin(1 / amplitude);
  }
  t -= 1;
  return -(amplitude * std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) { return 1 - InElastic(1 - t, amplitude, period); }

float InOutElastic(float t, float amplitude, float period) {
  // Filled in before the calls below, or InElastic would replace a zero period with its shorter
  // 0.3.
  if (period == 0) period = 0.3f * 1.5f;
  if (t < 0.5f) return InElastic(t * 2, amplitude, period) / 2;
  return 0.5f + OutElastic(t * 2 - 1, amplitude, period) / 2;
}

// One swing of a flash, shaped by the family's in/out choice.
float FlashSwing(float u, int shape) {
  switch (shape) {
    case 1: return u * u;                  // in
    case 2: return 1 - (1 - u) * (1 - u);  // out
    case 3: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
    default: return u;
  }
}

// Cuts t into an odd number of swings, the even-numbered ones rising and the odd-numbered ones
// falling. With the default overshoot 1.70158, rounding gives 2 and the parity step 3; t = 0.4 is
// then x = 1.2, swing 1, u = 0.2, and the unshaped result is 0.8.
float FlashEase(float t, float overshoot, int shape) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  int swings = static_cast<int>(std::lround(overshoot));
  if (swings < 1) swings = 1;
  if (swings % 2 == 0) swings += 1;  // an odd count ends on the end value
  float x = t * static_cast<float>(swings);
  int index = static_cast<int>(x);
  float u = FlashSwing(x - static_cast<float>(index), shape);
  return (index % 2 == 0) ? u : 1 - u;
}
}  // namespace

Ease EaseFromNumber(int number) {
  if (number < 0 || number > 35) return Ease::Unset;
  return static_cast<Ease>(number);
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's number, so the order must match the enum and a new ease needs an entry
  // here and a higher bound in both range checks.
  static const char* const names[] = {
      "Unset",      "Linear",     "InSine",      "OutSine",    "InOutSine",   "InQuad",    "OutQuad",
      "InOutQuad",  "InCubic",    "OutCubic",    "InOutCubic", "InQuart",     "OutQuart",  "InOutQuart",
      "InQuint",    "OutQuint",   "InOutQuint",  "InExpo",     "OutExpo",     "InOutExpo", "InCirc",
      "OutCirc",    "InOutCirc",  "InElastic",   "OutElastic", "InOutElastic", "InBack",   "OutBack",
      "InOutBack",  "InBounce",   "OutBounce",   "InOutBounce", "Flash",      "InFlash",   "OutFlash",
      "InOutFlash"};
  int n = static_cast<int>(ease);
  return (n >= 0 && n <= 35) ? names[n] : "Unset";
}

float EaseValue(Ease ease, float t, float overshoot, float period) {
  if (ease == Ease::Unset) ease = kDefaultEase;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1; return u * u * u * u * u + 1; }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    // The power is still about 0.001 at t = 0, hence the fixed 0 at that end.
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo: {
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      if (t < 0.5f) return 0.5f * std::pow(2.f, 20 * t - 10);
      return 1 - 0.5f * std::pow(2.f, -20 * t + 10);
    }
    // The max keeps the root's argument from going negative when t strays slightly past 1.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.f, 1 - t * t));
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(std::max(0.f, 1 - u * u)); }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t)));
      float u = 2 * t - 2;
      return 0.5f * (std::sqrt(std::max(0.f, 1 - u * u)) + 1);
    }
    case Ease::InElastic: return InElastic(t, overshoot, period);
    case Ease::OutElastic: return OutElastic(t, overshoot, period);
    case Ease::InOutElastic: return InOutElastic(t, overshoot, period);
    // Negative while t is below overshoot / (overshoot + 1), about 0.63 for the default, with a
    // dip of roughly 0.1 below the start.
    case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: { float u = t - 1; return u * u * ((overshoot + 1) * u + overshoot) + 1; }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so the overshoot is enlarged to compensate: 1.70158
      // becomes about 2.595 and the dip stays near 0.1.
      float s = overshoot * 1.525f;
      if (t < 0.5f) { float u = 2 * t; return 0.5f * (u * u * ((s + 1) * u - s)); }
      float u = 2 * t - 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return FlashEase(t, overshoot, 0);
    case Ease::InFlash: return FlashEase(t, overshoot, 1);
    case Ease::OutFlash: return FlashEase(t, overshoot, 2);
    case Ease::InOutFlash: return FlashEase(t, overshoot, 3);
  }
  // Reached only by a value that is not one of the enumerators, which then plays as linear.
  return t;
}

}  // namespace engine
