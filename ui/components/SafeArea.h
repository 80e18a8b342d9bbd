#pragma once
// The screen's safe rectangle: the whole width, less the phone's notch at the
// top and its gesture bar at the bottom, both as the publisher SDK reports
// them. Every bar held on a screen edge keeps clear of them through this one
// computation.
#include <functional>

#include "engine/core/Math.h"

namespace Brantle::GameUI::Notch {

class SafeArea {
public:
  // The two heights in screen pixels, asked anew on every computation; the
  // launch installs the SDK's. Unset, both count as 0.
  struct Source {
    std::function<int()> notchHeight;
    std::function<int()> gestureBarHeight;
  };
  static void SetSource(Source source);

  // In screen pixels, origin bottom left: x 0, y the bar's height, the full
  // screen width, the screen height less the notch and the bar.
  static engine::Rect GetSafeArea();
};

}  // namespace Brantle::GameUI::Notch
