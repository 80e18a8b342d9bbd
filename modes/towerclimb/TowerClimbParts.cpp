/*
 * Runs the moving parts of the tower window. The cat slides and plays its climb side by side and
 * reports back when the animation ends; the sky is stacked once from three templates; the cloud
 * follows the scroll view's events; the tip fills a small pool of reward items and closes on the
 * next press. The background, the cloud and the tip need their Init after their references are
 * set, and a flag keeps a second Init from doing the work twice.
 */
#include "modes/towerclimb/TowerClimbParts.h"

#include <memory>

#include "core/extensions/UIImageAutoSize.h"
#include "core/log/LogUtils.h"
#include "core/rig/RigUtil.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "modes/winstreak/WinStreakClips.h"

namespace Zelmo {

using ScriptsCode::UI::RigUtil;

// ---- the cat ----

void TowerCatRigControl::Stand() {
  // Old tracks and the last pose are cleared first, so nothing of the climb is left in the stand.
  // Update(0) applies the new pose at once instead of a frame later.
  engine::SkeletonGraphic* rig = catRigGraphic.get();
  if (!rig || !rig->IsValid()) return;
  rig->state()->ClearTracks();
  rig->skeleton()->SetToSetupPose();
  RigUtil::PlayRig(rig, 0, _rigStand, true);
  rig->Update(0);
}

// Only y changes; the cat keeps the x its layout gave it. The immediate way calls onComplete
// before returning, the climbing way later, so callers must cope with both.
void TowerCatRigControl::SetCatPos(float y, bool isImmediate, std::function<void()> onComplete) {
  Stand();
  engine::RectTransform* rect = _selfRect.get();
  if (isImmediate) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
    if (onComplete) onComplete();
    return;
  }
  winstreak::PlaySound(RewardFeedback::Sounds().Sound_TowerClimbCatRaise);
  if (rect) {
    // The link ends the tween with the cat's object; without it the lambdas would go on using rect
    // after its destruction.
    engine::TweenManager::To<float>([rect] { return rect->anchoredPosition().y; },
                                    [rect](float v) { rect->SetAnchoredPosition({rect->anchoredPosition().x, v}); }, y,
                                    _catMoveDuration)
        ->SetLink(gameObject());
  }
  // The animation may end after the cat is gone. The reference then reads as empty and onComplete
  // is not called.
  engine::Ref<TowerCatRigControl> self(this);
  auto done = [self, onComplete] {
    if (!self) return;
    self->Stand();
    if (onComplete) onComplete();
  };
  engine::SkeletonGraphic* rig = catRigGraphic.get();
  engine::TrackEntry* entry = nullptr;
  if (rig && rig->IsValid()) {
    rig->state()->ClearTracks();
    rig->skeleton()->SetToSetupPose();
    // The end of this animation, not of the slide, makes the cat stand and calls onComplete, so
    // _catMoveDuration should fit the clip's length.
    entry = RigUtil::PlayRig(rig, _rigUp1, 0, false, engine::Delegate<>(done));
  }
  // The climb cannot play: the cat has arrived.
  if (!entry) done();
}

// ---- the background ----

void TowerBackgroundControl::Init(int bgCount) {
  if (_isInit) return;
  _isInit = true;
  _bgCount = bgCount;
  _bgList.clear();
  if (!_topBg || !_middleBg || !_bottomBg || !_root) {
    engine::Debug::LogError("TowerBackgroundControl 参数缺失!");
    return;
  }
  float height = 0;
  for (int i = 0; i < bgCount; ++i) {
    // The top is tested first, so a count of 1 gives just the top piece. A count of 4 gives
    // bottom, middle, middle, top.
    engine::GameObject* source = i == bgCount - 1 ? _topBg.get() : i == 0 ? _bottomBg.get() : _middleBg.get();
    engine::GameObject* piece = engine::Instantiate(*source, _root->gameObject());
    engine::RectTransform* rect = piece ? piece->rectTransform() : nullptr;
    if (!rect) {
      engine::Debug::LogError("bg 创建失败为: null");
      if (piece) engine::GameObject::Destroy(piece);
      continue;
    }
    piece->SetActive(true);
    // Each piece starts where the one below ends, less the overlap: pieces 1500 high with an
    // overlap of 0 stand at 0, 1500, 3000 and 4500. A piece that failed adds no height, so no gap
    // opens.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, height});
    height += rect->rect().height - _overlap;
    _bgList.emplace_back(piece);
  }
  // The templates are hidden only after the copying; the copies were switched on one by one above.
  _topBg->SetActive(false);
  _middleBg->SetActive(false);
  _bottomBg->SetActive(false);
}

