/*
 * Converts pointer positions into a stored value and that value into anchors. A press or drag goes
 * through UpdateDrag, which finds a 0..1 fraction along the track, then SetNormalizedValue, which
 * maps it onto the range, and ends in Set, which the plain setters use too. Set stores the clamped
 * value before it redraws and before it notifies, so a listener sees the new state.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = Mathf::Clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(c) : c;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

// A reversed range works because both differences turn negative: 7 in a range from 10 to 0 gives
// -3 / -10 = 0.3. Equal ends give 0 in place of a division by zero.
float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0;
  return Mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(v))); }

void Slider::Set(float v, bool sendCallback) {
  float next = ClampValue(v);
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(next);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect_.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    if (reverse()) {
      (a == 0 ? amin.x : amin.y) = 1 - n;
    } else {
      (a == 0 ? amax.x : amax.y) = n;
    }
    fill->SetAnchors(amin, amax);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 amin{0, 0}, amax{1, 1};
    // Both anchors meet at one point along the axis and span the whole parent across it.
    float p = reverse() ? 1 - n : n;
    (a == 0 ? amin.x : amin.y) = p;
    (a == 0 ? amax.x : amax.y) = p;
    handle->SetAnchors(amin, amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect_.get(); h && h->parent()) area = dynamic_cast<RectTransform*>(h->parent());
  if (!area) {
    if (RectTransform* f = fillRect_.get(); f && f->parent()) area = dynamic_cast<RectTransform*>(f->parent());
  }
  if (!area) area = rectTransform();
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local)) return;
  Rect r = area->rect();
  float size = axis() == 0 ? r.width : r.height;
  if (size <= 0) return;
  // r.x is the rect's left edge in local space, so with r.x = -100 and width 200 a local x of 50
  // gives 0.75. Points beyond the ends are clamped in SetNormalizedValue.
  float t = axis() == 0 ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
  SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
