/*
 * Fills the cached screen values from the engine on wake-up or from the caller through Init; each
 * overwrites all four, so the last wins.
 */
#include "core/screen/ScreenManager.h"

#include "engine/input/Screen.h"

namespace ZelmoCoreEx {

void ScreenManager::Init(int w, int h, int rr, engine::Rect sa) {
  width_ = w;
  height_ = h;
  refreshRate_ = rr;
  safeArea_ = sa;
}

void ScreenManager::Awake() {
  width_ = engine::Screen::width();
  height_ = engine::Screen::height();
  refreshRate_ = engine::Screen::currentResolution().refreshRate;
  safeArea_ = engine::Screen::safeArea();
}

}  // namespace ZelmoCoreEx
