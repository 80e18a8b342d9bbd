#pragma once
// A pipe's tutorial marker; the component's own object is the marker root
// (active: visible). Level 1 shows a finger on the pipe to tap; level 2
// shows a can-pour or cannot-pour mark on every other pipe while one is
// lifted.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "runtime/config/features/ETeachStep.h"

class GameManager;
namespace engine {
class GameObject;
}
namespace ScriptsCode::Pipe {
class PipeControl;
class PipeManager;
}  // namespace ScriptsCode::Pipe

namespace Zelmo {

class TeachFingerNewController;

class TeachControl : public engine::Component {
public:
  engine::Ref<engine::GameObject> teachRootObj;
  std::vector<engine::Ref<engine::GameObject>> yesObjects;
  std::vector<engine::Ref<engine::GameObject>> noObjects;
  engine::Ref<TeachFingerNewController> _fingerNewController;

  ETeachStep currentStep() const;
  ::GameManager* gameManager() const;
  ScriptsCode::Pipe::PipeManager* pipeManager() const;

  void SetInitState();
  void SetYesState(bool state);
  void SetNoState(bool state);
  // This pipe shows the finger.
  void TryShowTeach1();
  // Every pipe of the board but pipe shows the finger.
  void TryShowTeach1(const ScriptsCode::Pipe::PipeControl* pipe);
  void TryShowTeach1_Right();
  void FinishTeach1();
  // The marks of every other pipe for the lifted pipe, by the pour rule.
  void TryShowTeach2(ScriptsCode::Pipe::PipeControl* pipe);
  void ShowReadyShowTeach2();

  bool IsShown() const;
  bool IsYesShown() const;
  bool IsNoShown() const;
  bool IsFingerShown() const;

  // The marker of a pipe (null when it has none), and the marker built
  // onto a pipe as the pipe's template carries it, hidden.
  static TeachControl* Of(const ScriptsCode::Pipe::PipeControl* pipe);
  static TeachControl* AttachTo(ScriptsCode::Pipe::PipeControl& pipe);

private:
  void SetFingerState(bool state);
  static void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool state);
};

}  // namespace Zelmo
