/*
 * Finds the window above this control, has the manager remove it by name, then runs its OnClose if
 * it still exists.
 */
#include "ui/components/ControlPanel.h"

#include "engine/object/GameObject.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"

namespace UI {

void ControlPanel::ClosePanel() {
  if (!gameObject()) return;
  auto* window = gameObject()->GetComponentInParent<ZelmoCoreEx::UI_WindowBase>(true);
  // Taken before the removal, so a window destroyed by it is not called.
  engine::Ref<ZelmoCoreEx::UI_WindowBase> ref(window);
  ZelmoCoreEx::UI_Manager::GetInstance()->RemoveWindowByName(window ? window->gameObject()->name() : std::string(),
                                                             true, 0.f);
  if (ref) ref->OnClose();
}

}  // namespace UI
