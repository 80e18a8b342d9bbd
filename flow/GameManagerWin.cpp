// A won level: the bookkeeping at once, the result windows after the
// completion animation.
#include <cmath>
#include <memory>

#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/profile/ProfileManager.h"
#include "collections/rank/RankManager.h"
#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/state/GameManager.h"
#include "game/sync/ServerDataManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/journey/JourneyManager.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "modes/limitedtime/LimitedTimeLevelResultUI.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "modes/towerclimb/TowerClimbUI.h"
#include "modes/winstreak/WinStreakManager.h"
#include "modes/winstreak/WinStreakPointsResultUI.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/timedchallenge/TimedChallengeWindows.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopQueueUIHelper.h"
#include "ui/popup/PopupContinuation.h"
#include "engine/object/GameObject.h"

using ScriptsCode::LogServer;
using ZelmoCoreEx::UI_Manager;

namespace {

// Result windows of this flow; later screens register them.
constexpr const char* kGameresultUI = "GameresultUI";
constexpr const char* kWinStreakPointsResultUI = "WinStreakPointsResultUI";
constexpr const char* kTimedChallengeUI = "TimedChallengeUI";
constexpr const char* kTowerClimbUI = "TowerClimbUI";
constexpr const char* kDaliyChallengeResultUI = "DaliyChallengeResultUI";
constexpr const char* kSpecialLevelResultUI = "SpecialLevelResultUI";

engine::GameObject* OpenPopup(const char* windowName) {
  return UI_Manager::GetInstance()->CreateAndAddWindowObject(windowName, "PopupUI",
                                                             UI_Manager::UIAddType::eSuperposition, "");
}

std::string DateText(const engine::DateTime& day) { return engine::Format("{0}_{1}", day.Month(), day.Day()); }

int PourTimes() {
  IGameBoard* board = GameManager::FindBoard().get();
  return board ? board->pourTimes_CurLevel() : 0;
}

}  // namespace

void GameManager::UpdateData_OnGameWin() {
  const GameMode mode = gameMode;
  GameState = GameStatus::Won;
  if (mode == GameMode::Normal || IsLevel1_UseBigPipe(currentLevel)) {
    // The last level is played again and again rather than counted past.
    constexpr int kLast = ScriptsCode::PlayData::kMaxLevel;
    currentLevel = currentLevel < kLast ? currentLevel + 1 : kLast;
    if (RankManager) RankManager->UpdateData();
    Zelmo::JourneyManager::Instance()->RefreshItemsData();
    Zelmo::JourneyManager::Instance()->TryGetJourneyReward();
    IGameBoard* board = FindBoard().get();
    if (!(board && board->IsUseProp_CurLevel())) UI::Window::Profile::ProfileManager::Instance()->AddOneLifePassCount();
    if (WinStreakManager && WinStreakManager->IsWinStreakAvailable()) WinStreakManager->AddRate();
    if (TowerClimbManager && TowerClimbManager->IsTowerClimbAvailable()) {
      TowerClimbManager->TryRegistTowerClimbOpenTime();
      TowerClimbManager->InCreaseTowerClimb();
    }
    if (TimedChallengeManager && TimedChallengeManager->IsTimedChallengeAvailable()) {
      TimedChallengeManager->UpdateTimedChallengePlayerData(TimedChallenge::ETimeChallengeLevelOperation::Increase);
    }
    if (MagicPotionManager && MagicPotionManager->IsAvailable()) {
      MagicPotionManager->GetCurLevelCollectionPotionKeyOnWin();
      MagicPotionManager->TryReset();
    }
    UpdateDifficultLevelData();
  } else if (mode == GameMode::SpecialLevel_LimitedTime || mode == GameMode::SpecialLevel_Gold) {
    AdvanceSpecialIndex(mode);
    SetPassedSpecialLevelId(currentLevel);
  }
  GetLevelResultCoin(mode);
  ++finishLevelCount_ThisTime;
  if (auto* play = Play()) ++play->finishLevelCount_OneDay;
  if (auto* user = User()) ++user->totalLevelsComplete_Today;
  SaveLocalData();
  if (ServerDataManager) {
    ServerDataManager->TryUpdateServeDataByCollectionName("LevelData");
    ServerDataManager->TryUpdateServeDataByCollectionName("CardData");
    ServerDataManager->TryUpdateServeDataByCollectionName("PlayerData");
  }
}

void GameManager::GetLevelResultCoin(GameMode /*mode*/) {
  int count = 0;
  auto source = ScriptsCode::GameEnum::EFromPlace::LevelCoin;
  if (gameMode == GameMode::Normal || IsLevel1_UseBigPipe(currentLevel - 1)) {
    count = (currentLevel - 1) % 10 == 0 ? Consts().GoldRewardCount_Hard : Consts().GoldRewardCount_Common;
  } else if (gameMode == GameMode::DailyChallenge) {
    count = Consts().GoldRewardCount_Challenge;
    source = ScriptsCode::GameEnum::EFromPlace::DailyCoin;
  }
  if (count <= 0) return;
  if (!PropManager) {
    engine::Debug::LogError(engine::Format("[GameManager] no prop store; {0} level coins are not granted", count));
    return;
  }
  PropManager->AddProp(ScriptsCode::PropType::Gold, count, source);
}

void GameManager::SaveLocalData() {
  auto* play = Play();
  if (!play || !StoreDataManager) {
    engine::Debug::LogError("[GameManager] no save record or store; nothing is saved");
    return;
  }
  play->Level = currentLevel;
  StoreDataManager->Save();
}

