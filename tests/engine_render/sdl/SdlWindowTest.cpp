// The window backend on SDL's dummy video driver: no window ever shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/object/App.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/UiDemo.h"
#include "engine/ui/Button.h"

namespace rendertest {

// Opens a hidden window on the dummy driver for a test and installs it as the render backend.
// Tests feed it in two ways: Push, Mouse and Key queue an event that the next app().Step() picks
// up, while WindowEvent hands one straight to the window.
class SdlWindowTest : public RenderTest {
protected:
  SdlWindowTest() {
    SdlWindow::Options options;
    options.hidden = true;
    options.videoDriver = "dummy";
    // gtest's ASSERT macros cannot be used in a constructor, so a failed open leaves window_ null,
    // and each test asserts on it before calling window().
    window_ = SdlWindow::Open(options);
    if (window_) window_->Install();
  }
  ~SdlWindowTest() override { window_.reset(); }

  SdlWindow& window() { return *window_; }

  static void Push(const SDL_Event& e) {
    // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local copy
    // is enough.
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
  }
  // x and y are SDL window coordinates, counted from the top left. SDL uses the same button struct
  // for press and release, so one helper serves both types.
  static void Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
  // Skips the SDL queue, so the effect can be checked as soon as this returns, without a Step.
  void WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    window().HandleEvent(e);
  }

  std::shared_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, OpensPortraitAndTheScreenIsItsDrawableSize) {
  ASSERT_TRUE(window_) << SDL_GetError();
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_STREQ(SceneRenderer::backend().name(), "sdl");
}

TEST_F(SdlWindowTest, TheWindowShowsExactlyWhatAScreenshotDraws) {
  ASSERT_TRUE(window_);
  BuildUiDemo();
  app().Step(2);
  ASSERT_GT(window().presentedFrames(), 0);

  SoftwareRenderTarget& shot = Draw();
  ASSERT_EQ(shot.width(), 540);
  ASSERT_EQ(shot.height(), 960);
  // Four bytes a pixel, with rows 540 * 4 = 2160 bytes apart. RGBA32 names the byte order in
  // memory on either endianness, so the buffer can be compared byte for byte with the screenshot.
  std::vector<uint8_t> shown(540 * 960 * 4);
  ASSERT_EQ(SDL_RenderReadPixels(window().renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), 540 * 4), 0)
      << SDL_GetError();
  EXPECT_EQ(shown, shot.pixels());
}

TEST_F(SdlWindowTest, AStillScreenIsNeitherRedrawnNorShownAgainUntilTheWindowLosesItsPicture) {
  ASSERT_TRUE(window_);
  GameObject* root = MakeCanvas("Still")->gameObject();
  Image* box = Box(root, "Box", {0, 0}, {200, 200}, Color(1, 0, 0, 1));
  app().Step();
  // Later counts are compared with these, since the first frame has already drawn and shown
  // something.
  const int drawn = window().drawnFrames(), shown = window().presentedFrames();
  app().Step(3);
  EXPECT_EQ(window().drawnFrames(), drawn);
  EXPECT_EQ(window().presentedFrames(), shown);
  // An exposed window needs its picture shown again, but the scene has not changed. Over the two
  // steps below that makes one more present and no new drawing.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  window().HandleEvent(exposed);
  app().Step(2);
  EXPECT_EQ(window().drawnFrames(), drawn);
  EXPECT_EQ(window().presentedFrames(), shown + 1);
  box->SetColor(Color(0, 1, 0, 1));
  app().Step();
  EXPECT_EQ(window().drawnFrames(), drawn + 1);
  // One present came from the exposure and one from the new colour.
  EXPECT_EQ(window().presentedFrames(), shown + 2);
  Color32 centre = window().target().PixelAt(270, 480);
  EXPECT_GT(centre.g, 200);
  EXPECT_LT(centre.r, 50);
}

