#pragma once
// The framework's cache of the screen: size, refresh rate and safe area, read
// when the manager is made (or set by Init). Nothing refreshes them after a
// resolution or orientation change.
#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/core/Math.h"

namespace ZelmoCoreEx {

class ScreenManager : public Singleton<ScreenManager> {
public:
  void Init(int w, int h, int rr, engine::Rect sa);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int RefreshRate() const { return refreshRate_; }
  engine::Rect SafeArea() const { return safeArea_; }

  void Awake() override;

private:
  int width_ = 0;
  int height_ = 0;
  int refreshRate_ = 0;
  engine::Rect safeArea_;
};

}  // namespace ZelmoCoreEx
