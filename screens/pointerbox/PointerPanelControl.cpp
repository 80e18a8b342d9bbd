/*
 * Runs the multiplier pointer inside the reward window, from the delayed start of the swing to the
 * payout after the video. Each reported cell updates RewardMultiple and the displayed counts; a
 * press freezes the pointer, blocks touches for a moment, then requests the video with the
 * multiple reached. Init has to come first, because it keeps the parameter that Show, the press
 * and the payout depend on. Delayed callbacks hold a Ref to the panel and check it, since the
 * window can be destroyed while they wait.
 */
#include "screens/pointerbox/PointerPanelControl.h"

#include "core/rig/RigUtil.h"
#include "economy/PropManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "screens/pointerbox/PointerCells.h"
#include "screens/pointerbox/PointerComponent.h"
#include "screens/pointerbox/PropBox_PointerUI.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"

namespace Zelmo {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Manager::GameUIHelper;

namespace {

bool AdReady() { return Brantle::AdManager::Instance()->HasRewardAd(); }

}  // namespace

void PointerPanelControl::Init(const PropBox_PointerUIParameter& param) {
  if (!AdReady()) {
    // No advertisement to play for: the box is a plain claim box.
    if (pointerComponent) pointerComponent->gameObject()->SetActive(false);
    // _param stays empty here, so IsSetUp reports false and Show does nothing.
    return;
  }
  _propManager = &ScriptsCode::Manager::PropManager::Get();
  _param = param;
  if (boxSkeleton) ScriptsCode::UI::RigUtil::InitRig(boxSkeleton.get(), true);
  if (pointerComponent) {
    engine::Ref<PointerPanelControl> self(this);
    pointerComponent->selectAction = [self](int index) {
      if (self) self->OnSelectPointer(index);
    };
  }
  // Taken before Show, which writes these colours back.
  pointercells::Capture(*this);
  Show();
}


void PointerPanelControl::Show() {
  if (!_param) return;
  isShowPointer = false;
  pressed_ = false;
  if (pointerComponent) pointerComponent->isHide = false;
  pointercells::ShowOnly(*this, 0);
  // -1 stands for no cell reported yet; the payout needs more than 1, so nothing extra is granted
  // from it.
  RewardMultiple = -1;
  _gifts = _param->rewards;
  if (boxObject) boxObject->SetActive(false);
  pointercells::Restore(*this);
  if (pointerComponent) pointerComponent->StopAnimator();
  if (rewardCountAB) rewardCountAB->SetText(engine::Format("x{0}", _param->adRewardRate));
  engine::Ref<PointerPanelControl> self(this);
  engine::TweenManager::DelayedCall(delayTime_ShowPointer, [self] {
    // Not once the player has stopped it (pressed before it started).
    if (!self || self->pressed_ || !AdReady() || !self->pointerComponent) return;
    // Set before the swing starts: the clip reports cell 1 at time 0, and OnSelectPointer would
    // drop it otherwise.
    self->isShowPointer = true;
    self->pointerComponent->ResetAnimation();
    self->pointerComponent->PlayAnimator();
  })->SetLink(gameObject());
}

void PointerPanelControl::OnSelectPointer(int index) {
  if (!isShowPointer) return;
  currentSelectIndex = index;
  // A cell missing from the configuration leaves the previous multiple in force.
  if (const auto multiple = pointercells::MultipleOf(index)) {
    RewardMultiple = *multiple;
    RefreshTextCount(*multiple, false);
  }
}

void PointerPanelControl::RefreshTextCount(int count, bool all) {
  const int variant = PropBoxUI ? PropBoxUI->param.ui_gameend_box_type : 0;
  if (variant == 2 && rewardCountAB) rewardCountAB->SetText(engine::Format("x{0}", count));
  // Variant 2 updates the button label and the slots, variant 1 just the slots; variant 0 changes
  // the slots only when all is true.
  if ((all || variant > 0) && PropBoxUI) PropBoxUI->RefreshSlotCounts(count);
}

void PointerPanelControl::OnRewardBtnClick() {
  if (!AdReady()) {
    GameUIHelper::Instance()->ShowNoADTipsUI();
    return;
  }
  // The button shows only on a panel that was set up; it has nothing to play for otherwise.
  if (!_param) {
    engine::Debug::LogWarning("[PointerPanelControl] advertisement pressed on a panel that was never set up");
    return;
  }
  // Stops the delayed start in Show from setting the pointer moving again after this press.
  pressed_ = true;
  if (PropBoxUI) PropBoxUI->SetADBtnState(false);
  ScriptsCode::LogServer::TraceButtonClick("PropPointerBoxRewardButton");
  GameUIHelper::Instance()->ShieldToushes(true);
  // Remembers that this panel holds the shield, so OnDestroy lifts it if the delayed call never
  // runs.
  shieldOn_ = true;
  if (pointerComponent) pointerComponent->StopAnimator();
  pointercells::ShowOnly(*this, currentSelectIndex);
  engine::Ref<PointerPanelControl> self(this);
  engine::TweenManager::DelayedCall(delayTime, [self] {
    if (self) pointercells::Highlight(*self.get(), self->currentSelectIndex, self->playTime, self->gameObject());
  })->SetLink(gameObject());
  engine::TweenManager::DelayedCall(waitTimeShowAD, [self] {
    if (!self || !self->_param) return;
    GameUIHelper::Instance()->ShieldToushes(false);
    self->shieldOn_ = false;
    // Copied before the video: the reward callback can outlive the panel and must not read its
    // fields.
    const std::vector<PropData> gifts = self->_gifts;
    const int multiple = self->RewardMultiple;
    Brantle::AdManager::Instance()->ShowRewardVideo(
        self->_param->RewardAdPosition,
        [self, gifts, multiple] {
          // The extra part is the player's even when the box is gone; no
          // source, so no coin analytics.
          if (multiple > 1) {
            auto& props = ScriptsCode::Manager::PropManager::Get();
            for (const PropData& gift : gifts) {
              // The base amount was granted earlier, so with a multiple of 3 a count of 10 is
              // passed on with a factor of 2.
              props.AddProp(gift.Type, RewardBoxWindow::Multiplied(gift.Count, multiple - 1),
                            ScriptsCode::GameEnum::EFromPlace::None);
            }
          }
          if (self) self->OnAdPaid();
        },
        {});
  })->SetLink(gameObject());
}

void PointerPanelControl::OnAdPaid() {
  Zelmo::PropBox_PointerUI* window = PropBoxUI.get();
  // The window can be gone by now; the extra rewards have been added already.
  if (!window) return;
  if (window->Btn_GetReward) window->Btn_GetReward->gameObject()->SetActive(true);
  window->SetADBtnState(false);
  // What was granted: a pointer that never reported a cell paid nothing extra.
  window->RefreshSlotCounts(RewardMultiple > 1 ? RewardMultiple : 1);
  window->isWatchedAd = true;
  ScriptsCode::LogServer::TraceVideoWatched(static_cast<int>(_param->RewardAdPosition));
}

void PointerPanelControl::ClosePage() {
  if (!pointerComponent) return;
  pointerComponent->StopAnimator();
  // Drops reports that still arrive after the stop; Show clears the flag again.
  pointerComponent->isHide = true;
}

void PointerPanelControl::OnDestroy() {
  // Removed inside the half second before the advertisement: the shield
  // would otherwise stay on and block every touch.
  if (shieldOn_) GameUIHelper::Instance()->ShieldToushes(false);
  shieldOn_ = false;
}

}  // namespace Zelmo
