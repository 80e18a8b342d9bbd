/*
 * Drives the scroll view, toggle, slider, input field and button through simulated input, and
 * checks the state and notifications that come out. A typical test builds a canvas, adds the
 * control with an Image on it to receive hits, then taps, drags or types and lets the app step. A
 * few tests go below that level and call the drag handlers, the raycaster or ExecuteEvents
 * directly. Points passed through At() count from the screen's centre.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace uitest {

namespace {

// The two ends of a built list: the component that scrolls and the rectangle it moves.
struct List {
  ScrollRect* scroll;
  RectTransform* content;
};

// A 600-tall view over a 2000-tall content, top edges aligned.
List MakeList(GameObject* parent, ScrollRect::MovementType type = ScrollRect::MovementType::Elastic) {
  GameObject* view = GameObject::CreateUI("View", parent);
  view->rectTransform()->SetSizeDelta({600, 600});
  // The Image gives the view a graphic of its own, so a press on the bare list has something to
  // hit.
  view->AddComponent<Image>();
  view->AddComponent<RectMask2D>();
  auto* s = view->AddComponent<ScrollRect>();
  s->horizontal = false;
  s->movementType = type;
  GameObject* content = GameObject::CreateUI("Content", view);
  auto* rt = content->rectTransform();
  // With anchors and pivot on the top edge, anchoredPosition.y is the distance scrolled: 0 at the
  // top, 2000 - 600 = 1400 at the end. The zero width delta makes the content as wide as the view.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, 2000});
  s->SetContent(rt);
  return {s, rt};
}

// Refuses pointer hits in its left half.
struct LeftHalfFilter : Component, ICanvasRaycastFilter {
  // The test is in screen pixels, with 540 the middle of a 1080-wide screen, so it matches the
  // graphic's own left half just when that graphic is centred.
  bool IsRaycastLocationValid(Vector2 sp, Camera*) override { return sp.x >= 540; }
};

// A handler that fails, used to see what a throw does to the dispatch around it.
struct Thrower : Component, IPointerClickHandler {
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
};

}  // namespace

TEST_F(UiTest, ScrollRectFlingsWithInertiaAndSpringsBackFromTheEnd) {
  Canvas* c = MakeCanvas("Root");
  List l = MakeList(c->gameObject());
  app().Step();
  EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), 1, 1e-3) << "at the top";
  // 300 pixels in a tenth of a second is about 3000 a second, a quick flick that leaves plenty of
  // speed at release.
  engine::testing::DragAt(app(), At(0, 0), {0, 300}, 0.1);
  float afterDrag = l.content->anchoredPosition().y;
  EXPECT_GT(l.scroll->velocity().y, 100) << "the fling keeps going";
  app().Step(10);
  EXPECT_GT(l.content->anchoredPosition().y, afterDrag);
  // The comparison with 0 is exact: the velocity has to reach zero, not just fade to something
  // small.
  app().RunFor(5);
  EXPECT_EQ(l.scroll->velocity().y, 0) << "and comes to rest";
  // Pulled past the top, an elastic view springs back.
  l.scroll->StopMovement();
  // Back to the top with no speed left, so the next pull is measured from 0.
  l.content->SetAnchoredPosition({0, 0});
  app().Step();
  engine::testing::DragAt(app(), At(0, 0), {0, -300}, 1.0);
  EXPECT_LT(l.content->anchoredPosition().y, -10) << "rubber band past the top";
  EXPECT_GT(l.content->anchoredPosition().y, -300) << "but less than the finger moved";
  app().RunFor(2);
  EXPECT_NEAR(l.content->anchoredPosition().y, 0, 1);
}

TEST_F(UiTest, ClampedScrollRectStopsAtItsEnds) {
  Canvas* c = MakeCanvas("Root");
  List l = MakeList(c->gameObject(), ScrollRect::MovementType::Clamped);
  app().Step();
  engine::testing::DragAt(app(), At(0, 0), {0, -300}, 0.5);
  EXPECT_NEAR(l.content->anchoredPosition().y, 0, 1e-3);
  // 2500 is well over the 1400 there is to scroll, so the end stop decides the result, not the
  // length of the drag.
  engine::testing::DragAt(app(), At(0, 0), {0, 2500}, 0.5);
  EXPECT_NEAR(l.content->anchoredPosition().y, 1400, 1e-2) << "content 2000 minus view 600";
}

TEST_F(UiTest, NormalizedPositionAndValueChanged) {
  Canvas* c = MakeCanvas("Root");
  List l = MakeList(c->gameObject());
  std::vector<Vector2> changes;
  l.scroll->onValueChanged.Add([&](Vector2 v) { changes.push_back(v); });
  app().Step();
  // The normalized position runs from 1 at the top to 0 at the bottom, so 0 means scrolled by the
  // full 1400 and 0.5 further down means 700.
  l.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(l.content->anchoredPosition().y, 1400, 1e-2);
  app().Step();
  ASSERT_FALSE(changes.empty());
  // Looking at the last value leaves open how many notifications came on the way.
  EXPECT_NEAR(changes.back().y, 0, 1e-3);
  l.scroll->SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(l.content->anchoredPosition().y, 700, 1e-2);
}

TEST_F(UiTest, DisabledScrollRectIgnoresDragsAndCodeCanDriveOne) {
  Canvas* c = MakeCanvas("Root");
  List l = MakeList(c->gameObject());
  app().Step();
  l.scroll->SetEnabled(false);
  engine::testing::DragAt(app(), At(0, 0), {0, 300}, 0.5);
  EXPECT_EQ(l.content->anchoredPosition().y, 0);
  l.scroll->SetEnabled(true);
  // The handlers are called by hand, past the event system, so no drag threshold takes part of the
  // movement. OnBeginDrag has to come first because OnDrag measures from the position it was
  // given: 250 - 0 moves the content by 250.
  PointerEventData e;
  e.position = At(0, 0);
  l.scroll->OnBeginDrag(e);
  e.position = At(0, 250);
  l.scroll->OnDrag(e);
  l.scroll->OnEndDrag(e);
  EXPECT_NEAR(l.content->anchoredPosition().y, 250, 1e-2);
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  Canvas* c = MakeCanvas("Root");
  GameObject* groupGo = GameObject::CreateUI("Group", c->gameObject());
  auto* group = groupGo->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = MakeRect(groupGo, std::string("T").append(std::to_string(i)), {-200.f + i * 200.f, 0}, {150, 150});
    go->AddComponent<Image>();
    auto* t = go->AddComponent<Toggle>();
    // The starting state is set before the toggle joins the group and without notifying, so the
    // group begins with the first toggle on and the others off.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    toggles.push_back(t);
  }
  // The counter watches the middle toggle, which sits at x = 0 and takes the taps at the centre.
  // The first tap switches it on, and the group switches the first toggle off in return.
  int changes = 0;
  toggles[1]->onValueChanged.Add([&](bool) { ++changes; });
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_EQ(changes, 1);
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_TRUE(toggles[1]->isOn()) << "the last one on cannot switch off";
  group->allowSwitchOff = true;
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, SliderFollowsPressAndDrag) {
  Canvas* c = MakeCanvas("Root");
  GameObject* go = MakeRect(c->gameObject(), "Slider", {0, 0}, {400, 60});
  go->AddComponent<Image>();
  auto* s = go->AddComponent<Slider>();
  GameObject* fill = GameObject::CreateUI("Fill", go);
  s->SetFillRect(fill->rectTransform());
  s->SetMinValue(0);
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  // Starts outside the slider's range of 0 to 10, so a callback that did not run would show.
  float last = -1;
  s->onValueChanged.Add([&](float v) { last = v; });
  engine::testing::TapAt(app(), At(100, 0));  // three quarters along
  // The slider spans x -200 to 200, so a tap at 100 is (100 + 200) / 400 = 0.75 of the range, or
  // 7.5, and whole numbers make it 8. The fill follows the rounded value, hence 0.8 and not 0.75.
  EXPECT_FLOAT_EQ(s->value(), 8);
  EXPECT_FLOAT_EQ(last, 8);
  EXPECT_NEAR(fill->rectTransform()->anchorMax().x, 0.8f, 1e-4);
  engine::testing::DragAt(app(), At(100, 0), {-300, 0}, 0.2);
  EXPECT_FLOAT_EQ(s->value(), 0) << "dragged past the left end";
  // The value moves to 5 while the callback's last number stays at 0.
  s->SetValueWithoutNotify(5);
  EXPECT_FLOAT_EQ(last, 0);
}

TEST_F(UiTest, InputFieldTakesTypedTextUpToItsLimit) {
  Canvas* c = MakeCanvas("Root");
  GameObject* go = MakeRect(c->gameObject(), "Name", {0, 0}, {500, 100});
  go->AddComponent<Image>();
  auto* field = go->AddComponent<InputField>();
  GameObject* labelGo = GameObject::CreateUI("Text", go);
  auto* label = labelGo->AddComponent<Text>();
  field->SetTextComponent(label);
  field->SetCharacterLimit(6);
  std::vector<std::string> changes;
  std::string ended;
  field->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.Add([&](const std::string& s) { ended = s; });
  engine::testing::TapAt(app(), At(0, 0));
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::textInputActive());
  Input::QueueText("Anna");
  app().Step();
  // Four letters are in, so two of these five fit; the typed text is cut at the limit, not refused
  // as a whole.
  Input::QueueText("belle");
  app().Step();
  EXPECT_EQ(field->text(), "Annabe") << "six characters at most";
  EXPECT_EQ(label->text(), "Annabe");
  engine::testing::PressKey(app(), KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Annab");
  // Return ends the edit: focus goes and onEndEdit delivers the final text, with no different
  // value reported as a change.
  engine::testing::PressKey(app(), KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "Annab");
  EXPECT_EQ(changes.back(), "Annab");
}

TEST_F(UiTest, RaycastFilterOnAGraphicDecidesPerPoint) {
  Canvas* c = MakeCanvas("Root");
  MakeImage(c->gameObject(), "Back", {0, 0}, {1000, 1000});
  Image* front = MakeImage(c->gameObject(), "Front", {0, 0}, {400, 400});
  front->gameObject()->AddComponent<LeftHalfFilter>();
  // x = 100 is screen x 640, which the filter accepts. x = -100 is 440, so Front is refused there
  // and the ray goes on to Back.
  EXPECT_EQ(EventSystem::current().RaycastTop(At(100, 0))->name(), "Front");
  EXPECT_EQ(EventSystem::current().RaycastTop(At(-100, 0))->name(), "Back");
}

TEST_F(UiTest, ExecuteEventsBubblesToTheNearestHandlerAndSurvivesAThrow) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  Button* b = MakeButton(c->gameObject(), "Btn", {0, 0}, {200, 200}, &clicks);
  GameObject* icon = MakeImage(b->gameObject(), "Icon", {0, 0}, {50, 50})->gameObject();
  PointerEventData data;
  // The icon handles no clicks, so the search climbs to the button, and the object that handled
  // the event is returned. Plain Execute does not climb, which is why it reports false for the
  // icon below.
  EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(icon, data, ExecuteEvents::pointerClickHandler), b->gameObject());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ExecuteEvents::Execute(icon, data, ExecuteEvents::pointerClickHandler));
  b->gameObject()->AddComponent<Thrower>();
  // The exception has to stop inside Execute and end up in the app's log; if it escaped, it would
  // fail this test.
  ExecuteEvents::Execute(b->gameObject(), data, ExecuteEvents::pointerClickHandler);
  EXPECT_EQ(clicks, 2) << "the button still ran";
  EXPECT_TRUE(app().log().Contains("boom"));
}

TEST_F(UiTest, EnterAndExitFollowThePressedPointer) {
  Canvas* c = MakeCanvas("Root");
  int clicks = 0;
  Button* b = MakeButton(c->gameObject(), "Btn", {0, 0}, {200, 200}, &clicks);
  Input::QueuePointerDown(At(0, 0));
  app().Step();
  EXPECT_TRUE(b->isPointerInside());
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
  // The button reaches 100 pixels to either side, so 400 is outside it while the pointer is still
  // held down. Releasing there clears the pressed state without a click.
  Input::QueuePointerMove(At(400, 0));
  app().Step();
  EXPECT_FALSE(b->isPointerInside());
  Input::QueuePointerUp(At(400, 0));
  app().Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b->isPointerDown());
}

}  // namespace uitest
