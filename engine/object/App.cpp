/*
 * Drives the game frame by frame and keeps the list of woken components that the frame walks.
 * Components enter the list when they wake and leave a null slot when they unregister; Step closes
 * the gaps at its end, so indices stay put while its loops run. Starts and destroys are queued and
 * handled at fixed points of the frame, so game code can ask for them at any moment. Component
 * callbacks and hooks run behind exception handlers, so one failure does not stop the rest.
 */
#include "engine/object/App.h"

#include <algorithm>
#include <map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/object/ObjectTree.h"
#include "engine/object/Scene.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace detail {
void RunDueInvokes();
void ClearInvokes();
}  // namespace detail

namespace {
// The target reads as null once the object is gone by another route, and the entry is then
// dropped. at is a moment on the Time::time() clock.
struct PendingDestroy {
  Ref<Object> target;
  float at;
};
struct Hook {
  int id;
  FramePhase phase;
  std::function<void()> fn;
};
struct AppState {
  // For a registered component c, live[c->liveIndex_] is c; an index of -1 means not registered.
  std::vector<Component*> live;  // woken components; null slots are compacted after a frame
  size_t liveCount = 0;
  bool liveHoles = false;
  std::vector<Ref<Component>> pendingStart;
  std::vector<PendingDestroy> destroys;
  std::vector<Hook> hooks;
  int nextHookId = 1;
  bool inFrame = false;
  bool paused = false;
  bool quitting = false;
};
AppState& A() {
  static AppState state;
  return state;
}
std::vector<std::function<void()>>& BeforeHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}
std::vector<std::function<void()>>& AfterHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

template <class Fn>
void Safely(Component* c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException("[" + DemangledFullName(typeid(*c)) + "] " + hook + " failed: " + e.what());
  } catch (...) {
    Debug::LogException("[" + DemangledFullName(typeid(*c)) + "] " + hook + " failed");
  }
}

void RunHooks(FramePhase phase) {
  // Snapshot: a hook may add or remove hooks.
  std::vector<std::function<void()>> fns;
  // Because of the copy, a hook removed during its own phase still runs this once, and an added
  // one first runs the next time the phase comes.
  for (auto& h : A().hooks) {
    if (h.phase == phase) fns.push_back(h.fn);
  }
  for (auto& fn : fns) Guard("[App] frame hook", fn);
}

}  // namespace

// Keeps the order: [A, null, C] becomes [A, C] and C's index goes from 2 to 1. Running it inside
// Step's loops would shift components under the loop index and skip some.
void App::CompactLive() {
  auto& a = A();
  if (!a.liveHoles) return;
  size_t out = 0;
  for (size_t i = 0; i < a.live.size(); ++i) {
    if (Component* c = a.live[i]) {
      a.live[out] = c;
      c->liveIndex_ = static_cast<int>(out);
      ++out;
    }
  }
  a.live.resize(out);
  a.liveHoles = false;
}

void App::AddBeforeFirstSceneHook(std::function<void()> hook) { BeforeHooks().push_back(std::move(hook)); }
void App::AddAfterFirstSceneHook(std::function<void()> hook) { AfterHooks().push_back(std::move(hook)); }

int App::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  // The counter is not rewound by ResetForTests, so an old id cannot remove a newer hook.
  int id = A().nextHookId++;
  A().hooks.push_back({id, phase, std::move(hook)});
  return id;
}

void App::RemoveFrameHook(int id) {
  std::erase_if(A().hooks, [&](const Hook& h) { return h.id == id; });
}

void App::Boot(const std::string& firstScene) {
  for (auto& hook : BeforeHooks()) Guard("[App] before-scene hook", hook);
  // With no scene name the load is skipped, but both sets of hooks still run.
  if (!firstScene.empty()) SceneManager::LoadScene(firstScene);
  for (auto& hook : AfterHooks()) Guard("[App] after-scene hook", hook);
}

bool App::InFrame() { return A().inFrame; }

