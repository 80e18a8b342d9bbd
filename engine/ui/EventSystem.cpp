/*
 * Turns pointer input into handler calls on game objects and keeps the current selection. Process
 * feeds primary-button events to Press, Move and Release, which share the pointer_ record and
 * raycast before they notify the objects under the pointer. Press settles the press and drag
 * targets, Move sends hover changes and drags, and Release sends up, then click or drop, then end
 * drag. pressed_ gates Move and Release, so without a press they do nothing.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/App.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine {

namespace {
// Built on first use, so it is there even for a static initialiser that asks early.
EventSystem*& Instance() {
  static EventSystem* instance = new EventSystem();
  return instance;
}
const bool kResetRegistered = [] {
  StateReset::Add("EventSystem", [] { EventSystem::ResetForTests(); });
  return true;
}();

// Finds the nearest shared ancestor, with an object counting as its own. The result is null when
// either is null or they have no root in common.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent()) {
    for (GameObject* y = b; y; y = y->parent()) {
      if (x == y) return x;
    }
  }
  return nullptr;
}
}  // namespace

GameObject* BaseEventData::selectedObject() const { return EventSystem::current().currentSelectedGameObject(); }

Camera* PointerEventData::enterEventCamera() const {
  auto* m = pointerCurrentRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}
Camera* PointerEventData::pressEventCamera() const {
  auto* m = pointerPressRaycast.module.get();
  return m ? m->eventCamera() : nullptr;
}

EventSystem& EventSystem::current() { return *Instance(); }

// Assigns over the instance instead of replacing it, so references from current() stay valid.
void EventSystem::ResetForTests() { *Instance() = EventSystem(); }

void EventSystem::Install() {
  static int hook = 0;
  App::RemoveFrameHook(hook);
  hook = App::AddFrameHook(FramePhase::Input, [] { current().Process(); });
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  results.clear();
  CanvasUpdate::PerformUpdate();
  for (GraphicRaycaster* r : GraphicRaycaster::Active()) r->Raycast(data, results);
  // The arguments are swapped to put the hit drawn last at the front; hits with equal keys keep
  // the order they were added in.
  std::stable_sort(results.begin(), results.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return DrawsBefore(b.order, a.order); });
  for (size_t i = 0; i < results.size(); ++i) results[i].index = static_cast<int>(i);
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) {
  PointerEventData data;
  data.position = screenPoint;
  std::vector<RaycastResult> hits;
  RaycastAll(data, hits);
  return hits.empty() ? nullptr : hits.front().gameObject.get();
}

bool EventSystem::IsPointerOverGameObject() const { return pressed_ && pointer_.pointerCurrentRaycast.isValid(); }

const PointerEventData* EventSystem::currentPointer() const { return pressed_ ? &pointer_ : nullptr; }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (selected_.get() == object) return;
  BaseEventData data;
  if (GameObject* old = selected_.get()) ExecuteEvents::Execute(old, data, ExecuteEvents::deselectHandler);
  // Changes between the two calls: the deselect handler still sees the old selection, and the
  // select handler already sees the new one.
  selected_ = Ref<GameObject>(object);
  if (object) ExecuteEvents::Execute(object, data, ExecuteEvents::selectHandler);
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
  RaycastAll(data, scratch_);
  data.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  if (!newEnter || !data.pointerEnter) {
    // Handlers receive data by mutable reference, so the loop runs over a copy they cannot change.
    auto hovered = data.hovered;
    for (auto& h : hovered) {
      if (GameObject* g = h.get()) ExecuteEvents::Execute(g, data, ExecuteEvents::pointerExitHandler);
    }
    data.hovered.clear();
    if (!newEnter) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (data.pointerEnter.get() == newEnter) return;
  // Limits the events to the branches below the shared ancestor: going from child B to child C of
  // A exits B and enters C, and A hears nothing. With no old object the root is null, so newEnter
  // and all its ancestors are entered.
  GameObject* root = CommonRoot(data.pointerEnter.get(), newEnter);
  for (GameObject* t = data.pointerEnter.get(); t && t != root; t = t->parent()) {
    ExecuteEvents::Execute(t, data, ExecuteEvents::pointerExitHandler);
    std::erase_if(data.hovered, [t](const Ref<GameObject>& r) { return r.get() == t || !r; });
  }
  data.pointerEnter = Ref<GameObject>(newEnter);
  for (GameObject* t = newEnter; t && t != root; t = t->parent()) {
    ExecuteEvents::Execute(t, data, ExecuteEvents::pointerEnterHandler);
    data.hovered.push_back(Ref<GameObject>(t));
  }
}

void EventSystem::Press(Vector2 position) {
  if (pressed_) Release(pointer_.position);  // a lost release: end the old touch first
  pressed_ = true;
  pointer_ = PointerEventData{};
  PointerEventData& d = pointer_;
  d.position = position;
  d.pressPosition = position;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  UpdateRaycast(d);
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  GameObject* hit = d.pointerCurrentRaycast.gameObject.get();
  HandleEnterExit(d, hit);

  GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(hit);
  // When no select handler is found, selectable is null and the press clears the selection.
  if (selectable != selected_.get()) SetSelectedGameObject(selectable);

  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(hit, d, ExecuteEvents::pointerDownHandler);
  // Nothing took the down event, so the object that would take the click becomes the press target.
  // Without this, an object that handles clicks alone could not match in Release.
  if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  float now = Time::unscaledTime();
  // lastClickTime_ is set in Release, so the interval runs from the last click to this press.
  // After a click at 2.0 s, a press on the same object at 2.2 s counts 2 and one at 2.5 s counts
  // 1.
  if (newPressed && newPressed == lastClickObject_.get() && now - lastClickTime_ < 0.3f) {
    d.clickCount = 2;
  } else {
    d.clickCount = 1;
  }
  d.clickTime = now;
  d.pointerPress = Ref<GameObject>(newPressed);
  d.rawPointerPress = Ref<GameObject>(hit);
  d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
  if (GameObject* drag = d.pointerDrag.get()) ExecuteEvents::Execute(drag, d, ExecuteEvents::initializePotentialDrag);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  if (!drag) return;
  if (!d.dragging) {
    Vector2 moved = d.position - d.pressPosition;
    float t = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 against
    // 100 and starts the drag.
    if (!d.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= t * t) {
      ExecuteEvents::Execute(drag, d, ExecuteEvents::beginDragHandler);
      // Set after the begin handler, which therefore still sees dragging as false.
      d.dragging = true;
      // A press that turns into a drag never clicks.
      if (d.pointerPress && d.pointerPress.get() != drag) {
        // The pressed object is not the dragged one, so it gets its up event now; clearing
        // pointerPress keeps Release from sending another.
        ExecuteEvents::Execute(d.pointerPress.get(), d, ExecuteEvents::pointerUpHandler);
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
      }
      // An object both pressed and dragged keeps pointerPress and gets its up event in Release, so
      // this flag is what stops its click.
      d.eligibleForClick = false;
    }
  }
  // Reads the target afresh because the begin handler may have changed it. The first drag event
  // follows begin in the same call.
  if (d.dragging && d.pointerDrag) ExecuteEvents::Execute(d.pointerDrag.get(), d, ExecuteEvents::dragHandler);
}

void EventSystem::Move(Vector2 position) {
  if (!pressed_) return;
  PointerEventData& d = pointer_;
  d.delta = position - d.position;
  d.position = position;
  UpdateRaycast(d);
  HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.get());
  ProcessDrag(d);
}

void EventSystem::Release(Vector2 position) {
  if (!pressed_) return;
  PointerEventData& d = pointer_;
  d.delta = position - d.position;
  d.position = position;
  UpdateRaycast(d);
  // A release away from the last position is a last drag step, so a swipe seen as just a down and
  // an up can still begin a drag here.
  if (d.delta.x != 0 || d.delta.y != 0) ProcessDrag(d);
  if (GameObject* press = d.pointerPress.get()) ExecuteEvents::Execute(press, d, ExecuteEvents::pointerUpHandler);
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // Read again because the up handler has run since.
  GameObject* press = d.pointerPress.get();
  // Sliding off the object before release finds a different click handler or none, and then no
  // click is sent.
  if (press && press == clickHandler && d.eligibleForClick) {
    d.pointerClick = Ref<GameObject>(press);
    ExecuteEvents::Execute(press, d, ExecuteEvents::pointerClickHandler);
    lastClickObject_ = Ref<GameObject>(press);
    lastClickTime_ = Time::unscaledTime();
  } else if (d.pointerDrag && d.dragging) {
    ExecuteEvents::ExecuteHierarchy(over, d, ExecuteEvents::dropHandler);
  }
  d.eligibleForClick = false;
  d.lastPress = d.pointerPress;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  // Comes after drop and before the two fields are cleared, so the handler still sees the drag it
  // is ending.
  if (d.pointerDrag && d.dragging) ExecuteEvents::Execute(d.pointerDrag.get(), d, ExecuteEvents::endDragHandler);
  d.dragging = false;
  d.pointerDrag = nullptr;
  HandleEnterExit(d, nullptr);
  // Cleared last, so currentPointer() still returns the pointer inside the handlers called above.
  pressed_ = false;
}

void EventSystem::Process() {
  if (App::InFrame()) {
    // A second call in the same frame stops here, so events are not delivered twice. Outside a
    // frame each call runs.
    if (processedFrame_ == Time::frameCount()) return;
    processedFrame_ = Time::frameCount();
  }
  Input::ProcessFrame();
  // Tested after Input::ProcessFrame, so input is still processed while the event system is
  // disabled.
  if (!enabled) return;
  for (const PointerInput& e : Input::pointerEventsThisFrame()) {
    if (e.button != 0) continue;  // one pointer: the primary button
    switch (e.kind) {
      case PointerInput::Kind::Down:
        Press(e.position);
        break;
      case PointerInput::Kind::Move:
        Move(e.position);
        break;
      case PointerInput::Kind::Up:
        Release(e.position);
        break;
    }
  }
  Vector2 scroll = Input::mouseScrollDelta();
  if (scroll.x != 0 || scroll.y != 0) {
    // Scrolling needs no press, so it uses its own record and leaves pointer_ alone.
    PointerEventData d;
    Vector3 mp = Input::mousePosition();
    d.position = {mp.x, mp.y};
    d.scrollDelta = scroll;
    UpdateRaycast(d);
    ExecuteEvents::ExecuteHierarchy(d.pointerCurrentRaycast.gameObject.get(), d, ExecuteEvents::scrollHandler);
  }
  if (GameObject* sel = selected_.get()) {
    // An object that has gone inactive loses the selection instead of getting further updates.
    if (!sel->activeInHierarchy()) {
      SetSelectedGameObject(nullptr);
    } else {
      BaseEventData data;
      ExecuteEvents::Execute(sel, data, ExecuteEvents::updateSelectedHandler);
    }
  }
}

}  // namespace engine
