/*
 * Asks the player to confirm leaving the level. InitPanelData fills in the title, the reward shown
 * and the ladder panels for the current mode. Btn_Close is the button that confirms: it applies
 * the ladder losses, tries an ad, closes the window and runs the way back. Btn_TryAgain just
 * closes the window and leaves the game as it is. The life was already spent by the dialog that
 * opens this one.
 */
#include "screens/levelquit/LevelQuitSureController.h"

#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/dailychallenge/DailyChallengeTexts.h"
#include "runtime/config/GameConstConfigs.h"
#include "screens/ScreenData.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_WindowBase.h"

namespace Zelmo {

void LevelQuitSureController::Start() {
  engine::Ref<LevelQuitSureController> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->OnClickConfirmLeave();
  });
  if (Btn_TryAgain) Btn_TryAgain->onClick.Add([self] {
    if (self) self->OnClickTryAgain();
  });
}

void LevelQuitSureController::InitPanelData(ELevelQuitWindowStyle windowStyle, ZelmoCoreEx::UI_WindowBase* window,
                                            std::function<void()> backGameAction) {
  ui = window;
  BackGameAction = std::move(backGameAction);
  SetWindowStyle(windowStyle);
  GameManager* game = GameManager::Instance();
  const int level = game->currentLevel;
  // Every tenth level counts as hard: 30 % 10 is 0, 31 % 10 is 1. The background shows this only
  // in Normal mode, while the default branch below also picks its reward by it.
  const bool hard = level % 10 == 0;
  if (hardbg) hardbg->SetActive(game->gameMode == GameMode::Normal && hard);
  const auto& consts = screendata::Consts();
  switch (game->gameMode) {
    case GameMode::DailyChallenge: {
      const engine::DateTime& day = DailyChallengeManager::Instance()->curSelectDay;
      if (text_head) text_head->SetText(DailyChallengeTexts::MonthAndDay(day));
      goldNum = consts.GoldRewardCount_Challenge;
      break;
    }
    case GameMode::SpecialLevel_Gold:
      if (text_head) text_head->SetText("Special");
      if (Rewardnumber) Rewardnumber->SetText("300");
      // Returns past the shared line at the end, which would overwrite the fixed text with
      // goldNum. goldNum itself keeps its earlier value in this mode.
      return;
    default:
      if (text_head) text_head->SetText(engine::Format("Level {0}", level));
      goldNum = hard ? consts.GoldRewardCount_Hard : consts.GoldRewardCount_Common;
      break;
  }
  if (Rewardnumber) Rewardnumber->SetText(std::to_string(goldNum));
}

void LevelQuitSureController::OnClickConfirmLeave() {
  GameManager* game = GameManager::Instance();
  // Once the level is won, leaving is no longer a loss: nothing is taken and the window stays
  // open.
  if (game->GameState == GameStatus::Won) return;
  if (game->gameMode == GameMode::Normal) {
    // The style comes from InitPanelData, so the losses are applied only if the panels had
    // something to show.
    if (style != ELevelQuitWindowStyle::None) RunLadderLosses();
    ScriptsCode::LogServer::BackToHomeFormGameTrace(game->currentLevel);
  }
  Brantle::AdManager::Instance()->TryShowInterstitialAd(Brantle::EInterstitialAdPlace::LevelEnd_Button,
                                                        "BackToHomeFromLevel_InterstitialAd");
  // Copied to a local first, because closing the window may take this component and its callback
  // with it. The window closes before the callback runs.
  auto back = BackGameAction;
  if (ui) ui->Close(true);
  if (back) back();
}

void LevelQuitSureController::OnClickTryAgain() {
  if (ui) ui->Close(true);
}

}  // namespace Zelmo
