/*
 * Splits one drag between two scroll views. Awake finds the pair, then the drag handlers pass
 * events to the outer view and OnDrag enables one view and disables the other by the direction of
 * the latest movement. The choice is made afresh on each drag event, so it can change in the
 * middle of a drag until OnEndDrag enables both again.
 */
#include "ui/components/UI_NestedScrollRect.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/EventData.h"

namespace {

// Degrees between the movement and straight up; 0 for no movement.
float AngleFromUp(engine::Vector2 d) {
  // Squares are taken in double so that large float deltas do not overflow.
  const double sq = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y;
  const double denominator = std::sqrt(sq);
  if (denominator < 1e-15) return 0;
  double c = d.y / denominator;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  c = c < -1 ? -1 : (c > 1 ? 1 : c);
  return static_cast<float>(std::acos(c) * 180.0 / 3.14159265358979323846);
}

}  // namespace

void UI_NestedScrollRect::Awake() {
  thisScrollRect = engine::Ref<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
  if (anotherScrollRect) return;
  int seen = 0;
  // The walk starts at this object, so its own view counts as the first and the next one up the
  // parents is taken as the outer view.
  for (engine::GameObject* o = gameObject(); o; o = o->parent()) {
    if (auto* s = o->GetComponent<engine::ScrollRect>()) {
      if (++seen == 2) {
        anotherScrollRect = engine::Ref<engine::ScrollRect>(s);
        return;
      }
    }
  }
}

void UI_NestedScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
  if (anotherScrollRect) anotherScrollRect->OnBeginDrag(eventData);
}

void UI_NestedScrollRect::OnDrag(engine::PointerEventData& eventData) {
  if (anotherScrollRect) anotherScrollRect->OnDrag(eventData);
  const float angle = AngleFromUp(eventData.delta);
  // A delta of (10, 2) gives about 79 degrees, sideways; (3, -10) gives about 163, not sideways.
  // No movement gives 0 and also counts as not sideways.
  const bool sideways = angle > 45 && angle < 135;
  // Vertical own view: sideways drags go to the outer one.
  const bool outerTakes = sideways == thisIsUpAndDown;
  if (anotherScrollRect) anotherScrollRect->SetEnabled(outerTakes);
  if (thisScrollRect) thisScrollRect->SetEnabled(!outerTakes);
}

void UI_NestedScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
  if (anotherScrollRect) anotherScrollRect->OnEndDrag(eventData);
  if (anotherScrollRect) anotherScrollRect->SetEnabled(true);
  if (thisScrollRect) thisScrollRect->SetEnabled(true);
}
