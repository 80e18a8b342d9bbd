/*
 * Pays for a finished coin level and plays its result. Init adds the coins first, and OnShow then
 * displays a balance without them and counts up to the real one, so the animation never decides
 * what the player owns. The appear timeline leads into the loop, and the ad button pays the same
 * amount once more. Next plays the leaving timeline, closes the window and starts the normal
 * level. Timers and callbacks hold a Ref and check it, because they can run after the window is
 * gone.
 */
#include "modes/goldlevel/SpecialLevelResultUI.h"

#include "core/rig/RigUtil.h"
#include "economy/CoinUIComponent.h"
#include "economy/PropManager.h"
#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "modes/goldlevel/SpecialLevelWin.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "services/ads/AdManager.h"
#include "ui/components/PlayableFlow.h"

namespace Zelmo {

namespace {

using ScriptsCode::PropType;
using ScriptsCode::GameEnum::EFromPlace;

void PlayWinSound() {
  // Without the sound manager or the common configuration the window simply opens silently.
  auto* game = GameManager::Instance();
  auto* hub = GameManager::GameCommonConfigs();
  if (game->GameSoundManager && hub) game->GameSoundManager->PlaySound(hub->soundResourcesConfigs.Sound_Special_win, 0);
}

}  // namespace

// The appear timeline finds the method by this string, which must match the one in
// BuildResultTimelines.
void SpecialLevelResultUI::RegisterMethods() {
  engine::MethodTable::Register<SpecialLevelResultUI>("Fireworks_Step1", &SpecialLevelResultUI::Fireworks_Step1);
}

void SpecialLevelResultUI::Init() {
  UI_WindowBase::Init();
  // Paid before anything shows: a window closed early loses nothing.
  amount = ::GoldLevelManager::Instance()->RewardAmount();
  // Must come before OnShow, which subtracts the amount from the balance to get the counter's
  // starting value.
  ScriptsCode::Manager::PropManager::Get().AddProp(PropType::Gold, amount, EFromPlace::CoinLevelCoin);
  engine::Ref<SpecialLevelResultUI> self(this);
  if (NextLevelButton) NextLevelButton->onClick.Add([self] {
      if (self) self->OnClickNext();
    });
  if (Btn_AD) Btn_AD->onClick.Add([self] {
      if (self) self->OnClickAD();
    });
  specialwin::CloseLevelHud();
  GameManager::Instance()->SetFrame_60();
  OnShow();
}

void SpecialLevelResultUI::OnShow() {
  UI_WindowBase::OnShow();
  if (skeletonRoot) skeletonRoot->SetActive(false);
  PlayWinSound();
  const int level = GameManager::Instance()->currentLevel;
  for (auto& text : txtLevels)
    if (text) text->SetText(engine::Format("Level {0}", level));
  specialwin::ShowEvaluation(image_Evaluation.get(), evaluationIcon_UseProp, evaluationIcon_UnUseProp);
  // The coins are already in the balance: with 500 before and 12 paid, the count is 512 and the
  // counter starts at 500, then CountCounterUp adds the 12.
  if (CoinUI) CoinUI->SetCoinCount(ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold) - amount);
  if (txt_coinnumber) txt_coinnumber->SetText("");
  if (Reward) Reward->SetActive(false);
  CountCounterUp(amount);
  CountCoins(1, amount);
  // Offers the doubling only if an ad is ready at this moment.
  if (AdRewardRoot) AdRewardRoot->SetActive(Brantle::AdManager::Instance()->HasRewardAd());
  engine::Ref<SpecialLevelResultUI> self(this);
  // The loop starts only once the appear timeline is through, since both scale the evaluation
  // icon.
  PlayThen(AppearPlayable.get(), [self] {
    if (self) PlayThen(self->LoopPlayable.get(), {});
  });
  PlaySkeleton();
}

// Raises the coin counter by the given amount after a delay, with particles for as long as the
// count runs. It changes the display only; the coins themselves are paid by the caller.
void SpecialLevelResultUI::CountCounterUp(int add) {
  engine::Ref<SpecialLevelResultUI> self(this);
  engine::TweenManager::DelayedCall(time_delayUpdateGoldCount, [self, add] {
    if (!self || !self->CoinUI) return;
    self->CoinUI->PlayCoinStartParticle_LoopTime(time_UpdateGoldCount, 0.1f);
    self->CoinUI->PlayCountAnimation(add, {}, time_UpdateGoldCount);
  })->SetLink(gameObject());
}

