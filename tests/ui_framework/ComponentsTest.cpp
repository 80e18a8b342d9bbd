// The small components window templates carry, and the shipped window actions.
#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Toggle.h"
#include "ui/components/UIButton.h"
#include "ui/components/UI_ToggleExtend.h"
#include "ui/framework/UI_CanvasSortingLayerOption.h"
#include "ui/framework/UI_DefaultCameraRegister.h"

namespace ui_test {
namespace {

class ComponentsTest : public UiTest {
protected:
  std::vector<TestWindow> Windows() const override {
    return {
        {"TestPopup", [](engine::GameObject& r) { PopupOn(r, "PopupUI"); }},
        // Enters and leaves by the shipped standard actions.
        {"StandardPopup",
         [](engine::GameObject& r) {
           PopupOn(r, "PopupUI");
           // The enter and exit actions are named on a UI_Base beside the window, and are looked
           // up by these descriptions.
           auto* moves = r.AddComponent<UI_Base>();
           moves->enterActionDescription_ = "window enter";
           moves->outActionDescription_ = "window exit and remove";
         }},
    };
  }
};

// With the time scale at 0 only unscaled time moves on, so a gap measured in scaled time would not
// end. The click at 0 is taken, the one at 0.5 s refused and the one at 1.1 s taken, which puts
// the gap between 0.5 and 1.1 s.
TEST_F(ComponentsTest, ButtonKeepsItsGapOnUnscaledTime) {
  RunFor(2);  // the gap only applies once a click has been taken after the start
  engine::Time::SetTimeScale(0);
  auto* button = engine::GameObject::CreateUI("button")->AddComponent<ScriptsCode::UI::UIButton>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  EXPECT_TRUE(button->Click());
  RunFor(0.5);
  EXPECT_FALSE(button->Click());
  RunFor(0.6);
  EXPECT_TRUE(button->Click());
  EXPECT_EQ(clicks, 2);
  button->SetIsAbleToUse(false);
  // Waits well past the gap, so the refusal that follows can only come from the button being
  // switched off.
  RunFor(2);
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(clicks, 2);
  // The scale is set through a static call and does not belong to the button, so it is put back by
  // hand.
  engine::Time::SetTimeScale(1);
}

// The object is shown when the saved flag and the toggle differ. With the flag true and the toggle
// going from off to on, it starts shown (true against false) and ends hidden (true against true).
TEST_F(ComponentsTest, ToggleExtendShowsByXor) {
  struct Case {
    bool saveCheck;
    bool on;
    bool shown;
  } cases[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    auto* toggle = engine::GameObject::CreateUI("toggle")->AddComponent<engine::Toggle>();
    // Starts from the opposite value, so that SetIsOn below is a real change and raises its event.
    toggle->SetIsOnWithoutNotify(!c.on);
    engine::GameObject* shown = engine::GameObject::CreateUI("shown");
    auto* extend = shown->AddComponent<UI_ToggleExtend>();
    extend->mSaveCheck_ = c.saveCheck;
    extend->mToggle_ = engine::Ref<engine::Toggle>(toggle);
    extend->Awake();  // subscribes, as when made from a template with the toggle set
    Step();
    EXPECT_EQ(shown->activeSelf(), c.saveCheck != !c.on);
    toggle->SetIsOn(c.on);
    EXPECT_EQ(shown->activeSelf(), c.shown) << c.saveCheck << c.on;
  }
}

// The panel's canvas must land one above its source, at n + 1, in the source's sorting layer, but
// only once the delay of two frames has run out. Three steps are needed, since the component's
// first frame does not count towards the delay.
TEST_F(ComponentsTest, CanvasSortingOptionSitsAboveItsSourceAndCanMoveTheCounter) {
  TestPopup* w = Open();
  Step();
  const int n = OrderOf(w);
  engine::GameObject* panel = engine::GameObject::CreateUI("panel", w->gameObject());
  auto* canvas = panel->AddComponent<engine::Canvas>();
  auto* option = panel->AddComponent<ZelmoCoreEx::UI_CanvasSortingLayerOption>();
  option->mSrcCanvas_ = engine::Ref<engine::Canvas>(w->GetComponent<engine::Canvas>());
  option->mSyncUIManagerSortingOrder_ = true;
  option->mDelayDoLogic_ = true;
  option->mDelayDoLogicFrames_ = 2;
  Step();  // its first frame
  EXPECT_NE(canvas->sortingOrder(), n + 1);
  Step();
  EXPECT_NE(canvas->sortingOrder(), n + 1);
  Step();  // the second frame after the first
  EXPECT_EQ(canvas->sortingOrder(), n + 1);
  EXPECT_EQ(canvas->sortingLayerName(), "PopupUI");
  TestPopup* next = Open();
  Step();
  // The next window goes above the panel instead of sharing n + 1 with it, which shows that the
  // panel's order has reached the manager's counter.
  EXPECT_EQ(OrderOf(next), n + 2);
}

TEST_F(ComponentsTest, DefaultCameraRegisterLastsUntilTheNextSceneLoad) {
  engine::GameObject* go = engine::GameObject::Create("uiCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  go->AddComponent<ZelmoCoreEx::UI_DefaultCameraRegister>();
  Step();
  EXPECT_EQ(ui().GetUIDefaultCamera(), camera);
  engine::SceneManager::LoadScene(kScene);
  Step();
  // Only the addresses are compared, as the old camera must not be used once its scene has been
  // replaced.
  EXPECT_NE(ui().GetUIDefaultCamera(), camera);
}

TEST_F(ComponentsTest, TheShippedActionsLoadWithEveryStep) {
  auto* actions = ZelmoCoreEx::GameActionManager::GetInstance();
  for (const char* description : {"window enter", "window exit and remove"}) {
    auto action = actions->GetActionByDescription(description);
    ASSERT_TRUE(action) << description;
    EXPECT_GE(action->m_Action->getActionCount(), 2) << description;
  }
  // The count alone would miss a step dropped from an action of three or more, so the log is
  // searched for loading errors as well.
  for (const std::string& error : app().log().Errors()) EXPECT_EQ(error.find("[GameActions]"), std::string::npos) << error;
}

TEST_F(ComponentsTest, TheStandardExitActionRemovesItsWindow) {
  TestPopup* w = Open("StandardPopup");
  // The raw pointer can't tell whether the window still exists; the reference tests false once it
  // is destroyed.
  engine::Ref<TestPopup> ref(w);
  Step();
  RunFor(0.4);  // the enter action ends at full size and opacity
  EXPECT_NEAR(w->transform()->localScale().x, 1, 0.001);
  EXPECT_NEAR(w->GetComponent<engine::CanvasGroup>()->alpha(), 1, 0.001);
  // The test does not call Close, so the removal has to come from the last part of the exit
  // action.
  w->GetUIWindowComponent()->RunOutAction();
  RunFor(0.4);
  EXPECT_FALSE(ref);
  EXPECT_EQ(ui().GetWindowCountInLayer("PopupUI"), 0);
}

}  // namespace
}  // namespace ui_test
