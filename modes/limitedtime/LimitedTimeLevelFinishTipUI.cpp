/*
 * Shows the notice, then after delayTime_Hide closes it and opens the result with the reward read
 * at that moment. Init calls OnShow itself.
 */
#include "modes/limitedtime/LimitedTimeLevelFinishTipUI.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "modes/limitedtime/LimitedTimeLevelResultUI.h"

namespace Zelmo {

void LimitedTimeLevelFinishTipUI::Init() {
  UI_WindowBase::Init();
  OnShow();
}

void LimitedTimeLevelFinishTipUI::OnShow() {
  UI_WindowBase::OnShow();
  engine::Ref<LimitedTimeLevelFinishTipUI> self(this);
  // Linked to the window's object and checked through self, so a window destroyed early opens no
  // result.
  engine::TweenManager::DelayedCall(delayTime_Hide, [self] {
    if (!self) return;
    self->Close(true);
    LimitedTimeLevelResultUI::Open(::LimitedTimeLevelManager::Instance()->GetRewardsData());
  })->SetLink(gameObject());
}

void LimitedTimeLevelFinishTipUI::ShowLog(const std::string& content) {
  engine::Debug::Log("[ LimitedTimeLevelFinishTipUI:]" + content);
}

}  // namespace Zelmo
