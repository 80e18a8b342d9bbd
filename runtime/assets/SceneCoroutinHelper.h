#pragma once
// Runs an action later on the current scene's node: its routines end with
// the scene, without calling their action.
#include <functional>

#include "core/singletons/SceneSingleton.h"
#include "engine/routine/Routine.h"

namespace Brantle::Util {

class SceneCoroutinHelper : public SceneSingleton<SceneCoroutinHelper> {
public:
  using Call = std::function<void()>;

  void WaitSecReal(float sec, Call call);
  void WaitFrameEnd(Call call);
  void WaitFrame(int frameCount, Call call);

  static engine::Routine _WaitSecReal(float sec, Call call);
  static engine::Routine _WaitFrameEnd(Call call);
  static engine::Routine _WaitFrame(int frameCount, Call call);
};

}  // namespace Brantle::Util
