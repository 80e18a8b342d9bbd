/*
 * Takes a window through its first frame and its removal: Start pushes the back-key entry, plays
 * the enter animation and lists the window on its layer, and OnDestroy takes the entry off again.
 * The token returned by the push ties the two together. UI_WindowBase::Close also pops the entry,
 * so a flag makes the second call harmless.
 */
#include "ui/framework/UI_Window.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "ui/framework/BackKeyActionFor.h"
#include "ui/framework/GameBackKeyManager.h"
#include "ui/framework/UI_Base.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"

namespace ZelmoCoreEx {

// Copies the settings but not the back-key token or the popped flag, so a clone starts with token
// 0 and pushes and pops an entry of its own.
UI_Window::UI_Window(const UI_Window& other)
    : engine::Component(other),
      autoRegister_(other.autoRegister_),
      registerLayerName_(other.registerLayerName_),
      autoSortingOrder_(other.autoSortingOrder_),
      canvasRenderModeUseCamera_(other.canvasRenderModeUseCamera_),
      mEnterSceneTimelineAsset_(other.mEnterSceneTimelineAsset_),
      mOutSceneTimelineAsset_(other.mOutSceneTimelineAsset_),
      mRegisterBackKeyEvent_(other.mRegisterBackKeyEvent_),
      mUIWindowBackKeyEventType_(other.mUIWindowBackKeyEventType_),
      mUIWindowBackKeyEventCreateOtherWindowName_(other.mUIWindowBackKeyEventCreateOtherWindowName_),
      mCustomCallback(other.mCustomCallback) {}

void UI_Window::Start() {
  // A window that closed itself from its Init is leaving: no entry, no listing.
  if (auto* base = GetComponent<UI_WindowBase>(); base && base->IsClosed()) return;
  if (mRegisterBackKeyEvent_) {
    std::function<void()> action = detail::BackKeyActionFor(this, mUIWindowBackKeyEventType_, kCreateOtherWindowLayer,
                                                            [](UI_Window& self) { self.RunOutAction(); });
    // If the event type yields no action, nothing is pushed and the token stays 0, which the later
    // pop takes as nothing to remove.
    if (action) backKeyToken_ = GameBackKeyManager::GetInstance()->PushBackKeyAction(gameObject(), std::move(action));
  }
  RunEnterAction();
  if (autoRegister_) {
    // By now the back-key entry and the animation are under way; a missing layer name skips only
    // the listing.
    if (registerLayerName_.empty()) {
      engine::Debug::LogError(engine::Format("窗体 {0} 未选择将注册的UI层级", gameObject()->name()));
      return;
    }
    UI_Manager::GetInstance()->AddWindowToLayer(gameObject(), registerLayerName_, UI_Manager::UIAddType::eNone,
                                                autoSortingOrder_);
  }
}

void UI_Window::OnDestroy() { PopBackKeyAction(); }

void UI_Window::PopBackKeyAction() {
  if (!mRegisterBackKeyEvent_ || isPopBackKeyAction) return;
  // Set before the early return below, so even a call that finds nothing to pop counts as the one
  // pop.
  isPopBackKeyAction = true;
  // Nothing was pushed before the first frame; the manager is never made here.
  if (backKeyToken_ == 0 || !GameBackKeyManager::IsInstantiated()) return;
  GameBackKeyManager::GetInstance()->PopBackKeyAction(backKeyToken_);
}

void UI_Window::RunEnterAction() { RunAnimation(true); }
void UI_Window::RunOutAction() { RunAnimation(false); }

void UI_Window::RunAnimation(bool enter) {
  const std::shared_ptr<engine::TimelineAsset>& asset = enter ? mEnterSceneTimelineAsset_ : mOutSceneTimelineAsset_;
  if (asset) {
    // The director is added when the object lacks one, so a template needs only the timeline
    // asset.
    auto* director = gameObject()->GetOrAddComponent<engine::PlayableDirector>();
    director->Play(asset);
    return;
  }
  // Without a timeline for this direction, each UI_Base found runs its own action with its own
  // callbacks. The two directions are checked separately, so a window may enter by timeline and
  // leave by node actions.
  for (UI_Base* node : gameObject()->GetComponentsInChildren<UI_Base>(false)) {
    if (enter) {
      node->RunAction(UI_Base::UIActionType::eEnter, false, node->mEnterActionPreCallBack_,
                      node->mEnterActionEndCallBack_);
    } else {
      node->RunAction(UI_Base::UIActionType::eOut, false, node->mOutActionPreCallBack_, node->mOutActionEndCallBack_);
    }
  }
}

const std::vector<std::string>& UI_Window::GetAllRegisterLayerName() const {
  return UI_Manager::GetInstance()->GetRegisterLayerNames();
}

}  // namespace ZelmoCoreEx
