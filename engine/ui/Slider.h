/*
 * Declares a slider whose property setters take effect at once: each stores its field and then
 * refreshes the anchors. Setters that affect the range or rounding also pass the current value
 * through Set again without notifying, so onValueChanged is raised by SetValue and what calls it,
 * not by reconfiguration.
 */
#pragma once
// A value between minValue and maxValue shown by a fill rect and a handle,
// set by pressing or dragging along its direction.
#include "engine/object/RectTransform.h"
#include "engine/text/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Slider() = default;
  Slider(const Slider& other) = default;

  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* r) { fillRect_ = Ref<RectTransform>(r); UpdateVisuals(); }
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* r) { handleRect_ = Ref<RectTransform>(r); UpdateVisuals(); }
  Direction direction() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }
  float minValue() const { return minValue_; }
  // The bound is stored first so that Set clamps against the new range. UpdateVisuals is still
  // needed, as Set returns early on an unchanged value although its fraction moved.
  void SetMinValue(float v) { minValue_ = v; Set(value_, false); UpdateVisuals(); }
  float maxValue() const { return maxValue_; }
  // With value 5 and minimum 0, raising the maximum from 10 to 20 leaves the value alone but moves
  // the fraction from 0.5 to 0.25.
  void SetMaxValue(float v) { maxValue_ = v; Set(value_, false); UpdateVisuals(); }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Turning this on rounds the stored value itself: 2.6 becomes 3 and stays 3 when it is turned
  // off again.
  void SetWholeNumbers(bool v) { wholeNumbers_ = v; Set(value_, false); UpdateVisuals(); }

  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  Event<float> onValueChanged;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnEnable() override;

  void UpdateVisuals();

private:
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  void UpdateDrag(const PointerEventData& e);
  int axis() const { return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1; }
  bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace engine
