/*
 * Drives the orientation from three entry points, wake-up, the per-frame check and the return from
 * pause, which all go through LockToPortrait. That sets the engine's orientation first, so a
 * failure on the Android side cannot prevent it.
 */
#include "core/screen/ForcePortraitMode.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace {

ForcePortraitMode::AndroidLock& InstalledLock() {
  static ForcePortraitMode::AndroidLock lock;
  return lock;
}

}  // namespace

void ForcePortraitMode::SetAndroidLock(AndroidLock lock) { InstalledLock() = std::move(lock); }

void ForcePortraitMode::LockToPortrait() {
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
  try {
    const AndroidLock& lock = InstalledLock();
    // Thrown inside the try, so a missing bridge ends in the same warning as a failing one and no
    // std::exception reaches the caller.
    if (!lock) throw std::runtime_error("UnityPlayer.currentActivity: no Android runtime on this platform");
    lock();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning(std::string("Android原生锁定竖屏失败：") + e.what());
  }
}

void ForcePortraitMode::Awake() {
  LockToPortrait();
  engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
}

void ForcePortraitMode::Update() {
  if (engine::Screen::orientation() != engine::ScreenOrientation::Portrait) {
    LockToPortrait();
    engine::Debug::Log("检测到屏幕方向异常，已强制切回竖屏");
  }
}

void ForcePortraitMode::OnApplicationPause(bool paused) {
  if (!paused) LockToPortrait();
}
