/*
 * Combines the plain leave-level card with the ladder panels and takes the banner away from Init
 * until OnClose. The registered builder puts window and controller on one root and links them, so
 * that InitPanelData can pass on the style, this window and the leave action.
 */
#include "screens/levelquit/LevelQuitSureWSUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "screens/levelquit/LevelQuitSureController.h"
#include "screens/levelquit/LevelQuitWSUI.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"

namespace Zelmo {

void LevelQuitSureWSUI::InitPanelData(ELevelQuitWindowStyle style, std::function<void()> backGameAction) {
  if (controller) controller->InitPanelData(style, this, std::move(backGameAction));
}

void LevelQuitSureWSUI::Init() {
  LevelQuitSureUI::Init();
  Brantle::AdManager::Instance()->HideBanner();
}

void LevelQuitSureWSUI::OnClose() {
  LevelQuitSureUI::OnClose();
  Brantle::AdManager::Instance()->ShowBanner();
}

void LevelQuitSureWSUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<LevelQuitSureWSUI>();
        auto* control = root.AddComponent<LevelQuitSureController>();
        ui->controller = control;
        // BuildCard runs first, as an argument, because BuildPanels lowers the card it returns.
        LevelQuitWSUI::BuildPanels(root, BuildCard(root, ui, control), control);
      },
      true);
}

}  // namespace Zelmo