TEST_F(SdlWindowTest, MouseIsThePrimaryPointerInScreenPixelsFromTheBottomLeft) {
  ASSERT_TRUE(window_);
  // SDL's y of 200 from the top becomes 960 - 200 = 760 from the bottom. The held button also
  // counts as one touch.
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  app().Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 960 - 200);
  EXPECT_EQ(Input::touchCount(), 1);
  Mouse(SDL_MOUSEBUTTONUP, 100, 200);
  app().Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlWindowTest, AClickInTheWindowReachesTheButtonUnderIt) {
  ASSERT_TRUE(window_);
  BuildUiDemo();
  app().Step();
  GameObject* play = app().Find("UiDemo/Panel/Play");
  ASSERT_TRUE(play);
  auto centre = engine::testing::ScreenCenterOf(play);
  ASSERT_TRUE(centre);
  // The centre is measured from the bottom and SDL's mouse from the top, so y is flipped: a centre
  // at 300 is clicked at 660.
  int x = static_cast<int>(centre->x), y = 960 - static_cast<int>(centre->y);
  // Press and release go into separate frames, so the button sees a down and then an up.
  Mouse(SDL_MOUSEBUTTONDOWN, x, y);
  app().Step();
  Mouse(SDL_MOUSEBUTTONUP, x, y);
  app().Step();
  EXPECT_TRUE(app().log().Contains("[UiDemo] Play clicked"));
}

TEST_F(SdlWindowTest, KeysAndTypedTextArriveForOneFrame) {
  ASSERT_TRUE(window_);
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The text is UTF-8, where é takes two bytes. SDL_strlcpy keeps within the event's fixed array
  // and ends it with a zero.
  SDL_strlcpy(text.text.text, "hé", sizeof(text.text.text));
  Push(text);
  app().Step();
  EXPECT_TRUE(Input::BackKeyDown());
  EXPECT_EQ(Input::inputString(), "hé");
  Key(SDL_KEYUP, SDLK_ESCAPE);
  // No event clears the typed text; it is gone because a new frame began.
  app().Step();
  EXPECT_FALSE(Input::BackKeyDown());
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::inputString().empty());
}

TEST_F(SdlWindowTest, MinimisingPausesTheGameAndRestoringResumesIt) {
  ASSERT_TRUE(window_);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(App::paused());
  WindowEvent(SDL_WINDOWEVENT_HIDDEN);  // a second "gone" is not a second pause
  // One restore undoes both the minimise and the hide, so the pause is a state and not a count.
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(App::paused());
  WindowEvent(SDL_WINDOWEVENT_SHOWN);
  EXPECT_FALSE(App::paused());
}

TEST_F(SdlWindowTest, LosingFocusReleasesAHeldPointer) {
  ASSERT_TRUE(window_);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  app().Step();
  ASSERT_TRUE(Input::GetMouseButton(0));
  // No button-up is ever sent; the release comes from the focus loss alone.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  app().Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlWindowTest, AResolutionRequestResizesTheWindowAndTheFrames) {
  ASSERT_TRUE(window_);
  Screen::SetResolution(720, 1280);
  app().Step(2);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(window().target().width(), 720);
  EXPECT_EQ(window().target().height(), 1280);
}

TEST_F(SdlWindowTest, QuitFromTheWindowAsksTheAppToStop) {
  ASSERT_TRUE(window_);
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  // The quit event only raises a request that can be read afterwards; the step itself returns as
  // usual.
  app().Step();
  EXPECT_TRUE(App::quitRequested());
}

TEST_F(SdlWindowTest, ClosingGivesTheHeadlessBackendBack) {
  ASSERT_TRUE(window_);
  // Closing the window early is fine for the fixture: its destructor resets a pointer that is
  // already null.
  window_.reset();
  EXPECT_STREQ(SceneRenderer::backend().name(), "null");
  app().Step();  // the frame hook is gone with it
}

}  // namespace rendertest
