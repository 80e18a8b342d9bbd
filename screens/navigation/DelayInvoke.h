#pragma once
// A persistent host for delayed calls: the navigation bar runs its late
// set-up steps here. A failing action is logged and ends only its own wait.
#include <functional>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace ZelmoUITemplate {

class DelayInvoke : public engine::Component {
public:
  static inline bool hasInit = false;
  static inline engine::Ref<DelayInvoke> instance;

  // completeAction after delayTime seconds (scaled, or real with
  // ignoreTimeScale), updateAction once a frame while waiting.
  static engine::RoutineHandle DelayDo(std::function<void()> completeAction, float delayTime, bool ignoreTimeScale,
                                       std::function<void()> updateAction);
  // mainAction on the first frame on which conditionChecker answers true.
  static engine::RoutineHandle DelayDo(std::function<void()> mainAction, std::function<bool()> conditionChecker);
  static void StopDelayCoroutine(engine::RoutineHandle cor);
  static void init();

  void Awake() override;
};

}  // namespace ZelmoUITemplate
