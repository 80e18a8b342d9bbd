/*
 * Runs the window after a won challenge level, from counting the day to handing over to the
 * calendar. Init reports the win, adds the completed day and calls OnShow, which fills the views
 * and starts the appear timeline. When that ends, OnAppearEnd flies the coins to the counter and
 * then offers a waiting quest reward. Next stays locked through isLock until that step is through;
 * it then plays the leaving timeline and closes the window, and OnClose opens the calendar.
 */
#include "screens/dailychallenge/DaliyChallengeResultUI.h"

#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/dailyquest/DailyTaskPop.h"
#include "collections/dailyquest/TaskUI.h"
#include "core/rig/RigUtil.h"
#include "economy/CoinUIComponent.h"
#include "economy/FlyAnimator.h"
#include "economy/FlyItemData.h"
#include "economy/PropManager.h"
#include "engine/anim/MethodTable.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/text/Format.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/dailychallenge/DailyChallengeTexts.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "screens/GameUIHelper.h"
#include "screens/PlayableFlow.h"
#include "screens/ScreenData.h"
#include "screens/dailychallenge/DaliyChallengeUI.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::Manager::GameUIHelper;
using ZelmoCoreEx::UI_Manager;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

int ChallengeCoins() { return screendata::Consts().GoldRewardCount_Challenge; }

}  // namespace

void DaliyChallengeResultUI::RegisterMethods() {
  // The string has to equal the event name in the appear timeline, which reaches the method
  // through this table.
  engine::MethodTable::Register<DaliyChallengeResultUI>("Fireworks_Step1", &DaliyChallengeResultUI::Fireworks_Step1);
}

void DaliyChallengeResultUI::Init() {
  UI_WindowBase::Init();
  auto* quests = DailyQuestManager::Instance();
  // Reported before IsHaveLastReward is asked below, so that a quest finished by this very win can
  // already count.
  quests->UpdateTask_OnLevelComplete(DailyQuestType::eWinChallengeLevel);
  SetShown(skeletonRoot, false);
  // The day counts from here: the calendar then plays its completion.
  DailyChallengeManager::Instance()->AddCompleteDate();
  // While a quest reward is waiting, Next does nothing; TryShowTaskRewardUI lifts the lock.
  isLock = quests->IsHaveLastReward();
  engine::Ref<DaliyChallengeResultUI> self(this);
  if (NextLevelButton) NextLevelButton->onClick.Add([self] {
    if (self) self->OnClickNext();
  });
  GameUIHelper::Instance()->CloseGameUI();
  GameManager::Instance()->SetFrame_60();
  OnShow();
}

void DaliyChallengeResultUI::OnShow() {
  UI_WindowBase::OnShow();
  screendata::PlaySound(screendata::Sounds().Sound_Challenge_win);
  FillViews();
  engine::Ref<DaliyChallengeResultUI> self(this);
  // Started after FillViews, so the parts pop in with their final texts and icon.
  PlayThen(AppearPlayable.get(), [self] {
    if (self) self->OnAppearEnd();
  });
  PlayWinSkeleton();
  TryShowTaskUI();
}

void DaliyChallengeResultUI::FillViews() {
  // The counter starts lower by this amount: with 1500 in the store and a reward of 100 it shows
  // 1400, and the flight later counts the 100 up.
  const int coins = ChallengeCoins();
  // The day's coins are already in the store; they arrive on screen by flight.
  if (CoinUI) CoinUI->SetCoinCount(screendata::Props().GetPropCount(ScriptsCode::PropType::Gold) - coins);
  if (txt_coinnumber) txt_coinnumber->SetText(std::to_string(coins));
  if (txt_day) txt_day->SetText(DailyChallengeTexts::MonthAndDay(DailyChallengeManager::Instance()->curSelectDay));
  if (!image_Evaluation) return;
  GameBoardRef board = GameManager::FindBoard();
  // With no board to ask, the level counts as won without props.
  const bool usedProp = board && board.get()->IsUseProp_CurLevel();
  const auto& icons = usedProp ? evaluationIcon_UseProp : evaluationIcon_UnUseProp;
  if (icons.empty()) return;
  image_Evaluation->SetSprite(icons[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(icons.size())))]);
  image_Evaluation->SetNativeSize();
}

// The entrance is over: the idle loop starts, the reward tag gives way to the flying coins, and
// the quest reward comes after the flight.
void DaliyChallengeResultUI::OnAppearEnd() {
  PlayThen(LoopPlayable.get(), {});
  SetShown(Reward, false);
  const int coins = ChallengeCoins();
  screendata::PlaySound(screendata::Sounds().Sound_CoinDisplay);
  engine::Ref<DaliyChallengeResultUI> self(this);
  FlyAnimator* fly = FlyAnimation_Icon.get();
  // Without a flight there are no callbacks, so the counter is set to the true total and the quest
  // step is called directly. Leaving that call out could keep Next locked for good.
  if (!fly || !fly->itemTemplate) {
    if (CoinUI) CoinUI->RefreshCoinDisplay();
    TryShowTaskRewardUI();
    return;
  }
  GameUIHelper::Instance()->PlayFlyText(engine::Format("+{0}", coins), fly->transform()->position(), transform());
  engine::Action<> onFirst([self, coins] {
    if (self && self->CoinUI) self->CoinUI->PlayCountAnimation(coins, {});
  });
  engine::Action<> onLast([self] {
    if (self) self->TryShowTaskRewardUI();
  });
  fly->PlayAnimation_Curve(FlyItemData(ScriptsCode::PropType::Gold, -1), 0, onFirst, onLast, {});
}

