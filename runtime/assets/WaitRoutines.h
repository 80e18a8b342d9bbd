#pragma once
// The routines behind both wait helpers.
#include <functional>

#include "engine/routine/Routine.h"

namespace Brantle::Util::detail {

engine::Routine WaitSeconds(float sec, bool real, std::function<void()> call);
// Counted before any waiting: 0 or less calls at once.
engine::Routine WaitFrames(int frames, std::function<void()> call);
engine::Routine WaitFrameEnd(std::function<void()> call);
// Tested at once, then once a frame.
engine::Routine WaitUntil(std::function<bool()> condition, std::function<void()> call);

}  // namespace Brantle::Util::detail
