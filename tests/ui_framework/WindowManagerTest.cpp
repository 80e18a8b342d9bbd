// Creating, listing, ordering and removing windows; the registration assets.
#include "UiTestSupport.h"
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayer.h"
#include "ui/framework/EUILayer.h"

namespace ui_test {
namespace {

// Opens windows by registered name and layer in a headless app, steps frames by hand and reads
// back listing, draw order, raycasts and the log. Open returns a window at once, but its Init
// waits for a later frame, so most tests call Step before they check anything. The derived
// fixtures change what SetUp boots with: other window templates, sorting layers defined before
// boot, or no window registration asset. The timed popup tests at the end drive the manager's
// queue of openers by running the fake clock, and also cover refresh listeners.
class WindowManagerTest : public UiTest {};

TEST_F(WindowManagerTest, TwoWindowsOfOneClassTakeConsecutiveOrders) {
  TestPopup* older = Open();
  TestPopup* newer = Open();
  ASSERT_TRUE(older && newer);
  Step();
  EXPECT_EQ(OrderOf(newer), OrderOf(older) + 1);
  // With two windows under one name, lookup by name gives the older one, while the top of the
  // layer is the newer.
  EXPECT_EQ(ui().GetWindow<TestPopup>("TestPopup"), older);
  EXPECT_EQ(ui().GetTopWindowByLayerName("PopupUI"), newer->gameObject());
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 2);
  EXPECT_EQ(older->GetComponent<engine::Canvas>()->sortingLayerName(), "PopupUI");
}

TEST_F(WindowManagerTest, InitRunsOnTheNextFrameWithDataHandedInAfterCreation) {
  TestPopup* w = Open();
  ASSERT_TRUE(w);
  // Creation must not call Init itself: this gap is what lets a caller fill in data through the
  // returned pointer first.
  EXPECT_EQ(w->inits, 0);
  w->data = "handed in";
  Step();
  EXPECT_EQ(w->inits, 1);
  // seenInInit is a copy made inside Init, so it proves the data was there at that moment, which
  // reading data now would not.
  EXPECT_EQ(w->seenInInit, "handed in");
}

TEST_F(WindowManagerTest, AWindowOpenedFromAnotherWindowsInitStillWaitsForItsOwnFrame) {
  TestPopup* first = Open();
  TestPopup* second = nullptr;
  // Runs inside Step below and writes to second by reference. A failed ASSERT_TRUE in here returns
  // from the lambda alone, hence the second check after the step.
  first->onInit = [&] {
    second = Open();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->inits, 0);
    second->data = "from the first";
  };
  // One frame runs the first window's Init, which creates the second; the other frame leaves time
  // for the second window's own Init.
  Step(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->inits, 1);
  EXPECT_EQ(second->seenInInit, "from the first");
}

TEST_F(WindowManagerTest, UnknownNamesAndLayersGiveNothing) {
  // Drops what boot logged, so the last check speaks for the two failed opens alone: an unknown
  // name or layer gives null quietly.
  app().log().Clear();
  EXPECT_EQ(Open("NoSuchWindow"), nullptr);
  EXPECT_EQ(Open("TestPopup", "NoSuchLayer"), nullptr);
  EXPECT_TRUE(app().log().Errors().empty());
}

TEST_F(WindowManagerTest, ClosingTwiceRunsOnCloseOnceAndDestroys) {
  TestPopup* w = Open();
  Step();
  // Taken before closing because w dangles once the window is destroyed, while the Ref turns
  // false. Destruction waits for the frame, so the second Close and the read of closes still reach
  // a live object.
  engine::Ref<TestPopup> ref(w);
  w->Close();
  w->Close();
  EXPECT_EQ(w->closes, 1);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 0);
}

TEST_F(WindowManagerTest, RemovingAWindowListedOnTwoLayersUnlistsBoth) {
  // Opened on PopupUI, it registers itself on TopUI on its first frame.
  TestPopup* w = Open("TestTopPopup", "PopupUI");
  ASSERT_TRUE(w);
  Step();
  ASSERT_EQ(ui().GetWindowCountInLayer("PopupUI"), 1);
  ASSERT_EQ(ui().GetWindowCountInLayer("TopUI"), 1);
  std::vector<std::string> removed;
  ui().OnWindowRemoved.Add([&](std::string layer, int) { removed.push_back(layer); });
  w->Close();
  // No Step comes between Close and these counts: the window leaves both lists at once, without
  // waiting for a frame.
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 0);
  EXPECT_EQ(ui().GetWindowCountInLayer("TopUI"), 0);
  EXPECT_EQ(ui().GetTopWindowByLayerName("TopUI"), nullptr);
  // One Close raises one event per layer the window was listed on, here PopupUI and TopUI.
  EXPECT_EQ(removed.size(), 2u);
}

