/*
 * The setter notes in _clamped whether it cut the latest position, and OnDrag reads that after the
 * base class has handled the drag.
 */
#include "ui/components/ClampScrollRect.h"

void ClampScrollRect::SetContentAnchoredPosition(engine::Vector2 position) {
  _clamped = false;
  if (limitBottom && position.y > 0) {
    position.y = 0;
    // Sideways speed is kept.
    engine::Vector2 v = velocity();
    v.y = 0;
    SetVelocity(v);
    _clamped = true;
  }
  engine::ScrollRect::SetContentAnchoredPosition(position);
}

void ClampScrollRect::OnDrag(engine::PointerEventData& eventData) {
  engine::ScrollRect::OnDrag(eventData);
  if (_clamped) engine::ScrollRect::OnBeginDrag(eventData);
}
