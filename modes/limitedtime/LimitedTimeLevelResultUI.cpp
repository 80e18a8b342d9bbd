/*
 * Shows the outcome of a limited-time level and leads back to the normal level. Open creates the
 * window and hands it the reward; Init locks the Next button, fills the window and grants the
 * props. Two timelines then run side by side: the appear animation, which ends in the reward
 * popup, and a delayed box animation tracked by boxState. Closing the popup starts the flights and
 * releases isLock, after which Next can play the disappear animation and close the window.
 */
#include "modes/limitedtime/LimitedTimeLevelResultUI.h"

#include "core/message/MessageHandler.h"
#include "core/rig/RigUtil.h"
#include "economy/CoinUIComponent.h"
#include "economy/FlyAnimator.h"
#include "economy/PropManager.h"
#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/goldlevel/SpecialLevelWin.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"
#include "ui/components/PlayableFlow.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

namespace {

using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::UI::EBoxType;
using ScriptsCode::UI::RigUtil;

}  // namespace

// The method is registered under a string, so renaming it does not change the name by which it is
// looked up.
void LimitedTimeLevelResultUI::RegisterMethods() {
  engine::MethodTable::Register<LimitedTimeLevelResultUI>("Fireworks_Step1", &LimitedTimeLevelResultUI::Fireworks_Step1);
}

// Without a reward the parameter keeps its defaults, which leads to the path with no popup. The
// result is null when the window could not be created.
engine::GameObject* LimitedTimeLevelResultUI::Open(const std::optional<LimitedTimeLevel_Reward>& reward) {
  LimitedTimeLevelResultUIParameter parameter;
  if (reward) {
    parameter.propData = reward->rewardProps;
    parameter.boxLevel = reward->step;
  }
  engine::GameObject* go = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(
      NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  if (auto* window = go ? go->GetComponent<LimitedTimeLevelResultUI>() : nullptr) window->InitData(parameter);
  return go;
}

// Box levels start at 1 and the table at 0: with the default three skins, level 2 reads index 1,
// the blue one, while levels 0 and 4 both fall back to red.
EBoxType LimitedTimeLevelResultUI::BoxSkin(int boxLevel) const {
  if (boxLevel < 1 || boxLevel > static_cast<int>(boxSkinTypes.size())) return EBoxType::BoxSkin_Red;
  return boxSkinTypes[static_cast<size_t>(boxLevel - 1)];
}

void LimitedTimeLevelResultUI::Init() {
  UI_WindowBase::Init();
  // Locked until the outcome is settled: below when there is no reward, otherwise in
  // OnRewardClosed.
  isLock = true;
  engine::Ref<LimitedTimeLevelResultUI> self(this);
  if (NextLevelButton_Special) NextLevelButton_Special->onClick.Add([self] {
      if (self) self->OnClickNext();
    });
  // Subscribes once even if Init runs again; OnDestroy uses the same flag to unsubscribe.
  if (!subscribed_) {
    subscribed_ = true;
    MessageHandler::Add(MessageType::PropChange, this, &LimitedTimeLevelResultUI::OnPropChange);
  }
  specialwin::CloseLevelHud();
  GameManager::Instance()->SetFrame_60();
  // Has to come before AddProps. With 100 coins held and 50 won, the counter must read 100 here,
  // so that the flight can bring the other 50.
  OnShow();
  if (HasReward()) {
    // The props are paid here, not when the box opens, so the popup and the flights afterwards are
    // display for this base amount. param must be filled by this point.
    ScriptsCode::Manager::PropManager::Get().AddProps(*param.propData,
                                                      ScriptsCode::GameEnum::EFromPlace::LimitedTimeLevel);
  } else {
    isLock = false;
  }
}

void LimitedTimeLevelResultUI::OnShow() {
  UI_WindowBase::OnShow();
  const int level = GameManager::Instance()->currentLevel;
  for (auto& text : txtLevels)
    if (text) text->SetText(engine::Format("Level {0}", level));
  // Shown before the reward is granted: its coins arrive by flight.
  if (CoinUI) CoinUI->SetCoinCount(ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold));
  specialwin::ShowEvaluation(image_Evaluation.get(), evaluationIcon_UseProp, evaluationIcon_UnUseProp);
  engine::Ref<LimitedTimeLevelResultUI> self(this);
  PlayThen(AppearPlayable.get(), [self] {
    if (self) self->OnAppearEnd();
  });
  // Runs on its own delay, independent of the appear timeline, so the popup may open the box while
  // this routine is still in its opening animation.
  PlayBoxRoutine();
  auto* game = GameManager::Instance();
  auto* hub = GameManager::GameCommonConfigs();
  if (game->GameSoundManager && hub) game->GameSoundManager->PlaySound(hub->soundResourcesConfigs.Sound_game_win, 0);
}