void App::Step(double deltaSeconds) {
  auto& a = A();
  if (a.quitting) return;
  Time::BeginFrame(deltaSeconds);
  a.inFrame = true;
  SceneManager::ProcessPendingLoads();
  RunHooks(FramePhase::BeginFrame);
  RunHooks(FramePhase::Input);

  // Starts due: components woken before this frame began.
  auto starts = std::move(a.pendingStart);
  // Anything queued from a Start below goes into this emptied list and waits for the next frame.
  a.pendingStart.clear();
  for (auto& ref : starts) {
    Component* c = ref.get();
    if (!c) continue;
    // Cleared before the active check, so a component that is disabled now can be queued again
    // later.
    c->startPending_ = false;
    if (c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // it queues again when enabled
    // Set before the call, so a Start that throws is not repeated and the component still gets its
    // Updates.
    c->started_ = true;
    Safely(c, "Start", [&] { c->Start(); });
  }

  // Updates: components added during the loop wait for their Start.
  for (size_t i = 0; i < a.live.size(); ++i) {
    // Indexed, with the size read anew each turn, because an Update may add components and
    // reallocate the list.
    Component* c = a.live[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    Safely(c, "Update", [&] { c->Update(); });
  }
  detail::RunDueInvokes();
  RoutineScheduler::Main().ResumeFrame();
  RunHooks(FramePhase::AfterRoutines);
  for (size_t i = 0; i < a.live.size(); ++i) {
    Component* c = a.live[i];
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    Safely(c, "LateUpdate", [&] { c->LateUpdate(); });
  }
  RunHooks(FramePhase::AfterLate);
  // Runs before Render, so objects due for destruction are not drawn. The second pass takes those
  // queued by render hooks and end-of-frame routines.
  RunDeferredDestroys();
  RunHooks(FramePhase::Render);
  RoutineScheduler::Main().ResumeEndOfFrame();
  RunDeferredDestroys();
  RunHooks(FramePhase::EndFrame);
  CompactLive();
  a.inFrame = false;
}

void App::RunDeferredDestroys() {
  auto& a = A();
  if (a.destroys.empty()) return;
  float now = Time::time();
  std::vector<Ref<Object>> due;
  for (auto it = a.destroys.begin(); it != a.destroys.end();) {
    if (!it->target) {
      it = a.destroys.erase(it);
    } else if (it->at <= now) {
      due.push_back(it->target);
      it = a.destroys.erase(it);
    } else {
      ++it;
    }
  }
  // Collected first because destroying can queue more destroys and change the list; those wait for
  // the next pass. Each ref is tested again since an earlier one may have taken it along.
  for (auto& ref : due) {
    if (ref) GameObject::DestroyImmediate(ref.get());
  }
}

void App::SetPaused(bool paused) {
  auto& a = A();
  if (a.paused == paused) return;
  a.paused = paused;
  // Held as refs because a callback may destroy other components, and outside a frame that
  // compacts the live list at once.
  std::vector<Ref<Component>> live;
  for (Component* c : a.live) {
    if (c) live.emplace_back(c);
  }
  for (auto& ref : live) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Safely(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

bool App::paused() { return A().paused; }

void App::Quit() {
  auto& a = A();
  if (a.quitting) return;
  // Every component hears about the quit before anything is torn down.
  std::vector<Ref<Component>> live;
  for (Component* c : a.live) {
    if (c) live.emplace_back(c);
  }
  for (auto& ref : live) {
    Component* c = ref.get();
    // Unlike the pause message, this one also reaches disabled components, as long as their object
    // is active.
    if (!c || !c->gameObject() || !c->gameObject()->activeInHierarchy()) continue;
    Safely(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
  // Raised before the teardown so that code run by the destruction can tell it from an ordinary
  // destroy.
  a.quitting = true;
  SceneManager::DestroyAll();
  RoutineScheduler::Main().ResetForTests();
}

bool App::quitting() { return A().quitting; }
bool App::quitRequested() { return quitRequested_; }

void App::RegisterAwoken(Component* c) {
  auto& a = A();
  if (c->liveIndex_ >= 0) return;
  c->liveIndex_ = static_cast<int>(a.live.size());
  a.live.push_back(c);
  ++a.liveCount;
}

void App::UnregisterComponent(Component* c) {
  auto& a = A();
  if (c->liveIndex_ < 0) return;
  // ResetForTests empties the list without touching the components' indices, so an index may be
  // stale; the slot is cleared only if it still holds c.
  if (static_cast<size_t>(c->liveIndex_) < a.live.size() && a.live[c->liveIndex_] == c) {
    a.live[c->liveIndex_] = nullptr;
    a.liveHoles = true;
    --a.liveCount;
  }
  c->liveIndex_ = -1;
  if (!a.inFrame) CompactLive();
}

void App::QueueStart(Component* c) {
  c->startPending_ = true;
  A().pendingStart.emplace_back(c);
}

void App::QueueDestroy(Object* object, float delaySeconds) {
  // A delay of 2 asked for at time 10 falls due in the first pass at 12 or later; zero or less is
  // due at the next pass.
  A().destroys.push_back({Ref<Object>(object), Time::time() + std::max(0.f, delaySeconds)});
}

size_t App::liveComponentCount() { return A().liveCount; }

void App::ResetForTests(bool clearStatics) {
  auto& a = A();
  a.quitting = true;  // destroy hooks see a quitting app
  // Scenes go first, while the live list is still intact for components that unregister.
  SceneManager::ResetForTests();
  RoutineScheduler::Main().ResetForTests();
  detail::ClearInvokes();
  a.live.clear();
  a.liveCount = 0;
  a.liveHoles = false;
  a.pendingStart.clear();
  a.destroys.clear();
  a.hooks.clear();
  a.inFrame = false;
  a.paused = false;
  a.quitting = false;
  quitRequested_ = false;
  Time::Reset();
  if (clearStatics) {
    BeforeHooks().clear();
    AfterHooks().clear();
    SceneManager::ClearRegistrations();
  }
}

}  // namespace engine
