#pragma once
// Runs an action later without the caller owning a routine host: the
// routines live on the persistent node and survive scene loads. Frame waits
// of 0 or less, and a condition that already holds, run the action inside
// the call. There is no way to cancel one wait.
#include <functional>

#include "core/singletons/PersistentSingleton.h"
#include "engine/routine/Routine.h"

namespace Brantle::Util {

class PersistCoroutinHelper : public PersistentSingleton<PersistCoroutinHelper> {
public:
  using Call = std::function<void()>;

  // Game seconds (a time scale of 0 holds it).
  void WaitSec(float sec, Call call);
  void WaitSecReal(float sec, Call call);
  void WaitForFrame(int frame, Call call);
  void WaitFrameEnd(Call call);
  void WaitUntil(std::function<bool()> condition, Call call);

  // The same routines, not started.
  static engine::Routine _WaitSec(float sec, Call call);
  static engine::Routine _WaitSecReal(float sec, Call call);
  static engine::Routine _WaitForFrame(int frame, Call call);
  static engine::Routine _WaitFrameEnd(Call call);
  static engine::Routine _WaitUntil(std::function<bool()> condition, Call call);
};

}  // namespace Brantle::Util
