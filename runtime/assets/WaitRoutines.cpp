#include "runtime/assets/WaitRoutines.h"

#include "engine/routine/Waits.h"

namespace Brantle::Util::detail {

engine::Routine WaitSeconds(float sec, bool real, std::function<void()> call) {
  if (real) {
    co_await engine::WaitSecondsRealtime(sec);
  } else {
    co_await engine::WaitSeconds(sec);
  }
  if (call) call();
}

engine::Routine WaitFrames(int frames, std::function<void()> call) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  if (call) call();
}

engine::Routine WaitFrameEnd(std::function<void()> call) {
  co_await engine::EndOfFrame();
  if (call) call();
}

engine::Routine WaitUntil(std::function<bool()> condition, std::function<void()> call) {
  // Passed as a named function, never as a lambda made inside the co_await:
  // g++ 12 destroys such temporaries twice.
  if (condition) co_await engine::WaitUntil(condition);
  if (call) call();
}

}  // namespace Brantle::Util::detail
