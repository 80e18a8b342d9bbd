#pragma once
// Dust for packs: the player's dust and one offer per configured exchange,
// its button greyed while the dust does not reach its price.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Zelmo {

class CardRedeem : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "CardRedeem";

  // One pair per offer, index = offer id - 1.
  std::vector<engine::Ref<engine::Button>> _normalButtons;
  std::vector<engine::Ref<engine::Button>> _unUseButtons;
  std::vector<engine::Ref<engine::Text>> _normalTexts;
  std::vector<engine::Ref<engine::Text>> _unUseTexts;
  // Each offer's pack and count, shown beside its buttons.
  std::vector<engine::Ref<engine::Image>> _packIcons;
  std::vector<engine::Ref<engine::Text>> _packCounts;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Text> txt_haveDust;

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  static void RegisterTemplate();

private:
  void Refresh();
  void OnClickExchange(int exchangeId);
  void OnClickGreyed();
};

}  // namespace Zelmo
