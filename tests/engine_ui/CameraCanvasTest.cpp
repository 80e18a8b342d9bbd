/*
 * Checks the path between screen pixels, cameras and canvases: projecting points there and back,
 * finding the scale a canvas takes from the screen size, and turning a screen point into rectangle
 * coordinates. The expected numbers rest on a headless portrait screen of 1080 x 1920, whose
 * centre is (540, 960). Tests that change a canvas or the screen size force a canvas update before
 * reading the resulting rectangles.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Screen.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransformUtility.h"

namespace uitest {

namespace {
// Pass main = false for a further camera, so that it does not carry the tag of the main one.
Camera* MakeCamera(const char* name, Vector3 pos, float size, bool main = true) {
  GameObject* go = GameObject::Create(name);
  if (main) go->tag = "MainCamera";
  go->transform()->SetLocalPosition(pos);
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(size);
  return cam;
}
}  // namespace

TEST_F(UiTest, CamerasMapWorldToScreenAndBack) {
  Camera* cam = MakeCamera("Main Camera", {2, 1, -10}, 9.6f);
  EXPECT_EQ(Camera::main(), cam);
  // 1920 pixels show 19.2 units: 100 pixels a unit, the camera's centre at the screen's.
  Vector3 s = cam->WorldToScreenPoint({3, 1, 0});
  // One unit right of the camera's x of 2 is 100 pixels right of the centre: 540 + 100.
  EXPECT_NEAR(s.x, 640, 1e-3);
  EXPECT_NEAR(s.y, 960, 1e-3);
  EXPECT_NEAR(s.z, 10, 1e-3) << "depth in front of the camera";
  // The z passed in is a depth from the camera, so 10 from z = -10 lands on the plane z = 0.
  Vector3 w = cam->ScreenToWorldPoint({640, 1060, 10});
  EXPECT_NEAR(w.x, 3, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
}

TEST_F(UiTest, AllCamerasListsEnabledOnesWithTheirObjectsNames) {
  MakeCamera("Main Camera", {0, 0, -10}, 5);
  Camera* ui = MakeCamera("UICamera", {0, 0, -10}, 5, false);
  auto names = [] {
    std::vector<std::string> out;
    for (Camera* c : Camera::allCameras()) out.push_back(c->gameObject()->name());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"Main Camera", "UICamera"}));
  ui->gameObject()->SetActive(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"Main Camera"}));
}

TEST_F(UiTest, ScalerMatchesWidthHeightOrBetweenInLogSpace) {
  GameObject* go = GameObject::CreateUI("Root");
  auto* canvas = go->AddComponent<Canvas>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  struct Case {
    int w, h;
    // Match 0 takes the width ratio, 1 the height ratio. For 1440 x 1920 the ratios are 1.3333 and
    // 1; halfway in log space is their geometric mean, about 1.1547, where a plain average would
    // give 1.1667.
    float match, factor;
  } cases[] = {{1080, 1920, 0, 1}, {540, 960, 0, 0.5f}, {1080, 2400, 0, 1}, {1080, 2400, 1, 1.25f}, {1440, 1920, 0.5f, std::sqrt(1.3333333f)}};
  for (auto c : cases) {
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->ComputeScaleFactor(static_cast<float>(c.w), static_cast<float>(c.h)), c.factor, 1e-4)
        << c.w << "x" << c.h << " match " << c.match;
  }
  // The landscape adapter: reference 1920 x 1080 and height alone deciding.
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetMatchWidthOrHeight(1);
  Screen::SetSize(1080, 1920);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(canvas->scaleFactor(), 1920.f / 1080.f, 1e-4);
  EXPECT_NEAR(go->rectTransform()->rect().height, 1080, 1e-2);
}

TEST_F(UiTest, ScreenPointToLocalPointThroughACameraCanvas) {
  Camera* cam = MakeCamera("Main Camera", {0, 0, -10}, 9.6f);
  Canvas* c = MakeCanvas("Root");
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  GameObject* rect = MakeRect(c->gameObject(), "Mask", {0, 0}, {1080, 1920});
  Canvas::ForceUpdateCanvases();
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect->rectTransform(), {540, 1060}, cam, local));
  EXPECT_NEAR(local.x, 0, 1e-2);
  EXPECT_NEAR(local.y, 100, 1e-2) << "a canvas unit is a pixel on the 1080 x 1920 screen";
  // The spotlight's tap rule: 100 pixels above the centre is inside radius 0.1, 120 is not.
  float radius = 0.1f;
  auto inside = [&](Vector2 sp) {
    Vector2 l;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(rect->rectTransform(), sp, cam, l);
    Rect r = rect->rectTransform()->rect();
    // Both offsets are measured in widths, which keeps the spot round on a tall rectangle. 100
    // pixels up gives 100 / 1080 = 0.093, 120 gives 0.111.
    float a = (l.x - r.x) / r.width - 0.5f, b = (r.height / r.width) * ((l.y - r.y) / r.height - 0.5f);
    return std::sqrt(a * a + b * b) <= radius;
  };
  EXPECT_TRUE(inside({540, 1060}));
  EXPECT_FALSE(inside({540, 1080}));
}

TEST_F(UiTest, OrientationRequestsSwapTheHeadlessScreen) {
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
}

}  // namespace uitest
