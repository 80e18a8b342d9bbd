#pragma once
// A scroll view whose content may not be pulled below its top edge; when it
// hits the limit mid-drag the drag restarts from the finger, so the content
// follows at once when the finger turns back.
#include "engine/ui/ScrollRect.h"

class ClampScrollRect : public engine::ScrollRect {
public:
  ClampScrollRect() = default;
  ClampScrollRect(const ClampScrollRect&) = default;

  bool limitBottom = true;
  bool _clamped = false;

  void SetContentAnchoredPosition(engine::Vector2 position) override;
  void OnDrag(engine::PointerEventData& eventData) override;
};
