#pragma once
// What the event system hands to handlers: the pointer's state for this
// event (positions in screen pixels, origin bottom left), what it pressed,
// what it drags, and the raycast hits under it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/ui/DrawOrder.h"

namespace engine {

class Camera;
class GraphicRaycaster;

class BaseEventData {
public:
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  GameObject* selectedObject() const;

private:
  bool used_ = false;
};

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<GraphicRaycaster> module;
  float distance = 0;
  int index = 0;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector2 screenPosition;
  DrawOrderKey order;  // where the hit graphic draws
  bool isValid() const { return static_cast<bool>(gameObject); }
  void Clear() { *this = RaycastResult{}; }
};

class PointerEventData : public BaseEventData {
public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;

  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
