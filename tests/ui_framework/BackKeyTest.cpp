// The back key answers the topmost live entry; every pusher pops its own.
#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/script/Script.h"
#include "engine/testing/UiTesting.h"
#include "ui/framework/GameBackKeyManager.h"
#include "ui/framework/UI_BackKeyEventRegister.h"

namespace ui_test {
namespace {

using ZelmoCoreEx::GameBackKeyManager;
using Type = UI_Window::UIWindowBackKeyEventType;

// Fixture with three popups that differ only in how they treat the back key: close, swallow, or
// not register at all.
class BackKeyTest : public UiTest {
protected:
  // Returns a builder for a popup that registers for the key. The type is captured by value
  // because the builder is called after this function has returned.
  static std::function<void(engine::GameObject&)> WithKey(Type type) {
    return [type](engine::GameObject& r) {
      PopupOn(r, "PopupUI");
      auto* settings = r.GetComponent<UI_Window>();
      settings->mRegisterBackKeyEvent_ = true;
      settings->mUIWindowBackKeyEventType_ = type;
    };
  }
  std::vector<TestWindow> Windows() const override {
    return {{"KeyPopup", WithKey(Type::eCloseDirect)}, {"SwallowPopup", WithKey(Type::eDoNoThing)},
            {"TestPopup", [](engine::GameObject& r) { PopupOn(r, "PopupUI"); }}};
  }
  // Tests look at the outcome right after this call, without stepping a frame of their own.
  void Escape() { engine::testing::PressKey(app(), engine::KeyCode::Escape); }
  GameBackKeyManager& keys() { return *GameBackKeyManager::GetInstance(); }
};

TEST_F(BackKeyTest, EscapeClosesTheTopWindow) {
  // Refs rather than raw pointers, because they turn false once the key has destroyed the window.
  engine::Ref<TestPopup> a(Open("KeyPopup")), b(Open("KeyPopup"));
  Step();
  Escape();
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  Escape();
  EXPECT_FALSE(a);
}

TEST_F(BackKeyTest, WindowsWithoutTheFlagPushNothing) {
  engine::Ref<TestPopup> plain(Open("TestPopup"));
  Step();
  EXPECT_EQ(keys().Count(), 0);
  Escape();
  EXPECT_TRUE(plain);
}

TEST_F(BackKeyTest, ClosingOutOfOrderLeavesTheKeyWorking) {
  engine::Ref<TestPopup> a(Open("KeyPopup")), b(Open("KeyPopup"));
  Step();
  // The lower window goes first, so its entry has to be taken from beneath the other one.
  a->Close();
  Step();
  EXPECT_EQ(keys().Count(), 1);
  Escape();
  EXPECT_FALSE(b);
  EXPECT_EQ(keys().Count(), 0);
}

TEST_F(BackKeyTest, ADoNothingEntrySwallowsTheKey) {
  engine::Ref<TestPopup> below(Open("KeyPopup")), swallow(Open("SwallowPopup"));
  Step();
  // The swallowing entry is on top and does nothing, but the press ends with it and does not reach
  // the window below.
  Escape();
  EXPECT_TRUE(below);
  EXPECT_TRUE(swallow);
}

TEST_F(BackKeyTest, AnEntryWhoseOwnerIsGoneIsSkipped) {
  engine::Ref<TestPopup> below(Open("KeyPopup"));
  Step();
  engine::GameObject* stray = engine::GameObject::Create("stray");
  int ran = 0;
  keys().PushBackKeyAction(stray, [&] { ++ran; });
  // Destroyed at once and without popping, so a dead entry lies on top when the key comes. The
  // same press must go on to the live one under it.
  engine::GameObject::DestroyImmediate(stray);
  Escape();
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(below);
}

TEST_F(BackKeyTest, ARegisterOnTheWindowPopsOnlyItsOwnEntry) {
  engine::Ref<TestPopup> w(Open("KeyPopup"));
  Step();
  // A panel of the window takes the key while it is shown.
  engine::GameObject* panel = engine::GameObject::CreateUI("panel", w->gameObject());
  // Kept inactive while its fields are set, since this trigger type pushes the entry when the
  // panel is enabled.
  panel->SetActive(false);
  auto* reg = panel->AddComponent<ZelmoCoreEx::UI_BackKeyEventRegister>();
  reg->mRegisterBackKeyEvent_ = true;
  reg->mTriggerType_ = ZelmoCoreEx::UI_BackKeyEventRegister::TriggerType::eEnableAndDisable;
  reg->mUIWindowBackKeyEventType_ = Type::eCallCustomFunction;
  int custom = 0;
  reg->mCustomCallback.Add([&](engine::BaseEventData*) { ++custom; });
  panel->SetActive(true);
  Escape();
  EXPECT_EQ(custom, 1);
  EXPECT_TRUE(w);
  // Another window on top, then the panel hides: the top entry stays.
  engine::Ref<TestPopup> top(Open("KeyPopup"));
  Step();
  // The panel's entry now lies between two others; hiding must remove that one and not whatever is
  // on top.
  panel->SetActive(false);
  Escape();
  EXPECT_FALSE(top);
  EXPECT_EQ(custom, 1);
  // With the top window and the panel's entry gone, the window's own entry answers.
  Escape();
  EXPECT_FALSE(w);
}

TEST_F(BackKeyTest, TheReplayCommandPressesEscape) {
  engine::Ref<TestPopup> w(Open("KeyPopup"));
  Step();
  engine::ScriptContext context(kFrame);
  auto parsed = engine::Script::Parse("back-key\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  auto result = engine::Script::Run(parsed.lines, context);
  EXPECT_EQ(result.exitCode, 0) << result.error;
  // Unlike Escape(), the command is followed by a frame before the result is read.
  Step();
  EXPECT_FALSE(w);
}

}  // namespace
}  // namespace ui_test
