/*
 * Holds the screen's size, orientation and related settings in one static record. A size or
 * orientation request goes to the listener if one is set, and the size here then stays as it is
 * until SetSize is called; without a listener the request is applied at once. Outside
 * ResetForTests, only SetSize changes the size and its version, and they change together.
 */
#include "engine/input/Screen.h"

#include <utility>

#include "engine/core/StateReset.h"

namespace engine {

namespace {
struct State {
  int width = Screen::kHeadlessWidth;
  int height = Screen::kHeadlessHeight;
  int refreshRate = 60;
  float dpi = 160;
  int version = 0;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  bool safeAreaSet = false;
  Rect safeArea;
  bool fullScreen = false;
  std::function<void(int, int, bool)> listener;
};
State& S() {
  static State s;
  return s;
}
const bool kResetRegistered = [] {
  StateReset::Add("Screen", [] { Screen::ResetForTests(); });
  return true;
}();

bool IsPortrait(ScreenOrientation o) {
  return o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
}
bool IsLandscape(ScreenOrientation o) {
  return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
}  // namespace

bool Screen::autorotateToPortrait = true;
bool Screen::autorotateToPortraitUpsideDown = true;
bool Screen::autorotateToLandscapeLeft = true;
bool Screen::autorotateToLandscapeRight = true;
int Screen::sleepTimeout = -2;

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Resolution Screen::currentResolution() { return {S().width, S().height, S().refreshRate}; }
int Screen::sizeVersion() { return S().version; }

ScreenOrientation Screen::orientation() {
  auto o = S().orientation;
  // Neither value names a direction, so the shape decides; a square screen counts as portrait.
  if (o == ScreenOrientation::AutoRotation || o == ScreenOrientation::Unknown) {
    return S().width > S().height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
  }
  return o;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
  auto& s = S();
  s.orientation = orientation;
  // A 1080 x 1920 screen asked for LandscapeLeft becomes 1920 x 1080. A square one never swaps,
  // nor do AutoRotation and Unknown, which match neither test.
  bool swap = (IsPortrait(orientation) && s.width > s.height) || (IsLandscape(orientation) && s.height > s.width);
  if (!swap) return;
  if (s.listener) {
    s.listener(s.height, s.width, s.fullScreen);
  } else {
    SetSize(s.height, s.width);
  }
}

Rect Screen::safeArea() {
  // A set area does not follow later size changes; whoever set it has to update it.
  if (S().safeAreaSet) return S().safeArea;
  return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}
void Screen::SetSafeArea(Rect area) {
  S().safeArea = area;
  S().safeAreaSet = true;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
  if (width <= 0 || height <= 0) return;
  // Records what was asked for, whether or not the listener carries it out.
  S().fullScreen = fullscreen;
  if (S().listener) {
    S().listener(width, height, fullscreen);
  } else {
    SetSize(width, height);
  }
}
bool Screen::fullScreen() { return S().fullScreen; }

void Screen::SetSize(int width, int height) {
  auto& s = S();
  if (width <= 0 || height <= 0) return;
  // An unchanged size must not raise the version, or caches keyed on it would be rebuilt for
  // nothing.
  if (s.width == width && s.height == height) return;
  s.width = width;
  s.height = height;
  ++s.version;
}
void Screen::SetRefreshRate(int hz) { S().refreshRate = hz > 0 ? hz : 60; }
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 160; }
void Screen::SetRequestListener(std::function<void(int, int, bool)> listener) { S().listener = std::move(listener); }

void Screen::ResetForTests() {
  // The version goes on from its old value instead of back to 0, so a cache filled before the
  // reset still sees a change.
  int version = S().version + 1;
  auto listener = std::move(S().listener);
  S() = State{};
  S().version = version;
  S().listener = std::move(listener);
  autorotateToPortrait = autorotateToPortraitUpsideDown = true;
  autorotateToLandscapeLeft = autorotateToLandscapeRight = true;
}

}  // namespace engine
