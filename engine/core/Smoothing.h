#pragma once
// Shared easing for anything that springs back or follows a target: the
// scroll views and the loop scrolls settle with the same feel.

namespace engine {

// A critically damped spring from current towards target over about
// smoothTime seconds (floored at 0.0001 s, so 0 snaps). velocity carries
// between calls; the result never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// The resistance of a drag past the edge: the further out, the less the
// content follows. 0 for an empty view.
float RubberDelta(float overStretching, float viewSize);

}  // namespace engine
