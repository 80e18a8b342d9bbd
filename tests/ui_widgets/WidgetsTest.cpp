// The screen-fit adapters and the studio widgets.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/SelectionWidgets.h"
#include "ui/widgets/TextUnderLine.h"
#include "ui/widgets/UIAdapter.h"
#include "ui/widgets/UIPanelAdapter.h"

namespace {

using engine::GameObject;
using Brantle::GameUI::Notch::UIPanelAdapter;
using Brantle::GameUI::Notch::UIPanelAdapterBase;

// Checks the widgets one at a time in a headless app with a portrait screen of 1080 by 1920.
// Several tests build their objects inactive, add components and set fields, and then activate
// them, so that the widget finds its settings in place when it wakes. Clicks go straight to the
// widget's handler through Click, with no raycast involved. Layout widgets are driven by a forced
// rebuild instead of a frame.
class WidgetsTest : public ::testing::Test {
protected:
  WidgetsTest() {
    engine::RegisterUiEngine();
    app.Boot();
    engine::Screen::SetSize(1080, 1920);
  }
  // The height source is static and would otherwise go on feeding this test's numbers to later
  // ones.
  ~WidgetsTest() override { UIPanelAdapterBase::SetHeightSource({}); }

  static void Click(engine::IPointerClickHandler* target) {
    engine::PointerEventData e;
    target->OnPointerClick(e);
  }
  static engine::SpritePtr SpriteOf(float w, float h) {
    return engine::Sprite::Create(engine::Texture2D::whiteTexture(), {0, 0, w, h});
  }

