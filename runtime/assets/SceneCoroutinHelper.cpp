/*
 * Starts waits on the scene's singleton, building each routine with its static underscore
 * counterpart, which forwards to the same wait routines the persistent helper uses.
 */
#include "runtime/assets/SceneCoroutinHelper.h"

#include "runtime/assets/WaitRoutines.h"

namespace Brantle::Util {

void SceneCoroutinHelper::WaitSecReal(float sec, Call call) { StartCoroutine(_WaitSecReal(sec, std::move(call))); }
void SceneCoroutinHelper::WaitFrameEnd(Call call) { StartCoroutine(_WaitFrameEnd(std::move(call))); }
// A count of 2 suspends twice and then acts; 0 or less acts before this call returns.
void SceneCoroutinHelper::WaitFrame(int frameCount, Call call) { StartCoroutine(_WaitFrame(frameCount, std::move(call))); }

engine::Routine SceneCoroutinHelper::_WaitSecReal(float sec, Call call) { return detail::WaitSeconds(sec, true, std::move(call)); }
engine::Routine SceneCoroutinHelper::_WaitFrameEnd(Call call) { return detail::WaitFrameEnd(std::move(call)); }
engine::Routine SceneCoroutinHelper::_WaitFrame(int frameCount, Call call) { return detail::WaitFrames(frameCount, std::move(call)); }

}  // namespace Brantle::Util
