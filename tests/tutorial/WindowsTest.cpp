// The introduction page, the hidden-layer guide, the spotlight guide and
// its mask, and the fingers.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "TutorialTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "ui/components/UIButton.h"
#include "ui/tutorial/CircleMaskController.h"
#include "ui/tutorial/GuideUI.h"
#include "ui/components/SpecialLevel1TeachFingerController.h"
#include "ui/components/TeachFingerNewController.h"
#include "ui/tutorial/TeachPlayerUI.h"

namespace {

using namespace tutorialtest;
using ScriptsCode::Common::CircleMaskController;
using Zelmo::GuideUI;
using Zelmo::TeachFingerNewController;
using Zelmo::TeachPlayerUI;
using Zelmo::TeachUI;

// Opens on the PopupUI layer, the one OpenCount looks through, so a window made here can be
// counted as open or closed.
template <class T>
T* Open(const char* name) {
  return UI_Manager::GetInstance()->CreateAndAddWindowByName<T>(name, "PopupUI",
                                                                UI_Manager::UIAddType::eSuperposition);
}

// ---- the introduction page ----------------------------------------------------------------------

struct PageCase {
  // The member pointer names the page field itself, so one test body can compare the fields of any
  // window instance.
  ETeachStep step;
  engine::Ref<engine::GameObject> TeachUI::*page;  // null: no page
};

class TeachUIPageTest : public TutorialFixture, public ::testing::WithParamInterface<PageCase> {};

// All eight pages are checked, not just the wanted one, so a page left on beside it fails too.
TEST_P(TeachUIPageTest, ShowsExactlyThePageOfItsStep) {
  TeachUI* window = TeachHelper::OpenTeachUI(GetParam().step);
  ASSERT_NE(window, nullptr);
  app.Step(2);
  // For a step without a page this is null. Each page is asserted to be non-null below, so none
  // can equal it and all of them must be off.
  const engine::GameObject* expected = GetParam().page ? (window->*GetParam().page).get() : nullptr;
  for (auto page : {&TeachUI::ClothTeach, &TeachUI::BaseTeach, &TeachUI::PackageTeach, &TeachUI::CurtainTeach,
                    &TeachUI::LinkTeach, &TeachUI::ShortTeach, &TeachUI::ScrollTeach, &TeachUI::LabelTeach}) {
    engine::GameObject* go = (window->*page).get();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->activeSelf(), go == expected) << go->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, TeachUIPageTest,
                         ::testing::Values(PageCase{ETeachStep::Cloth_Teach, &TeachUI::ClothTeach},
                                           PageCase{ETeachStep::Link_teach, &TeachUI::LinkTeach},
                                           PageCase{ETeachStep::Curtain_Teach, &TeachUI::CurtainTeach},
                                           PageCase{ETeachStep::Label_Teach, &TeachUI::LabelTeach},
                                           PageCase{ETeachStep::Cloth_TeachFinish, nullptr},
                                           PageCase{ETeachStep::Level2Teach_1, nullptr}));

// Opened on a step that has no page, which shows that the close button belongs to the window and
// not to one of the pages.
TEST_F(TutorialFixture, ThePageClosesWithItsButton) {
  TeachHelper::OpenTeachUI(ETeachStep::Cloth_TeachFinish);
  app.Step(2);
  std::string error;
  ASSERT_TRUE(engine::testing::Tap(app, "Btn_Close", &error)) << error;
  app.Step(2);
  EXPECT_EQ(OpenCount(TeachUI::NAME), 0);
}

// ---- the hidden-layer guide ---------------------------------------------------------------------

TEST_F(TutorialFixture, TheHiddenLayerGuideIsRememberedAtOnceAndLeavesOnce) {
  auto* window = Open<TeachPlayerUI>(TeachPlayerUI::NAME);
  ASSERT_NE(window, nullptr);
  int destroyed = 0;
  window->OnDestroyCallBack.Add([&destroyed] { ++destroyed; });
  app.Step();
  // Checked after a single step, while the guide is still coming in: the flag is saved on showing
  // and not on closing.
  EXPECT_TRUE(user().isShowedCleanMarkBtnGuide);

  ASSERT_TRUE(app.RunUntil([window] { return window->MainGroup->IsPlaying(window->_aniName); }, 2));
  // Track 0 changes to _rigName2 by itself once the entrance is over; the wait has a limit, so a
  // cat stuck in its first animation fails here.
  ASSERT_TRUE(app.RunUntil(
      [window] {
        auto* track = window->CatRig->state()->GetCurrent(0);
        return track && track->Animation()->name() == window->_rigName2;
      },
      5))
      << "the cat idles after coming in";

  // The second call arrives while the first is still closing. It must neither restart the closing
  // animation's outcome nor fire the destroy callback again, which the count of 1 confirms.
  window->CloseFlow();
  window->CloseFlow();
  EXPECT_TRUE(window->MainGroup->IsPlaying(window->_aniClose));
  ASSERT_TRUE(app.RunUntil([this] { return OpenCount(TeachPlayerUI::NAME) == 0; }, 5));
  app.Step(2);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(TutorialFixture, TheHiddenLayerGuideSkipsAnimationsTheCatLacks) {
  auto* window = Open<TeachPlayerUI>(TeachPlayerUI::NAME);
  ASSERT_NE(window, nullptr);
  // Replaced after the window is created but before its first step, so the entrance already meets
  // a name the skeleton does not have.
  window->_rigName1 = "no_such_animation";
  window->_rigName3 = "no_such_animation";
  app.Step(2);
  window->CloseFlow();
  // Three steps are enough: with no closing animation to be found, the window goes without waiting
  // for one.
  app.Step(3);
  EXPECT_EQ(OpenCount(TeachPlayerUI::NAME), 0);
}

// ---- the spotlight guide ------------------------------------------------------------------------

// A big button under the guide, counting its clicks.
class SpotlightTest : public TutorialFixture {
protected:
  // The middle of a 1080 by 1920 screen, which is 0.5, 0.5 in the mask's own coordinates.
  static constexpr engine::Vector3 kCentre{540, 960, 0};  // screen pixels: the guide draws over the screen

  // The 800 by 800 button reaches 400 pixels from the centre each way. The taps at 100 and 120
  // pixels both land over it, so whether a click arrives depends on the mask alone.
  SpotlightTest() {
    auto* under = engine::GameObject::CreateUI("Under");
    under->rectTransform()->SetSizeDelta({1080, 1920});
    under->AddComponent<engine::Canvas>()->SetSortingOrder(-100);  // a window opened earlier
    under->AddComponent<engine::GraphicRaycaster>();
    auto* buttonGo = engine::GameObject::CreateUI("UnderButton", under);
    buttonGo->rectTransform()->SetSizeDelta({800, 800});
    buttonGo->AddComponent<engine::Image>()->SetColor({0.95f, 0.8f, 0.3f, 1});
    button = buttonGo->AddComponent<engine::Button>();
    button->onClick.Add([this] { ++clicks; });
    app.Step();
  }

  // The radius and the softness are fractions of the screen width: 0.1 stands for 108 pixels. The
  // steps after InitWithData let the guide take up the data before a test taps.
  GuideUI* OpenGuide(float radius, float softness) {
    auto* guide = Open<GuideUI>(GuideUI::NAME);
    EXPECT_NE(guide, nullptr);
    if (guide) guide->InitWithData(kCentre, radius, softness);
    app.Step(2);
    return guide;
  }
  bool GuideOpen() { return OpenCount(GuideUI::NAME) > 0; }
  // Screen y grows upwards here, so a positive offset lies above the centre.
  void TapAbove(float pixels) {
    engine::testing::TapAt(app, {kCentre.x, kCentre.y + pixels});
    app.Step();
  }

  engine::Button* button = nullptr;
  int clicks = 0;
};

// The tap has two effects that must both happen: the click goes through to the button beneath,
// exactly once, and the guide closes.
TEST_F(SpotlightTest, ATapInsideTheLightClicksTheControlUnderItOnceAndCloses) {
  auto* guide = OpenGuide(0.1f, 0.01f);
  EXPECT_NEAR(guide->bg->uv_center.x, 0.5f, 1e-4f);
  EXPECT_NEAR(guide->bg->uv_center.y, 0.5f, 1e-4f);
  TapAbove(100);  // 100 / 1080 = 0.093 of the width
  EXPECT_EQ(clicks, 1);
  app.Step(2);
  EXPECT_FALSE(GuideOpen());
}

// 120 pixels is past the 108 of the light. The tap must neither reach the button nor close the
// guide, so the player still has to tap the lit spot.
TEST_F(SpotlightTest, ATapOutsideTheLightIsSwallowed) {
  OpenGuide(0.1f, 0.01f);
  TapAbove(120);  // 0.111 of the width
  app.Step(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(GuideOpen());
}

// 0.1 of 1080 is 108 pixels, both upwards and sideways, so the lit area is round on a screen that
// is not square. At 108 the tap counts and at 109 it does not.
TEST_F(SpotlightTest, TheEdgeCountsAsInside) {
  auto* guide = OpenGuide(0.1f, 0.01f);
  EXPECT_TRUE(guide->bg->CheckIsValidClick({540, 960 + 108}, nullptr));
  EXPECT_TRUE(guide->bg->CheckIsValidClick({540 - 108, 960}, nullptr));
  EXPECT_FALSE(guide->bg->CheckIsValidClick({540, 960 + 109}, nullptr));
}

// Closing depends on where the tap lands and not on whether a control takes it; otherwise a
// control that has gone would leave the guide open for good.
TEST_F(SpotlightTest, ATapInsideOverNothingClickableStillCloses) {
  button->gameObject()->SetActive(false);
  OpenGuide(0.1f, 0.01f);
  TapAbove(0);
  app.Step(2);
  EXPECT_FALSE(GuideOpen());
}

TEST_F(SpotlightTest, ZeroSizesAreLoggedAndKeepThePreviousCircle) {
  auto* guide = OpenGuide(0.1f, 0.01f);
  CircleMaskController* mask = guide->bg.get();
  const auto material = mask->_instancedMat;
  ASSERT_TRUE(material);
  // A valid call first, so that 0.2 is the radius the refused call must leave in place. The
  // material copy is made once and reused, which the pointer comparison checks.
  mask->ApplyToMaterial({540, 960, 0}, 0.2f, 0.01f, {});
  EXPECT_EQ(mask->_instancedMat, material) << "placing again keeps the one copy";

  app.log().Clear();
  // With both anchors at one point, the size delta is the whole size, so the rectangle now really
  // has a height of 0.
  mask->_rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  mask->_rect->SetSizeDelta({1080, 0});
  // Refused as a whole: neither the radius of 0.3 nor the centre at 100, 100 is taken over. A
  // click test against a rectangle without height answers false, even at the old centre.
  mask->ApplyToMaterial({100, 100, 0}, 0.3f, 0.05f, {});
  EXPECT_TRUE(app.log().Contains(CircleMaskController::kMissingParts));
  EXPECT_FLOAT_EQ(mask->_radius, 0.2f);
  EXPECT_NEAR(mask->uv_center.x, 0.5f, 1e-4f);
  EXPECT_FALSE(mask->CheckIsValidClick({540, 960}, nullptr));

  // The guide does its own sizing by area, so it needs its own answer to a height of 0: it returns
  // the radius it already has.
  guide->_bgRectTransform = mask->_rect;
  guide->_radio = 0.07f;
  guide->_size = {200, 100};
  EXPECT_FLOAT_EQ(guide->SolveRadio(), 0.07f) << "a background without height keeps the radius";
}

// The diagonal of 200 by 100 is about 223.6, and half of it is 111.8. Divided by the 1920 height,
// that gives the 0.0582 that both the guide and its mask hold.
TEST_F(TutorialFixture, TheGuideSizedByAnAreaLightsHalfItsDiagonal) {
  auto* guide = Open<GuideUI>(GuideUI::NAME);
  ASSERT_NE(guide, nullptr);
  guide->InitWithData({540, 960, 0}, engine::Vector2{200, 100});
  app.Step(2);
  EXPECT_NEAR(guide->_radio, 0.0582f, 1e-4f);
  EXPECT_NEAR(guide->bg->_radius, 0.0582f, 1e-4f);
}

TEST_F(SpotlightTest, TheDrawnHoleIsClearWhereverATapCountsInside) {
  auto* guide = OpenGuide(0.1f, 0.02f);  // over the bright button
  // Starts at one pixel and is read at screen positions afterwards, so RenderTo is what gives it
  // its size.
  engine::SoftwareRenderTarget target(1, 1);
  engine::Screenshot::RenderTo(target);
  // The button's own colour wherever the light is clear (the finger sits on the centre).
  const auto clear = target.PixelAt(540 - 80, 960);
  // The button's colour in bytes: 0.95 of 255 is 242 and 0.3 of 255 is 77. Matching it proves that
  // nothing tints the light at this point.
  EXPECT_EQ(clear.r, 242);
  EXPECT_EQ(clear.b, 77);
  // The last sample is one pixel short of the 108 edge. With a softness of 0.02, about 22 pixels,
  // a fade reaching inwards would darken it, so the soft band has to lie outside the area that
  // accepts taps.
  for (float d : {50.f, 80.f, 100.f, 107.f}) {
    ASSERT_TRUE(guide->bg->CheckIsValidClick({540, 960 + d}, nullptr));
    const auto p = target.PixelAt(540, static_cast<int>(960 + d));
    EXPECT_EQ(p.r, clear.r) << d << " px above the centre";
    EXPECT_EQ(p.b, clear.b) << d << " px above the centre";
  }
  // 300 pixels up is still over the button, so the same colour is compared with and without the
  // mask's shade.
  const auto dark = target.PixelAt(540, 960 + 300);
  EXPECT_LT(dark.r + dark.g + dark.b, clear.r + clear.g + clear.b) << "outside the light is darkened";

  const std::filesystem::path shot = app.dataDir() / "tutorial_spotlight.png";
  ASSERT_TRUE(engine::Screenshot::Capture(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  // When the variable is set, the picture is also copied to that folder, replacing an earlier one;
  // the folder has to exist already.
  if (const char* dir = std::getenv("POURWELL_SCREENSHOT_DIR")) {
    std::filesystem::copy_file(shot, std::filesystem::path(dir) / shot.filename(),
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// ---- fingers ------------------------------------------------------------------------------------

class FingerTest : public TutorialFixture {
protected:
  // Each finger gets a canvas of its own, so a test can run two side by side.
  TeachFingerNewController* Make(TeachFingerNewController::AniType type, bool loop, float pause, bool autoPlay) {
    auto* canvas = engine::GameObject::CreateUI("FingerCanvas");
    canvas->AddComponent<engine::Canvas>();
    return TeachFingerNewController::Create(canvas, type, loop, pause, autoPlay);
  }
  // An empty string means that track 0 holds nothing, so a cleared skeleton can be compared like a
  // name.
  static std::string Playing(TeachFingerNewController* finger) {
    auto* track = finger->_fingerRig->state()->GetCurrent(0);
    return track ? track->Animation()->name() : std::string();
  }
};

// Three ways to start are tried: playing on enable at creation, switching off and on, and a direct
// Play. With the type None, not one of them may raise the count.
TEST_F(FingerTest, NoneNeverPlaysEvenWhenSetToPlayOnEnable) {
  auto* finger = Make(TeachFingerNewController::AniType::None, true, 0, true);
  app.Step(2);
  finger->gameObject()->SetActive(false);
  finger->gameObject()->SetActive(true);
  finger->Play();
  app.RunFor(1);
  EXPECT_EQ(finger->playCount(), 0);
}

// Without a pause, clicks start at 0, 0.7 and 1.4 seconds, so three have begun by 2.0. With the
// pause, the next start comes at 0.7 + 1.5 = 2.2 seconds, so the count is 1 at 2.0 and 2 at 3.0.
TEST_F(FingerTest, ALoopPausesForItsDurationBetweenClicks) {
  auto* backToBack = Make(TeachFingerNewController::AniType::StaticClick, true, 0, false);
  auto* paused = Make(TeachFingerNewController::AniType::StaticClick, true, 1.5f, false);
  backToBack->Play();
  paused->Play();
  EXPECT_EQ(Playing(paused), "dianji2");
  app.RunFor(2.0);  // the click lasts 0.7 s
  EXPECT_EQ(backToBack->playCount(), 3);
  EXPECT_EQ(paused->playCount(), 1);
  app.RunFor(1.0);
  EXPECT_EQ(paused->playCount(), 2);
}

TEST_F(FingerTest, SwitchingOffAndOnRestartsTheClickFromTheStart) {
  auto* finger = Make(TeachFingerNewController::AniType::MoveClick, false, 0, true);
  app.Step();
  EXPECT_EQ(Playing(finger), "dianji1");
  // Moves the track off its start, so that the time of 0 after switching on again shows a restart
  // and not a resumed click.
  app.RunFor(0.3);
  finger->gameObject()->SetActive(false);
  EXPECT_FALSE(finger->IsPlaying());
  EXPECT_EQ(Playing(finger), "") << "the skeleton is cleared";
  finger->gameObject()->SetActive(true);
  // Read with no app step in between: enabling the object sets the animation immediately. The
  // count of 2 is the automatic first play plus this one.
  auto* track = finger->_fingerRig->state()->GetCurrent(0);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->Animation()->name(), "dianji1");
  EXPECT_FLOAT_EQ(track->TrackTime(), 0);
  EXPECT_EQ(finger->playCount(), 2);
}

TEST_F(TutorialFixture, TheBigPipeFingerWaitsThenDragsFromSourceToTarget) {
  auto* host = engine::GameObject::CreateUI("BigPipeTeach");
  auto* fingerGo = engine::GameObject::CreateUI("Finger", host);
  auto clip = std::make_shared<engine::AnimationClip>("finger4");
  clip->SetLength(0.3f);
  auto* animation = fingerGo->AddComponent<engine::Animation>();
  // Leaves starting the clip to the controller, so that the finger does not press while it is
  // still parked.
  animation->playAutomatically = false;
  animation->AddClip(clip, "finger4");
  auto* teach = host->AddComponent<Zelmo::SpecialLevel1TeachFingerController>();
  teach->_finger = fingerGo;
  teach->_fingerAni = animation;
  teach->ResetFingerTeach();
  // An x of 5000 is the parking place far beyond the screen's width; the finger is moved there and
  // not switched off.
  EXPECT_EQ(fingerGo->transform()->localPosition().x, 5000);

  // The loop is sampled at 4.9, 5.15, 5.85 and 6.35 seconds: still parked, on the source, on the
  // target and parked again. The gaps leave room for a frame either way, so a change to the
  // controller's timings has to be matched here.
  teach->TryPlayFingerTeach({100, 200, 0}, {400, 200, 0});
  app.RunFor(4.9);
  EXPECT_EQ(fingerGo->transform()->localPosition().x, 5000) << "the first wait is five seconds";
  app.RunFor(0.25);
  EXPECT_NEAR(fingerGo->transform()->position().x, 100, 1) << "pressing on the source";
  app.RunFor(0.7);
  EXPECT_NEAR(fingerGo->transform()->position().x, 400, 1) << "dragged to the target";
  app.RunFor(0.5);
  EXPECT_EQ(fingerGo->transform()->localPosition().x, 5000) << "hidden again until the next loop";

  // Stopping does more than park the finger: one step later, the controller's reference to it
  // reads as empty.
  teach->StopFingerTeach();
  app.Step();
  EXPECT_FALSE(teach->_finger);
}

}  // namespace
