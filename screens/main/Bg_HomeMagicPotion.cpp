// The home page's potion button: shown while the potion game is available
// (a refresh of the page runs the period rule first), counting down to the
// period's end, with a red dot once the keys fill the current recipe's row.
// It opens the potion window, stacked.
#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/magicpotion/MagicPotionUI.h"
#include "core/time/DateTimeExtension.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "screens/ScreenData.h"
#include "screens/main/Bg_Home.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

void Bg_Home::UpdateMagicPotionBtn() { RefreshMagicPotionBtn(true); }

void Bg_Home::RefreshMagicPotionBtn(bool tryReset) {
  auto* potions = GameManager::Instance()->MagicPotionManager.get();
  if (potions && tryReset && potions->IsAvailable()) potions->TryReset();
  const bool shown = potions && potions->IsAvailable();
  if (Btn_MagicPotion) Btn_MagicPotion->gameObject()->SetActive(shown);
  if (!shown) return;
  if (Txt_MagicPotionTime) {
    Txt_MagicPotionTime->SetText(ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(
        potions->GetActivityEndTime(), {}, false, "finished"));
  }
  if (MagicPotionRedDot) MagicPotionRedDot->SetActive(potions->HaveRedDotToShow());
}

void Bg_Home::OnClickMagicPotion() {
  ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(MagicPotionUI::NAME, "PopupUI",
                                                                  ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
}

void Bg_Home::BuildMagicPotionButton(Bg_Home* home, engine::GameObject* root) {
  using namespace art;
  // The left column, under the tower.
  auto* potion = Node(root, "MagicPotion", {-440, -230}, {190, 240});
  home->MagicPotion = potion;
  auto* button = Node(potion, "Btn_MagicPotion", {0, 0}, {190, 240});
  home->Btn_MagicPotion = button->AddComponent<engine::Button>();
  auto* body = Node(button, "Body", {0, 30}, {170, 170});
  Paint(body, "btn_purple", kWhite, true);
  Picture(body, "Chest", AtlasSprite("Atlas/Task", "Task_box1"), {0, 4}, {120, 120});
  Label(button, "Name", screendata::Text("potion_button"), 34, kWhite, {0, -72}, {190, 44});
  auto* time = Node(button, "Time", {0, -112}, {206, 44});
  Paint(time, "panel_dark", {1, 1, 1, 0.9f});
  home->Txt_MagicPotionTime = Label(time, "Txt_MagicPotionTime", "", 30, kWhite, {0, 2}, {198, 40});
  auto* dot = Icon(button, "MagicPotionRedDot", "dot", {62, 92}, {50, 50}, kRed);
  home->MagicPotionRedDot = dot->gameObject();
  dot->gameObject()->SetActive(false);
  button->SetActive(false);
}

}  // namespace Zelmo
