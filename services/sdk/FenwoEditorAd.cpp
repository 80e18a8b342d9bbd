/*
 * Keeps one registered editor ad component, found or created on demand, which holds the screen
 * scale, the icon ad's placement and a list of toasts. Awake does the registering and measures the
 * screen; CheckToast starts a coroutine that removes toasts one at a time, oldest first, until
 * none is left.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "services/sdk/ZelmoSdk.h"

namespace com::zelmo::sdk {

namespace {
engine::Ref<ZelmoSdk::FenwoEditorAd>& Registered() {
  static engine::Ref<ZelmoSdk::FenwoEditorAd> instance;
  return instance;
}

engine::Routine CheckToastRoutine(ZelmoSdk::FenwoEditorAd* self, float time) {
  co_await engine::WaitSeconds(time);
  // The list may have been emptied during the wait, hence the check. Each round starts the next
  // with a wait of 2 seconds: three toasts and a first wait of 2 go at about 2, 4 and 6 seconds,
  // and only then is timeCounting cleared.
  if (!self->toastList.empty()) self->toastList.erase(self->toastList.begin());
  if (!self->toastList.empty()) {
    self->CheckToast(2);
  } else {
    self->timeCounting = false;
  }
}
}  // namespace

ZelmoSdk::FenwoEditorAd* ZelmoSdk::FenwoEditorAd::EditorAdInstance() {
  if (!Registered()) {
    if (!engine::FindObjectOfType<FenwoEditorAd>()) {
      // Waking the new component registers it.
      engine::GameObject::Create("FenwoEditorAd")->AddComponent<FenwoEditorAd>();
    }
  }
  if (!hasInit) engine::Debug::LogError("Fatal Error: \nNeed Call FenwoSdk.Instance.Init () First At Initialize Scene");
  return Registered().get();
}

void ZelmoSdk::FenwoEditorAd::Awake() {
  // The first component to wake keeps the place; a later one does not replace it.
  if (!Registered()) Registered() = this;
  if (!gameObject()->parent()) engine::SceneManager::DontDestroyOnLoad(gameObject());
  // The reference size is turned to match the screen's orientation before the scales are taken; a
  // square screen counts as portrait.
  const bool landscape = engine::Screen::width() > engine::Screen::height();
  originScreenWidth = static_cast<float>(landscape ? SCREEN_WIDTH : SCREEN_HEIGHT);
  originScreenHeight = static_cast<float>(landscape ? SCREEN_HEIGHT : SCREEN_WIDTH);
  scaleWidth = static_cast<float>(engine::Screen::width()) / originScreenWidth;
  scaleHeight = static_cast<float>(engine::Screen::height()) / originScreenHeight;
  toastStyle = ToastStyle{30, true, true};
}

void ZelmoSdk::FenwoEditorAd::ShowIconAd(int width, float xPercent, float yPercent) {
  iconAdWidth = width;
  iconAdXPercent = xPercent;
  iconAdYPercent = yPercent;
  iconAdShow = true;
}

void ZelmoSdk::FenwoEditorAd::CheckToast(float time) { StartCoroutine(CheckToastRoutine(this, time)); }

void ZelmoSdk::FenwoEditorAd::ResetForTests() {
  Registered().reset();
  hasInit = false;
}

}  // namespace com::zelmo::sdk
