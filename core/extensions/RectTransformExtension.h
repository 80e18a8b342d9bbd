#pragma once
// The game's rect helpers in world space: size, rectangle and a point test.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace ScriptsCode::Extension {

class RectTransformExtension {
public:
  // The rect's width and height times the world scale.
  static engine::Vector2 WordSize(const engine::RectTransform& self);
  // That size centred on the world position.
  static engine::Rect WordRect(const engine::RectTransform& self);
  // The world rectangle scaled about its centre.
  static engine::Rect GetRect(const engine::RectTransform& self, float rectScale);
  // Whether position lies in [xMin, xMax) x [yMin, yMax) of the world
  // rectangle. A screen position (worldSpace false) is first taken to world
  // space through the main camera at the transform's depth, when there is
  // one. rectScale is accepted as GetRect takes it but the test uses the
  // unscaled rectangle, as the game always has.
  static bool InRect(const engine::RectTransform& self, engine::Vector3 position, bool worldSpace, float rectScale);
  // False for a transform without a rect; else the test above.
  static bool InRect(const engine::Transform* self, engine::Vector3 position, bool worldSpace);
};

}  // namespace ScriptsCode::Extension
