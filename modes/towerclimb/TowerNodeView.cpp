/*
 * Draws one tower node from a TowerNodeData record and keeps that record for later clicks and
 * queries. InitNodeView sets the whole picture at once, while RefreshProgress stores a new record
 * and returns a tween from the shown stem to the new one. Both paths, and the height calculation,
 * turn levels into a share of the stem through Progress. A missing widget is skipped and does not
 * stop the rest of the update.
 */
#include "modes/towerclimb/TowerNodeView.h"

#include <algorithm>
#include <cmath>

#include "economy/RewardFeedback.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/towerclimb/TowerClimbUI.h"
#include "modes/winstreak/WinStreakClips.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool show) {
  for (const auto& go : objects) {
    if (go) go->SetActive(show);
  }
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool show) {
  if (go) go->SetActive(show);
}

}  // namespace

// A node from level 10 to 15 with the player at 12 gives 2 / 5 = 0.4. The clamp holds a player
// below the node at 0 and one beyond it at 1. Equal start and end levels return early because the
// division would be by zero.
float TowerNodeView::Progress(const TowerNodeData& data) {
  if (data.EndLevel == data.StartLevel) return 0;
  const float p = static_cast<float>(data.CurLevel - data.StartLevel) / static_cast<float>(data.EndLevel - data.StartLevel);
  return std::clamp(p, 0.0f, 1.0f);
}

// The listeners hold a reference to the view and test it on every click before calling the
// handler.
void TowerNodeView::Awake() {
  engine::Ref<TowerNodeView> self(this);
  if (_appleBtn) _appleBtn->onClick.Add([self] {
    if (self) self->OnClickApple();
  });
  if (_tipsButton) _tipsButton->onClick.Add([self] {
    if (self) self->OnClickTips();
  });
}

void TowerNodeView::OnClickApple() {
  winstreak::PlayClip(_appleAni.get(), appleAniName);
  winstreak::PlaySound(RewardFeedback::Sounds().Sound_TowerClimbNodeAppleWave);
}

// Needs both the tower window and a stored record, so a tap before InitNodeView or RefreshProgress
// has run is ignored.
void TowerNodeView::OnClickTips() {
  auto* window = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<TowerClimbUI>(TowerClimbUI::NAME);
  if (!window || !_data) return;
  window->ShowRewardTips(_data->Rewards, _tipsRoot.get());
}

void TowerNodeView::CreateProgressSplit(const TowerNodeData& data) {
  if (_splitImgs.size() < 2 || !_splitImgs[0] || !_splitImgs[1] || !_splitRoot) return;
  const int count = data.EndLevel - data.StartLevel;
  for (int i = 0; i < count; ++i) {
    // In a node from 10 to 15 with the player at 12, the first three marks use the reached
    // template and the last two the other. At a height of 400 the five marks stand at 0, 80, 160,
    // 240 and 320.
    const auto& source = data.CurLevel >= data.StartLevel + i ? _splitImgs[0] : _splitImgs[1];
    engine::GameObject* mark = engine::Instantiate(*source, _splitRoot->gameObject());
    if (auto* rect = mark->rectTransform()) {
      const engine::Vector2 at = rect->anchoredPosition();
      rect->SetAnchoredPosition({at.x, progressHeight * static_cast<float>(i) / static_cast<float>(count)});
    }
    // An earlier call leaves the templates hidden, so each copy is switched on explicitly.
    mark->SetActive(true);
  }
  _splitImgs[0]->SetActive(false);
  _splitImgs[1]->SetActive(false);
}

void TowerNodeView::InitNodeView(const TowerNodeData& data) {
  _data = data;
  _isReached = data.towerState == TowerState::Reached;
  if (_nodeSlider) _nodeSlider->SetValue(Progress(data));
  ShowAll(_finishedState, data.towerState == TowerState::Reached);
  ShowAll(_unfinishedState, data.towerState == TowerState::NotReached);
  // This group follows its own flag, apart from the two state groups. It is set last, so an object
  // listed in several groups ends up as this call leaves it.
  ShowAll(_doingState, data.IsNodeJustCompleted);
  for (const auto& text : _levelText) {
    if (text) text->SetText(std::to_string(data.EndLevel));
  }
  if (_pointText) _pointText->SetText(std::to_string(data.CurLevel));
  if (_boxIcon) _boxIcon->SetSprite(data.BoxSprite);
  // Only a save level can grow the long plant, when the player stands exactly on its end level or
  // the node is already reached. The short plant takes the opposite value, so the two forms never
  // show together.
  const bool grown = data.IsSaveLevel && (data.CurLevel == data.EndLevel || data.towerState == TowerState::Reached);
  SetActive(_longPlantForm, grown);
  SetActive(_apple, grown);
  SetActive(_shortPlantForm, !grown);
}

