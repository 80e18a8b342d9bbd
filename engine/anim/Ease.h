#pragma once
// Easing functions, numbered as the designers' action data numbers them.
// Owns nothing: pure maps from normalised time to eased progress.
//
// 0 Unset means "the tween library's default ease", which is OutQuad
// (kDefaultEase). Every tween that never had an ease set plays OutQuad, and
// setting Unset explicitly gives the same.
namespace engine {

enum class Ease : int {
  Unset = 0,
  Linear = 1,
  InSine = 2, OutSine = 3, InOutSine = 4,
  InQuad = 5, OutQuad = 6, InOutQuad = 7,
  InCubic = 8, OutCubic = 9, InOutCubic = 10,
  InQuart = 11, OutQuart = 12, InOutQuart = 13,
  InQuint = 14, OutQuint = 15, InOutQuint = 16,
  InExpo = 17, OutExpo = 18, InOutExpo = 19,
  InCirc = 20, OutCirc = 21, InOutCirc = 22,
  InElastic = 23, OutElastic = 24, InOutElastic = 25,
  InBack = 26, OutBack = 27, InOutBack = 28,
  InBounce = 29, OutBounce = 30, InOutBounce = 31,
  Flash = 32, InFlash = 33, OutFlash = 34, InOutFlash = 35,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;  // back overshoot, elastic amplitude
inline constexpr float kDefaultPeriod = 0.f;          // elastic period (0: 0.3 of the span)

// The ease for a stored number; numbers outside 0..35 fall back to Unset.
Ease EaseFromNumber(int number);
const char* EaseName(Ease ease);

// Eased progress for t in [0, 1]. Elastic and back leave [0, 1] on the way;
// every ease maps 0 to 0 and 1 to 1. Flash eases swing between 0 and 1:
// overshoot is the number of swings (rounded to the nearest odd number, at
// least 1, so they end at 1), each swing shaped in, out or in-out.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

}  // namespace engine
