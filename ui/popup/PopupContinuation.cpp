#include "ui/popup/PopupContinuation.h"

#include <memory>

#include "engine/anim/Tween.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"

namespace ScriptsCode::Manager {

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

void RunWhenDestroyed(ZelmoCoreEx::UI_WindowBase* window, std::function<void()> next) {
  if (!window || !next) return;
  window->OnDestroyCallBack.Add([next = std::move(next)] {
    // Nothing follows a popup torn down with the app.
    if (engine::App::quitting()) return;
    engine::TweenManager::DelayedCall(0, next, true);
  });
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
    if (next) next();
    return nullptr;
  }
  RunWhenDestroyed(window, next);
  return go;
}

}  // namespace ScriptsCode::Manager