// Counts the reward label from one value to the other after a delay, showing its panel first. It
// serves both the first payment and the doubling.
void SpecialLevelResultUI::CountCoins(int from, int to) {
  engine::Ref<SpecialLevelResultUI> self(this);
  engine::TweenManager::DelayedCall(time_DalyPlayGoldChange, [self, from, to] {
    if (!self) return;
    if (self->Reward) self->Reward->SetActive(true);
    // A count still running would keep writing to the same label, so it is stopped before the new
    // one starts.
    if (self->numberTween_) self->numberTween_->Kill();
    self->numberTween_ = engine::TweenManager::Value(from, to, time_GoldChange, [self](int shown) {
      if (self && self->txt_coinnumber) self->txt_coinnumber->SetText(std::to_string(shown));
    });
    self->numberTween_->SetLink(self->gameObject());
  })->SetLink(gameObject());
}

void SpecialLevelResultUI::PlaySkeleton() {
  auto* rig = skeletonGraphic.get();
  if (!rig) return;
  // The root is activated on the first play only; the replay after an ad just restarts the rig.
  if (!skeletonShown_) {
    skeletonShown_ = true;
    if (skeletonRoot) skeletonRoot->SetActive(true);
  }
  ScriptsCode::UI::RigUtil::InitRig(rig, true);
  engine::Ref<engine::SkeletonGraphic> held(rig);
  // Plays the win clip once, and its end starts the looping clip. The rig may be gone by then,
  // hence the held Ref.
  ScriptsCode::UI::RigUtil::PlayRig(rig, kWinClip, 0, false, engine::Delegate<>([held] {
                                      if (held) ScriptsCode::UI::RigUtil::PlayRig(held.get(), 0, kWinLoopClip, true);
                                    }));
}

void SpecialLevelResultUI::OnClickAD() {
  auto* ads = Brantle::AdManager::Instance();
  // The ad seen in OnShow may no longer be available when the button is pressed.
  if (!ads->HasRewardAd()) return;
  // Hidden at once, so a second press can't request another doubling.
  if (Btn_AD) Btn_AD->gameObject()->SetActive(false);
  engine::Ref<SpecialLevelResultUI> self(this);
  // Copied into the callback, which must know the sum even if the window no longer exists.
  const int paid = amount;
  ads->ShowRewardVideo(Brantle::RewardAdPosition::CoinLevelCoin_ADDouble, [self, paid] {
    // The reward may arrive after the window closed: it pays all the same.
    ScriptsCode::Manager::PropManager::Get().AddProp(PropType::Gold, paid, EFromPlace::CoinLevelCoin_ADDouble);
    if (!self) return;
    self->CountCounterUp(paid);
    // The label goes on from the sum already shown: after 12 coins it runs from 12 to 24, while
    // the counter above rises by another 12.
    self->CountCoins(paid, paid * 2);
    self->PlaySkeleton();
  }, {});
}

void SpecialLevelResultUI::OnClickNext() {
  // One start however often Next is pressed while the window leaves.
  if (isGoingNext_) return;
  isGoingNext_ = true;
  specialwin::CloseLevelHud();
  engine::Ref<SpecialLevelResultUI> self(this);
  // The next level waits for the leaving timeline, and the window is told to close before that
  // level starts.
  PlayThen(DisappearPlayable.get(), [self] {
    if (!self) return;
    self->Close(true);
    GameManager::Instance()->StartNormalLevel();
  });
}

void SpecialLevelResultUI::OnClose() {
  // Stops the count so it doesn't go on writing to a label of a closing window.
  if (numberTween_) numberTween_->Kill();
  numberTween_.reset();
  ::GoldLevelManager::Instance()->ClearData_SpecialLevel();
  UI_WindowBase::OnClose();
}

// Called by name from the appear timeline at 0.3; the fireworks node is only switched on here.
void SpecialLevelResultUI::Fireworks_Step1() {
  if (_fireworkStep1) _fireworkStep1->SetActive(true);
}

void SpecialLevelResultUI::ClearUIComponents() {
  txtLevels.clear();
  image_Evaluation = {};
  CoinUI = {};
  txt_coinnumber = {};
  Reward = {};
  AdRewardRoot = {};
  Btn_AD = {};
  NextLevelButton = {};
  skeletonRoot = {};
  skeletonGraphic = {};
  AppearPlayable = {};
  LoopPlayable = {};
  DisappearPlayable = {};
  _fireworkStep1 = {};
}

}  // namespace Zelmo
