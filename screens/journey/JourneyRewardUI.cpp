/*
 * Runs the window that presents a reached theme. Init copies the node and loads its picture, then
 * calls OnShow, which fills the widgets once and starts the appear timeline. The isLock flag ties
 * the two timelines together: it holds until the appear one ends and is set again by the first
 * accepted tap, so collecting runs once. GoToHome is called by name from a timeline signal, which
 * is what RegisterMethods makes possible.
 */
#include "screens/journey/JourneyRewardUI.h"

#include "economy/RewardFeedback.h"
#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "screens/PlayableFlow.h"
#include "screens/journey/JourneyRewards.h"
#include "screens/journey/JourneyTemplates.h"
#include "screens/journey/JourneyViewRules.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

void JourneyRewardUI::RegisterMethods() {
  engine::MethodTable::Register<JourneyRewardUI>("GoToHome", &JourneyRewardUI::GoToHome);
}

void JourneyRewardUI::Init() {
  UI_WindowBase::Init();
  auto* jm = JourneyManager::Instance();
  // The big node the last win reached.
  if (const auto* node = jm->GetDataByIndex(jm->GetIndexByLevel(GameManager::Instance()->currentLevel - 1))) {
    // A copy, so the window keeps its node for its whole life. If no node is found, hasData stays
    // false and the texts keep what the template gave them.
    data = *node;
    hasData = true;
    if (!data.config.bgSmallReward.empty()) {
      sp = GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas(JourneyTemplates::kAtlas, data.config.bgSmallReward);
    }
  }
  OnShow();
}

void JourneyRewardUI::OnShow() {
  UI_WindowBase::OnShow();
  // Shown again when a window under it closes: its set-up runs once.
  if (shown_) return;
  shown_ = true;
  winstreak::PlaySound(RewardFeedback::Sounds().Sound_JourneyBgItemRewardUIPop);
  if (Journeytheme && sp) Journeytheme->SetSprite(sp);
  if (hasData) {
    if (Txt_LeveNumber) Txt_LeveNumber->SetText(JourneyViewRules::LevelNumberText(data.config));
    if (Txt_ThemeName) Txt_ThemeName->SetText(data.config.txtTheme);
  }
  // The window can be gone before the timeline ends, so the callback holds a Ref and tests it
  // instead of using this.
  engine::Ref<JourneyRewardUI> self(this);
  PlayThen(AppearPlayablesJourney.get(), [self] {
    if (self) self->isLock = false;
  });
  if (Btn_Get) Btn_Get->onClick.Add(this, &JourneyRewardUI::OnGet);
}

void JourneyRewardUI::GoToHome() {
  auto* main = ZelmoCoreEx::UI_Manager::GetInstance()->GetWindow<CanvasPanel_Main>(CanvasPanel_Main::NAME);
  if (!main || !main->Bg_Home || !main->Bg_Home->AppearPlayables) return;
  // Only the timeline again: home fills its queue once, when its own first appear ends.
  main->Bg_Home->AppearPlayables->Play();
}

void JourneyRewardUI::OnGet() {
  if (isLock) return;
  // Set before the timeline starts, so a second tap during the leave animation returns at the
  // check above.
  isLock = true;
  engine::Ref<JourneyRewardUI> self(this);
  PlayThen(DisappearPlayable.get(), [self] {
    // From here on the window may be destroyed: the steps after it use only static calls and
    // constants, no members.
    if (self) self->Close(true);
    JourneyRewards::CloseWindow(JourneyRewards::kJourneyUI);
    // Runs after this window is gone: not tied to it.
    engine::TweenManager::DelayedCall(
        kShowNextDelay, [] { ScriptsCode::Manager::UIPopupManager::Instance()->ShowNext(); }, true);
  });
}

void JourneyRewardUI::ClearUIComponents() {
  Journeytheme = {};
  Journeybg = {};
  Txt_LeveText = {};
  Txt_LeveNumber = {};
  Txt_ThemeName = {};
  Btn_Get = {};
  AppearPlayablesJourney = {};
  DisappearPlayable = {};
}

}  // namespace Zelmo
