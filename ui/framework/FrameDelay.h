#pragma once
// Counts frames for the components that act some frames after their first:
// the frame it is armed on does not count as a waited frame.
#include "engine/core/Time.h"

namespace ZelmoCoreEx {

class FrameDelay {
public:
  // Waits frames frames; false (act now) for 0 or less.
  bool Arm(int frames) {
    framesLeft_ = frames > 0 ? frames : 0;
    startFrame_ = engine::Time::frameCount();
    return framesLeft_ > 0;
  }
  // True once, on the update of the frame the wait ends.
  bool Tick() {
    if (framesLeft_ <= 0 || engine::Time::frameCount() == startFrame_) return false;
    return --framesLeft_ == 0;
  }

private:
  int framesLeft_ = 0;
  int startFrame_ = 0;
};

}  // namespace ZelmoCoreEx
