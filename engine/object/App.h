#pragma once
// The frame loop. One App runs the game: it owns the start-up order, the
// per-frame phases, pause and quit. Order within a frame:
//   pending scene loads, input, Starts due, Updates, routines, tweens and
//   other post-routine hooks, LateUpdates, deferred destroys, render,
//   end-of-frame routines.
// Nothing thrown by a component or a hook escapes a phase: it is logged and
// the loop goes on.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

enum class FramePhase {
  BeginFrame,    // before anything: input backends poll here
  Input,         // delivered input events
  AfterRoutines, // tweens, animation state advance
  AfterLate,     // after LateUpdates: e.g. animation apply
  Render,
  EndFrame,
};

class App {
public:
  // Hooks that run once at start-up: before the first scene loads, and after
  // it has loaded and its objects have woken, before their first frame.
  // Registration is static so subsystems can register before the App exists.
  static void AddBeforeFirstSceneHook(std::function<void()> hook);
  static void AddAfterFirstSceneHook(std::function<void()> hook);

  // Per-frame hooks of other engine parts, in registration order within a phase.
  static int AddFrameHook(FramePhase phase, std::function<void()> hook);
  static void RemoveFrameHook(int id);

  // Runs the start hooks and loads the first scene.
  static void Boot(const std::string& firstScene);
  // One frame of deltaSeconds (unscaled).
  static void Step(double deltaSeconds);
  static bool InFrame();

  // Application pause (background) and resume.
  static void SetPaused(bool paused);
  static bool paused();
  // Sends OnApplicationQuit to every component, then destroys everything.
  static void Quit();
  static bool quitting();
  static bool quitRequested();
  static void RequestQuit() { quitRequested_ = true; }

  // Liveness bookkeeping, used by GameObject and Component.
  static void RegisterAwoken(Component* component);
  static void UnregisterComponent(Component* component);
  static void QueueStart(Component* component);
  static void QueueDestroy(Object* object, float delaySeconds);
  static void RunDeferredDestroys();

  // Forgets everything: objects, hooks, scenes in flight. Registrations of
  // scenes and start hooks stay unless clearStatics.
  static void ResetForTests(bool clearStatics = false);

  static size_t liveComponentCount();

private:
  static void CompactLive();
  static inline bool quitRequested_ = false;
};

}  // namespace engine
