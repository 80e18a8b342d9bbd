// The safe rectangle and the bars held on the screen's edges by it, at every
// aspect ratio and with a notch and a gesture bar.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/testing/HeadlessApp.h"
#include "engine/testing/UiTesting.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/components/SafeArea.h"
#include "ui/components/SafeAreaDock.h"

namespace {

using Brantle::GameUI::Notch::SafeArea;
using Brantle::GameUI::Notch::SafeAreaDock;

// Builds a canvas fitted to a 1080 by 1920 reference, docks one bar to its top and one to its
// bottom, then varies the screen size and the insets and measures where the bars land in pixels.
// ScreenBox resizes, steps and only then measures, so an inset source has to be set before calling
// it. That source is static state, which is why the destructor clears it.
class SafeAreaTest : public ::testing::Test {
protected:
  SafeAreaTest() {
    engine::RegisterUiEngine();
    app.Boot();
    auto* root = engine::GameObject::CreateUI("Window");
    root->AddComponent<engine::Canvas>();
    engine::CanvasScaler::AddFitting(*root, {1080, 1920});
    top = engine::GameObject::CreateUI("Top", root);
    bottom = engine::GameObject::CreateUI("Bottom", root);
    SafeAreaDock::Attach(*top, SafeAreaDock::Edge::Top, 240, 40);
    SafeAreaDock::Attach(*bottom, SafeAreaDock::Edge::Bottom, 230);
  }
  ~SafeAreaTest() override { SafeArea::SetSource({}); }

  // The bar's screen box after a frame at that screen size.
  engine::Rect ScreenBox(engine::GameObject* bar, int width, int height) {
    engine::Screen::SetSize(width, height);
    app.Step(2);
    // Corner 0 is the bottom left and corner 2 the top right, so their difference is the size.
    auto c = bar->rectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  engine::testing::HeadlessApp app;
  engine::GameObject* top = nullptr;
  engine::GameObject* bottom = nullptr;
};

TEST_F(SafeAreaTest, TheSafeRectangleSpansTheWidthBetweenTheNotchAndTheBar) {
  engine::Screen::SetSize(1080, 1920);
  EXPECT_EQ(SafeArea::GetSafeArea(), (engine::Rect{0, 0, 1080, 1920}));
  // The first function gives the inset at the top, the second the one at the bottom: 1920 - 80 -
  // 40 leaves a height of 1800, starting at y = 40.
  SafeArea::SetSource({[] { return 80; }, [] { return 40; }});
  EXPECT_EQ(SafeArea::GetSafeArea(), (engine::Rect{0, 40, 1080, 1800}));
}

TEST_F(SafeAreaTest, BarsStayOnTheEdgesAtEveryAspectRatio) {
  struct Case {
    int width, height;
  };
  for (Case c : {Case{1080, 1920}, Case{1080, 2400}, Case{1440, 1920}, Case{1920, 1080}, Case{720, 1600}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The smaller ratio wins. At 1920x1080 that is min(1.778, 0.5625) = 0.5625, so the bottom bar
    // is about 129 pixels high.
    const float scale = std::min(c.width / 1080.f, c.height / 1920.f);
    const engine::Rect b = ScreenBox(bottom, c.width, c.height);
    EXPECT_NEAR(b.x, 0, 0.5f);
    EXPECT_NEAR(b.width, c.width, 0.5f);
    EXPECT_NEAR(b.y, 0, 0.5f);
    EXPECT_NEAR(b.height, 230 * scale, 0.5f);
    const engine::Rect t = ScreenBox(top, c.width, c.height);
    EXPECT_NEAR(t.width, c.width, 0.5f);
    EXPECT_NEAR(t.y + t.height, c.height - 40 * scale, 0.5f);
  }
}

TEST_F(SafeAreaTest, BarsKeepClearOfTheNotchAndTheGestureBar) {
  SafeArea::SetSource({[] { return 96; }, [] { return 48; }});
  const engine::Rect b = ScreenBox(bottom, 1080, 2400);
  EXPECT_NEAR(b.y, 48, 0.5f);
  const engine::Rect t = ScreenBox(top, 1080, 2400);
  // The scale here is min(1, 1.25) = 1, so the 40-unit gap is 40 pixels and the bar's upper edge
  // sits at 2264.
  EXPECT_NEAR(t.y + t.height, 2400 - 96 - 40, 0.5f);
}

}  // namespace
