#pragma once
// Turns one sideways drag at a time into paging events: while it lasts, how
// far the finger moved as a fraction of the screen width; at its end a quick
// swipe left or right, or a slow drag to settle on the nearest page.
#include "engine/core/Math.h"
#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "engine/ui/EventInterfaces.h"

namespace ZelmoUITemplate {

class UIDragManager : public engine::Component,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
  float swipeThreshold = 50;
  float dragSmoothness = 0.1f;
  float dragResponseThreshold = 0.2f;

  engine::Event<> onSwipeLeftEvent;
  engine::Event<> onSwipeRightEvent;
  engine::Event<> onSlowDragSelectEvent;
  engine::Event<> onDragStartEvent;
  engine::Event<float> onSlowDragEvent;

  // The cached instance, else the first active one in the loaded scenes.
  static UIDragManager* Instance();

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void StartDragging();
  void EndDragging();
  void UpdateDragTargetPosition();
  void ResetDragTarget();
  void ProcessSwipe(engine::Vector2 startPos, engine::Vector2 endPos);

  bool IsSwiping() const { return _isSwiping; }
  // A horizontal drag handed over by a scroll view moves the finger here.
  void SetCurrentDragPosition(engine::Vector2 position) { _currentDragPosition = position; }

  void Update() override;
  void OnDestroy() override;

private:
  static inline engine::Ref<UIDragManager> _instance;
  engine::Vector2 _swipeStartPosition{};
  engine::Vector2 _swipeEndPosition{};
  engine::Vector2 _currentDragPosition{};
  bool _isSwiping = false;
  bool _isDragging = false;
  float _startDragTime = 0;
};

}  // namespace ZelmoUITemplate
