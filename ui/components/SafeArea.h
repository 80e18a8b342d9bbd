#pragma once
// The launch's entry to the screen's safe rectangle. The computation itself
// is the panel adapter's (ui/widgets/UIPanelAdapter.h), so every bar and
// panel kept clear of the notch and the gesture bar agrees.
#include "ui/widgets/UIPanelAdapter.h"

namespace Brantle::GameUI::Notch {

class SafeArea {
public:
  using Source = UIPanelAdapterBase::HeightSource;
  static void SetSource(Source source) { UIPanelAdapterBase::SetHeightSource(std::move(source)); }
  static engine::Rect GetSafeArea() { return UIPanelAdapterBase::GetSafeArea(); }
};

}  // namespace Brantle::GameUI::Notch
