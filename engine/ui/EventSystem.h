#pragma once
// Turns the frame's raw pointer events into UI events. Mouse is touch: one
// pointer, live from press to release. A press goes to the nearest object
// under it (and up its parents) that takes presses, else that takes clicks;
// the release goes to the object that got the press; a click follows when
// the release is over the pressed object and no drag began. Moving beyond
// the drag threshold begins a drag on the nearest drag handler (a pressed
// button inside a scroll list then gets its release at once and never
// clicks). Enter and exit follow the pointer while it is down.
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/EventData.h"

namespace engine {

class EventSystem {
public:
  static EventSystem& current();

  int pixelDragThreshold = 10;
  bool enabled = true;

  // Every UI hit under the pointer, drawn-on-top first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  // The topmost hit at a screen point, or null.
  GameObject* RaycastTop(Vector2 screenPoint);
  // The pointer is down over a UI object.
  bool IsPointerOverGameObject() const;
  // The pointer while it is down (null between presses).
  const PointerEventData* currentPointer() const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);

  // Processes this frame's input (once a frame; the Input-phase hook).
  void Process();
  static void Install();
  static void ResetForTests();

private:
  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  void UpdateRaycast(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);

  bool pressed_ = false;
  PointerEventData pointer_;
  Ref<GameObject> selected_;
  Ref<GameObject> lastClickObject_;
  float lastClickTime_ = -10;
  int processedFrame_ = -1;
  std::vector<RaycastResult> scratch_;
};

}  // namespace engine
