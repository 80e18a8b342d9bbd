#pragma once
// The desktop window: an SDL2 window in portrait (540 x 960 by default,
// resizable) that shows each frame drawn by our software rasteriser, so the
// window and the headless screenshots are pixel for pixel the same picture.
// It feeds the window's events into Input (mouse is touch, Escape is the
// back key, typed text), keeps Screen at the window's drawable size, turns
// minimise and restore into the app's pause path, opens URLs in the
// desktop's browser and paces the frame loop. Owns the window, its renderer
// and texture while it lives; only the app links it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderTarget.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlWindow : public RenderBackend {
public:
  struct Options {
    std::string title = "pourwell";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;      // tests: never shown
    std::string videoDriver;  // empty: SDL's choice (SDL_VIDEODRIVER)
  };

  // Null with a logged reason when no window can be made (no display).
  static std::shared_ptr<SdlWindow> Open(const Options& options);
  static std::shared_ptr<SdlWindow> Open() { return Open(Options{}); }
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  const char* name() const override { return "sdl"; }
  void Present(const DrawList& frame) override;

  // Makes this the renderer's backend, polls events at the start of every
  // frame, and takes over URL opening, text input and screen requests.
  // Close() (or destruction) gives them back.
  void Install();
  void Close();

  // Drains SDL's queue; the frame hook calls it, tests may too.
  void PumpEvents();
  void HandleEvent(const SDL_Event& event);

  // Seconds since the previous call, after sleeping what is left of the
  // target frame time (Time::targetFrameRate, else the display's rate).
  // Clamped so a stall does not become one huge step.
  double PaceFrame();

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const SoftwareRenderTarget& target() const { return target_; }
  // Frames shown: a frame the same as the last is neither redrawn nor shown
  // again, unless the window lost its picture (exposed, resized, restored).
  int presentedFrames() const { return presented_; }
  int drawnFrames() const { return drawn_; }

private:
  SdlWindow() = default;
  void Draw(const DrawList& frame);
  void SyncScreenSize();
  float PixelScale() const;  // drawable pixels per window point

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureW_ = 0, textureH_ = 0;
  SoftwareRenderTarget target_;
  int presented_ = 0;
  int drawn_ = 0;
  uint64_t lastFingerprint_ = 0;
  bool needsPresent_ = false;
  int frameHook_ = 0;
  bool installed_ = false;
  bool pausedByWindow_ = false;
  uint64_t lastTick_ = 0;
};

}  // namespace engine
