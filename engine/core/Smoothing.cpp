/*
 * Pure arithmetic with no state of its own: the spring's speed lives in the caller's velocity
 * between calls.
 */
#include "engine/core/Smoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Catches reaching or passing target from either side, and a start exactly on it.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Approaches viewSize but stays within it: 100 past a view of 100 gives about 35.5, and -100
  // gives -35.5.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

}  // namespace engine
