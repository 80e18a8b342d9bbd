#pragma once
// The screen the game draws on: its size in pixels (the window's drawable
// pixels, or the headless 1080 x 1920 default so layout examples hold), the
// orientation, the safe area and the refresh rate. The window backend is the
// only writer of the real size; game code may ask for a size or orientation,
// which the backend honours (headless: at once).
#include <functional>

#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
};

class Screen {
public:
  static constexpr int kHeadlessWidth = 1080;
  static constexpr int kHeadlessHeight = 1920;

  static int width();
  static int height();
  static float dpi();
  static Resolution currentResolution();
  // Bumped on every size change, so caches keyed on the screen can tell.
  static int sizeVersion();

  static ScreenOrientation orientation();
  // A portrait or landscape request swaps the size when its aspect does not
  // match (headless), or asks the window backend to.
  static void SetOrientation(ScreenOrientation orientation);
  static bool autorotateToPortrait;
  static bool autorotateToPortraitUpsideDown;
  static bool autorotateToLandscapeLeft;
  static bool autorotateToLandscapeRight;

  // The area free of notches and gesture bars, in pixels (origin bottom left).
  // The whole screen unless a backend or a test says otherwise.
  static Rect safeArea();
  static void SetSafeArea(Rect area);

  // A request from game code; the backend listener decides (headless: applied).
  static void SetResolution(int width, int height, bool fullscreen = false);
  static bool fullScreen();
  static int sleepTimeout;  // kept for callers; the desktop never sleeps

  // Backend side: the size actually in use now.
  static void SetSize(int width, int height);
  static void SetRefreshRate(int hz);
  static void SetDpi(float dpi);
  // Receives resolution and orientation requests (width, height, fullscreen).
  static void SetRequestListener(std::function<void(int, int, bool)> listener);

  static void ResetForTests();
};

}  // namespace engine
