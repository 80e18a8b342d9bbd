/*
 * Runs callbacks after a delay or once a condition holds, as coroutines on a single shared
 * component. DelayDo creates that host on first use, picks the wait routine and returns its
 * handle, which StopDelayCoroutine accepts to cancel the wait. The callbacks go through RunLogged.
 */
#include "screens/navigation/DelayInvoke.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Waits.h"

namespace ZelmoUITemplate {

namespace {

// Accepts an empty action. Exceptions derived from std::exception are logged and swallowed, so a
// failing update callback does not stop the wait around it.
void RunLogged(const std::function<void()>& action, const char* what) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string(what) + " stack trace:::\nmsg:::" + e.what());
  }
}

engine::Routine ScaledWait(std::function<void()> complete, float delay, std::function<void()> update) {
  float t = 0;
  // Frame time is added before the wait, so a delay of 0.01 at 60 frames a second is met after one
  // frame (0.0167). A delay of 0 or less completes without waiting.
  while (t < delay) {
    t += engine::Time::deltaTime();
    RunLogged(update, "delay action error,");
    co_await engine::NextFrame();
  }
  RunLogged(complete, "delay action error,");
}

engine::Routine RealWait(std::function<void()> complete, float delay, std::function<void()> update) {
  // A fixed end on the real clock, so the time scale has no effect.
  const double end = engine::Time::realtimeSinceStartup() + delay;
  while (engine::Time::realtimeSinceStartup() < end) {
    RunLogged(update, "delay action error,");
    co_await engine::NextFrame();
  }
  RunLogged(complete, "delay action error,");
}

// The condition is tested before the first wait. An empty condition never counts as true, so that
// routine runs until it is stopped.
engine::Routine ConditionWait(std::function<void()> action, std::function<bool()> condition) {
  while (!(condition && condition())) co_await engine::NextFrame();
  RunLogged(action, "delay RunMainAction error,");
}

}  // namespace

void DelayInvoke::init() {
  // Both are tested so that a host that has since been destroyed is made again.
  if (hasInit && instance) return;
  hasInit = true;
  auto* go = engine::GameObject::Create("DelayInvoke");
  engine::SceneManager::DontDestroyOnLoad(go);
  go->AddComponent<DelayInvoke>();
}

void DelayInvoke::Awake() {
  SetEnabled(false);
  // AddComponent leads here, and DelayDo relies on instance being set once init returns.
  instance = this;
}

engine::RoutineHandle DelayInvoke::DelayDo(std::function<void()> completeAction, float delayTime, bool ignoreTimeScale,
                                           std::function<void()> updateAction) {
  init();
  if (!instance) return {};
  if (ignoreTimeScale) {
    return instance->StartCoroutine(RealWait(std::move(completeAction), delayTime, std::move(updateAction)));
  }
  return instance->StartCoroutine(ScaledWait(std::move(completeAction), delayTime, std::move(updateAction)));
}

engine::RoutineHandle DelayInvoke::DelayDo(std::function<void()> mainAction, std::function<bool()> conditionChecker) {
  init();
  if (!instance) return {};
  return instance->StartCoroutine(ConditionWait(std::move(mainAction), std::move(conditionChecker)));
}

void DelayInvoke::StopDelayCoroutine(engine::RoutineHandle cor) {
  if (!cor) return;
  init();
  if (instance) instance->StopCoroutine(cor);
}

}  // namespace ZelmoUITemplate