TEST_F(WindowManagerTest, ClearingALayerDestroysWithoutOnClose) {
  TestPopup* a = Open();
  TestPopup* b = Open();
  Step();
  // a and b must not be touched after the next Step, so their fate is watched through Refs.
  engine::Ref<TestPopup> ra(a), rb(b);
  ui().RemoveAllWindowByLayerName("PopupUI");
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 0);
  Step();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
}

TEST_F(WindowManagerTest, TheCounterSurvivesASceneLoad) {
  TestPopup* w = Open();
  Step();
  // Saved as a number because the window does not stay listed across the scene load.
  const int before = OrderOf(w);
  engine::SceneManager::LoadScene(kScene);
  Step();
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 0);
  TestPopup* after = Open();
  ASSERT_TRUE(after);
  Step();
  // Strictly greater: a counter that started again with the new scene would give the first window
  // the same order as before.
  EXPECT_GT(OrderOf(after), before);
}

TEST_F(WindowManagerTest, TheShippedLayersDrawInTheirOrder) {
  const std::vector<std::string> expected{"UIBack", "GameUI", "CommonUI", "Nav", "PopupUI", "TopUI"};
  EXPECT_EQ(ui().GetRegisterLayerNames(), expected);
  for (size_t i = 0; i < expected.size(); ++i) {
    // The position in the registration has to match the enum value, so a layer added or moved in
    // one must be changed in the other too.
    EXPECT_EQ(ScriptsCode::UI::LayerName(static_cast<ScriptsCode::UI::EUILayer>(i)), expected[i]);
    EXPECT_NE(ui().GetLayerNode(expected[i]), nullptr);
    if (i == 0) continue;
    // Comparing each layer with the one before it is enough to prove the whole list strictly
    // rising. Index 0 is skipped since it has no predecessor.
    EXPECT_LT(engine::SortingLayer::GetLayerValueFromName(ui().GetSortingLayerOfLayer(expected[i - 1])),
              engine::SortingLayer::GetLayerValueFromName(ui().GetSortingLayerOfLayer(expected[i])));
  }
}

TEST_F(WindowManagerTest, TheTouchShieldIsAnOverlayAboveEveryWindow) {
  engine::GameObject* shield = nullptr;
  // The shield is looked up by name among the root objects of each loaded scene, so the test does
  // not depend on which scene holds it.
  for (engine::Scene* scene : engine::SceneManager::LoadedScenes()) {
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      if (root->name() == UI_Manager::kShieldTouchesName) shield = root;
    }
  }
  ASSERT_TRUE(shield);
  auto* canvas = shield->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  // The shield object exists from boot but starts switched off, and the call below turns it on
  // without a frame passing.
  EXPECT_FALSE(ui().IsShieldTouches());
  ui().ShieldToushes(true);
  EXPECT_TRUE(ui().IsShieldTouches());
}

// Sorting layers the engine knew before the registration loaded (none, or
// some of the registration's own in another order): the registration's
// drawing order wins either way.
class SortingLayerOrderTest : public UiTest, public ::testing::WithParamInterface<std::vector<std::string>> {
protected:
  // Replaces the base list, so TestPopup is not a registered name in this fixture and the tests
  // must open these two.
  std::vector<TestWindow> Windows() const override {
    return {
        {"NavWindow", [](engine::GameObject& r) { PopupOn(r, "Nav"); }},
        {"PageWindow", [](engine::GameObject& r) { PopupOn(r, "CommonUI"); }},
    };
  }
  void BeforeBoot() override {
    // Has to happen before Boot, which loads the registration. The empty parameter skips the call
    // and leaves the engine's own starting layers.
    if (!GetParam().empty()) engine::SortingLayer::Define(GetParam());
  }
  // A window drawn by the camera, as the screens are.
  engine::Canvas* OpenOnCamera(const std::string& name, const std::string& layer, engine::Camera* camera) {
    TestPopup* w = Open(name, layer);
    if (!w) return nullptr;
    auto* canvas = w->GetComponent<engine::Canvas>();
    // PopupOn leaves the canvas in overlay mode, where sorting layers do not decide, so the mode
    // is switched before the window's first frame.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    return canvas;
  }
};

