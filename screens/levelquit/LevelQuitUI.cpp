/*
 * Builds the quit-or-restart card and starts it for one of the two uses. The registered builder
 * adds window and controller to the root, links them and calls BuildCard, which splits the
 * widgets: the texts go to the window, the buttons to the controller. InitPanelData then sets the
 * title itself and leaves the rest to the controller.
 */
#include "screens/levelquit/LevelQuitUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ScreenData.h"
#include "screens/levelquit/LevelQuitController.h"
#include "ui/art/Art.h"

namespace Zelmo {

void LevelQuitUI::InitPanelData(ELevelQuitWindowStyle style, LevelQuitType quitType,
                                std::function<void()> backGameAction) {
  if (Txt_Title) {
    // Only Restart gets the restart title; any other type falls to the go-home one.
    Txt_Title->SetText(screendata::Text(quitType == LevelQuitType::Restart ? "quit_title_restart" : "quit_title_home"));
  }
  if (controller) controller->InitWithData(this, style, quitType, std::move(backGameAction));
}

// Drops references only; after this InitPanelData skips both the title and the controller.
void LevelQuitUI::ClearUIComponents() {
  controller = {};
  Txt_Title = {};
  Txt_Tips = {};
}

engine::GameObject* LevelQuitUI::BuildCard(engine::GameObject& root, LevelQuitUI* ui, LevelQuitController* control) {
  engine::Text* title = nullptr;
  auto* card = art::Card(&root, "", {880, 820}, &title);
  ui->Txt_Title = title;
  control->Btn_Close = art::IconButton(card, "Btn_Close", "btn_red", "icon_close", {380, 350}, 110);
  art::Icon(card, "Heart", "icon_heart", {0, 130}, {220, 220}, art::kRed);
  art::Label(card, "LifeCost", "-1", 80, art::kWhite, {0, 136}, {200, 120});
  ui->Txt_Tips = art::Label(card, "Txt_Tips", screendata::Text("quit_lose_life"), 46, art::kInk,
                                  {0, -60}, {780, 80});
  control->Btn_restart = art::PillButton(card, "Btn_restart", "btn_green",
                                               screendata::Text("btn_restart"), {0, -250}, {520, 150});
  // Shares position and size with Btn_restart, so the two cover each other unless one is hidden.
  // Both leave BuildCard active, and the controller holds both references.
  control->Btn_homeQuit = art::PillButton(card, "Btn_homeQuit", "btn_red", screendata::Text("btn_quit"),
                                                {0, -250}, {520, 150});
  return card;
}

void LevelQuitUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<LevelQuitUI>();
        auto* control = root.AddComponent<LevelQuitController>();
        ui->controller = control;
        BuildCard(root, ui, control);
      },
      true);
}

}  // namespace Zelmo
