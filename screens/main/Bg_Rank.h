#pragma once
// The Rank page of the bottom navigation: a locked look with the page's
// reward bubble while the leaderboard is closed, else the leaderboard panel.
// Loaded into the page container the first time its tab is selected; a page
// loaded while locked stays locked for that home visit.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}
namespace ZelmoCoreEx {
class UI_CanvasSortingLayerOption;
}

namespace Zelmo {

class BubbleControl;
class CanvasPanel_Main;
class RankPanel;

class Bg_Rank : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/MainPanel/Bg_Rank";

  engine::Ref<RankPanel> rankPanel;
  std::vector<engine::Ref<engine::GameObject>> lockStates;
  std::vector<engine::Ref<engine::GameObject>> unlockStates;
  engine::Ref<ZelmoCoreEx::UI_CanvasSortingLayerOption> canvasLayer;
  engine::Ref<BubbleControl> Bubble_Rank;
  engine::Ref<engine::GameObject> bubble;
  engine::Ref<engine::GameObject> redpoint;

  void Init(CanvasPanel_Main* panelMain);
  static void ShowLog(const std::string& text);
  void OnDestroy() override;

  static void RegisterTemplate();

private:
  bool isInit_ = false;
};

}  // namespace Zelmo
