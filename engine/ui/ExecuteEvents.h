#pragma once
// Sends an event to the handlers of one object, or up its parent chain to
// the nearest object that has a handler of that kind (bubbling). A handler
// that throws is logged and the others still run.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

template <class H>
using EventFunction = void (*)(H&, BaseEventData&);

class ExecuteEvents {
public:
  static void pointerEnterHandler(IPointerEnterHandler& h, BaseEventData& d) { h.OnPointerEnter(P(d)); }
  static void pointerExitHandler(IPointerExitHandler& h, BaseEventData& d) { h.OnPointerExit(P(d)); }
  static void pointerDownHandler(IPointerDownHandler& h, BaseEventData& d) { h.OnPointerDown(P(d)); }
  static void pointerUpHandler(IPointerUpHandler& h, BaseEventData& d) { h.OnPointerUp(P(d)); }
  static void pointerClickHandler(IPointerClickHandler& h, BaseEventData& d) { h.OnPointerClick(P(d)); }
  static void initializePotentialDrag(IInitializePotentialDragHandler& h, BaseEventData& d) {
    h.OnInitializePotentialDrag(P(d));
  }
  static void beginDragHandler(IBeginDragHandler& h, BaseEventData& d) { h.OnBeginDrag(P(d)); }
  static void dragHandler(IDragHandler& h, BaseEventData& d) { h.OnDrag(P(d)); }
  static void endDragHandler(IEndDragHandler& h, BaseEventData& d) { h.OnEndDrag(P(d)); }
  static void dropHandler(IDropHandler& h, BaseEventData& d) { h.OnDrop(P(d)); }
  static void scrollHandler(IScrollHandler& h, BaseEventData& d) { h.OnScroll(P(d)); }
  static void selectHandler(ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); }
  static void deselectHandler(IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); }
  static void updateSelectedHandler(IUpdateSelectedHandler& h, BaseEventData& d) { h.OnUpdateSelected(d); }
  static void submitHandler(ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); }
  static void cancelHandler(ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); }

  // Runs fn on every active, enabled H of target. True when there was one.
  template <class H>
  static bool Execute(GameObject* target, BaseEventData& data, EventFunction<H> fn) {
    if (!target) return false;
    std::vector<Ref<Component>> handlers;
    for (auto& owned : target->components()) {
      if (dynamic_cast<H*>(owned.get()) && ShouldSend(owned.get())) handlers.push_back(Ref<Component>(owned.get()));
    }
    for (auto& ref : handlers) {
      Component* c = ref.get();
      if (!c || !ShouldSend(c)) continue;
      try {
        fn(*dynamic_cast<H*>(c), data);
      } catch (const std::exception& e) {
        Debug::LogException("[ExecuteEvents] " + DemangledFullName(typeid(*c)) + " failed: " + e.what());
      }
    }
    return !handlers.empty();
  }

  // Sends to the nearest object from root upwards that handles H; that object, or null.
  template <class H>
  static GameObject* ExecuteHierarchy(GameObject* root, BaseEventData& data, EventFunction<H> fn) {
    for (GameObject* o = root; o; o = o->parent()) {
      if (Execute<H>(o, data, fn)) return o;
    }
    return nullptr;
  }

  template <class H>
  static bool CanHandleEvent(const GameObject* go) {
    if (!go) return false;
    for (auto& owned : go->components()) {
      if (dynamic_cast<H*>(owned.get()) && ShouldSend(owned.get())) return true;
    }
    return false;
  }

  // The object that would take H: root or its nearest ancestor with a handler.
  template <class H>
  static GameObject* GetEventHandler(GameObject* root) {
    for (GameObject* o = root; o; o = o->parent()) {
      if (CanHandleEvent<H>(o)) return o;
    }
    return nullptr;
  }

  static bool ShouldSend(const Component* c) { return c && !c->destroying() && c->isActiveAndEnabled(); }

private:
  static PointerEventData& P(BaseEventData& d) { return static_cast<PointerEventData&>(d); }
};

}  // namespace engine
