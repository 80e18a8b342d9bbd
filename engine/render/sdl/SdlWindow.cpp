/*
 * Opens an SDL window and shows finished frames in it, while turning SDL events into engine input.
 * Open builds a window, renderer and screen metrics; Install then registers this object as the
 * render backend and hooks PumpEvents to the start of each frame. Present compares a frame's
 * fingerprint with the last one, lets Draw rasterise it and upload the changed rows, and copies
 * the texture to the window. Event handling and Present share needsPresent_, which forces an
 * unchanged picture to be shown again. PaceFrame sleeps out the rest of the frame period and
 * returns the time step.
 */
#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/object/App.h"
#include "engine/script/Runner.h"

namespace engine {

namespace {

constexpr double kLongestStep = 0.1;  // a stall (dragging the window, a breakpoint) is one short step

// Maps an SDL key to the engine's code, or to None for keys the engine does not handle;
// HandleEvent drops those.
KeyCode KeyFromSdl(SDL_Keycode key) {
  // Printable keys and the control keys share ASCII values with ours.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: break;
  }
  // Works by offset, so it needs F1 to F12 to be consecutive in both enums: F5 is SDLK_F1 + 4 and
  // becomes KeyCode::F1 + 4.
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
  }
  return KeyCode::None;
}

// SDL counts left, middle, right, while the engine's order is left 0, right 1, middle 2, so the
// number cannot just be shifted. Other buttons give -1, which the caller must filter out.
int ButtonFromSdl(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

std::shared_ptr<SdlWindow> SdlWindow::Open(const Options& options) {
  // Hints are read when the subsystem starts, so this has to come before SDL_InitSubSystem.
  if (!options.videoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
  // Our own frame limiter paces the loop; the compositor must not add to it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // On failure no SdlWindow exists yet, so the destructor's SDL_QuitSubSystem does not run for an
  // init that did not succeed. From the next step on, every early return relies on the destructor
  // for cleanup.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Debug::LogError(std::string("[SdlWindow] no video: ") + SDL_GetError());
    return nullptr;
  }
  std::shared_ptr<SdlWindow> w(new SdlWindow());
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                 (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  // Sizes of zero or less are raised to 1 so that a bad option still asks for a valid window.
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
  if (!w->window_) {
    Debug::LogError(std::string("[SdlWindow] cannot create the window: ") + SDL_GetError());
    return nullptr;  // the destructor gives the video subsystem back
  }
  // Any renderer can show a finished picture; the drawing itself is ours.
  // Without a display (dummy, offscreen) a GL context buys nothing.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  bool displayless = driver == "dummy" || driver == "offscreen";
  if (!displayless) w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
  // Reached in two cases: a displayless driver, which skipped the first attempt, and a display
  // whose default renderer could not be created.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    Debug::LogError(std::string("[SdlWindow] no renderer: ") + SDL_GetError());
    return nullptr;
  }
  // SDL turns text input on by default; an input field asks for it.
  SDL_StopTextInput();
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(w->window_);
  // The display index is negative when SDL cannot tell which display holds the window; the refresh
  // rate and DPI then keep the values Screen already has.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) Screen::SetRefreshRate(mode.refresh_rate);
  float ddpi = 0;
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
  // Needs the renderer, because the size comes from its output in pixels and not from the window's
  // size in points.
  w->SyncScreenSize();
  SDL_RendererInfo info;
  SDL_GetRendererInfo(w->renderer_, &info);
  Debug::Log("[SdlWindow] " + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) +
             " pixels, driver " + driver + ", renderer " + info.name);
  return w;
}

