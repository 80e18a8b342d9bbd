/*
 * Turns drags, wheel steps and leftover velocity into the content's position. View and content
 * bounds are both held in the view's local space, and CalculateOffset compares them to find the
 * gap a move would open at an edge. The handlers refresh these bounds before relying on them.
 * LateUpdate springs, coasts or clamps while no drag is on, samples velocity while one is, and
 * raises onValueChanged when bounds or position differ from those it last recorded.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Smoothing.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Copies settings and references only. Drag state, velocity and the recorded previous frame start
// fresh, so a copy made in mid-drag is not dragging.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      onValueChanged(o.onValueChanged),
      content_(o.content_),
      viewport_(o.viewport_) {}

RectTransform* ScrollRect::viewRect() const { return viewport_ ? viewport_.get() : rectTransform(); }

// With no previous frame on record, the next LateUpdate stores a baseline without raising
// onValueChanged.
void ScrollRect::OnEnable() { hasPrev_ = false; }
void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

ScrollRect::Bounds ScrollRect::GetContentBounds() const {
  RectTransform* c = content_.get();
  RectTransform* view = viewRect();
  if (!c || !view) return {};
  // Content to world to view space, so the result can be compared directly with the view's rect
  // whatever scale or rotation lies between them.
  Matrix2D toView = view->worldToLocalMatrix() * c->localToWorldMatrix();
  Rect r = c->rect();
  Vector2 pts[4] = {toView.MultiplyPoint({r.x, r.y}), toView.MultiplyPoint({r.x, r.y + r.height}),
                    toView.MultiplyPoint({r.x + r.width, r.y + r.height}), toView.MultiplyPoint({r.x + r.width, r.y})};
  Bounds b{pts[0], pts[0]};
  for (auto& p : pts) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  if (!view) return;
  Rect vr = view->rect();
  viewBounds_ = {vr.min(), vr.max()};
  contentBounds_ = GetContentBounds();
  if (!content_) return;
  // A content smaller than the view counts as the view's size, placed by its pivot.
  Vector2 size = contentBounds_.size(), centre = contentBounds_.center();
  Vector2 pivot = content_->pivot();
  Vector2 excess = viewBounds_.size() - size;
  for (int axis = 0; axis < 2; ++axis) {
    if (At(excess, axis) > 0) {
      // Grows the box away from the pivot. With a view of 0..100, content at 0..40 and pivot 0,
      // excess is 60 and the centre moves from 20 to 50, giving 0..100: the left edge stays put.
      // Pivot 1 would keep the right edge instead.
      At(centre, axis) -= At(excess, axis) * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(viewBounds_.size(), axis);
    }
  }
  contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that brings the content, once moved by delta, back to covering the view;
// zero means no gap. With a view of 0..100 and content of 0..300, a delta of 20 leaves a gap on
// the left and gives -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min, max = contentBounds_.max;
  if (horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    float maxOffset = viewBounds_.max.x - max.x, minOffset = viewBounds_.min.x - min.x;
    // UpdateBounds makes content at least as large as the view, so at most one edge of an axis can
    // show a gap. The 0.001 slack keeps rounding errors from counting as one.
    if (minOffset < -0.001f) {
      offset.x = minOffset;
    } else if (maxOffset > 0.001f) {
      offset.x = maxOffset;
    }
  }
  if (vertical) {
    min.y += delta.y;
    max.y += delta.y;
    float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
    if (maxOffset > 0.001f) {
      offset.y = maxOffset;
    } else if (minOffset < -0.001f) {
      offset.y = minOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  // A locked axis keeps its present coordinate, so callers may pass a full position without
  // checking the flags.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (!(position == current)) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // Stops any coasting before a drag has begun, so the content holds still under the press.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  // The canvas update must come before the bounds are measured, so that whatever it changes is
  // included in them.
  CanvasUpdate::PerformUpdate();
  UpdateBounds();
  pointerStartLocalCursor_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  // The content's start and the cursor's start belong together: OnDrag adds the whole pointer
  // travel to this position, so errors do not build up from event to event.
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) {
    return;
  }
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
  // The bounds describe the content where it is now, so the offset is asked for the step from
  // there and not from the drag's start.
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Adding the offset has put the content exactly at the edge, which is where a clamped view
    // stays. An elastic view then moves off it by what RubberDelta returns for that offset and the
    // view's size.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_) return;
  CanvasUpdate::PerformUpdate();
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;  // wheel down is positive; content up is positive
  if (vertical && !horizontal) {
    // A view that scrolls one way takes the stronger wheel axis: a delta of (3, -1) in a vertical
    // view becomes (0, 3).
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsPointerMoving()) scrolling_ = true;
  Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity;
  // Only a clamped view is limited here; an elastic one may overshoot and is pulled back by
  // LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // A drag owns the position, so spring and inertia wait until it ends. At rest inside the edges
  // there is nothing to do.
  if (dt > 0 && !dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity_, axis);
        // A wheel step since the last LateUpdate caps the smoothing time at 0.05, so overshoot
        // from the wheel returns faster than with a larger elasticity.
        float smooth = scrolling_ ? std::min(elasticity, 0.05f) : elasticity;
        At(position, axis) = SmoothDamp(At(c->anchoredPosition(), axis),
                                        At(c->anchoredPosition(), axis) + At(offset, axis), speed, smooth, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // decelerationRate is the share of velocity left after one second, whatever the frame
        // rate: at 0.135, a speed of 1000 falls to 135. Speeds below 1 are cut to zero, or the
        // decay would never end.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Inertia may have carried the new position past an edge, so the step is checked once more
      // before it is applied.
      offset = CalculateOffset(position - c->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blending evens out jerky pointer input before release. Moving 10 units in 0.02 s is a speed
    // of 500, and the weight is 0.2, so a velocity of 0 becomes 100.
    velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(c->anchoredPosition() == prevPosition_)) {
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content_ ? content_->anchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  // Nothing is hidden, so there is no range to divide by; the answer is one end or the other.
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
  // The share of the hidden length lying left of the view: a view of 0..100 over content of
  // -50..250 gives 50 / 200 = 0.25.
  return (viewBounds_.min.x - contentBounds_.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
  return (viewBounds_.min.y - contentBounds_.min.y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPositionAxis(v.x, 0);
  SetNormalizedPositionAxis(v.y, 1);
}

// Works on the local position directly, so the horizontal and vertical flags and any override of
// SetContentAnchoredPosition do not apply here.
void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  CanvasUpdate::PerformUpdate();
  UpdateBounds();
  float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
  // Where the content's lower edge must lie: with a view of 0..100, content 300 long and value
  // 0.25, hidden is 200 and the edge goes to -50.
  float contentMin = At(viewBounds_.min, axis) - value * hidden;
  Vector3 lp = c->localPosition();
  float current = axis == 0 ? lp.x : lp.y;
  float next = current + contentMin - At(contentBounds_.min, axis);
  if (std::fabs(current - next) > 0.01f) {
    (axis == 0 ? lp.x : lp.y) = next;
    c->SetLocalPosition(lp);
    // Otherwise leftover velocity would carry the content away from the place just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

}  // namespace engine
