#pragma once
// Finds the graphics of its canvas under a screen point: raycast targets
// whose rect holds the point and whose filters (masks, canvas groups, the
// graphic's own) accept it. A nested canvas with its own raycaster is left
// to that one.
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/EventData.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public Component {
public:
  GraphicRaycaster() = default;
  GraphicRaycaster(const GraphicRaycaster& other) = default;

  bool ignoreReversedGraphics = true;

  Camera* eventCamera() const;
  // Appends the hits in this raycaster's canvas, nearest first.
  virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results);

  static std::vector<GraphicRaycaster*> Active();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
