#include "game/state/FrameRateManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

void FrameRateManager::Awake() {
  BehaviourSingleton<FrameRateManager>::Awake();
  SetFrameRate(initialTargetFps);
}

void FrameRateManager::SetFrameRate(int fps) {
  targetFPS = fps;
  engine::Time::SetTargetFrameRate(fps);
}

// One sample a second: the rate of the frame that completes the second (not
// an average), measured on real time so a slowed game does not read as slow.
void FrameRateManager::Update() {
  if (targetFPS == downgradeTargetFps) return;
  const float frame = engine::Time::unscaledDeltaTime();
  fpsCheckTimer += frame;
  if (fpsCheckTimer < 1.0f) return;
  const bool low = frame > 0 && 1.0f / frame < static_cast<float>(lowFpsThreshold);
  if (!low) {
    lowFPSCount = 0;
    fpsCheckTimer = 0;
    return;
  }
  ++lowFPSCount;
  if (static_cast<float>(lowFPSCount) >= lowFpsDurationThreshold) {
    DowngradeFrameRate();
    lowFPSCount = 0;
  }
  fpsCheckTimer = 0;
}

void FrameRateManager::DowngradeFrameRate() {
  if (targetFPS != initialTargetFps) return;
  SetFrameRate(downgradeTargetFps);
  engine::Debug::Log("////////性能不足 → 降为30fps");
}
