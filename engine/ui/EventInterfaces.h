#pragma once
// The handler interfaces the event system calls on components. A component
// takes an event by deriving from the interface; the event goes to active
// and enabled components only.
namespace engine {

class BaseEventData;
class PointerEventData;

class IEventSystemHandler {
public:
  virtual ~IEventSystemHandler() = default;
};

#define POURWELL_HANDLER(Name, Method, Data)     \
  class Name : public virtual IEventSystemHandler { \
  public:                                        \
    virtual void Method(Data& eventData) = 0;    \
  };

POURWELL_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
POURWELL_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
POURWELL_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
POURWELL_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
POURWELL_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
POURWELL_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
POURWELL_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
POURWELL_HANDLER(IDragHandler, OnDrag, PointerEventData)
POURWELL_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
POURWELL_HANDLER(IDropHandler, OnDrop, PointerEventData)
POURWELL_HANDLER(IScrollHandler, OnScroll, PointerEventData)
POURWELL_HANDLER(ISelectHandler, OnSelect, BaseEventData)
POURWELL_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
POURWELL_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
POURWELL_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
POURWELL_HANDLER(ICancelHandler, OnCancel, BaseEventData)

#undef POURWELL_HANDLER

}  // namespace engine
