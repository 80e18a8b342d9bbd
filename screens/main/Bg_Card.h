#pragma once
// The Card page of the bottom navigation: locked until the first card, then
// the collection's panel. Loaded into the page container the first time its
// tab is selected; lives as long as the container.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}
namespace ZelmoCoreEx {
class UI_CanvasSortingLayerOption;
}
namespace Card::Logic {
class CardPanelController;
}
namespace Card::View {
class CardPanel;
}

namespace Zelmo {

class BubbleControl;
class CanvasPanel_Main;

class Bg_Card : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/MainPanel/Bg_Card";

  engine::Ref<CanvasPanel_Main> panelMain;
  engine::Ref<ZelmoCoreEx::UI_CanvasSortingLayerOption> canvasLayer;
  bool isInit = false;
  engine::Ref<Card::View::CardPanel> cardPanel;
  std::shared_ptr<Card::Logic::CardPanelController> cardController;
  std::vector<engine::Ref<engine::GameObject>> lockStates;
  std::vector<engine::Ref<engine::GameObject>> unlockStates;
  // The page's reward bubble, shown while the day's bubble waits on the Card tab.
  engine::Ref<BubbleControl> Bubble_Card;
  engine::Ref<engine::GameObject> bubble;
  engine::Ref<engine::GameObject> redpoint;

  void Init(CanvasPanel_Main* main);
  void Refresh();

  void OnDestroy() override;

  static void RegisterTemplate();

private:
  bool subscribed_ = false;
};

}  // namespace Zelmo
