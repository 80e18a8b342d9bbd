#pragma once
// The cheer of a pipe a pour has just emptied: confetti and stars from its
// neck with a sound and sparkles, once; hidden until then and after.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class ParticleSystem;
class SkeletonGraphic;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeModel;

class PipeCheerItem : public engine::Component {
public:
  engine::Ref<engine::ParticleSystem> cheerParticle;
  engine::Ref<engine::SkeletonGraphic> cheerSkeletonGraphic;
  bool isInit = false;

  // `endCallback` at the end of "Loop" (nothing plays without a skeleton).
  void PlayCheerAnimation(PipeModel& pipe, std::function<void()> endCallback);
  bool IsCheering() const { return cheering_; }

private:
  bool cheering_ = false;
};

}  // namespace ScriptsCode::Pipe