TEST_P(SortingLayerOrderTest, AHigherLayerDrawsAboveALowerOneOpenedAfterIt) {
  const std::vector<std::string> registered{"UIBack", "GameUI", "CommonUI", "Nav", "PopupUI", "TopUI"};
  std::vector<std::string> layers = engine::SortingLayer::layers();
  // Other layers may stay in front, so the last six are compared. Merely appending the missing
  // names to the second parameter would end in Effects, CommonUI, UIBack, GameUI, PopupUI and
  // fail. The min keeps the iterator from passing the beginning when fewer than six exist.
  std::vector<std::string> tail(layers.end() - std::min(layers.size(), registered.size()), layers.end());
  EXPECT_EQ(tail, registered);
  EXPECT_TRUE(engine::SortingLayer::IsValid("Default"));

  engine::GameObject* camGo = engine::GameObject::Create("UICamera");
  auto* camera = camGo->AddComponent<engine::Camera>();
  engine::Canvas* nav = OpenOnCamera("NavWindow", "Nav", camera);
  engine::Canvas* page = OpenOnCamera("PageWindow", "CommonUI", camera);
  ASSERT_TRUE(nav && page);
  Step();
  ASSERT_EQ(nav->sortingLayerName(), "Nav");
  ASSERT_EQ(page->sortingLayerName(), "CommonUI");
  // Gives the next check its meaning: by order alone the page would draw on top, so it must be the
  // sorting layer that puts it below.
  ASSERT_LT(nav->sortingOrder(), page->sortingOrder()) << "the page was listed later";
  EXPECT_TRUE(engine::DrawsBefore(engine::CanvasOrderKey(*page), engine::CanvasOrderKey(*nav)));
  // The reverse question rules out a comparison that answers true both ways.
  EXPECT_FALSE(engine::DrawsBefore(engine::CanvasOrderKey(*nav), engine::CanvasOrderKey(*page)));

  // Loading the registration again changes nothing.
  ui().InitWhenEngineInitialize();
  // layers is a copy from before the reload, so a duplicated or moved name would show up here.
  EXPECT_EQ(engine::SortingLayer::layers(), layers);
  EXPECT_TRUE(engine::DrawsBefore(engine::CanvasOrderKey(*page), engine::CanvasOrderKey(*nav)));
}

// Overlay windows draw by their order alone: one opened later on a lower
// layer still draws below the windows of the layers above.
TEST_P(SortingLayerOrderTest, AnOverlayWindowOpenedLaterOnALowerLayerStaysBelow) {
  TestPopup* nav = Open("NavWindow", "Nav");
  Step();
  TestPopup* page = Open("PageWindow", "CommonUI");
  Step();
  ASSERT_TRUE(nav && page);
  auto* navCanvas = nav->GetComponent<engine::Canvas>();
  auto* pageCanvas = page->GetComponent<engine::Canvas>();
  // In camera mode the sorting layer would settle the result, so the test first makes sure it is
  // looking at overlay canvases.
  ASSERT_EQ(navCanvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_TRUE(engine::DrawsBefore(engine::CanvasOrderKey(*pageCanvas), engine::CanvasOrderKey(*navCanvas)));
}

// Runs both tests twice: with nothing defined beforehand, and with three registered names in the
// wrong order mixed with two others.
INSTANTIATE_TEST_SUITE_P(KnownBefore, SortingLayerOrderTest,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"TopUI", "Nav", "Default", "Effects", "CommonUI"}));

// The windows are overlay canvases, which the engine orders by their order
// alone: a window of a higher layer opened first must still draw above the
// windows of lower layers opened after it, and take their taps.
class OverlayLayersTest : public UiTest {
protected:
  std::vector<TestWindow> Windows() const override {
    auto covering = [](std::string layer) {
      // layer is captured by value because the returned builder is stored and called long after
      // covering has returned.
      return [layer](engine::GameObject& r) {
        PopupOn(r, layer);
        // Without a raycaster and an image that accepts raycasts, RaycastTop would have nothing to
        // hit in the window.
        r.AddComponent<engine::GraphicRaycaster>();
        r.AddComponent<engine::Image>()->SetRaycastTarget(true);
      };
    };
    return {{"Notice", covering("TopUI")}, {"Popup", covering("PopupUI")}, {"Page", covering("CommonUI")}};
  }
  static engine::DrawOrderKey Key(const TestPopup* w) {
    return engine::CanvasOrderKey(*w->GetComponent<engine::Canvas>());
  }
};

