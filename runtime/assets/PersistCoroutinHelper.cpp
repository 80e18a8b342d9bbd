/*
 * Starts each wait as a coroutine on this singleton and drops the handle. The starters get their
 * routine from the static function of the same name with an underscore, which forwards to the
 * shared wait routines. A caller with its own host can take that routine and start it there
 * instead.
 */
#include "runtime/assets/PersistCoroutinHelper.h"

#include "runtime/assets/WaitRoutines.h"

namespace Brantle::Util {

// The action is moved into the routine and may run after a scene change, so whatever it captures
// must still be alive then.
void PersistCoroutinHelper::WaitSec(float sec, Call call) { StartCoroutine(_WaitSec(sec, std::move(call))); }
void PersistCoroutinHelper::WaitSecReal(float sec, Call call) { StartCoroutine(_WaitSecReal(sec, std::move(call))); }
void PersistCoroutinHelper::WaitForFrame(int frame, Call call) { StartCoroutine(_WaitForFrame(frame, std::move(call))); }
void PersistCoroutinHelper::WaitFrameEnd(Call call) { StartCoroutine(_WaitFrameEnd(std::move(call))); }
// An empty condition counts as fulfilled: the routine skips the wait and goes straight to the
// action.
void PersistCoroutinHelper::WaitUntil(std::function<bool()> condition, Call call) {
  StartCoroutine(_WaitUntil(std::move(condition), std::move(call)));
}

// The false picks scaled game time; WaitSecReal passes true for real time.
engine::Routine PersistCoroutinHelper::_WaitSec(float sec, Call call) { return detail::WaitSeconds(sec, false, std::move(call)); }
engine::Routine PersistCoroutinHelper::_WaitSecReal(float sec, Call call) {
  return detail::WaitSeconds(sec, true, std::move(call));
}
engine::Routine PersistCoroutinHelper::_WaitForFrame(int frame, Call call) { return detail::WaitFrames(frame, std::move(call)); }
engine::Routine PersistCoroutinHelper::_WaitFrameEnd(Call call) { return detail::WaitFrameEnd(std::move(call)); }
engine::Routine PersistCoroutinHelper::_WaitUntil(std::function<bool()> condition, Call call) {
  return detail::WaitUntil(std::move(condition), std::move(call));
}

}  // namespace Brantle::Util