// Close comes first because the installed hooks and listeners call into this object. The SDL
// objects then go in reverse order of creation, each one checked because Open may have given up
// halfway.
SdlWindow::~SdlWindow() {
  Close();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Calling it again while installed does nothing, so the frame hook is not registered twice and
// frameHook_ keeps the id Close needs.
void SdlWindow::Install() {
  if (installed_) return;
  installed_ = true;
  // The renderer keeps a shared handle; this object outlives the install
  // (Close runs from the destructor), so a non-owning one is enough here.
  SceneRenderer::SetBackend(std::shared_ptr<RenderBackend>(std::shared_ptr<RenderBackend>{}, this));
  frameHook_ = App::AddFrameHook(FramePhase::BeginFrame, [this] { PumpEvents(); });
  Application::SetUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Debug::LogError("[SdlWindow] cannot open " + url + ": " + SDL_GetError());
  });
  Input::SetTextInputListener([](bool active) { active ? SDL_StartTextInput() : SDL_StopTextInput(); });
  // Requests arrive in pixels while SDL sizes windows in points: at a scale of 2, a request for
  // 1080 x 1920 sets a window of 540 x 960. Desktop fullscreen takes the display's own size, so
  // width and height are not used then.
  Screen::SetRequestListener([this](int width, int height, bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen) {
      float scale = PixelScale();
      SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(width / scale))),
                        std::max(1, static_cast<int>(std::lround(height / scale))));
    }
    // Updates Screen at once, without waiting for the resize event to be pumped at the start of a
    // later frame.
    SyncScreenSize();
  });
}

void SdlWindow::Close() {
  if (!installed_) return;
  installed_ = false;
  App::RemoveFrameHook(frameHook_);
  // The backend is replaced only if it is still this window; one set by someone else in the
  // meantime stays. NullBackend takes over so the renderer is not left with a pointer to a
  // destroyed window.
  if (&SceneRenderer::backend() == this) SceneRenderer::SetBackend(std::make_shared<NullBackend>());
  Application::SetUrlOpener(nullptr);
  Input::SetTextInputListener(nullptr);
  Screen::SetRequestListener(nullptr);
}

// Output pixels divided by window points, measured on the width: 1080 pixels over 540 points gives
// 2. It is read afresh on each call, so a move to a display with another density needs no
// bookkeeping. Falls back to 1 when the output size cannot be read or the window has no width,
// which also avoids dividing by zero.
float SdlWindow::PixelScale() const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0 || ww <= 0) return 1;
  return static_cast<float>(dw) / static_cast<float>(ww);
}

// If the output size cannot be read, Screen keeps its previous size instead of becoming 0 x 0.
void SdlWindow::SyncScreenSize() {
  int dw = 0, dh = 0;
  if (SDL_GetRendererOutputSize(renderer_, &dw, &dh) == 0) Screen::SetSize(dw, dh);
}

void SdlWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  // Window points, top left origin -> screen pixels, bottom left origin.
  auto toScreen = [this](int x, int y) {
    float s = PixelScale();
    // At scale 2 on a screen 1920 pixels high, a click at point (100, 50) becomes (200, 1820). The
    // flip uses Screen's height, so SyncScreenSize must have followed the latest resize.
    return Vector2{x * s, static_cast<float>(Screen::height()) - y * s};
  };
  switch (event.type) {
    case SDL_QUIT:
      App::RequestQuit();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = ButtonFromSdl(event.button.button);
      if (button < 0) break;
      Vector2 p = toScreen(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Input::QueuePointerDown(p, button);
      } else {
        Input::QueuePointerUp(p, button);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      Input::QueuePointerMove(toScreen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEWHEEL: {
      // With "natural" scrolling SDL reports the direction as flipped; negating both axes gives
      // the engine one convention whatever the desktop setting.
      float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::QueueScroll({sign * static_cast<float>(event.wheel.x), sign * static_cast<float>(event.wheel.y)});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;  // held keys went down once
      KeyCode key = KeyFromSdl(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      if (event.type == SDL_KEYDOWN) {
        Input::QueueKeyDown(key);
      } else {
        Input::QueueKeyUp(key);
      }
      break;
    }
    case SDL_TEXTINPUT:
      Input::QueueText(event.text.text);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          // The window may have lost its contents even when the next frame has the same
          // fingerprint, so Present is told to show it regardless.
          needsPresent_ = true;
          SyncScreenSize();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          needsPresent_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          // The flag makes the pause edge-triggered: minimised followed by hidden sends the app to
          // the background once. It also means the restore branch only undoes a pause made here,
          // so the first SHOWN event of a new window does not touch Runner.
          if (!pausedByWindow_) {
            pausedByWindow_ = true;
            Runner::SetBackground(true);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          needsPresent_ = true;
          if (pausedByWindow_) {
            pausedByWindow_ = false;
            Runner::SetBackground(false);
          }
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A button held while focus moves away never gets its release.
          Input::ReleaseAll();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          App::RequestQuit();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

// There are three outcomes. A new picture is drawn and shown; an unchanged one is shown again only
// when needsPresent_ is set, which raises presented_ but not drawn_; otherwise nothing happens.
void SdlWindow::Present(const DrawList& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  // A still screen costs nothing: draw only when the picture changed.
  uint64_t fingerprint = frame.Fingerprint();
  // Must be worked out before lastFingerprint_ is overwritten below. Requiring texture_ means that
  // a failed texture creation is tried again on the next frame, even if the picture has not
  // changed.
  bool same = texture_ && fingerprint == lastFingerprint_ && textureW_ == frame.width && textureH_ == frame.height;
  lastFingerprint_ = fingerprint;
  if (!same) Draw(frame);
  // A still screen is not shown again either, unless the window lost its picture.
  if (!texture_ || (same && !needsPresent_)) return;
  needsPresent_ = false;
  // The frame covers the whole window: nothing to clear under it.
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++presented_;
}

// Rasterises into target_ and brings texture_ up to date; on failure texture_ is left null, which
// Present checks before copying.
void SdlWindow::Draw(const DrawList& frame) {
  if (target_.width() != frame.width || target_.height() != frame.height) target_.Resize(frame.width, frame.height);
  target_.Render(frame);
  ++drawn_;
  // Only the rows the frame drew again go up, into a texture that holds the rest already.
  auto [firstRow, endRow] = target_.lastRowSpan();
  // A new texture holds no earlier rows, so the partial span from the rasteriser is widened to the
  // full height.
  if (!texture_ || textureW_ != frame.width || textureH_ != frame.height) {
    firstRow = 0;
    endRow = frame.height;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                 frame.height);
    textureW_ = frame.width;
    textureH_ = frame.height;
    if (!texture_) {
      Debug::LogError(std::string("[SdlWindow] cannot make the frame texture: ") + SDL_GetError());
      textureW_ = textureH_ = 0;
      return;
    }
  }
  // The span is half open, so equal ends mean that no row changed and there is nothing to upload.
  if (endRow <= firstRow) return;
  const SDL_Rect rows{0, firstRow, frame.width, endRow - firstRow};
  // Four values per pixel: for a frame 540 wide starting at row 100, the source offset is 100 *
  // 540 * 4 = 216000 and the pitch is 2160 bytes. The cast to size_t keeps the offset from being
  // computed in int.
  SDL_UpdateTexture(texture_, &rows, target_.pixels().data() + static_cast<size_t>(firstRow) * frame.width * 4,
                    frame.width * 4);
}

double SdlWindow::PaceFrame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : Screen::currentResolution().refreshRate;
  // Last resort when neither the app nor the display gives a usable rate; it also keeps the
  // division below from being by zero.
  if (fps <= 0) fps = 60;
  const uint64_t frameTicks = static_cast<uint64_t>(frequency / fps);
  uint64_t now = SDL_GetPerformanceCounter();
  // The first call has no earlier tick, so it pretends one full frame has passed: it does not
  // sleep and returns about one frame period.
  if (lastTick_ == 0) lastTick_ = now - frameTicks;
  if (now - lastTick_ < frameTicks) {
    // Rounds down to whole milliseconds. With a 10 MHz counter and 60 fps a frame is 166666 ticks;
    // after 100000 of them, 66666 remain and the sleep is 6 ms, not 6.67. A remainder under 1 ms
    // is not slept at all.
    uint64_t waitMs = (frameTicks - (now - lastTick_)) * 1000 / static_cast<uint64_t>(frequency);
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    // Read again because SDL_Delay may sleep longer than asked; the step must cover the time that
    // really passed.
    now = SDL_GetPerformanceCounter();
  }
  double dt = static_cast<double>(now - lastTick_) / frequency;
  // Stores the real time, not the clamped one, so a 2.5 s stall returns 0.1 and the other 2.4 s
  // are dropped instead of being paid back over later frames.
  lastTick_ = now;
  return std::min(dt, kLongestStep);
}

}  // namespace engine
