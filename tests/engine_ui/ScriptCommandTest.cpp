#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/script/Script.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {

namespace {

Script::RunResult RunScript(engine::testing::HeadlessApp& app, const std::string& text) {
  auto parsed = Script::Parse(text);
  if (!parsed.error.empty()) return {2, parsed.error};
  ScriptContext ctx(app.frameStep());
  return Script::Run(parsed.lines, ctx);
}

// Notes whether Escape went down on any frame it saw.
struct BackWatcher : Component {
  int* seen = nullptr;
  void Update() override {
    if (Input::BackKeyDown()) ++*seen;
  }
};

}  // namespace

TEST_F(UiTest, TapOnACoveredButtonFailsWithItsLineNumber) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  MakeButton(c->gameObject(), "Play", {0, 0}, {300, 120}, &clicks);
  Canvas* popup = MakeCanvas("Popup", 10);
  MakeImage(popup->gameObject(), "Shade", {0, 0}, {1080, 1920});
  auto r = RunScript(app(), "# a popup hides the menu\nframes 1\ntap Root/Play\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("line 3:"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("Popup/Shade"), std::string::npos) << "names what covers it: " << r.error;
  EXPECT_EQ(clicks, 0);
  popup->gameObject()->SetActive(false);
  r = RunScript(app(), "tap Root/Play\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(clicks, 1);
}

// tap-if taps only what a player could tap, and is no failure otherwise.
TEST_F(UiTest, TapIfTapsAnUncoveredButtonAndPassesOverAMissingOrCoveredOne) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  MakeButton(c->gameObject(), "Play", {0, 0}, {300, 120}, &clicks);
  auto r = RunScript(app(), "tap-if Nowhere/Button\ntap-if Root/Play\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(clicks, 1);
  Canvas* popup = MakeCanvas("Popup", 10);
  MakeImage(popup->gameObject(), "Shade", {0, 0}, {1080, 1920});
  r = RunScript(app(), "frames 1\ntap-if Root/Play\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(clicks, 1) << "covered: not tapped";
  EXPECT_FALSE(Script::Parse("tap-if\n").error.empty());
}

TEST_F(UiTest, TapOnAMissingObjectFails) {
  auto r = RunScript(app(), "tap Nowhere/Button\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("line 1: tap: no active object"), std::string::npos) << r.error;
}

TEST_F(UiTest, DragScrollsAList) {
  Canvas* c = MakeCanvas("Root");
  GameObject* view = MakeRect(c->gameObject(), "View", {0, 0}, {600, 600});
  view->AddComponent<Image>();
  auto* s = view->AddComponent<ScrollRect>();
  s->horizontal = false;
  s->inertia = false;
  GameObject* content = MakeRect(view, "Content", {0, 0}, {600, 2000});
  s->SetContent(content->rectTransform());
  auto r = RunScript(app(), "drag Root/View 0 400 0.5\n");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  // The list follows from where the drag began, one threshold past the press.
  float y = content->rectTransform()->anchoredPosition().y;
  EXPECT_GT(y, 400 - 20);
  EXPECT_LE(y, 400);
}

TEST_F(UiTest, MalformedPointerCommandsFailAtParseTime) {
  for (const char* bad : {"tap\n", "drag Root/View 0 up 1\n", "drag Root/View 1 2\n", "key\n", "key hyperspace\n",
                          "screenshot\n", "expect-window\n", "expect-window A -1\n"}) {
    auto parsed = Script::Parse(bad);
    EXPECT_NE(parsed.error.find("line 1:"), std::string::npos) << bad;
  }
}

TEST_F(UiTest, KeyEscapeIsTheBackKeyForOneFrame) {
  int seen = 0;
  GameObject::Create("Watcher")->AddComponent<BackWatcher>()->seen = &seen;
  app().Step();
  auto r = RunScript(app(), "key escape\nframes 3\n");
  ASSERT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(seen, 1);
}

TEST_F(UiTest, ExpectWindowWaitsForTheWindow) {
  auto r = RunScript(app(), "expect-window ShopUI 0.1\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("no window \"ShopUI\""), std::string::npos) << r.error;
  MakeCanvas("ShopUI");
  r = RunScript(app(), "expect-window ShopUI\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  // The window manager may answer instead.
  SetWindowLookup([](const std::string& n) { return n == "Virtual"; });
  r = RunScript(app(), "expect-window Virtual 0\n");
  EXPECT_EQ(r.exitCode, 0) << r.error;
  SetWindowLookup(nullptr);
}

}  // namespace uitest
