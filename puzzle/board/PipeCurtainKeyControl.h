#pragma once
// A curtain key lying on a layer of its pipe: the first frame of its
// colour's animation until its layer is exposed and its pipe is home. Then
// it glints, flies to its pipe's neck, bobs and sweeps to its curtain's
// padlock, and the curtain opens.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "puzzle/model/PipeCurtainKeyData.h"

namespace engine {
class ParticleSystem;
class SkeletonGraphic;
class TrackEntry;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeCurtainKeyAnimation;
class PipeCurtainItem;
class PipeManager;

class PipeCurtain_KeyControl : public engine::Component {
public:
  static constexpr const char* kOwner = "Pipe/PipeCurtain_Key";

  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  engine::Ref<PipeCurtainKeyAnimation> KeyFlyAnimation;
  engine::Ref<engine::ParticleSystem> particleSystem;           // burst at the neck
  engine::Ref<engine::ParticleSystem> particleSystem_Trailing;  // trail along the curve
  PipeCurtainKeyData data;

  void Init(const PipeCurtainKeyData& keyData, PipeManager& board);
  engine::TrackEntry* PlayAnimation(float timeScale, bool loop);
  // Leaves the pipe for the board and flies; `opened` runs when the curtain
  // has opened (at once when there is nothing to open).
  void TryPlayFlyAnimation(engine::Vector2 middlePoistion, std::function<void()> opened);
  std::string DataString() const { return data.DataString(); }
  void OnAnimation1Complete();
  void OnAnimation2Complete();
  void ResetStandState();

private:
  engine::Routine FlyAnimation(float x, float y, float z);
  engine::Ref<PipeManager> board_;
  std::function<void()> opened_;
};

}  // namespace ScriptsCode::Pipe
