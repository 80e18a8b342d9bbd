#pragma once
// An early design of dragging a pipe to pour, kept inert: the board makes
// one as it wakes and nothing else touches it. Registering a drag only
// follows the pointer; a release does nothing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Component;
class GameObject;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeControl;

class DragSystem {
public:
  static constexpr int PipeDepth = 4;
  static constexpr float MinDragDistance = 50;

  engine::Ref<PipeControl> DragingPipe;
  engine::Camera* camera = nullptr;
  float dragDistance = 0;
  engine::Vector3 startPosition{}, pointerPosition{};
  std::vector<engine::GameObject*> hits;  // nothing fills it

  // Holds the pipe when none is held and follows the pointer on `behaviour`.
  void RegisterDrag(engine::Component& behaviour, PipeControl& pipe);
  void OnRelease() {}

private:
  engine::Routine Follow();
};

}  // namespace ScriptsCode::Pipe
