/*
 * Unregisters by game object, and only while a UI manager exists, so teardown requests none.
 */
#include "ui/framework/UI_AutoUnregisterRefreshEvent.h"

#include "ui/framework/UI_Manager.h"

namespace ZelmoCoreEx {

void UI_AutoUnregisterRefreshEvent::OnDestroy() {
  if (UI_Manager::IsInstantiated()) UI_Manager::GetInstance()->UnRegisterRefreshEvent(gameObject());
}

}  // namespace ZelmoCoreEx
