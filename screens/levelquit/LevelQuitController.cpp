/*
 * Handles the buttons of the quit-or-restart dialog. InitWithData must run first: it stores the
 * window and the way back, sets the ladder panels and shows the one button that fits the quit
 * type. A restart spends a life, closes the dialog and starts the level again through the call for
 * the current game mode. Going home spends the life too, then opens one of two confirmation
 * windows, which receives the way back and decides the rest.
 */
#include "screens/levelquit/LevelQuitController.h"

#include "core/message/MessageHandler.h"
#include "economy/PropManager.h"
#include "engine/ui/Button.h"
#include "game/save/UserStoreData.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "ui/framework/EUIPanelName.h"
#include "screens/ScreenData.h"
#include "screens/levelquit/LevelQuitSureUI.h"
#include "screens/levelquit/LevelQuitSureWSUI.h"
#include "screens/lives/MoreLives.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_Manager.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/popup/UIPopupManager.h"
#include "runtime/config/features/ETeachStep.h"

namespace Zelmo {

using ScriptsCode::LogServer;
using ZelmoCoreEx::UI_Manager;

// Each handler holds a reference to this component and tests it before the call. A button that is
// not set is skipped, so a dialog may lack some of them.
void LevelQuitController::Start() {
  engine::Ref<LevelQuitController> self(this);
  auto bind = [&self](const engine::Ref<engine::Button>& button, void (LevelQuitController::*method)()) {
    if (!button) return;
    button->onClick.Add([self, method] {
      if (self) (self.get()->*method)();
    });
  };
  bind(Btn_Close, &LevelQuitController::OnClickClose);
  bind(Btn_homeQuit, &LevelQuitController::OnClickHomeQuit);
  bind(Btn_restart, &LevelQuitController::OnClickRestart);
}

void LevelQuitController::InitWithData(ZelmoCoreEx::UI_WindowBase* window, ELevelQuitWindowStyle windowStyle,
                                       LevelQuitType type, std::function<void()> backGameAction) {
  ui = window;
  quitType = type;
  BackGameAction = std::move(backGameAction);
  SetWindowStyle(windowStyle);
  // Restart and home exclude each other; a type that is neither Restart nor Quit would hide both.
  if (Btn_restart) Btn_restart->gameObject()->SetActive(type == LevelQuitType::Restart);
  if (Btn_homeQuit) Btn_homeQuit->gameObject()->SetActive(type == LevelQuitType::Quit);
}

void LevelQuitController::CloseDialog() {
  if (ui) ui->Close(true);
}

void LevelQuitController::OnClickClose() { CloseDialog(); }

void LevelQuitController::OnClickRestart() {
  // Checked before anything is spent. When the more-lives window is due, the dialog gives way to
  // it and the level is not restarted.
  if (ScriptsCode::Manager::UIPopupManager::Instance()->IsShowMoreLivesPopUI(ScriptsCode::UI::EUIPanelName::GameUI)) {
    MoreLives::Open();
    CloseDialog();
    return;
  }
  // One life goes here, after the check above and before any mode is looked at, so every mode pays
  // the same.
  screendata::Props().UseProp(ScriptsCode::PropType::Power, 1);
  CloseDialog();
  Brantle::AdManager::Instance()->TryShowInterstitialAd(Brantle::EInterstitialAdPlace::LevelEnd_Button,
                                                        "RestartLevel_InterstitialAd");
  GameManager* game = GameManager::Instance();
  // A restart before the level-2 lesson ends shows that lesson again.
  if (auto* user = screendata::User();
      user && game->currentLevel == 2 && user->currentTeachStep != ETeachStep::Level2Teach_Finish) {
    // The step is set back before the restart message and the level start below, so both already
    // find the earlier step.
    user->currentTeachStep = ETeachStep::Level1Teach_Finish;
  }
  // Sent before the level is started, so listeners hear of the restart while the mode switch below
  // is still to come.
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::RestartGame_Begian, true);
  const int level = game->currentLevel;
  switch (game->gameMode) {
    case GameMode::Normal:
      LogServer::GameRestartTrace(level);
      game->StartNormalLevel(level, true);
      // Ladder losses apply only in Normal mode and only if this dialog was opened with something
      // at stake. The style is the one stored by InitWithData, not worked out again.
      if (style != ELevelQuitWindowStyle::None) RunLadderLosses();
      break;
    case GameMode::SpecialLevel_Gold:
      LogServer::GameRestartTrace(level);
      game->StartGoldlLevel(level, true);
      break;
    case GameMode::SpecialLevel_BigPipe:
      LogServer::GameRestartTrace(level);
      if (game->IsLevel1_UseBigPipe(level)) game->StartLevel1_UseBigPipe(true);
      break;
    case GameMode::DailyChallenge:
      // The daily challenge is started by the selected day of the month, not by the level number
      // the other modes use.
      game->StartChallengeLevel(DailyChallengeManager::Instance()->curSelectDay.Day(), true);
      break;
    case GameMode::SpecialLevel_LimitedTime:
      game->StartLimitedTimeLevel(level, true);
      break;
    default:
      break;
  }
}

void LevelQuitController::OnClickHomeQuit() {
  // Going home costs the life at once, before the confirmation.
  screendata::Props().UseProp(ScriptsCode::PropType::Power, 1);
  // The stakes are read afresh here and pick the window: the one with ladder panels when at least
  // one ladder would lose, the plain one otherwise. No loss is applied yet; that waits for the
  // confirmation.
  const ELevelQuitWindowStyle atStake = CurrentLevelQuitStyle();
  if (atStake != ELevelQuitWindowStyle::None) {
    if (auto* sure = UI_Manager::GetInstance()->CreateAndAddWindowByName<LevelQuitSureWSUI>(
            LevelQuitSureWSUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition)) {
      sure->InitPanelData(atStake, BackGameAction);
    }
  } else if (auto* sure = UI_Manager::GetInstance()->CreateAndAddWindowByName<LevelQuitSureUI>(
                 LevelQuitSureUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition)) {
    sure->InitPanelData(BackGameAction);
  }
  // This dialog closes even if no confirmation window could be created.
  CloseDialog();
}

}  // namespace Zelmo
