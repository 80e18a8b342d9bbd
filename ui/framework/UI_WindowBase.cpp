/*
 * Drives a window from first frame to destruction. Start raises the shield event before Init;
 * Close ends the window once and destroys the object itself only if the manager did not remove it;
 * OnDestroy runs the callbacks, then drops the window's refresh events.
 */
#include "ui/framework/UI_WindowBase.h"

#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_Window.h"

namespace ZelmoCoreEx {

UI_Window* UI_WindowBase::GetUIWindowComponent() {
  if (!mUI_WindowCom_) mUI_WindowCom_ = engine::Ref<UI_Window>(GetComponent<UI_Window>());
  return mUI_WindowCom_.get();
}

void UI_WindowBase::Show() {
  gameObject()->SetActive(true);
  OnShow();
}

void UI_WindowBase::Hide() {
  OnHide();
  gameObject()->SetActive(false);
}

void UI_WindowBase::Close(bool /*destroy*/) {
  // A window that reports to a queue from OnClose must not report twice.
  if (closed_) return;
  // Set before OnClose, so a Close called from inside that hook returns at once.
  closed_ = true;
  if (UI_Window* window = GetUIWindowComponent()) window->PopBackKeyAction();
  OnClose();
  if (!UI_Manager::GetInstance()->RemoveWindowByObj(gameObject(), true)) engine::GameObject::Destroy(gameObject());
}

void UI_WindowBase::Start() {
  // Paired with the "Open" in OnDestroy; InputControlTag must keep its value in between, or only
  // one of the two is raised.
  if (InputControlTag) UI_Manager::GetInstance()->InvokeRefreshEvent("Close", kShieldAllInputGroup);
  Init();
}

void UI_WindowBase::OnDestroy() {
  OnDestroyCallBack.Invoke();
  // Never make the manager during teardown.
  if (!UI_Manager::IsInstantiated()) return;
  UI_Manager* manager = UI_Manager::GetInstance();
  if (InputControlTag) manager->InvokeRefreshEvent("Open", kShieldAllInputGroup);
  manager->UnRegisterRefreshEvent(gameObject());
}

// Emptied on quit so that the OnDestroy that follows calls no opener.
void UI_WindowBase::OnApplicationQuit() { OnDestroyCallBack.Clear(); }

}  // namespace ZelmoCoreEx