void GameManager::SetPassedSpecialLevelId(int level) {
  if (!IsSpecialLevel(gameMode)) return;
  if (auto* play = Play()) {
    play->passedSpecialLevelId = level;
    play->specialType_lastUse = gameMode;
  }
}

void GameManager::ShowLevelResultUI_OnGameWin(std::function<void()> onOpenUI) {
  using Brantle::EInterstitialAdPlace;
  EInterstitialAdPlace place = EInterstitialAdPlace::LevelFinish;
  std::function<void()> action;
  if (gameMode == GameMode::Normal || IsLevel1_UseBigPipe(currentLevel - 1)) {
    action = [this] { GameResourceManager::I()->StartIEnumerator(OnNormalLevelCompleteAction()); };
  } else if (gameMode == GameMode::DailyChallenge) {
    place = EInterstitialAdPlace::LevelFinish_DailyChallenge;
    action = [this, onOpenUI] { OnDailyChallengeCompleteAction(onOpenUI); };
  } else if (gameMode == GameMode::SpecialLevel_LimitedTime) {
    place = EInterstitialAdPlace::LevelFinish_LimitedTimeLevel;
    action = [this] { OnLimitedTimeLevelCompleteAction(); };
  } else if (gameMode == GameMode::SpecialLevel_Gold) {
    place = EInterstitialAdPlace::LevelFinish_GoldlLevel;
    action = [this] { OnSpecialLevelCompleteAction(); };
  }
  Brantle::AdManager::Instance()->TryShowInterstitialAd(place, "DailyChallengeLevelComplete");
  if (action) action();
  ++GCCount;
}

engine::Routine GameManager::OnNormalLevelCompleteAction() {
  GameManager* self = GameManager::Instance();
  if (self->IsLevel1_UseBigPipe(self->currentLevel - 1)) {
    const int ms = static_cast<int>(self->Consts().DelayTimeOpenResultUI_UseSpecialLevel_Level1 * 1000);
    co_await engine::Delay(ms);
  }
  self->SetFrame_60();
  // Kept until the next win: the windows lead the queue on as they close.
  self->resultQueue_ = std::make_shared<PopQueueUIHelper>();
  PopQueueUIHelper* queue = self->resultQueue_.get();
  using Continuation = ScriptsCode::Manager::PopupStepQueue::Continuation;
  // Each window leads the queue on once: by its close action or its
  // destruction, or at once when it cannot be created (not registered yet).
  UI::Window::WinStreakUI::WinStreakManager* streak = self->WinStreakManager.get();
  // The win that fills the round opens the points window too, so its last
  // node, popup and event are seen although the streak now counts as full.
  if (streak && (streak->ConsumeRoundFilledMark() || streak->CanShowWinStreakUI())) {
    queue->Push(PopQueueUIHelper::Step([](const Continuation& next) {
      engine::GameObject* go = ScriptsCode::Manager::OpenStepWindow(kWinStreakPointsResultUI, "PopupUI", next);
      if (auto* window = go ? go->GetComponent<Zelmo::WinStreakPointsResultUI>() : nullptr) {
        window->_onClosedAction = next;
      }
    }));
  }
  if (self->TimedChallengeManager && self->TimedChallengeManager->IsShowTimedChallengeResultUI()) {
    queue->Push(PopQueueUIHelper::Step([](const Continuation& next) {
      engine::GameObject* go = ScriptsCode::Manager::OpenStepWindow(kTimedChallengeUI, "PopupUI", next);
      if (auto* window = go ? go->GetComponent<Zelmo::TimedChallengeUI>() : nullptr) {
        window->InitWithData(ScriptsCode::UI::EUIPanelName::GameresultUI, next);
      }
    }));
  }
  if (self->TowerClimbManager && self->TowerClimbManager->IsShowTowerClimbResultUI()) {
    queue->Push(PopQueueUIHelper::Step([](const Continuation& next) {
      engine::GameObject* go = ScriptsCode::Manager::OpenStepWindow(kTowerClimbUI, "PopupUI", next);
      if (auto* window = go ? go->GetComponent<Zelmo::TowerClimbUI>() : nullptr) {
        window->InitWithData(ScriptsCode::UI::EUIPanelName::GameUI, true, next);
      }
    }));
  }
  queue->Push(std::function<void()>([] { OpenPopup(kGameresultUI); }));
  queue->Execute();
}

void GameManager::OnDailyChallengeCompleteAction(const std::function<void()>& onOpenUI) {
  if (onOpenUI) onOpenUI();
  LogServer::DailyChallengePass(DateText(Zelmo::DailyChallengeManager::Instance()->curSelectDay), PourTimes());
  OpenPopup(kDaliyChallengeResultUI);
}

void GameManager::OnLimitedTimeLevelCompleteAction() {
  LogServer::SpecialLevelPass(std::to_string(currentLevel), PourTimes());
  // The quests sit above the modes: the win is counted here, as the window opens.
  Zelmo::DailyQuestManager::Instance()->UpdateTask_OnLevelComplete(Zelmo::DailyQuestType::eWinLevel);
  Zelmo::LimitedTimeLevelResultUI::Open(LimitedTimeLevelManager::Instance()->GetRewardsData());
}

void GameManager::OnSpecialLevelCompleteAction() {
  LogServer::SpecialLevelPass(std::to_string(currentLevel), PourTimes());
  OpenPopup(kSpecialLevelResultUI);
}
