#pragma once
// Fits a panel to the screen's safe rectangle: the whole width, less the
// phone's notch at the top and its gesture bar at the bottom, as the
// publisher SDK reports them. This is the one computation of the safe
// rectangle; the bars docked on screen edges use it too.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

namespace Brantle::GameUI::Notch {

class UIPanelAdapterBase : public engine::Component {
public:
  // The two heights in screen pixels, asked anew on every computation; the
  // launch installs the SDK's. Unset, both count as 0.
  struct HeightSource {
    std::function<int()> notchHeight;
    std::function<int()> gestureBarHeight;
  };
  static void SetHeightSource(HeightSource source);

  // In screen pixels, origin bottom left: x 0, y the bar's height, the full
  // screen width, the screen height less the notch and the bar. GetSafeArea
  // logs the heights; ComputeSafeArea is the silent form for per-layout use.
  static engine::Rect GetSafeArea();
  static engine::Rect ComputeSafeArea();

  engine::Ref<engine::RectTransform> RectTransform;
  engine::Vector2 OriOffsetMax;
  engine::Vector2 OriOffsetMin;
  bool _isNeedAdapter = false;

  // Whether the safe height differs from the screen's by more than a pixel.
  static bool IsNeedAdapter();
  void CheckUpdateLayout() {
    if (_isNeedAdapter) UpdateLayout();
  }
  virtual void UpdateLayout() {}

  void Awake() override;
};

class UIPanelAdapter : public UIPanelAdapterBase {
public:
  // ignoreLeft drops the right-edge term and ignoreRight the left one; with
  // a full-width safe rectangle both are 0 anyway.
  bool ignoreLeft = false;
  bool ignoreRight = false;
  bool adaptTop = false;
  bool adaptBottom = false;

  void UpdateLayout() override;
};

}  // namespace Brantle::GameUI::Notch
