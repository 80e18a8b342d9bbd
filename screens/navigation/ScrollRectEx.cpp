/*
 * Decides once per gesture who owns a drag. OnBeginDrag only notes the start, OnDrag picks the
 * direction and starts either the base scroll view or the drag manager, and OnEndDrag closes the
 * one that was started.
 */
#include "screens/navigation/ScrollRectEx.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/EventData.h"
#include "screens/navigation/UIDragManager.h"

void ScrollRectEx::Awake() {
  engine::ScrollRect::Awake();
  isDragging_ = false;
  // May be null; horizontal drags then have no effect unless SetDragManager supplies one.
  m_DragManager = ZelmoUITemplate::UIDragManager::Instance();
}

void ScrollRectEx::SetDragManager(ZelmoUITemplate::UIDragManager* manager) { m_DragManager = manager; }

void ScrollRectEx::OnBeginDrag(engine::PointerEventData& eventData) {
  // The base class is not told yet: its OnBeginDrag is called from OnDrag once the drag proves
  // vertical.
  m_StartPosition = {eventData.position.x, eventData.position.y, 0};
  m_DirectionDetermined = false;
  m_IsVerticalDrag = false;
  m_IsHorizontalDrag = false;
  engine::Debug::Log("[ScrollRectEx] OnBeginDrag started - waiting for direction determination");
}

void ScrollRectEx::OnDrag(engine::PointerEventData& eventData) {
  const float dx = eventData.position.x - m_StartPosition.x;
  const float dy = eventData.position.y - m_StartPosition.y;
  engine::Debug::Log(engine::Format("X位移: {0}, Y位移: {1}", dx, dy));
  if (!m_DirectionDetermined) {
    const float threshold = static_cast<float>(m_MoveDisThreshold);
    // With a threshold of 20, a move of (12, 19) keeps waiting, while (15, 24) is decided as
    // vertical.
    if (std::fabs(dx) < threshold && std::fabs(dy) < threshold) return;
    m_DirectionDetermined = true;
    if (std::fabs(dx) < std::fabs(dy)) {
      m_IsVerticalDrag = true;
      m_EnableDragEvents = true;
      isDragging_ = true;
      engine::ScrollRect::OnBeginDrag(eventData);
      onBeginDragEvent.Invoke();
      engine::Debug::Log("[ScrollRectEx] Vertical drag detected - enabling ScrollRect drag");
    } else {
      m_IsHorizontalDrag = true;
      // The manager takes the pointer's present position as its start, so the distance spent on
      // finding the direction is not counted.
      if (m_DragManager) m_DragManager->OnBeginDrag(eventData);
      engine::Debug::Log("[ScrollRectEx] Horizontal drag detected - calling UIDragManager");
    }
    // The deciding event only starts the drag; movement is passed on from the next one.
    return;
  }
  if (m_IsVerticalDrag) {
    if (m_EnableDragEvents && isDragging_) {
      engine::ScrollRect::OnDrag(eventData);
      onDragEvent.Invoke();
      engine::Debug::Log("[ScrollRectEx] OnDrag triggered (vertical)");
    }
  } else if (m_IsHorizontalDrag && m_DragManager && m_DragManager->IsSwiping()) {
    m_DragManager->SetCurrentDragPosition(eventData.position);
  }
}

void ScrollRectEx::OnEndDrag(engine::PointerEventData& eventData) {
  if (m_IsVerticalDrag) {
    isDragging_ = false;
    if (m_EnableDragEvents) {
      engine::ScrollRect::OnEndDrag(eventData);
      onEndDragEvent.Invoke();
      engine::Debug::Log("[ScrollRectEx] OnEndDrag triggered (vertical)");
    }
  } else if (m_IsHorizontalDrag && m_DragManager) {
    m_DragManager->OnEndDrag(eventData);
  }
  // Cleared for both directions, so the next gesture is decided afresh.
  m_DirectionDetermined = false;
  m_IsVerticalDrag = false;
  m_IsHorizontalDrag = false;
}
