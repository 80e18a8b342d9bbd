/*
 * Shows three tower nodes on a slider and plays the drop to the lowest one. Refresh sets the
 * numbers, box icons and starting position; PlayFallAni then slides from wherever the slider
 * stands, so Refresh belongs before it.
 */
#include "modes/towerclimb/TowerFallController.h"

#include "economy/RewardFeedback.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WinStreakClips.h"

namespace Zelmo {

void TowerFallController::Refresh(const std::vector<TowerFallNodeData>& list) {
  // Any other count leaves the panel exactly as it was.
  if (list.size() != SHOW_NODE_COUNT) {
    engine::Debug::LogError("TowerNodeData参数错误");
    return;
  }
  for (size_t i = 0; i < SHOW_NODE_COUNT; ++i) {
    if (i < _texts.size() && _texts[i]) _texts[i]->SetText(std::to_string(list[i].nodeNumber));
    if (i >= _boxIcon.size() || !_boxIcon[i]) continue;
    // A node without a box sprite hides its icon, so a sprite from an earlier refresh cannot
    // remain visible.
    _boxIcon[i]->gameObject()->SetActive(list[i].boxSprite != nullptr);
    if (list[i].boxSprite) _boxIcon[i]->SetSprite(list[i].boxSprite);
  }
  if (_progressSlider) _progressSlider->SetValue(0.5f);
}

void TowerFallController::PlayFallAni(std::function<void()> onComplete) {
  winstreak::PlaySound(RewardFeedback::Sounds().Sound_TowerClimbProgressFall);
  if (_catFallAni) _catFallAni->Play();
  const float length = winstreak::ClipLength(_catFallAni.get(), _catFallAniName, 0);
  winstreak::PlaySound(RewardFeedback::Sounds().Sound_TowerClimbCatFall);
  engine::Slider* slider = _progressSlider.get();
  // Without a slider the caller is still told at once, so its flow goes on.
  if (!slider) {
    if (onComplete) onComplete();
    return;
  }
  // Runs from the current value to 0 over the clip's length. From 0.5, a curve value of 0.5 gives
  // 0.25.
  auto fall = engine::TweenManager::To<float>([slider] { return slider->value(); },
                                              [slider](float v) { slider->SetValue(v); }, 0.0f, length);
  fall->SetEase(_curve);
  fall->OnComplete([onComplete] {
    if (onComplete) onComplete();
  });
  fall->SetLink(gameObject());
}

}  // namespace Zelmo