void LimitedTimeLevelResultUI::PlayBoxRoutine() {
  engine::Ref<LimitedTimeLevelResultUI> self(this);
  engine::TweenManager::DelayedCall(delayTime_PlayBoxAnimation, [self] {
    // The window may be gone when the delay ends, so self is tested before anything is touched.
    if (!self) return;
    if (self->boxRoot) self->boxRoot->SetActive(true);
    auto* rig = self->boxSkeleton.get();
    if (!rig) return;
    RigUtil::InitRig(rig, true);
    // With nothing to pay, the box skips its opening animation and stays in the loop: OnAppearEnd
    // returns early as well, so no popup will open it.
    if (!self->HasReward()) {
      RigUtil::PlayRig(rig, 0, self->loopStateName_BoxAnimation, true);
      self->boxState = 2;
      return;
    }
    // A level outside the table leaves the rig in the skin it already has, while the popup gets
    // the red fallback from BoxSkin.
    if (self->param.boxLevel >= 1 && self->param.boxLevel <= static_cast<int>(self->boxSkinTypes.size())) {
      RigUtil::ChangeSkin(rig, engine::EnumToString(self->BoxSkin(self->param.boxLevel)));
    }
    self->boxState = 1;
    RigUtil::PlayRig(rig, self->startStateName_BoxAnimation, 0, false, engine::Delegate<>([self] {
                       // If the popup has opened the box in the meantime, boxState is 3 and the
                       // loop must not replace the opened animation.
                       if (!self || self->boxState != 1 || !self->boxSkeleton) return;
                       RigUtil::PlayRig(self->boxSkeleton.get(), 0, self->loopStateName_BoxAnimation, true);
                       self->boxState = 2;
                     }));
  })->SetLink(gameObject());
}

// The idle timeline starts with or without a reward; the popup needs one.
void LimitedTimeLevelResultUI::OnAppearEnd() {
  PlayThen(LoopPlayable.get(), {});
  if (!HasReward()) return;
  engine::Ref<LimitedTimeLevelResultUI> self(this);
  PropBoxUIParameter box;
  box.rewards = *param.propData;
  box.boxType = BoxSkin(param.boxLevel);
  box.openBoxAction.Add([self] {
    if (self) self->OnBoxOpened();
  });
  // The offer to double starts one level above the configured one: with a value of 10, level 10
  // does not show it and level 11 does.
  box.isShowDoubleAD =
      GameManager::Instance()->currentLevel > Brantle::GameABTestManager::Instance()->GetGameResultAdBtnStartShowLevel();
  // Keep this in step with the factor 2 in OnRewardClosed, or the flights show a different amount
  // from the one offered.
  box.adRewardRate = 2;
  box.closeAction.Add([self](bool watchedAd) {
    if (self) self->OnRewardClosed(watchedAd);
  });
  if (!ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUI(std::move(box), ScriptsCode::UI::EUILayer::TopUI)) {
    // Without the popup the reward is paid already: let the player go on.
    OnRewardClosed(false);
  }
}

// Reached from the popup's open action and again from OnRewardClosed; the state test keeps the
// second call from restarting the animation.
void LimitedTimeLevelResultUI::OnBoxOpened() {
  if (boxState == 3) return;
  boxState = 3;
  if (boxSkeleton) RigUtil::PlayRig(boxSkeleton.get(), 0, OpenedStateName_BoxAnimation, true);
}

// Also called directly when the popup fails to open, so it opens the box itself and unlocks Next
// before looking at the props.
void LimitedTimeLevelResultUI::OnRewardClosed(bool watchedAd) {
  OnBoxOpened();
  isLock = false;
  if (!param.propData) return;
  for (const auto& prop : *param.propData) {
    // Sets the amount shown in flight, nothing more: a prop with Count 50 flies as 100 after a
    // watched ad and as 50 without one.
    const int count = watchedAd ? prop.Count * 2 : prop.Count;
    if (prop.Type == PropType::Gold) {
      if (CoinUI) CoinUI->PlayCoinAnimation(FlyAnimation_Icon.get(), count, transform(), {});
    } else if (FlyAnimation_Prop) {
      FlyAnimation_Prop->PlayPropAnimation(count, prop.Type, Particle_Prop.get(), {});
    }
  }
}

void LimitedTimeLevelResultUI::OnPropChange(PropType type, int count) {
  // While the reward is on its way its coins arrive by flight.
  if (type == PropType::Gold && !isLock && CoinUI && !CoinUI->isPlayingAnimation) CoinUI->SetCoinCount(count);
}

// leaving_ stays set, so further clicks during the disappear animation cannot show a second ad or
// close the window twice.
void LimitedTimeLevelResultUI::OnClickNext() {
  if (isLock || leaving_) return;
  leaving_ = true;
  Brantle::AdManager::Instance()->TryShowInterstitialAd(Brantle::EInterstitialAdPlace::LevelStart,
                                                        "LevelStart_InLevelResultUI_InterstitialAd");
  engine::Ref<LimitedTimeLevelResultUI> self(this);
  PlayThen(DisappearPlayable.get(), [self] {
    if (self) self->Close(true);
  });
}

// The move to the normal level hangs on closing, not on the button, so it follows whichever way
// the window is closed.
void LimitedTimeLevelResultUI::OnClose() {
  UI_WindowBase::OnClose();
  GameManager::Instance()->StartNormalLevel();
  ::LimitedTimeLevelManager::Instance()->ClearData();
}

void LimitedTimeLevelResultUI::OnDestroy() {
  if (subscribed_) MessageHandler::Remove(MessageType::PropChange, this, &LimitedTimeLevelResultUI::OnPropChange);
  subscribed_ = false;
  UI_WindowBase::OnDestroy();
}

void LimitedTimeLevelResultUI::Fireworks_Step1() {
  if (_fireworkStep1) _fireworkStep1->SetActive(true);
}

// Drops the references that the template filled in. The null tests in the other methods let them
// run without these; a new component reference needs its line here too.
void LimitedTimeLevelResultUI::ClearUIComponents() {
  txtLevels.clear();
  CoinUI = {};
  image_Evaluation = {};
  NextLevelButton_Special = {};
  boxRoot = {};
  boxSkeleton = {};
  FlyAnimation_Icon = {};
  FlyAnimation_Prop = {};
  Particle_Prop = {};
  AppearPlayable = {};
  LoopPlayable = {};
  DisappearPlayable = {};
  _fireworkStep1 = {};
}

}  // namespace Zelmo