std::shared_ptr<engine::Tween> TowerNodeView::RefreshProgress(const TowerNodeData& data) {
  // Stored before the early returns, so the tips and GetNodeIndex use the new record even when no
  // tween is returned.
  _data = data;
  if (!_nodeSlider) return nullptr;
  engine::Slider* slider = _nodeSlider.get();
  const float target = Progress(data);
  const float current = slider->value();
  if (engine::Mathf::Approximately(current, target)) return nullptr;
  auto get = [slider] { return slider->value(); };
  if (target < current) {
    auto fall = engine::TweenManager::To<float>(get, [slider](float v) { slider->SetValue(v); }, target, _fallTime);
    fall->SetEase(engine::Ease::Linear);
    return fall;
  }
  const int splits = data.EndLevel - data.StartLevel;
  const int start = data.StartLevel;
  // The counter is shared with the update callback, which runs after this method has returned.
  // With the slider at 0.2 in a node from 10 to 15 it starts at 10 + floor(1.0) = 11.
  auto shown = std::make_shared<int>(start + static_cast<int>(std::floor(current * static_cast<float>(splits))));
  if (_pointText) _pointText->SetText(std::to_string(*shown));
  engine::Ref<engine::Text> text = _pointText;
  auto sequence = engine::TweenManager::CreateSequence();
  sequence->AppendCallback([] { winstreak::PlaySound(RewardFeedback::Sounds().Sound_TowerClimbProgressRaise); });
  auto raise = engine::TweenManager::To<float>(get, [slider](float v) { slider->SetValue(v); }, target, _raiseTime);
  raise->SetEase(raiseCurve);
  raise->OnUpdate([slider, text, shown, start, splits] {
    const int now = start + static_cast<int>(std::floor(slider->value() * static_cast<float>(splits)));
    // The text changes only when a whole level is passed, and it never counts down, even if
    // raiseCurve dips on its way.
    if (now <= *shown) return;
    *shown = now;
    if (text) text->SetText(std::to_string(now));
  });
  sequence->Append(raise);
  if (data.CurLevel == data.EndLevel && _claimAni) {
    const std::string clip = data.IsSaveLevel ? _claimLongAniName : _claimShortAniName;
    const std::string sound = data.IsSaveLevel ? RewardFeedback::Sounds().Sound_TowerClimbNodeUnlockAndExpend
                                               : RewardFeedback::Sounds().Sound_TowerClimbNodeUnlockAndNoExpend;
    engine::Ref<engine::Animation> claim = _claimAni;
    sequence->AppendCallback([claim, clip, sound] {
      winstreak::PlaySound(sound);
      winstreak::PlayClip(claim.get(), clip);
    });
    // Holds the sequence open for the length of the clip, so whatever is chained after it starts
    // once the claim animation is over.
    sequence->AppendInterval(winstreak::ClipLength(_claimAni.get(), clip, 0));
  }
  return sequence;
}

int TowerNodeView::CalcProgressHeight(const std::optional<TowerNodeData>& data) const {
  if (!data) return 0;
  return static_cast<int>(std::floor(Progress(*data) * progressHeight));
}

float TowerNodeView::GetNodeHeight() const { return selfRect ? selfRect->rect().height : 0; }

int TowerNodeView::GetNodeIndex() const {
  if (!_data) {
    engine::Debug::LogError("TowerNodeData为null!");
    return -1;
  }
  return _data->Index;
}

void TowerNodeView::ChangeBoxSprite(const engine::SpritePtr& sprite) {
  if (_boxIcon) _boxIcon->SetSprite(sprite);
}

}  // namespace Zelmo
