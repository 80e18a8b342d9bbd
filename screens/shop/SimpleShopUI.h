#pragma once
// The not-enough-coins mini shop: coins for a rewarded advertisement, and a
// way on to the big shop. Its opener hands it two close callbacks in the
// frame it is made: its own close, and the big shop's.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class PlayableDirector;
}  // namespace engine

namespace Zelmo {

class CoinUIComponent;
class FlyAnimator;

class SimpleShopUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "SimpleShopUI";

  std::function<void()> selfCloseAction;
  std::function<void()> _bigShopCloseAction;
  engine::Ref<CoinUIComponent> coinUIManager;
  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<FlyAnimator> FlyAnimation_Icon;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_WatchAD;
  engine::Ref<engine::Button> Btn_OpenBigShop;
  engine::Ref<engine::PlayableDirector> AppearPlayable;

  // Opens the mini shop on layer with its callbacks; null when it cannot be made.
  static SimpleShopUI* Open(const std::string& layer, std::function<void()> selfCloseAction,
                            std::function<void()> bigShopCloseAction);

  void InitData(std::function<void()> selfClose, std::function<void()> bigShopClose);
  void Init() override;
  void OnShow() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void OnClickWatchAD();
  void OnClickClose();
  void OnClickOpenBigShop();

  static void RegisterTemplate();
};

}  // namespace Zelmo
