/*
 * Checks what ends up on top by drawing small scenes and reading pixels back. A test makes a
 * camera and canvases, adds coloured boxes, calls Draw() and compares PixelAt() with the expected
 * colour. Positions are offsets from the screen centre with y pointing up, so a box of width 200
 * at the origin reaches from -100 to 100. Boxes of different sizes leave a rim of the lower one
 * visible, which lets one drawing show several levels.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SortingLayer.h"

namespace rendertest {

namespace {
const Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};
const Color32 kRed32{255, 0, 0}, kGreen32{0, 255, 0}, kBlue32{0, 0, 255}, kBlack32{0, 0, 0};
}  // namespace

TEST_F(RenderTest, LaterSiblingsDrawOverEarlierOnes) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  // A covers x from -100 to 100 and B from -50 to 150, so -80 hits only A, 20 hits both and 300
  // hits neither.
  Box(c->gameObject(), "A", {0, 0}, {200, 200}, kRed);
  Box(c->gameObject(), "B", {50, 0}, {200, 200}, kGreen);
  Draw();
  EXPECT_TRUE(Near(PixelAt(-80, 0), kRed32));
  EXPECT_TRUE(Near(PixelAt(20, 0), kGreen32));
  EXPECT_TRUE(Near(PixelAt(300, 0), kBlack32)) << "the camera's background";
}

TEST_F(RenderTest, SortingOrderBeatsHierarchyAndOverlayBeatsCameraCanvases) {
  Camera* cam = MakeCamera();
  // High is made before Low, so creation order alone would put Low on top; green at the centre
  // shows the sorting order decides.
  Canvas* high = MakeCanvas("High", 3);
  Canvas* low = MakeCanvas("Low", 1);
  Box(high->gameObject(), "Box", {0, 0}, {200, 200}, kGreen);
  Box(low->gameObject(), "Box", {0, 0}, {200, 200}, kRed);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kGreen32));
  // A camera canvas with a huge order still draws below every overlay canvas.
  Canvas* camCanvas = MakeCanvas("CameraCanvas", 1000);
  camCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  camCanvas->SetWorldCamera(cam);
  Box(camCanvas->gameObject(), "Box", {0, 0}, {400, 400}, kBlue);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kGreen32));
  // At x = 150 the point is outside the overlay boxes, which end at 100, but inside the blue one,
  // which ends at 200. This shows the camera canvas is drawn, only underneath.
  EXPECT_TRUE(Near(PixelAt(150, 0), kBlue32));
}

TEST_F(RenderTest, CameraCanvasesSortByLayerThenOrder) {
  Camera* cam = MakeCamera();
  // A layer's rank is its place in this list, so PopupUI draws over GameUI.
  SortingLayer::Define({"Default", "GameUI", "PopupUI"});
  auto camCanvas = [&](const char* name, const char* layer, int order, Color color, float size) {
    Canvas* c = MakeCanvas(name, order);
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(cam);
    c->SetSortingLayerName(layer);
    Box(c->gameObject(), "Box", {0, 0}, {size, size}, color);
  };
  // Popup is made first and has the lowest order, so only its layer can put it on top. The boxes
  // end at 100, 200 and 150, so the probes at 0, 120 and 170 each meet a different top box.
  camCanvas("Popup", "PopupUI", 0, kGreen, 200);
  camCanvas("Game", "GameUI", 50, kRed, 400);
  camCanvas("Game2", "GameUI", 60, kBlue, 300);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kGreen32)) << "a later sorting layer wins over any order";
  EXPECT_TRUE(Near(PixelAt(120, 0), kBlue32)) << "within a layer the higher order wins";
  EXPECT_TRUE(Near(PixelAt(170, 0), kRed32));
}

TEST_F(RenderTest, NestedCanvasWithOverrideSortingLeavesItsParentsOrder) {
  MakeCamera();
  Canvas* a = MakeCanvas("A", 0);
  Canvas* b = MakeCanvas("B", 5);
  Box(b->gameObject(), "Box", {0, 0}, {200, 200}, kGreen);
  GameObject* nested = GameObject::CreateUI("Nested", a->gameObject());
  nested->rectTransform()->StretchToParent();
  auto* nc = nested->AddComponent<Canvas>();
  Box(nested, "Box", {0, 0}, {200, 200}, kRed);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kGreen32)) << "without override it draws with A, below B";
  nc->SetOverrideSorting(true);
  // The order counts against other canvases only once override is on: 9 then beats B's 5, although
  // the parent A stays at 0.
  nc->SetSortingOrder(9);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kRed32));
}

TEST_F(RenderTest, MeshRenderersSortWithCameraCanvases) {
  Camera* cam = MakeCamera();
  // The orthographic size is half the view's height, so 19.2 units cover 1920 pixels.
  cam->SetOrthographicSize(9.6f);  // 100 pixels a unit on the 1920-pixel screen
  Canvas* c = MakeCanvas("CamCanvas", 5);
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  Box(c->gameObject(), "Box", {0, 0}, {300, 300}, kRed);
  GameObject* quad = GameObject::Create("Quad");
  auto mesh = std::make_shared<Mesh>();
  mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
  mesh->colors = {Color32(0, 255, 0), Color32(0, 255, 0), Color32(0, 255, 0), Color32(0, 255, 0)};
  // Two triangles share the diagonal between vertices 0 and 2 to fill the square.
  mesh->SetTriangles({0, 1, 2, 2, 3, 0}, 0);
  quad->AddComponent<MeshFilter>()->mesh = mesh;
  auto* mr = quad->AddComponent<MeshRenderer>();
  mr->SetSortingOrder(4);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kRed32)) << "order 4 draws below the canvas's 5";
  mr->SetSortingOrder(6);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kGreen32));
  EXPECT_TRUE(Near(PixelAt(0, 90), kGreen32)) << "a two-unit quad spans 200 pixels";
  // The quad ends at 100 pixels and the red box at 150, so 120 shows the canvas again.
  EXPECT_TRUE(Near(PixelAt(0, 120), kRed32));
}

TEST_F(RenderTest, RectMaskClipsDrawingOfItsChildren) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  GameObject* view = GameObject::CreateUI("View", c->gameObject());
  view->rectTransform()->SetSizeDelta({200, 200});
  auto* mask = view->AddComponent<RectMask2D>();
  Box(view, "Big", {0, 0}, {600, 600}, kGreen);
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kGreen32));
  // The mask's edge is at 100, so 95 and 105 test both sides of it, while the child itself reaches
  // 300.
  EXPECT_TRUE(Near(PixelAt(95, 0), kGreen32));
  EXPECT_TRUE(Near(PixelAt(105, 0), kBlack32));
  EXPECT_TRUE(Near(PixelAt(0, -150), kBlack32));
  mask->SetPadding({0, 50, 0, 0});  // 50 units off the bottom
  Draw();
  // The bottom edge has moved up from -100 to -50, so -40 is still drawn and -60 no longer is.
  EXPECT_TRUE(Near(PixelAt(0, -40), kGreen32));
  EXPECT_TRUE(Near(PixelAt(0, -60), kBlack32));
}

TEST_F(RenderTest, CanvasGroupAlphaFadesItsSubtree) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  Image* box = Box(c->gameObject(), "Box", {0, 0}, {200, 200}, Color::white());
  box->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Draw();
  // Half-transparent white over black gives 255 * 0.5 = 127.5, so the tolerance of 2 leaves room
  // for rounding.
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(128, 128, 128), 2));
}

TEST_F(RenderTest, TheNullBackendBuildsNoFrames) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  Box(c->gameObject(), "Box", {0, 0}, {200, 200}, kRed);
  // The frames run without Draw(), and the checks below confirm that the null backend is in place
  // and asks for no frames.
  app().Step(3);
  EXPECT_STREQ(SceneRenderer::backend().name(), "null");
  EXPECT_FALSE(SceneRenderer::backend().wantsFrames());
}

}  // namespace rendertest

namespace rendertest {

TEST_F(RenderTest, AClearGraphicDrawsNothingYetStillCatchesTaps) {
  MakeCamera();
  Canvas* c = MakeCanvas("Root");
  Box(c->gameObject(), "Under", {0, 0}, {400, 400}, kRed);
  Image* catcher = Box(c->gameObject(), "Catcher", {0, 0}, {400, 400}, {1, 1, 1, 0});
  int taps = 0;
  catcher->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++taps; });
  app().Step();
  DrawList list;
  SceneRenderer::BuildDrawList(list);
  // Pixels cannot tell a fully transparent box from one that was skipped, so the draw list itself
  // is searched for the catcher.
  for (const DrawBatch& batch : list.batches) EXPECT_NE(batch.source, catcher->gameObject());
  Draw();
  EXPECT_TRUE(Near(PixelAt(0, 0), kRed32));
  std::string error;
  ASSERT_TRUE(engine::testing::Tap(app(), "Catcher", &error)) << error;
  EXPECT_EQ(taps, 1);
  // Made visible again, it draws (in the button's tint).
  catcher->SetColor(kGreen);
  app().Step();
  Draw();
  const Color32 shown = PixelAt(0, 0);
  // The tint may change the exact green, so only bounds are checked; the low red shows that the
  // box underneath is covered.
  EXPECT_GT(shown.g, 180);
  EXPECT_LT(shown.r, 20);
}

}  // namespace rendertest
