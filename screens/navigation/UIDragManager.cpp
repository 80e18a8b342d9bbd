/*
 * Turns a pointer drag into events: a start, a distance per frame while it lasts, and at release
 * either a swipe or a slow-drag selection. The bar and its pages listen to these events.
 */
#include "screens/navigation/UIDragManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/object/Scene.h"
#include "engine/ui/EventData.h"

namespace ZelmoUITemplate {

UIDragManager* UIDragManager::Instance() {
  // Searches the scene again when the cached manager is missing.
  if (!_instance) _instance = engine::FindObjectOfType<UIDragManager>();
  return _instance.get();
}

void UIDragManager::OnBeginDrag(engine::PointerEventData& eventData) {
  _swipeStartPosition = eventData.position;
  _currentDragPosition = eventData.position;
  _isSwiping = true;
  StartDragging();
}

void UIDragManager::OnDrag(engine::PointerEventData& eventData) {
  if (_isSwiping) _currentDragPosition = eventData.position;
}

void UIDragManager::OnEndDrag(engine::PointerEventData& eventData) {
  if (!_isSwiping) return;
  _swipeEndPosition = eventData.position;
  if (_isDragging) {
    _isDragging = false;
    ResetDragTarget();
  }
  _isSwiping = false;
}

void UIDragManager::StartDragging() {
  _isDragging = true;
  _startDragTime = engine::Time::time();
  // Sent before any distance, so listeners can record where they started.
  onDragStartEvent.Invoke();
}

void UIDragManager::EndDragging() {
  _isDragging = false;
  ResetDragTarget();
}

void UIDragManager::UpdateDragTargetPosition() {
  const float width = static_cast<float>(engine::Screen::width());
  if (width <= 0) return;
  // A fraction of the screen width: 270 pixels to the left on a width of 1080 gives -0.25.
  onSlowDragEvent.Invoke((_currentDragPosition.x - _swipeStartPosition.x) / width);
}

void UIDragManager::ResetDragTarget() {
  // Quick drags may count as swipes; longer ones settle on the nearest page.
  if (engine::Time::time() - _startDragTime <= dragResponseThreshold) {
    ProcessSwipe(_swipeStartPosition, _swipeEndPosition);
  } else {
    onSlowDragSelectEvent.Invoke();
  }
}

void UIDragManager::ProcessSwipe(engine::Vector2 startPos, engine::Vector2 endPos) {
  const float dx = endPos.x - startPos.x;
  // A quick drag that is too short, or exactly at the threshold, is treated like a slow one.
  if (std::fabs(dx) > swipeThreshold) {
    if (dx > 0) {
      onSwipeRightEvent.Invoke();
    } else {
      onSwipeLeftEvent.Invoke();
    }
    return;
  }
  onSlowDragSelectEvent.Invoke();
}

void UIDragManager::Update() {
  // Sent even while the pointer rests, which lets the listeners' gradual movement catch up.
  if (_isDragging) UpdateDragTargetPosition();
}

void UIDragManager::OnDestroy() {
  onSwipeLeftEvent.Clear();
  onSwipeRightEvent.Clear();
  onSlowDragSelectEvent.Clear();
  engine::Component::OnDestroy();
}

}  // namespace ZelmoUITemplate
