#pragma once
// The shop page of the bottom navigation ("UI/MainPanel/Bg_Shop"): the
// player's coins, the reward bubble of the Shop tab and the daily sign-in
// ladder. Loaded once per run, the first time its tab is selected.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Zelmo {

class BubbleControl;
class CanvasPanel_Main;
class CoinUIComponent;
class FlyAnimator;
class ShopSignInView;

class ShopPanel : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/MainPanel/Bg_Shop";

  engine::Ref<CanvasPanel_Main> mainPanel;
  engine::Ref<ShopSignInView> shopSignInView;
  bool isInit = false;
  engine::Ref<CoinUIComponent> CoinUI;
  engine::Ref<Zelmo::BubbleControl> BubbleControl;
  engine::Ref<engine::Button> Btn_test;
  engine::Ref<engine::GameObject> SrcType;
  engine::Ref<engine::Text> coinNumber;
  engine::Ref<FlyAnimator> FlyAnimation_Shop;

  void Init(CanvasPanel_Main* panelMain);
  void SetCoinCount();
  void OnDestroy() override;

  // The page's template, and the same layout as the big shop's content
  // (withView false: no ladder, nothing bound).
  static void RegisterTemplate();
  static engine::GameObject* BuildContent(engine::GameObject* parent, bool withView);

private:
  bool subscribed_ = false;
};

}  // namespace Zelmo
