// The home page's tower button: shown while the tower is open, it starts the
// season when none runs yet, counts down to the season's end and opens the
// tower window still, with its close button.
#include "core/time/DateTimeExtension.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "modes/towerclimb/TowerClimbUI.h"
#include "screens/ScreenData.h"
#include "screens/main/Bg_Home.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

void Bg_Home::RefreshTowerClimbBtn() {
  TowerClimbManager* tower = GameManager::Instance()->TowerClimbManager.get();
  const bool open = tower && tower->IsFunctionOpen();
  if (Btn_TowerClimb) Btn_TowerClimb->gameObject()->SetActive(open);
  if (!open) return;
  tower->TryRegistTowerClimbOpenTime();
  if (Txt_TowerClimbName) {
    Txt_TowerClimbName->SetText(ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(
        tower->GetActivityEndTime(), {}, false, "finished"));
  }
}

void Bg_Home::OnClickTowerClimb() {
  ScriptsCode::LogServer::TraceButtonClick("magicVine");
  auto* window = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<TowerClimbUI>(
      TowerClimbUI::NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  if (window) window->InitWithData(ScriptsCode::UI::EUIPanelName::MainUI, false, {});
}

void Bg_Home::BuildTowerClimbButton(Bg_Home* home, engine::GameObject* root) {
  using namespace art;
  // The left edge, across from the endless gift.
  auto* tower = Node(root, "TowerClimb", {-440, 30}, {190, 240});
  home->TowerClimb = tower;
  auto* button = Node(tower, "Btn_TowerClimb", {0, 0}, {190, 240});
  home->Btn_TowerClimb = button->AddComponent<engine::Button>();
  auto* body = Node(button, "Body", {0, 30}, {170, 170});
  Paint(body, "btn_green", kWhite, true);
  Picture(body, "Apple", AtlasSprite("Atlas/Task", "tower_apple"), {6, 4}, {120, 120});
  Label(button, "Name", screendata::Text("tower_button"), 34, kWhite, {0, -72}, {190, 44});
  auto* time = Node(button, "Time", {0, -112}, {206, 44});
  Paint(time, "panel_dark", {1, 1, 1, 0.9f});
  home->Txt_TowerClimbName = Label(time, "Txt_TowerClimbName", "", 30, kWhite, {0, 2}, {198, 40});
  button->SetActive(false);
}

}  // namespace Zelmo
