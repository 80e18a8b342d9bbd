#include "screens/levelquit/LevelQuitSureUI.h"

#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenArt.h"
#include "screens/ScreenData.h"
#include "screens/levelquit/LevelQuitSureController.h"

namespace Zelmo {

void LevelQuitSureUI::InitPanelData(std::function<void()> backGameAction) {
  if (controller) controller->InitPanelData(ELevelQuitWindowStyle::None, this, std::move(backGameAction));
}

void LevelQuitSureUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        screenart::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<LevelQuitSureUI>();
        auto* control = root.AddComponent<LevelQuitSureController>();
        ui->controller = control;
        engine::Text* head = nullptr;
        auto* card = screenart::Card(&root, "", {880, 900}, &head);
        control->text_head = head;
        auto* hard = screenart::Node(card, "hardbg", {0, 430}, {640, 140});
        screenart::Paint(hard, "btn_red", screenart::kWhite);
        hard->transform()->SetAsFirstSibling();
        hard->SetActive(false);
        control->hardbg = hard;
        screenart::Label(card, "Txt_Tips", screendata::Text("quit_sure_tips"), 44, screenart::kInk, {0, 250},
                         {780, 80});
        screenart::Icon(card, "Coin", "icon_coin", {-200, 90}, {130, 130});
        control->Rewardnumber = screenart::Label(card, "Rewardnumber", "100", 64, screenart::kInk, {10, 92},
                                                 {200, 100});
        control->Rewardnumber->SetAlignment(engine::TextAnchor::MiddleLeft);
        screenart::Icon(card, "Heart", "icon_heart", {170, 90}, {130, 130}, screenart::kRed);
        screenart::Label(card, "LifeCost", "-1", 52, screenart::kWhite, {170, 94}, {120, 80});
        control->Btn_TryAgain = screenart::PillButton(card, "Btn_TryAgain", "btn_green",
                                                      screendata::Text("btn_try_again"), {0, -140}, {520, 150});
        control->Btn_Close = screenart::PillButton(card, "Btn_Close", "btn_red", screendata::Text("btn_leave"),
                                                   {0, -320}, {520, 150});
      },
      true);
}

}  // namespace Zelmo
