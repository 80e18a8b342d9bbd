#pragma once
// A per-object say in whether a pointer hits a graphic: every active and
// enabled filter on the graphic's object and its ancestors (up to a canvas
// that sorts on its own) must accept the point. Masks, canvas groups and
// game components (a spotlight's hole, a tutorial's touch zone) implement it.
#include "engine/core/Math.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

}  // namespace engine
