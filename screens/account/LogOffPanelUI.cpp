/*
 * Asks for confirmation and then signs out of the platform held in param. That platform comes from
 * the opener through InitOnOpen, or from LoginManager when Init finds no param, and it decides
 * both which group is shown and which account is signed out. Confirming signs out, announces it on
 * the message bus and closes; the other two buttons only close.
 */
#include "screens/account/LogOffPanelUI.h"

#include "core/message/MessageHandler.h"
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

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

void LogOffPanelUI::InitOnOpen(const std::vector<std::shared_ptr<UIBaseParam>>& args) {
  if (!args.empty()) {
    // An argument of another type leaves the param already held in place.
    if (auto given = std::dynamic_pointer_cast<LogOffPanelUIParam>(args.front())) param = given;
  }
  // With no param the platform is None, which hides both groups.
  const EPlatform platform = param ? param->LoginPlatform : EPlatform::None;
  SetShown(GoogleState, platform == EPlatform::PlayGames);
  SetShown(faceBookState, platform == EPlatform::FaceBook);
}

void LogOffPanelUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<LogOffPanelUI> self(this);
  for (const auto& button : {CancelBtn, CloseBtnBtn}) {
    if (!button) continue;
    button->onClick.Add([self] {
      if (self) self->CloseUI();
    });
  }
  if (ConfirmBtn) {
    ConfirmBtn->onClick.Add([self] {
      if (self) self->OnConfirmBtnClick();
    });
  }
  // Covers a window opened without arguments. An InitOnOpen call that comes after Init still
  // replaces this param and switches the groups again.
  if (!param) {
    auto built = std::make_shared<LogOffPanelUIParam>();
    auto& login = GameManager::Instance()->LoginManager;
    built->LoginPlatform = login ? login->CurLoginedType() : EPlatform::None;
    InitOnOpen({built});
  }
  PlayShow();
}

void LogOffPanelUI::OnConfirmBtnClick() {
  // Clicks during the closing animation must not sign out again.
  if (isClosing || !param) return;
  auto& login = GameManager::Instance()->LoginManager;
  // Signs out before the message goes out, because the login window answers it by reading the
  // current platform from LoginManager again.
  if (login) login->LogoutPlatform(param->LoginPlatform);
  if (param->LoginPlatform == EPlatform::FaceBook) {
    MessageHandler::Dispatch(MessageType::OnLogOffFacebookSuccess);
    CloseUI();
  } else if (param->LoginPlatform == EPlatform::PlayGames) {
    MessageHandler::Dispatch(MessageType::OnLogOffGoogleSuccess);
    CloseUI();
  }
}

void LogOffPanelUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        auto* ui = root.AddComponent<LogOffPanelUI>();
        auto frame = MakeFrame(root, *ui, screendata::Text("logoff_title"), {820, 820});
        ui->CloseBtnBtn = frame.close;
        auto* card = frame.card;
        PlatformStates(card, 130, "logoff_facebook", "logoff_play_games", false, ui->faceBookState, ui->GoogleState);
        art::FitLabel(card, "Info", screendata::Text("logoff_info"), 38, {0.4f, 0.45f, 0.55f, 1}, {0, -90}, {720, 100});
        // Centres at -190 and 190 with a width of 330 leave a gap of 50 between the two buttons.
        ui->CancelBtn = art::UIPillButton(card, "CancelBtn", "btn_gray", screendata::Text("btn_cancel"), {-190, -270},
                                          {330, 140}, nullptr, 48);
        ui->ConfirmBtn = art::UIPillButton(card, "ConfirmBtn", "btn_red", screendata::Text("login_sign_out"),
                                           {190, -270}, {330, 140}, nullptr, 48);
        // MakeFrame created the close button first, so the parts added since would draw over it.
        frame.close->transform()->SetAsLastSibling();
      },
      true);
}

}  // namespace Zelmo
