/*
 * Works out the screen rectangle left between a notch at the top and a gesture bar at the bottom,
 * reading both heights from a replaceable source on each request.
 */
#include "ui/components/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/input/Screen.h"
#include "engine/text/Format.h"

namespace Brantle::GameUI::Notch {

namespace {

SafeArea::Source& TheSource() {
  static SafeArea::Source source;
  // The reset hook is added once, on first use. After a reset the source is empty and both heights
  // read as 0 until SetSource is called again.
  static const bool registered = [] {
    engine::StateReset::Add("Brantle.GameUI.Notch.SafeArea", [] { TheSource() = {}; });
    return true;
  }();
  (void)registered;
  return source;
}

int Read(const std::function<int()>& height) { return height ? height() : 0; }

}  // namespace

void SafeArea::SetSource(Source source) { TheSource() = std::move(source); }

engine::Rect SafeArea::GetSafeArea() {
  const int notch = Read(TheSource().notchHeight);
  const int bar = Read(TheSource().gestureBarHeight);
  engine::Debug::Log(engine::Format("notchHeight:{0} barHeight:{1} bannerHeightAdapt:{2}", notch, bar, 0));
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // y counts up from the bottom: a screen 2400 high with a notch of 100 and a bar of 60 gives y 60
  // and height 2240.
  return {0, static_cast<float>(bar), width, height - static_cast<float>(notch) - static_cast<float>(bar)};
}

}  // namespace Brantle::GameUI::Notch
