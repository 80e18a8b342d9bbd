// The shipped home page and level screen on a saved game: the bars held on
// the screen's edges (the navigation bar, the level screen's top and bottom)
// in tall and wide windows as well as at the 1080 x 1920 they are laid out
// for, and the navigation's tab guide.
#include <string>

#include "ScreenTestSupport.h"
#include "engine/input/Screen.h"
#include "engine/object/RectTransform.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SoftwareRenderTarget.h"
#include "screens/gameui/GameUI.h"
#include "economy/FlyAnimator.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/main/NavItemExtend.h"
#include "ui/tutorial/GuideUI.h"

namespace {

using namespace screenstest;

class SavedGameScreenTest : public ScreenFixture {
protected:
  static constexpr const char* kGameScene = "SavedGameScene";

  // A player at level 6 (no special level due) lands on the home page.
  void SetUp() override { LaunchSavedAt(6, kGameScene); }
  // The screen size outlives a test, so it is put back here, which also happens when an ASSERT has
  // ended the test early.
  void TearDown() override { engine::Screen::SetSize(1080, 1920); }

  // The screen box of a part of an open window.
  engine::Rect Box(const std::string& window, const std::string& path) {
    // A missing window or part is reported as a failure with its path and gives an empty box, so
    // the test goes on instead of reading through null.
    engine::GameObject* root = ui()->FindWindowObject(window);
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    EXPECT_TRUE(go) << window << "/" << path;
    if (!go) return {};
    // Corner 0 is the bottom left and corner 2 the top right, so their differences are the width
    // and height. The y axis runs upwards: a bar on the bottom edge has y = 0.
    auto c = go->rectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  struct Size {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
  };
  static constexpr Size kSizes[] = {{1080, 1920}, {1080, 2400}, {1440, 1920}};
};

TEST_F(SavedGameScreenTest, TheNavigationBarAndTheLevelBarsStayOnTheScreensEdges) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.Name());
    engine::Screen::SetSize(size.width, size.height);
    app.RunFor(0.3);
    const engine::Rect bar = Box("CanvasPanel_Navigation", "BottomBar");
    EXPECT_NEAR(bar.y, 0, 0.5f);
    EXPECT_NEAR(bar.x, 0, 0.5f);
    EXPECT_NEAR(bar.width, size.width, 0.5f);
    Shot("home_" + size.Name());
  }
  // The level is entered at the layout size, so its bars have to follow size changes made while
  // the screen is already open.
  engine::Screen::SetSize(1080, 1920);
  app.RunFor(0.3);
  Tap("Levelbutton");
  ASSERT_TRUE(app.RunUntil([] { return IsOpen(Zelmo::GameUI::NAME); }, 10));
  app.RunFor(2.0);
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.Name());
    engine::Screen::SetSize(size.width, size.height);
    app.RunFor(0.3);
    // The smaller of the two ratios sets the scale. For 1080 x 2400 that is min(1, 1.25) = 1 and
    // for 1440 x 1920 min(1.33, 1) = 1, so the bars sit 40 pixels from the edge in all three
    // windows.
    const float scale = std::min(size.width / 1080.f, size.height / 1920.f);
    const engine::Rect top = Box(Zelmo::GameUI::NAME, "Top");
    // The upper edge of the top bar is y plus height: at 1080 x 2400 it has to be at 2360.
    EXPECT_NEAR(top.y + top.height, size.height - 40 * scale, 0.5f);
    const engine::Rect bottom = Box(Zelmo::GameUI::NAME, "Bottom");
    EXPECT_NEAR(bottom.y, 40 * scale, 0.5f);
    EXPECT_NEAR(bottom.width, size.width, 0.5f);
    Shot("hud_" + size.Name());
  }
}

TEST_F(SavedGameScreenTest, RewardsFlyHomeAsManyIconsAsTheirAnimatorsHold) {
  auto* home = ui()->GetWindow<Zelmo::CanvasPanel_Main>("CanvasPanel_Main");
  ASSERT_TRUE(home && home->Bg_Home);
  Zelmo::Bg_Home& page = *home->Bg_Home;
  // The icon counts differ on purpose from the amounts given, 8 and 2, so finding 7 and 3 icons
  // shows that they come from itemCount and not from the reward.
  page.FlyAnimation_Prop_Home->itemCount = 7;
  page.FlyAnimation_Unlimite_Home->itemCount = 3;
  page.TryShowFlyItemAnimation(
      {ScriptsCode::PropData(PropType::RollBack, 8), ScriptsCode::PropData(PropType::UnlimitPower, 2)});
  app.RunFor(5);
  EXPECT_EQ(page.FlyAnimation_Prop_Home->itemObjects.size(), 7u);
  EXPECT_EQ(page.FlyAnimation_Unlimite_Home->itemObjects.size(), 3u);
}

TEST_F(SavedGameScreenTest, ATabGuideCirclesItsTab) {
  auto* nav = Window<Zelmo::CanvasPanel_Navigation>(Zelmo::CanvasPanel_Navigation::NAME);
  ASSERT_TRUE(nav);
  // Values set on the navigation bar just before the call, so that finding them on the guide shows
  // they were passed on. The circle's centre has to be the position of the tab.
  nav->_guideRadius = 0.08f;
  nav->_softness = 0.02f;
  nav->ShowGuide(ScriptsCode::UI::ENavigationType::Home);
  app.Step(2);
  auto* guide = Window<Zelmo::GuideUI>(Zelmo::GuideUI::NAME);
  ASSERT_TRUE(guide);
  const engine::Vector3 tab = nav->GetNavItem(ScriptsCode::UI::ENavigationType::Home)->transform()->position();
  EXPECT_NEAR(guide->_showCenter.x, tab.x, 0.5f);
  EXPECT_NEAR(guide->_showCenter.y, tab.y, 0.5f);
  EXPECT_FLOAT_EQ(guide->_radio, 0.08f);
  EXPECT_FLOAT_EQ(guide->_softness, 0.02f);
}

TEST_F(SavedGameScreenTest, ThePageBesideTheHomePageShowsNothingOfItselfThere) {
  // The Card page loads beside the home page and stays loaded.
  Tap("NavItems/Cards");
  app.RunFor(1.5);
  Tap("NavItems/Home");
  app.RunFor(1.5);
  // The 1 x 1 size is only a start: pixels far outside it are read below, so the target has to
  // take the screen's size when it is rendered to.
  engine::SoftwareRenderTarget target(1, 1);
  engine::Screenshot::RenderTo(target);
  // The reference pixel lies 80 pixels in from the right edge of the 1080 wide screen, at the same
  // height as the samples. Those fall in the last 20 columns, where a page standing to the right
  // would show first, and they have to match it exactly.
  const auto sky = target.PixelAt(1000, 960);
  for (int x : {1060, 1075, 1079}) {
    const auto edge = target.PixelAt(x, 960);
    EXPECT_EQ(int{edge.r}, int{sky.r}) << x;
    EXPECT_EQ(int{edge.g}, int{sky.g}) << x;
    EXPECT_EQ(int{edge.b}, int{sky.b}) << x;
  }
}

}  // namespace
