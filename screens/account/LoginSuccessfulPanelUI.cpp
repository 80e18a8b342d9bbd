/*
 * Tells the player which platform the login connected and closes on either button. Init reads the
 * platform from LoginManager and shows the matching group that RegisterTemplate built, so the
 * opener passes nothing in.
 */
#include "screens/account/LoginSuccessfulPanelUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "screens/ScreenData.h"
#include "services/account/LoginManager.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"

namespace Zelmo {

void LoginSuccessfulPanelUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<LoginSuccessfulPanelUI> self(this);
  // Both buttons do the same; CloseUI ignores the second click.
  for (const auto& button : {CloseBtnBtn, ContinueBtn}) {
    if (!button) continue;
    button->onClick.Add([self] {
      if (self) self->CloseUI();
    });
  }
  auto& login = GameManager::Instance()->LoginManager;
  // Without a manager the platform is None and neither group is shown, but the window still opens
  // with its title and info text.
  const EPlatform t = login ? login->CurLoginedType() : EPlatform::None;
  SetShown(GoogleState, t == EPlatform::PlayGames);
  SetShown(faceBookState, t == EPlatform::FaceBook);
  PlayShow();
}

void LoginSuccessfulPanelUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        auto* ui = root.AddComponent<LoginSuccessfulPanelUI>();
        auto frame = MakeFrame(root, *ui, screendata::Text("login_success_title"), {820, 820});
        ui->CloseBtnBtn = frame.close;
        auto* card = frame.card;
        // Asks for the check mark on the badge, unlike the sign-out window. The groups are stored
        // hidden, and Init reveals one.
        PlatformStates(card, 120, "login_success_facebook", "login_success_play_games", true, ui->faceBookState,
                       ui->GoogleState);
        art::FitLabel(card, "Info", screendata::Text("login_success_info"), 38, {0.4f, 0.45f, 0.55f, 1}, {0, -110},
                 {720, 110});
        ui->ContinueBtn = art::UIPillButton(card, "ContinueBtn", "btn_green", screendata::Text("btn_continue"),
                                            {0, -280}, {460, 140}, nullptr, 52);
        // Moved to the end so that the card's later parts do not cover it.
        frame.close->transform()->SetAsLastSibling();
      },
      true);
}

}  // namespace Zelmo
