/*
 * Declares the scene references, curves and timings of the points animation, together with the two
 * slot indexes its steps share. Init fills the indexes and must come before PlayRateAniFlow. The
 * two play methods return at once and their work goes on in tweens, so the order between them is
 * kept through endAction.
 */
#pragma once
// The animation of the points window: the "+n" bottle flies into the bar,
// then the multiplier panel slides out, its block moves to the next
// multiplier and the panel slides back; the window then plays its exit.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace Zelmo {

class WinStreakPointsResultUI;

class WSPointResultView : public engine::Component {
public:
  engine::Ref<engine::RectTransform> iconStart;
  engine::Ref<engine::RectTransform> iconFinish;
  engine::Ref<engine::RectTransform> targetObject;
  engine::Ref<engine::GameObject> bottleObject;
  engine::Ref<engine::Text> bottleText;
  engine::Ref<engine::Animation> appearAni;
  std::string appearAniName = "WinStreakBottleAppear";
  engine::Ref<engine::ParticleSystem> bottleParticle;
  engine::Ref<engine::ParticleSystem> targetPosParticle;
  // Both curves need at least one key; if either is empty the flight is skipped and endAction runs
  // at once.
  engine::AnimationCurve positionAnimationCurve;
  engine::AnimationCurve scaleAnimationCurve;
  // The zero default makes the bottle shrink away completely as it arrives.
  engine::Vector3 scaleFinishSize{0, 0, 0};
  // Marks spawnPosition as unset while the two are equal, so changing one default means changing
  // the other.
  engine::Vector3 defaultPosition{-1000000, -1000000, -1000000};
  engine::Vector3 spawnPosition{-1000000, -1000000, -1000000};
  // This delay and the four values after it are seconds that add up one after another, not times
  // counted from the start.
  float bottleSpawnAniDelay = 0.3f;
  float effectDelay = 0.2f;
  float time_StartAwait = 0.3f;
  float AnimationDuration_2 = 0.8f;
  float progressIncreaseDelay = 0.5f;
  engine::Ref<engine::Text> rateText;
  engine::Ref<engine::Animation> rateTextAni;
  engine::Ref<engine::ParticleSystem> rateTxtPartical;
  engine::Ref<engine::RectTransform> scoreBg2;
  // Anchored X of the panel when it is out; backEndValue is its X when tucked away.
  float expendEndValueX = 33;
  float scoreExpendAniTime = 0.6f;
  engine::Ease scoreExpendAniEase = engine::Ease::InOutCirc;
  float backEndValue = -540;
  float scoreBackAniTime = 0.6f;
  engine::Ease scoreBackAniEase = engine::Ease::OutQuint;
  float backDelay = 0.5f;
  // Only the width of a group is used for the block's step, while rateRoots gives the slot
  // positions. Both lists are indexed by multiplier slot and have to keep the same order.
  std::vector<engine::Ref<engine::RectTransform>> rateGroups;
  std::vector<engine::Ref<engine::RectTransform>> rateRoots;
  engine::Ref<engine::RectTransform> rateSliderObj;
  engine::Ref<engine::Text> rateSliderText;
  float sliderBlockDuation = 1;
  engine::Ease aniEase = engine::Ease::InOutCubic;
  engine::Ref<engine::Animation> exitAni;
  std::string exitAniName = "WinStreakPointsExit";
  // Slot indexes of the old and new multiplier, -1 when there is no manager or the rate is not in
  // the configuration.
  int _sourceIndex = -1;
  int _targetIndex = -1;
  std::unordered_map<int, engine::Ref<engine::RectTransform>> _rateRectTransforms;

  void Init(WinStreakPointsResultUI* ui, std::function<void()> endCallBack);
  void PlayWSFlyAnimation_Curve(std::function<void()> endAction);
  void PlayRateAniFlow(bool canMoveToNextRound);

  void OnDestroy() override;

private:
  // The slot's anchor X; false (logged) when the slot does not exist.
  bool SlotX(int slot, float* x) const;
  void PlaceBlock(int slot);
  void PlayExit();
  void SetRateTexts(const std::string& text);

  engine::Ref<WinStreakPointsResultUI> ui_;
  std::function<void()> endCallBack_;
};

}  // namespace Zelmo