  engine::testing::HeadlessApp app;
};

TEST_F(WidgetsTest, PanelAdapterPullsItsEdgesInFromTheNotchAndTheBar) {
  // Heights are in screen pixels and offsets in canvas units at scale factor 2: a notch of 80
  // pulls the top in by 40, which is negative in offsetMax, and a bar of 40 lifts the bottom by
  // 20.
  struct Case {
    int notch, bar;
    bool top, bottom;
    engine::Vector2 offsetMax, offsetMin;
  } cases[] = {
      {80, 40, true, true, {0, -40}, {0, 20}},
      {80, 40, true, false, {0, -40}, {0, 0}},
      {1, 0, true, true, {0, 0}, {0, 0}},  // one pixel needs no adapting
  };
  for (const Case& c : cases) {
    // The numbers are copied into the lambdas because the source stays installed after the loop
    // variable is gone.
    UIPanelAdapterBase::SetHeightSource({[n = c.notch] { return n; }, [b = c.bar] { return b; }});
    GameObject* panel = GameObject::CreateUI("panel");
    panel->SetActive(false);  // laid out as a template would be, then woken
    panel->rectTransform()->SetAnchors({0, 0}, {1, 1});
    panel->rectTransform()->SetOffsetMin({0, 0});
    panel->rectTransform()->SetOffsetMax({0, 0});
    panel->AddComponent<engine::Canvas>()->SetScaleFactor(2);
    auto* adapter = panel->AddComponent<UIPanelAdapter>();
    adapter->adaptTop = c.top;
    adapter->adaptBottom = c.bottom;
    panel->SetActive(true);
    EXPECT_EQ(panel->rectTransform()->offsetMax(), c.offsetMax) << c.notch << c.top << c.bottom;
    EXPECT_EQ(panel->rectTransform()->offsetMin(), c.offsetMin) << c.notch << c.top << c.bottom;
    // The two heights are judged by their sum: 80 + 40 calls for adapting, 1 + 0 does not.
    EXPECT_EQ(adapter->_isNeedAdapter, c.notch + c.bar > 1);
  }
  app.log().Clear();
  // The last case is still installed, with a notch of 1 and no bar. The safe area gives up that
  // pixel, 1920 - 1 = 1919, even though the panel ignored it.
  EXPECT_EQ(UIPanelAdapterBase::GetSafeArea(), (engine::Rect{0, 0, 1080, 1919}));
  EXPECT_EQ(app.log().Count("notchHeight:1 barHeight:0 bannerHeightAdapt:0"), 1);
}

TEST_F(WidgetsTest, UIAdapterScalesFromALandscapeReference) {
  GameObject* go = GameObject::CreateUI("canvas");
  go->AddComponent<engine::Canvas>();
  auto* scaler = go->AddComponent<engine::CanvasScaler>();
  go->AddComponent<UIAdapter>();
  app.Step(1);
  EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  // The screen is portrait, so a landscape reference shows that it was not taken from the screen
  // size.
  EXPECT_EQ(scaler->referenceResolution(), (engine::Vector2{1920, 1080}));
  EXPECT_EQ(scaler->matchWidthOrHeight(), 1);
}

TEST_F(WidgetsTest, NativeRatioFitsTheSpriteInsideTheDesiredBox) {
  // Both sprites are 2:1, one too large and one too small: 200x100 is halved and 50x25 is doubled,
  // and both end at 100x50.
  for (engine::Vector2 size : {engine::Vector2{200, 100}, engine::Vector2{50, 25}}) {
    GameObject* go = GameObject::CreateUI("ratio");
    go->AddComponent<engine::Image>()->SetSprite(SpriteOf(size.x, size.y));
    go->AddComponent<Brantle::ImageKeepNativeRatio>();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(go->rectTransform());
    EXPECT_EQ(go->rectTransform()->rect().width, 100) << size.x;
    EXPECT_EQ(go->rectTransform()->rect().height, 50) << size.x;
  }
  GameObject* native = GameObject::CreateUI("native");
  // An arbitrary size that differs from the sprite used later, so it shows whether a rebuild
  // touched it.
  native->rectTransform()->SetSizeDelta({7, 7});
  auto* image = native->AddComponent<engine::Image>();
  native->AddComponent<Brantle::ImageKeepNativeSize>();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(native->rectTransform());
  EXPECT_EQ(native->rectTransform()->sizeDelta(), (engine::Vector2{7, 7})) << "no sprite: left alone";
  image->SetSprite(SpriteOf(64, 32));
  // Setting the sprite is followed by another forced rebuild, since no frame runs here to do the
  // layout.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(native->rectTransform());
  EXPECT_EQ(native->rectTransform()->sizeDelta(), (engine::Vector2{64, 32}));
}

TEST_F(WidgetsTest, ImageSyncMirrorsItsTargetWhileEnabled) {
  auto* target = GameObject::CreateUI("target")->AddComponent<engine::Image>();
  target->SetSprite(SpriteOf(4, 4));
  GameObject* go = GameObject::CreateUI("mirror");
  go->SetActive(false);
  auto* own = go->AddComponent<engine::Image>();
  // The target is set while the object is inactive, so the mirror already knows it when it wakes
  // and can take over the current sprite.
  go->AddComponent<Brantle::ImageSync>()->syncTarget = target;
  go->SetActive(true);
  EXPECT_EQ(own->sprite(), target->sprite());
  auto next = SpriteOf(8, 8);
  target->SetSprite(next);
  // No frame passes after the target changes, so the mirror cannot be relying on a per-frame
  // check.
  EXPECT_EQ(own->sprite(), next);
  go->SetActive(false);
  target->SetSprite(SpriteOf(2, 2));
  // While inactive the mirror keeps the last sprite it took and misses the 2x2 one.
  EXPECT_EQ(own->sprite(), next);
}

TEST_F(WidgetsTest, UnderlineCountsRoundHalfToEvenAndNeverVanish) {
  // The count is text width over underscore width: 2.5 rounds to 2 and 3.5 to 4, the even
  // neighbour each time, while 1.2 gives 1. Empty text still gets one underscore, and so does an
  // underscore width of zero or less, which cannot be divided by.
  struct Case {
    float text, underscore;
    int expected;
  } cases[] = {{25, 10, 2}, {35, 10, 4}, {0, 10, 1}, {12, 10, 1}, {60, 10, 6}, {30, 0, 1}, {30, -1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Brantle::TextUnderLine::UnderscoreCount(c.text, c.underscore), c.expected) << c.text << "/" << c.underscore;
  }
}

TEST_F(WidgetsTest, RadioGroupSelectsAndCancels) {
  for (bool cancel : {true, false}) {
    GameObject* root = GameObject::CreateUI("radios");
    // The buttons are added before the root is activated, so the group finds three of them when it
    // wakes.
    root->SetActive(false);
    for (const char* param : {"a", "b", "c"}) {
      GameObject* go = GameObject::CreateUI(std::string("radio_") + param, root);
      auto* radio = go->AddComponent<Brantle::RadioButton>();
      radio->param = param;
      radio->nodeActive = GameObject::CreateUI("on", go);
    }
    auto* group = root->AddComponent<Brantle::RadioButtonGroup>();
    group->cancleAble = cancel;
    std::vector<std::pair<int, std::string>> events;
    group->selectEvent.Add([&](int i, const std::string& p) { events.emplace_back(i, p); });
    root->SetActive(true);
    ASSERT_EQ(group->radioButtons().size(), 3u);
    auto* b = group->radioButtons()[1].get();
    Click(b);
    // A second click on the selected button is where the two modes part.
    Click(b);
    if (cancel) {
      // With cancelling on, the second click clears the selection and is reported as index -1.
      EXPECT_EQ(events, (std::vector<std::pair<int, std::string>>{{1, "b"}, {-1, ""}}));
      EXPECT_FALSE(b->nodeActive->activeSelf());
    } else {
      // Without cancelling, the button stays selected and the same event is raised again, so
      // listeners must cope with repeats.
      EXPECT_EQ(events, (std::vector<std::pair<int, std::string>>{{1, "b"}, {1, "b"}}));
      EXPECT_TRUE(b->nodeActive->activeSelf());
    }
    EXPECT_EQ(group->FindParamIndex("c"), 2);
    // An unknown param gives -1, the same index that reports a cancelled selection.
    EXPECT_EQ(group->FindParamIndex("z"), -1);
  }
}

TEST_F(WidgetsTest, DefaultSelectionsFireOnceEachAtStart) {
  GameObject* root = GameObject::CreateUI("group");
  root->SetActive(false);
  auto* group = root->AddComponent<Brantle::ButtonSelectionGroup>();
  std::vector<std::string> keys;
  group->OnButtonSelect.Add([&](const std::string& k) { keys.push_back(k); });
  for (const char* key : {"x", "y", "z"}) {
    GameObject* go = GameObject::CreateUI(key, root);
    auto* item = go->AddComponent<Brantle::ButtonSelectionGroupItem>();
    item->itemKey = key;
    // x and z ask to be selected at start and y does not, so two defaults compete in one group.
    item->defaultSelection = std::string(key) != "y";
    item->selectedNode = GameObject::CreateUI("selected", go);
    group->selectionGroupItems.emplace_back(item);
  }
  root->SetActive(true);
  app.Step(2);
  // Each default raises its event once, in the order the items were listed.
  EXPECT_EQ(keys, (std::vector<std::string>{"x", "z"}));
  // The later default wins: selecting z switches off the node that x had turned on.
  EXPECT_FALSE(group->selectionGroupItems[0]->selectedNode->activeSelf());
  EXPECT_TRUE(group->selectionGroupItems[2]->selectedNode->activeSelf());
}

TEST_F(WidgetsTest, ToggleButtonRaisesOnlyOnAClick) {
  GameObject* go = GameObject::CreateUI("toggle");
  auto* toggle = go->AddComponent<Brantle::ToggleButton>();
  toggle->nodeActive = GameObject::CreateUI("on", go);
  toggle->nodeDeactive = GameObject::CreateUI("off", go);
  std::vector<bool> events;
  toggle->toggleEvent.Add([&](bool v) { events.push_back(v); });
  // Setting the state from code swaps the two nodes but raises no event, so a listener may call it
  // without triggering itself.
  toggle->SetToggleActive(true);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(toggle->nodeActive->activeSelf());
  EXPECT_FALSE(toggle->nodeDeactive->activeSelf());
  Click(toggle);
  // The click flips the state from true to false, and the event carries the new value.
  EXPECT_EQ(events, (std::vector<bool>{false}));
  EXPECT_FALSE(toggle->isActive);
  EXPECT_TRUE(toggle->nodeDeactive->activeSelf());
}

}  // namespace
