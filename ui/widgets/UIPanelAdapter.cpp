/*
 * Shrinks a panel by the notch and gesture bar heights that one shared source reports. Awake
 * records the panel's own offsets and decides once whether fitting is needed; UpdateLayout derives
 * new offsets from those records, so repeating it does not shrink the panel further. A later
 * CheckUpdateLayout reads the heights afresh, but acts only on a panel that needed fitting at
 * Awake.
 */
#include "ui/widgets/UIPanelAdapter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"

namespace Brantle::GameUI::Notch {

namespace {

// The source is built on first use and the reset hook is registered once with it. The hook empties
// both functions, so the heights read 0 until SetHeightSource runs again.
UIPanelAdapterBase::HeightSource& TheSource() {
  static UIPanelAdapterBase::HeightSource source;
  static const bool registered = [] {
    engine::StateReset::Add("Brantle.GameUI.Notch.SafeArea", [] { TheSource() = {}; });
    return true;
  }();
  (void)registered;
  return source;
}

int Read(const std::function<int()>& height) { return height ? height() : 0; }

engine::Rect SafeRect(int notch, int bar) {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  return {0, static_cast<float>(bar), width, height - static_cast<float>(notch) - static_cast<float>(bar)};
}

}  // namespace

void UIPanelAdapterBase::SetHeightSource(HeightSource source) { TheSource() = std::move(source); }

engine::Rect UIPanelAdapterBase::ComputeSafeArea() {
  return SafeRect(Read(TheSource().notchHeight), Read(TheSource().gestureBarHeight));
}

engine::Rect UIPanelAdapterBase::GetSafeArea() {
  const int notch = Read(TheSource().notchHeight);
  const int bar = Read(TheSource().gestureBarHeight);
  engine::Debug::Log(engine::Format("notchHeight:{0} barHeight:{1} bannerHeightAdapt:{2}", notch, bar, 0));
  return SafeRect(notch, bar);
}

// The difference is notch plus bar, so a sum of 1 pixel still counts as none.
bool UIPanelAdapterBase::IsNeedAdapter() {
  return std::fabs(GetSafeArea().height - static_cast<float>(engine::Screen::height())) > 1;
}

void UIPanelAdapterBase::Awake() {
  RectTransform = engine::Ref<engine::RectTransform>(rectTransform());
  if (engine::RectTransform* rt = RectTransform.get()) {
    OriOffsetMax = rt->offsetMax();
    OriOffsetMin = rt->offsetMin();
  }
  _isNeedAdapter = IsNeedAdapter();
  if (_isNeedAdapter) UpdateLayout();
}

void UIPanelAdapter::UpdateLayout() {
  engine::RectTransform* rt = RectTransform.get();
  auto* canvas = GetComponent<engine::Canvas>();
  if (!rt || !canvas) return;
  // The safe area is in pixels and the offsets are in canvas units, hence the divisions below: a
  // 90 pixel notch at scale 1.5 lowers the top edge by 60.
  const float s = canvas->scaleFactor();
  const engine::Rect safe = GetSafeArea();
  const float screenW = static_cast<float>(engine::Screen::width());
  const float screenH = static_cast<float>(engine::Screen::height());
  const float right = ignoreLeft ? 0 : screenW - (safe.x + safe.width);
  const float top = adaptTop ? screenH - (safe.y + safe.height) : 0;
  rt->SetOffsetMax({OriOffsetMax.x - right / s, OriOffsetMax.y - top / s});
  const float left = ignoreRight ? 0 : safe.x;
  const float bottom = adaptBottom ? safe.y : 0;
  rt->SetOffsetMin({OriOffsetMin.x + left / s, OriOffsetMin.y + bottom / s});
}

}  // namespace Brantle::GameUI::Notch