void TowerBackgroundControl::OnDestroy() {
  _bgList.clear();
  _isInit = false;
  engine::Component::OnDestroy();
}

// ---- the cloud ----

void CloudControl::Init() {
  if (!_content || !_targetScroll) {
    LogUtils::LogError("ParallaxCloud参数缺失!!");
    return;
  }
  // Checked after the references, so an Init that found them missing can be repeated once they are
  // set.
  if (_isInit) return;
  _isInit = true;
  // Kept as the fixed base of later moves, so it must be read before the first scroll event shifts
  // the cloud.
  if (_selfRect) cloudStartPos = _selfRect->anchoredPosition();
  _targetScroll->onValueChanged.Add(engine::Ref<CloudControl>(this), &CloudControl::OnScroll);
}

void CloudControl::OnScroll(engine::Vector2) { UpdateCloudPos(); }

void CloudControl::UpdateCloudPos() {
  if (!_selfRect || !_content) return;
  // Reckoned from the start position and not from the current one, so repeated calls do not add
  // up. With a factor of 0.4, a start of 1100 and the content at -1000, y becomes 1100 - 400 =
  // 700.
  _selfRect->SetAnchoredPosition(
      {_selfRect->anchoredPosition().x, cloudStartPos.y + _content->anchoredPosition().y * _parallaxFactor});
}

void CloudControl::OnDestroy() {
  // Undoes the subscription made in Init, so the scroll view does not call a destroyed cloud.
  if (_isInit && _targetScroll) _targetScroll->onValueChanged.Remove(engine::Ref<CloudControl>(this), &CloudControl::OnScroll);
  _isInit = false;
  engine::Component::OnDestroy();
}

// ---- the reward tip ----

void TowerTipsRewardControl::Init() {
  // Builds the whole pool up front; ShowTips then only fills items and switches them on or off.
  if (_isInit || !_rewardItem || !_rewardRoot) return;
  _isInit = true;
  _rewardItem->SetActive(false);
  for (int i = 0; i < MAX_REWARD_COUNT; ++i) {
    engine::GameObject* go = engine::Instantiate(*_rewardItem, _rewardRoot->gameObject());
    auto* view = go ? go->GetComponent<TowerTipsRewardItemView>() : nullptr;
    if (!view) continue;
    go->SetActive(false);
    _rewardItemViews.emplace_back(view);
  }
}

void TowerTipsRewardControl::ShowTips(const std::vector<ScriptsCode::PropData>& rewards, engine::RectTransform* at) {
  // Remembered for Update, so a press in the frame that opens the tip does not close it again.
  openFrame = engine::Time::frameCount();
  if (_tipComponent) {
    _tipComponent->SetActive(true);
    if (at) _tipComponent->transform()->SetPosition(at->position());
  }
  if (rewards.empty()) {
    engine::Debug::LogError("reward data is null or empty");
    return;
  }
  if (static_cast<int>(rewards.size()) > MAX_REWARD_COUNT) {
    LogUtils::LogError(engine::Format("tips暂不支持奖励数量为:{0}的显示", rewards.size()));
    return;
  }
  auto& props = ScriptsCode::Manager::PropManager::Get();
  for (size_t i = 0; i < _rewardItemViews.size(); ++i) {
    TowerTipsRewardItemView* view = _rewardItemViews[i].get();
    if (!view) continue;
    const bool shown = i < rewards.size();
    // Items beyond the rewards are switched off, so a tip with one reward shows nothing left from
    // an earlier one with two.
    view->gameObject()->SetActive(shown);
    if (!shown) continue;
    if (view->_rewardIcon) view->_rewardIcon->SetSprite(props.GetPropSprite(rewards[i]));
    if (view->_autoSize) view->_autoSize->SetFitSize();
    if (view->_rewardText) view->_rewardText->SetText(props.GetPropCountText(rewards[i], ""));
  }
  // The items on show have changed, so the row is laid out now and not a frame late in its old
  // shape.
  if (_rewardRoot) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_rewardRoot.get());
}

void TowerTipsRewardControl::HideTips() {
  if (_tipComponent) _tipComponent->SetActive(false);
}

void TowerTipsRewardControl::Update() {
  if (engine::Time::frameCount() == openFrame) return;
  if (engine::Input::GetMouseButtonDown(0)) HideTips();
}

void TowerTipsRewardControl::OnDestroy() {
  for (auto& view : _rewardItemViews) {
    // The items were made here by Init, so they are destroyed here; the check skips those that
    // went first with their parent.
    if (view) engine::GameObject::Destroy(view->gameObject());
  }
  _rewardItemViews.clear();
  engine::Component::OnDestroy();
}

}  // namespace Zelmo
