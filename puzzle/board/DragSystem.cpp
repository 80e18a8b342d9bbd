#include "puzzle/board/DragSystem.h"

#include "engine/input/Input.h"
#include "engine/object/Component.h"
#include "engine/routine/Waits.h"
#include "puzzle/board/PipeControl.h"

namespace ScriptsCode::Pipe {

void DragSystem::RegisterDrag(engine::Component& behaviour, PipeControl& pipe) {
  if (DragingPipe) return;
  DragingPipe = engine::Ref<PipeControl>(&pipe);
  behaviour.StartCoroutine(Follow());
}

engine::Routine DragSystem::Follow() {
  while (DragingPipe) {
    pointerPosition = engine::Input::mousePosition();  // read and left unused: the drag never moves a pipe
    co_await engine::NextFrame();
  }
}

}  // namespace ScriptsCode::Pipe
