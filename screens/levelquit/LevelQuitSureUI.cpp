/*
 * Builds the plain leave-level card and passes its start data to the controller. RegisterTemplate
 * stores a builder under NAME; when it runs on a root, it adds window and controller, links them
 * and lets BuildCard make the widgets. BuildCard stores the widgets the logic needs straight into
 * the controller's fields, so the window itself keeps just the controller link. InitPanelData
 * needs that link and does nothing once ClearUIComponents has dropped it.
 */
#include "screens/levelquit/LevelQuitSureUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenData.h"
#include "screens/levelquit/LevelQuitSureController.h"
#include "ui/art/Art.h"

namespace Zelmo {

void LevelQuitSureUI::InitPanelData(std::function<void()> backGameAction) {
  // The style is fixed to None because this card is built without ladder panels.
  if (controller) controller->InitPanelData(ELevelQuitWindowStyle::None, this, std::move(backGameAction));
}

engine::GameObject* LevelQuitSureUI::BuildCard(engine::GameObject& root, LevelQuitSureUI* /*ui*/, LevelQuitSureController* control) {
  engine::Text* head = nullptr;
  auto* card = art::Card(&root, "", {880, 900}, &head);
  control->text_head = head;
  auto* hard = art::Node(card, "hardbg", {0, 430}, {640, 140});
  art::Paint(hard, "btn_red", art::kWhite);
  // Siblings draw in order, so going first puts the strip behind whatever the card already holds.
  hard->transform()->SetAsFirstSibling();
  hard->SetActive(false);
  control->hardbg = hard;
  art::Label(card, "Txt_Tips", screendata::Text("quit_sure_tips"), 44, art::kInk, {0, 250},
                   {780, 80});
  art::Icon(card, "Coin", "icon_coin", {-200, 90}, {130, 130});
  control->Rewardnumber = art::Label(card, "Rewardnumber", "100", 64, art::kInk, {10, 92},
                                           {200, 100});
  // Left alignment keeps the gap to the coin the same for any digit count: the label starts at 10
  // - 100 = -90, the coin ends at -200 + 65 = -135.
  control->Rewardnumber->SetAlignment(engine::TextAnchor::MiddleLeft);
  art::Icon(card, "Heart", "icon_heart", {170, 90}, {130, 130}, art::kRed);
  art::Label(card, "LifeCost", "-1", 52, art::kWhite, {170, 94}, {120, 80});
  control->Btn_TryAgain = art::PillButton(card, "Btn_TryAgain", "btn_green",
                                                screendata::Text("btn_try_again"), {0, -140}, {520, 150});
  control->Btn_Close = art::PillButton(card, "Btn_Close", "btn_red", screendata::Text("btn_leave"),
                                             {0, -320}, {520, 150});
  return card;
}

void LevelQuitSureUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<LevelQuitSureUI>();
        auto* control = root.AddComponent<LevelQuitSureController>();
        ui->controller = control;
        BuildCard(root, ui, control);
      },
      true);
}

}  // namespace Zelmo
