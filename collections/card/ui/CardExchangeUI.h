#pragma once
// The daily swap: a spare card of 4 or 5 stars, chosen in CardChooseUI, goes
// for a random card of the same stars.
#include <optional>
#include <string>

#include "collections/card/CardRecords.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Card::View {
class CardItemView;
}

namespace Zelmo {

class CardExchangeUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "CardExchangeUI";

  engine::Ref<Card::View::CardItemView> _sourceCardView;
  engine::Ref<Card::View::CardItemView> _targetCardView;
  int _chosenCardId = 0;
  std::optional<Card::Data::CardItemDisplayData> _targetCardData;
  engine::Ref<engine::GameObject> TargetRoot;
  engine::Ref<engine::GameObject> SourceRoot;
  engine::Ref<engine::Button> Btn_Choose;
  engine::Ref<engine::Button> Btn_Exchange;
  engine::Ref<engine::Button> Btn_Close;

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  // What CardChooseUI hands back: the card to swap, 0 when none was tapped.
  void OnChosen(int cardId);

  static void RegisterTemplate();

private:
  void OnClickChoose();
  void OnClickExchange();
};

}  // namespace Zelmo
