#pragma once
// A scroll view inside another that shares its drags: a mostly sideways
// drag goes to one of the two, any other to the other; both are enabled
// again on release.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

class UI_NestedScrollRect : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
public:
  UI_NestedScrollRect() = default;
  UI_NestedScrollRect(const UI_NestedScrollRect&) = default;

  engine::Ref<engine::ScrollRect> anotherScrollRect;
  bool thisIsUpAndDown = true;
  engine::Ref<engine::ScrollRect> thisScrollRect;

  void Awake() override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};
