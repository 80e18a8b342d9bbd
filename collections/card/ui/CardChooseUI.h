/*
 * Declares the picker window behind the daily swap. CardExchangeUI creates it by NAME, then passes
 * the cards on offer and a callback through InitWithData. The id handed to that callback ends in
 * CardExchangeUI::OnChosen, which shows the card as the one to give away.
 */
#pragma once
// The cards that can be swapped today; the tapped one goes back on confirm.
#include <functional>
#include <string>
#include <vector>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Card::View {
class CardItemView;
}

namespace Zelmo {

class CardChooseUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "CardChooseUI";

  std::string _itemTemplate = "UI/Card/CardItem";
  engine::Ref<engine::GameObject> _itemRoot;
  std::vector<engine::Ref<Card::View::CardItemView>> _itemViews;
  std::vector<Card::Data::CardItemDisplayData> _data;
  std::function<void(int)> _confirmAction;
  // Starts at 0, which CardExchangeUI::OnChosen reads as no card, because it looks up ids above 0.
  int _chooseId = 0;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_Confirm;

  void InitWithData(std::vector<Card::Data::CardItemDisplayData> data, std::function<void(int)> confirmAction);

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  static void RegisterTemplate();

private:
  void OnChoose(int cardId);
};

}  // namespace Zelmo