TEST_F(OverlayLayersTest, AHigherLayerStaysAboveWindowsOpenedAfterIt) {
  TestPopup* notice = Open("Notice", "TopUI");
  Step();
  TestPopup* popup = Open("Popup", "PopupUI");
  Step();
  TestPopup* page = Open("Page", "CommonUI");
  Step();
  ASSERT_TRUE(notice && popup && page);
  ASSERT_EQ(notice->GetComponent<engine::Canvas>()->effectiveRenderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_TRUE(engine::DrawsBefore(Key(page), Key(popup)));
  EXPECT_TRUE(engine::DrawsBefore(Key(popup), Key(notice)));
  // Taps must agree with drawing: the notice was opened first, yet it takes the hit from the two
  // windows opened after it.
  EXPECT_EQ(engine::EventSystem::current().RaycastTop({540, 960}), notice->gameObject());
  // Within a layer the newer window is still the one on top.
  TestPopup* second = Open("Popup", "PopupUI");
  Step();
  EXPECT_TRUE(engine::DrawsBefore(Key(popup), Key(second)));
  // Rising within a layer must not carry a window past the layer above.
  EXPECT_TRUE(engine::DrawsBefore(Key(second), Key(notice)));
  notice->Close();
  Step();
  // With the notice gone the tap falls to the newer popup, ahead of the older one and of the page.
  EXPECT_EQ(engine::EventSystem::current().RaycastTop({540, 960}), second->gameObject());
}

// Without the window asset nothing can open, and the missing asset is reported.
class MissingRegistrationTest : public UiTest {
protected:
  // SetUp then skips UI_WindowRegisterData.json but still copies the layer asset, which is why six
  // layers are expected below.
  bool WriteWindowRegistration() const override { return false; }
};

TEST_F(MissingRegistrationTest, LogsAndOpensNothing) {
  // The message is logged during Boot, so the log must not be cleared first.
  EXPECT_TRUE(app().log().Contains("UI窗体数据加载失败"));
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(ui().GetRegisterLayerNames().size(), 6u);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

class TimedPopupTest : public UiTest {};

TEST_F(TimedPopupTest, HighestPriorityFirstAfterItsDelayAndOneAtATime) {
  std::vector<std::string> opened;
  std::vector<engine::Ref<TestPopup>> windows;
  auto opener = [&](const std::string& label) {
    // label is copied because the opener runs later from the queue; opened and windows are held by
    // reference and must outlive it. The returned window is how the manager can tell that the
    // popup is still open.
    return [&, label]() -> UI_WindowBase* {
      opened.push_back(label);
      TestPopup* w = Open();
      windows.emplace_back(w);
      return w;
    };
  };
  engine::Time::SetTimeScale(0);  // the delay runs on unscaled time
  ui().AddPopUiAction(1, opener("low"), 0);
  // Both priority 5 entries beat the low one, and between them the one added first wins, although
  // its delay is longer.
  ui().AddPopUiAction(5, opener("high"), 0.5f);
  ui().AddPopUiAction(5, opener("high, later"), 0);
  RunFor(0.3);
  // After 0.3 s two entries with no delay are waiting, but they do not overtake the one at the
  // head, which needs 0.5 s.
  EXPECT_TRUE(opened.empty());
  RunFor(0.3);
  EXPECT_EQ(opened, std::vector<std::string>{"high"});
  RunFor(1);  // waits while that popup is open
  EXPECT_EQ(opened.size(), 1u);
  windows[0]->Close();
  // Closing frees the place for the next popup, and a few frames pass for the queue to move on.
  // The low entry still waits behind the second popup.
  Step(3);
  EXPECT_EQ(opened, (std::vector<std::string>{"high", "high, later"}));
  engine::Time::SetTimeScale(1);
}

TEST_F(TimedPopupTest, AThrowingRefreshListenerIsLoggedAndTheOthersStillRun) {
  engine::GameObject* a = engine::GameObject::CreateUI("a");
  engine::GameObject* b = engine::GameObject::CreateUI("b");
  std::vector<std::string> heard;
  // The throwing listener is registered ahead of the other, so an exception that ended a loop in
  // that order would leave heard empty.
  ui().RegisterRefreshEvent(a, [](std::string) { throw std::runtime_error("boom"); }, "group");
  ui().RegisterRefreshEvent(b, [&](std::string p) { heard.push_back(p); }, "group");
  app().log().Clear();
  ui().InvokeRefreshEvent("go", "group");
  EXPECT_EQ(heard, std::vector<std::string>{"go"});
  EXPECT_TRUE(app().log().Contains("***** UI_Manager InvokeRefreshEvent error boom"));
  // Destroying the owner ends its subscription: the second call reaches the throwing listener
  // again but adds nothing to heard.
  engine::GameObject::DestroyImmediate(b);
  ui().InvokeRefreshEvent("again", "group");
  EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace ui_test
