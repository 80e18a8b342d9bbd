#pragma once
// The lives refill window: all lives back for coins, or a few for a rewarded
// advertisement, with the lives held and the time to the next free life.
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

class GameManager;
namespace ScriptsCode {
enum class PropType;
}
namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Zelmo {

class CoinUIComponent;

class MoreLives : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "MoreLives";
  static constexpr const char* kLivesFullText = "Lives is full";

  GameManager* gm = nullptr;
  bool islivesFull = false;
  float timeCount = 0;

  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<engine::Text> coinNumber;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Text> lifetips;
  engine::Ref<engine::Text> lifenumber;
  engine::Ref<engine::GameObject> time;
  engine::Ref<engine::Text> txt_LeftTime;
  engine::Ref<engine::Button> Btn_Refillcoin;
  engine::Ref<engine::Text> Refillcoinnumber;
  engine::Ref<engine::Button> Btn_Refillad;
  engine::Ref<engine::Text> addLifeNumberText;

  // Opens the window on "PopupUI"; null when it cannot be made.
  static MoreLives* Open();

  void Init() override;
  void OnShow() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void Update() override;
  void OnDestroy() override;

  void Refresh();
  void OnClickRefillCoin();
  void OnClickRefillAd();

  static void RegisterTemplate();

private:
  void OnPropChange(ScriptsCode::PropType, int) {}
  void ShowLivesFullToast();
};

}  // namespace Zelmo
