#pragma once
// The coin counter of a screen. Shows a number, can follow coin changes at
// once, and counts up from the number on screen when a reward lands; a
// second reward mid-count continues towards the sum of both.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/text/Delegate.h"
#include "runtime/config/PropData.h"

namespace engine {
class Image;
class ParticleSystem;
class Text;
class Transform;
class Tween;
}  // namespace engine

namespace Zelmo {

class FlyAnimator;

class CoinUIComponent : public engine::Component {
public:
  engine::Ref<engine::Text> coinNumberText;
  float animationDuration = 1;
  engine::AnimationCurve countAnimationCurve;
  bool immediateUpdate = false;
  bool immediateUpdate_Change = false;
  engine::Ref<engine::ParticleSystem> Particle_Coin;
  engine::Ref<engine::Image> goldCoinImage;

  int currentCoinCount = 0;
  int targetCount_PlayingAnimation = 0;
  bool isPlayingAnimation = false;
  std::shared_ptr<engine::Tween> countTween;

  CoinUIComponent() = default;
  CoinUIComponent(const CoinUIComponent& other);

  void SetCoinCount(int count);
  void RefreshCoinDisplay();
  void PlayCountAnimation(int addCount, engine::Action<> onComplete, float duration = -1);
  void PlayCoinAnimation(FlyAnimator* flyAnimation, int goldCount, engine::Transform* flyTextParent,
                         engine::Action<> endAction);
  void PlayCoinStartParticle_LoopTime(float time, float interval);
  void EndCoinAnimation();

  void OnPropChange(ScriptsCode::PropType type, int count);

  void Start() override;
  void OnDestroy() override;

private:
  engine::Routine CoinStartParticleLoop(float time, float interval);
  void KillCountTween();
};

}  // namespace Zelmo
