#pragma once
// A scroll view: dragging moves its content inside its viewport; on release
// the content keeps its velocity (inertia, slowed by decelerationRate per
// second) and an elastic view springs back from beyond its edges (clamped
// stops at them). Normalised position 0 is the left/bottom end, 1 the
// right/top. Drag handlers and content positioning are virtual and public
// so nested and clamped variants can reuse them and code can drive drags.
#include "engine/object/Component.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Delegate.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* c) { content_ = Ref<RectTransform>(c); }
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* v) { viewport_ = Ref<RectTransform>(v); }
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;
  Event<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The view's rect: the viewport, or this object's own rect.
  RectTransform* viewRect() const;
  void UpdateBounds();

  // Moves the content; variants override to limit or react.
  virtual void SetContentAnchoredPosition(Vector2 position);

protected:
  void SetNormalizedPositionAxis(float value, int axis);
  Vector2 CalculateOffset(Vector2 delta) const;

  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool operator==(const Bounds&) const = default;
  };
  Bounds contentBounds_, viewBounds_;

private:
  Bounds GetContentBounds() const;
  void UpdatePrevData();

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Bounds prevContentBounds_, prevViewBounds_;
  bool hasPrev_ = false;
};

}  // namespace engine