void DaliyChallengeResultUI::PlayWinSkeleton() {
  SetShown(skeletonRoot, true);
  auto* rig = winSkeleton.get();
  if (!rig) return;
  ScriptsCode::UI::RigUtil::InitRig(rig, true);
  // 1 while the opening animation plays, 2 once the loop has taken over. The delayed call goes on
  // from 1 only, so it cannot start the loop twice.
  boxState = 1;
  ScriptsCode::UI::RigUtil::PlayRig(rig, 0, winAnimationName, false);
  engine::Ref<DaliyChallengeResultUI> self(this);
  engine::TweenManager::DelayedCall(waitStartStateEndTime, [self] {
    // The rig is tested again because ClearUIComponents may have emptied the field during the
    // wait.
    if (!self || self->boxState != 1 || !self->winSkeleton) return;
    ScriptsCode::UI::RigUtil::PlayRig(self->winSkeleton.get(), 0, winLoopAnimationName, true);
    self->boxState = 2;
  })->SetLink(gameObject());
}

// Shows the queued quest notices one after another: each closing notice calls this again, until
// the list is empty.
void DaliyChallengeResultUI::TryShowTaskUI() {
  auto& queued = DailyQuestManager::Instance()->GetTaskPopQuestTypeList();
  if (queued.empty()) return;
  const DailyQuestType type = queued.front();
  // Taken off before the notice opens, so the next round does not meet the same one again.
  queued.erase(queued.begin());
  engine::Ref<DaliyChallengeResultUI> self(this);
  // A frame later; each notice, once gone, pops the next.
  engine::TweenManager::DelayedCall(0, [self, type] {
    if (!self) return;
    DailyTaskPop::Open(type, [self] {
      if (self) self->TryShowTaskUI();
    });
  })->SetLink(gameObject());
}

void DaliyChallengeResultUI::TryShowTaskRewardUI() {
  engine::Ref<DaliyChallengeResultUI> self(this);
  // Serves three ways out: no reward waiting, the quest window reporting back, and the quest
  // window failing to open.
  auto unlock = [self] {
    if (self) self->isLock = false;
  };
  if (!DailyQuestManager::Instance()->IsHaveLastReward()) return unlock();
  // Next is the only way on: a quest window that cannot be made unlocks now.
  if (!TaskUI::Open(unlock, nullptr, true)) unlock();
}

bool DaliyChallengeResultUI::CheckIsHavePopupShow() {
  // Can set the lock but does not lift it; a lock from Init stays even if no reward is waiting any
  // more.
  if (DailyQuestManager::Instance()->IsHaveLastReward()) isLock = true;
  return isLock;
}

void DaliyChallengeResultUI::ShowLog(const std::string& content) const {
  engine::Debug::Log("[ GameresultUI:]" + content);
}

void DaliyChallengeResultUI::OnClickNext() {
  if (isLock || leaving_) return;
  // Blocks further taps while the leaving timeline plays, which would otherwise start it and the
  // close again.
  leaving_ = true;
  GameUIHelper::Instance()->CloseGameUI();
  engine::Ref<DaliyChallengeResultUI> self(this);
  PlayThen(DisappearPlayable.get(), [self] {
    if (self) self->Close(true);
  });
}

void DaliyChallengeResultUI::Fireworks_Step1() { SetShown(_fireworkStep1, true); }

void DaliyChallengeResultUI::OnClose() {
  UI_WindowBase::OnClose();
  // Notices still queued are dropped here and do not carry over to the next window.
  DailyQuestManager::Instance()->ClearTaskPopQuestTypeList();
  auto* calendar = UI_Manager::GetInstance()->CreateAndAddWindowByName<DaliyChallengeUI>(
      DaliyChallengeUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
  if (!calendar) {
    // Nowhere to go on to: home.
    GameUIHelper::Instance()->OpenMainUI();
    return;
  }
  DaliyChallengeUIParameter parameter;
  // Tells the calendar that it was opened from a won day and not from home.
  parameter.fromeUI = ScriptsCode::UI::EUIPanelName::DaliyChallengeResultUI;
  calendar->InitUI(std::move(parameter));
}

void DaliyChallengeResultUI::ClearUIComponents() {
  CoinUI = {};
  txt_coinnumber = txt_day = {};
  image_Evaluation = {};
  evaluationIcon_UseProp.clear();
  evaluationIcon_UnUseProp.clear();
  NextLevelButton = {};
  Reward = skeletonRoot = _fireworkStep1 = {};
  winSkeleton = {};
  FlyAnimation_Icon = {};
  AppearPlayable = LoopPlayable = DisappearPlayable = {};
}

}  // namespace Zelmo
