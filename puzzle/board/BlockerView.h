#pragma once
// The curtain over a pipe and the curtain keys lying on its layers, drawn
// over its glass until the curtains have views of their own. Each part
// follows the pipe's rule state every frame, so whichever rule frees a pipe,
// its cover goes with it; a part taken away drops and fades out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class Image;
class Tween;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeControl;

class BlockerView : public engine::Component {
public:
  // Builds the parts under `parent` (the pipe's lifting transform), sized to its glass.
  void Build(PipeControl& pipe, engine::GameObject& parent, engine::Vector2 size);
  void LateUpdate() override;
  // Shows what the pipe's state asks for now.
  void Refresh();

  static constexpr float kVanishSeconds = 0.35f;

  engine::Ref<engine::GameObject> curtain;
  // A curtain key badge per layer slot, top first, shown where a key lies.
  std::vector<engine::Ref<engine::GameObject>> keys;

private:
  void Show(engine::GameObject* part, bool shown);

  engine::Ref<PipeControl> pipe_;
  std::map<engine::GameObject*, std::shared_ptr<engine::Tween>> vanishing_;
};

}  // namespace ScriptsCode::Pipe
