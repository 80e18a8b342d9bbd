/*
 * Lets whatever follows a popup run at most once when its window goes away. RunWhenDestroyed puts
 * the continuation in a slot shared by the window's destroy hook and a pending list, and whoever
 * empties the slot first owns the run. Taking or moving continuations empties slots through the
 * list, which leaves the old hook with nothing to do. OpenStepWindow joins window creation to
 * this, so a failed creation leads on as well.
 */
#include "ui/popup/PopupContinuation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Ref.h"
#include "engine/core/StateReset.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"

namespace ScriptsCode::Manager {

// Copies of the returned function share one slot, so a close callback and a destroy hook can each
// hold one and the first call leaves nothing for the other.
std::function<void()> RunOnce(std::function<void()> fn) {
  auto slot = std::make_shared<std::function<void()>>(std::move(fn));
  return [slot] {
    if (!*slot) return;
    // Taken out first: the run may call this again.
    std::function<void()> run = std::move(*slot);
    *slot = nullptr;
    run();
  };
}

namespace {

using Slot = std::shared_ptr<std::function<void()>>;

struct Pending {
  engine::Ref<ZelmoCoreEx::UI_WindowBase> window;
  Slot slot;
};

// What each live window will run when destroyed; dead or spent entries go.
std::vector<Pending>& PendingList() {
  static std::vector<Pending> pending;
  static const bool registered = [] {
    engine::StateReset::Add("PopupContinuation.Pending", [] { PendingList().clear(); });
    return true;
  }();
  (void)registered;
  return pending;
}

void Prune() {
  auto& list = PendingList();
  list.erase(std::remove_if(list.begin(), list.end(), [](const Pending& p) { return !p.window || !*p.slot; }),
             list.end());
}

void RunNextFrame(std::function<void()> next) { engine::TweenManager::DelayedCall(0, std::move(next), true); }

}  // namespace

void RunWhenDestroyed(ZelmoCoreEx::UI_WindowBase* window, std::function<void()> next) {
  if (!window || !next) return;
  Prune();
  Slot slot = std::make_shared<std::function<void()>>(std::move(next));
  // The list's share of the slot is what lets a later hand-over empty it before the hook below
  // fires.
  PendingList().push_back({engine::Ref<ZelmoCoreEx::UI_WindowBase>(window), slot});
  window->OnDestroyCallBack.Add([slot] {
    if (!*slot) return;  // handed on to another window
    std::function<void()> run = std::move(*slot);
    *slot = nullptr;
    // Nothing follows a popup torn down with the app.
    if (engine::App::quitting()) return;
    RunNextFrame(std::move(run));
  });
}

std::vector<std::function<void()>> TakePendingContinuations(ZelmoCoreEx::UI_WindowBase* window) {
  std::vector<std::function<void()>> taken;
  if (!window) return taken;
  for (Pending& p : PendingList()) {
    // A window has one entry per RunWhenDestroyed call, so the search goes on past the first match
    // and returns them in the order they were tied.
    if (p.window.get() != window || !*p.slot) continue;
    taken.push_back(std::move(*p.slot));
    *p.slot = nullptr;
  }
  Prune();
  return taken;
}

void MovePendingContinuations(ZelmoCoreEx::UI_WindowBase* from, ZelmoCoreEx::UI_WindowBase* to) {
  if (!from || from == to) return;
  // The functions are off the list before this loop starts, because RunWhenDestroyed prunes and
  // appends to that same list.
  for (auto& next : TakePendingContinuations(from)) {
    if (to) {
      RunWhenDestroyed(to, std::move(next));
    } else {
      RunNextFrame(std::move(next));
    }
  }
}

engine::GameObject* OpenStepWindow(const std::string& windowName, const std::string& layer,
                                   const std::function<void()>& next) {
  using ZelmoCoreEx::UI_Manager;
  engine::GameObject* go = UI_Manager::GetInstance()->CreateAndAddWindowObject(
      windowName, layer, UI_Manager::UIAddType::eSuperposition, "");
  auto* window = go ? go->GetComponent<ZelmoCoreEx::UI_WindowBase>() : nullptr;
  if (!window) {
    // A template without a window class can never close: take it down again.
    if (go) UI_Manager::GetInstance()->RemoveWindowByObj(go, true);
    // No hook was added on this path, so without this call a queue or chain waiting on next would
    // stall.
    if (next) next();
    return nullptr;
  }
  RunWhenDestroyed(window, next);
  return go;
}

}  // namespace ScriptsCode::Manager
