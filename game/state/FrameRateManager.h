#pragma once
// The engine's target frame rate: 60 on the home page and the result
// windows, 30 in a level. On 60 it watches the real frame rate once a
// second and drops to 30 by itself after six low samples in a row, until
// the next screen asks for 60 again.
#include "core/singletons/BehaviourSingleton.h"

class FrameRateManager : public BehaviourSingleton<FrameRateManager> {
public:
  int initialTargetFps = 60;        // set on wake; the only rate it lowers from
  int downgradeTargetFps = 30;      // the rate it lowers to
  int lowFpsThreshold = 45;         // a sample below this counts as low
  float lowFpsDurationThreshold = 6;  // low samples in a row that lower the rate
  bool IsShowFrameRate = false;     // nothing reads it
  bool IsUpdateCheck = false;       // the development monitor's switch; nothing runs that monitor
  float currentFps = 0;
  float lowFpsTimer = 0;
  bool isFpsDowngraded = false;
  float fpsCheckTimer = 0;  // seconds since the last sample
  int targetFPS = 60;       // the rate last set
  int lowFPSCount = 0;      // low samples in a row

  void SetFrameRate(int fps);

protected:
  void Awake() override;
  void Update() override;

private:
  void DowngradeFrameRate();
};
