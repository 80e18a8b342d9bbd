#pragma once
// Keeps the device in portrait: through the engine's screen orientation, and
// through the Android activity (its requested orientation) where there is
// one. Placed in the start scene. Each frame, an orientation other than
// portrait is forced back (and logged, every frame until it reads portrait).
#include <functional>

#include "engine/object/Component.h"

class ForcePortraitMode : public engine::Component {
public:
  // The Android side of the lock: the host activity's
  // setRequestedOrientation(SCREEN_ORIENTATION_PORTRAIT). Throws when a step
  // fails. Without an installed bridge (every platform but Android) it
  // throws, so each lock logs the warning "Android原生锁定竖屏失败：" + why.
  using AndroidLock = std::function<void()>;
  static void SetAndroidLock(AndroidLock lock);

  void LockToPortrait();

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
};
