/*
 * Follows a pointer from raycast to click: which graphic under a point comes first, which object
 * receives the press, and what turns a press into a click, a drag or nothing. Most setups overlap
 * two targets at the screen's centre and count clicks on both, so a wrong winner shows as well as
 * a missing click. Queued input takes effect when the app steps, so a test that cares about the
 * moment between press and release steps after each. The last test reads the polled input state
 * instead of the events.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {

// A child is drawn over its parent and a later sibling over an earlier one, which gives Badge,
// Front, Back.
TEST_F(UiTest, RaycastAllListsHitsDrawnOnTopFirst) {
  Canvas* c = MakeCanvas("Root");
  MakeImage(c->gameObject(), "Back", {0, 0}, {400, 400});
  Image* front = MakeImage(c->gameObject(), "Front", {0, 0}, {200, 200});
  MakeImage(front->gameObject(), "Badge", {0, 0}, {50, 50});
  PointerEventData data;
  data.position = At(0, 0);
  std::vector<RaycastResult> hits;
  EventSystem::current().RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject->name(), "Badge");
  EXPECT_EQ(hits[1].gameObject->name(), "Front");
  EXPECT_EQ(hits[2].gameObject->name(), "Back");
  // Outside the front images only the back one is hit.
  data.position = At(150, 150);
  EventSystem::current().RaycastAll(data, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->name(), "Back");
}

TEST_F(UiTest, RaycastTargetOffAndDisabledGraphicsAreNotHit) {
  Canvas* c = MakeCanvas("Root");
  MakeImage(c->gameObject(), "Back", {0, 0}, {400, 400});
  // Label and Off lie over Back, so either would win the raycast if it still took hits.
  MakeImage(c->gameObject(), "Label", {0, 0}, {200, 200})->SetRaycastTarget(false);
  MakeImage(c->gameObject(), "Off", {0, 0}, {200, 200})->SetEnabled(false);
  EXPECT_EQ(EventSystem::current().RaycastTop(At(0, 0))->name(), "Back");
}

TEST_F(UiTest, ClickFiresOnReleaseInsideThePressedButton) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  MakeButton(c->gameObject(), "Ok", {0, 0}, {300, 120}, &clicks);
  Input::QueuePointerDown(At(10, 10));
  app().Step();
  EXPECT_EQ(clicks, 0) << "no click on press";
  // The release point differs a little from the press point, but both lie on the button, which
  // reaches 150 across and 60 up from its centre.
  Input::QueuePointerUp(At(20, 5));
  app().Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ReleaseOutsideThePressedButtonDoesNotClickButStillSendsUp) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  Button* b = MakeButton(c->gameObject(), "Ok", {0, 0}, {300, 120}, &clicks);
  std::vector<std::string> journal;
  auto* log = b->gameObject()->AddComponent<EventLog>();
  // The journal is a local of this test, so the log component writes through a pointer to it.
  log->journal = &journal;
  log->tag = "ok";
  Input::QueuePointerDown(At(0, 0));
  app().Step();
  Input::QueuePointerMove(At(0, 8));  // inside the drag threshold
  Input::QueuePointerUp(At(400, 0));  // released elsewhere
  app().Step();
  EXPECT_EQ(clicks, 0);
  // The up event goes to the object that took the press, not to whatever is under the pointer at
  // release. The exact list also rules out a click entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"ok.down", "ok.up"}));
}

TEST_F(UiTest, PressThatBecomesAScrollDragNeverClicks) {
  Canvas* c = MakeCanvas("Root");
  GameObject* view = MakeRect(c->gameObject(), "View", {0, 0}, {600, 600});
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  GameObject* content = MakeRect(view, "Content", {0, 0}, {600, 2000});
  scroll->SetContent(content->rectTransform());
  scroll->horizontal = false;
  int clicks = 0;
  // The cell takes the press while the scroll view above it takes the drag. Once the movement
  // counts as a drag, the release must not click the cell any more.
  MakeButton(content, "Cell", {0, 0}, {500, 150}, &clicks);
  engine::testing::DragAt(app(), At(0, 0), {0, 200}, 0.2);
  EXPECT_EQ(clicks, 0);
  // The bound sits below the 200 pixels of the drag, which leaves room for movement used up by the
  // drag threshold.
  EXPECT_GT(content->rectTransform()->anchoredPosition().y, 150.f) << "the list followed the finger";
  // Inertia carried the cell out of the view, where the mask hides it from taps.
  app().RunFor(2);
  std::string error;
  // Tap by path fails and fills in the reason when something else, or nothing, is on top at the
  // target, so a test cannot click what a player could not reach.
  EXPECT_FALSE(engine::testing::Tap(app(), "Root/View/Content/Cell", &error));
  EXPECT_NE(error.find("is not the topmost hit"), std::string::npos) << error;
  // Back in view, a plain tap on the same cell clicks.
  scroll->StopMovement();
  content->rectTransform()->SetAnchoredPosition({0, 0});
  ASSERT_TRUE(engine::testing::Tap(app(), "Root/View/Content/Cell", &error)) << error;
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressOnAChildReachesItsParentButton) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  Button* b = MakeButton(c->gameObject(), "Play", {0, 0}, {300, 120}, &clicks);
  MakeImage(b->gameObject(), "Icon", {0, 0}, {60, 60});
  // Makes sure the icon really covers the button here; otherwise the tap would prove nothing about
  // passing a click up to the parent.
  ASSERT_EQ(EventSystem::current().RaycastTop(At(0, 0))->name(), "Icon");
  ASSERT_TRUE(engine::testing::Tap(app(), "Root/Play/Icon"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, BlocksRaycastsOffLetsThePressThrough) {
  Canvas* c = MakeCanvas("Root");
  int backClicks = 0, coverClicks = 0;
  MakeButton(c->gameObject(), "Back", {0, 0}, {300, 120}, &backClicks);
  Button* cover = MakeButton(c->gameObject(), "Cover", {0, 0}, {400, 400}, &coverClicks);
  auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_EQ(coverClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // The cover still lies on top and is still drawn last, but with raycasts off its group is passed
  // over and the press lands on Back. Its own count therefore stays at 1.
  group->SetBlocksRaycasts(false);
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_EQ(coverClicks, 1);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(UiTest, InteractableOffBlocksTheClickWithoutLettingItThrough) {
  Canvas* c = MakeCanvas("Root");
  int backClicks = 0, frontClicks = 0;
  MakeButton(c->gameObject(), "Back", {0, 0}, {300, 120}, &backClicks);
  Button* front = MakeButton(c->gameObject(), "Front", {0, 0}, {300, 120}, &frontClicks);
  // Unlike switching off blocksRaycasts, this leaves the button in the raycast: it swallows the
  // press and does nothing with it, so Back gets no click either.
  front->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(backClicks, 0);
  front->SetInteractable(true);
  front->gameObject()->GetComponent<CanvasGroup>()->SetInteractable(true);
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiTest, SortingOrderDecidesWhichOverlappingWindowGetsThePress) {
  Canvas* low = MakeCanvas("Low", 5);
  Canvas* high = MakeCanvas("High", 7);
  int lowClicks = 0, highClicks = 0;
  // Created after the high window, but its order is lower.
  MakeButton(high->gameObject(), "Btn", {0, 0}, {300, 300}, &highClicks);
  MakeButton(low->gameObject(), "Btn", {0, 0}, {300, 300}, &lowClicks);
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 0);
  // The order is raised above the other window's 7 while both are live, and the next tap has to go
  // by the new value.
  low->SetSortingOrder(9);
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_EQ(lowClicks, 1);
  EXPECT_EQ(highClicks, 1);
}

TEST_F(UiTest, OverlayCanvasBeatsACameraCanvasWhateverTheOrder) {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetLocalPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  // The orders are set far apart in the camera canvas's favour, 100 against -5, so the overlay can
  // win by its render mode alone.
  Canvas* world = MakeCanvas("CamCanvas", 100);
  world->SetRenderMode(RenderMode::ScreenSpaceCamera);
  world->SetWorldCamera(cam);
  Canvas* overlay = MakeCanvas("Overlay", -5);
  int worldClicks = 0, overlayClicks = 0;
  MakeButton(world->gameObject(), "Btn", {0, 0}, {300, 300}, &worldClicks);
  MakeButton(overlay->gameObject(), "Btn", {0, 0}, {300, 300}, &overlayClicks);
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(worldClicks, 0);
}

TEST_F(UiTest, RectMaskClipsRaycasts) {
  Canvas* c = MakeCanvas("Root");
  MakeImage(c->gameObject(), "Back", {0, 0}, {1000, 1000});
  GameObject* view = MakeRect(c->gameObject(), "View", {0, 0}, {400, 400});
  auto* mask = view->AddComponent<RectMask2D>();
  int inside = 0, outside = 0;
  MakeButton(view, "In", {0, 0}, {100, 100}, &inside);
  // The view ends at y = 200 and this button covers 250 to 350. Being a child of the view does not
  // make it reachable, and the ray falls to Back.
  MakeButton(view, "Out", {0, 300}, {100, 100}, &outside);  // beyond the view's top edge
  engine::testing::TapAt(app(), At(0, 0));
  engine::testing::TapAt(app(), At(0, 300));
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(EventSystem::current().RaycastTop(At(0, 300))->name(), "Back");
  // Insets shrink the live area: 150 units off the bottom hides the lower half.
  mask->SetPadding({0, 150, 0, 0});
  // With the padding the live area starts at y = -200 + 150 = -50, and this button covers -150 to
  // -90. It shares the first button's counter, which must stay at 1.
  MakeButton(view, "Low", {0, -120}, {100, 60}, &inside);
  engine::testing::TapAt(app(), At(0, -120));
  EXPECT_EQ(inside, 1);
}

TEST_F(UiTest, AHitLandsCorrectlyAfterTheScreenIsResized) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  // Anchored to the top-right corner, 100 units in.
  Button* b = MakeButton(c->gameObject(), "Corner", {-100, -100}, {120, 120}, &clicks);
  // The offset of -100 now counts from the corner, putting the centre at 1080 - 100 = 980 and 1920
  // - 100 = 1820.
  b->rectTransform()->SetAnchors({1, 1}, {1, 1});
  engine::testing::TapAt(app(), {980, 1820});
  EXPECT_EQ(clicks, 1);
  Screen::SetSize(540, 960);  // the window halved: scale factor 0.5
  app().Step();
  engine::testing::TapAt(app(), {980, 1820});  // now off screen
  EXPECT_EQ(clicks, 1);
  // At scale 0.5 the 100 units are 50 pixels: 540 - 50 = 490 and 960 - 50 = 910.
  engine::testing::TapAt(app(), {490, 910});
  EXPECT_EQ(clicks, 2);
  ASSERT_TRUE(engine::testing::Tap(app(), "Root/Corner"));
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, PolledPressAndBackKeyHoldForOneFrame) {
  Input::QueuePointerDown({10, 10});
  Input::QueueKeyDown(KeyCode::Escape);
  bool pressed = false, back = false;
  // The state is read after the step that takes in the queued input. No release is queued, so one
  // frame later the "down" queries are false again while the held ones stay true; Escape serves as
  // the back key.
  app().Step();
  pressed = Input::GetMouseButtonDown(0);
  back = Input::BackKeyDown();
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(back);
  app().Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::BackKeyDown());
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

}  // namespace uitest
