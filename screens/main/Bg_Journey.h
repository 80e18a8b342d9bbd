#pragma once
// The Journey page of the bottom navigation: the journey list over its
// scrolling background. Loaded into the page container the first time its
// tab is selected; lives as long as the container.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace ZelmoCoreEx {
class UI_CanvasSortingLayerOption;
}

namespace Zelmo {

class BgPanel;
class CanvasPanel_Main;
class JourneyPanel;

class Bg_Journey : public engine::Component {
public:
  static constexpr const char* kTemplate = "UI/MainPanel/Bg_Journey";

  engine::Ref<JourneyPanel> journeyPanel;
  engine::Ref<BgPanel> bgPanel;
  engine::Ref<ZelmoCoreEx::UI_CanvasSortingLayerOption> canvasLayer;
  float masterItemHeight = 800;
  float bgItemHeight = 1300;
  float showPropBoxDelay = 1.5f;

  void Init(CanvasPanel_Main* panelMain);
  // Stops the list's fast scrolling (the navigation calls it on each selection).
  void CleanData();

  void OnDestroy() override;

private:
  void OnListScrolled(engine::Vector2 position);
  bool subscribed_ = false;
};

}  // namespace Zelmo
