/*
 * Shows the shop page's content as a window of its own. The registered builder fills the window's
 * fields, Init binds the close button and then shows the window. Closing runs the opener's
 * callback first and the window's own Close after it.
 */
#include "screens/shop/ShopUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "screens/main/ShopPanel.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo {

void ShopUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<ShopUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->OnClickClose();
  });
  OnShow();
}

void ShopUI::ClearUIComponents() {
  _shopPanel = {};
  Btn_Close = {};
}

void ShopUI::OnClickClose() {
  // Stays empty unless InitData was called, hence the test.
  if (closeAction) closeAction();
  Close(true);
}

void ShopUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        // The backdrop takes the taps meant for what lies beneath.
        art::WindowRoot(root, 0.6f, "TopUI");
        auto* ui = root.AddComponent<ShopUI>();
        ui->_shopPanel = ShopPanel::BuildContent(&root, false);
        ui->Btn_Close = art::CloseButton(&root, {440, 820});
      },
      true);
}

}  // namespace Zelmo
