#pragma once
// The coin and the potion key lying between a pipe's layers, and how each
// leaves it: the coin flies to the pipe's neck, pops a "+n", bobs and sweeps
// to the HUD's coin counter; the potion key swells, waits for its counter
// to open and flies to it along an arc.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "puzzle/model/PipeGoods.h"

namespace engine {
class ParticleSystem;
class SkeletonGraphic;
class TrackEntry;
class Tween;
}  // namespace engine

namespace ScriptsCode::Pipe {

class IBoardCoinCounter;
class PipeGoldAnimation;
class PipeManager;

class PipeGoldControl : public engine::Component {
public:
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  std::string animationName = "show";
  engine::Ref<PipeGoldAnimation> flyAnimation;
  engine::Ref<engine::ParticleSystem> particleSystem;
  engine::Ref<engine::ParticleSystem> particleSystem_Trailing;
  engine::Vector3 flyTextOffset{60, 0, 0};
  float flyTextMargin = 60;
  int waterLayer = 0;
  int gainGoldCount = 0;

  void Init(int layer, PipeManager& board);
  engine::TrackEntry* PlayAnimation(float timeScale, bool loop);
  void TryPlayFlyAnimation(engine::Vector2 middlePoistion, engine::Vector2 endPosition, engine::Transform* parent);
  void OnAnimation1Complete();
  void OnAnimation2Complete();
  // Where "+n" shows: beside the coin, or mirrored when that point is off
  // the screen or within the margin of its edge.
  static engine::Vector3 FlyTextPosition(engine::Vector3 coin, engine::Vector3 offset, float margin,
                                         engine::Vector2 screen);

private:
  engine::Routine FlyAnimation(engine::Vector2 middle, engine::Vector2 end);
  engine::Ref<PipeManager> board_;
};

class MagicPotion_KeyControl : public engine::Component {
public:
  MagicPotionKeyData data;
  float _punchScale = 1.6f;
  float _punchTime = 0.12f;
  float _moveToTargetTime = 0.8f;
  float _arcRatio = 0.2f;
  float _arcSide = -1;
  engine::Ref<engine::ParticleSystem> _bottleEffect;

  void Init(const MagicPotionKeyData& potionKeyData, PipeManager& board);
  void PlayPunch(std::function<void()> onComplete);
  void FlyToCollection(engine::Vector3 targetWorldPos, std::function<void()> onArrive);
  static engine::Vector3 GetBezierPoint(engine::Vector3 start, engine::Vector3 control, engine::Vector3 end, float t);
  // The arc's control point from start to target with these settings.
  engine::Vector3 ControlPoint(engine::Vector3 start, engine::Vector3 target) const;

private:
  void KillTweens();
  engine::Ref<PipeManager> board_;
};

}  // namespace ScriptsCode::Pipe
