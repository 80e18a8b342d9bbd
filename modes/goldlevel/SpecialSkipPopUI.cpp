/*
 * Wires the offer's buttons and lets one choice through. The opener hands over its callbacks with
 * InitWithData; Init binds the buttons once and calls OnShow, which picks the picture. Play and
 * Skip share the chosen_ latch, run their callback and close, while the close button runs neither
 * callback.
 */
#include "modes/goldlevel/SpecialSkipPopUI.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/state/GameManager.h"
#include "services/analytics/LogServer.h"

namespace Zelmo {

void SpecialSkipPopUI::InitWithData(std::function<void()> playAction, std::function<void()> skipAction) {
  playAction_ = std::move(playAction);
  skipAction_ = std::move(skipAction);
}

void SpecialSkipPopUI::Init() {
  UI_WindowBase::Init();
  if (!bound_) {
    bound_ = true;
    engine::Ref<SpecialSkipPopUI> self(this);
    if (Btn_Play) Btn_Play->onClick.Add([self] {
        if (self) self->OnClickPlay();
      });
    if (Btn_Skip) Btn_Skip->onClick.Add([self] {
        if (self) self->OnClickSkip();
      });
    if (Btn_Close) Btn_Close->onClick.Add([self] {
        if (self) self->Close(true);
      });
  }
  OnShow();
}

void SpecialSkipPopUI::OnShow() {
  UI_WindowBase::OnShow();
  auto* game = GameManager::Instance();
  // Asks for the mode the current level would start in; for any mode but these two, both pictures
  // stay off.
  const GameMode coming = game->GetNormalLevelModeToStart(game->currentLevel);
  if (TimedLevel) TimedLevel->SetActive(coming == GameMode::SpecialLevel_LimitedTime);
  if (CoinLevel) CoinLevel->SetActive(coming == GameMode::SpecialLevel_Gold);
}

void SpecialSkipPopUI::OnClickPlay() {
  if (chosen_) return;
  chosen_ = true;
  ScriptsCode::LogServer::TraceButtonClick("outsidePlayButton");
  // Run from a local, so the callback outlives any change to the member while it runs.
  auto action = std::move(playAction_);
  if (action) action();
  Close(true);
}

void SpecialSkipPopUI::OnClickSkip() {
  if (chosen_) return;
  chosen_ = true;
  ScriptsCode::LogServer::TraceButtonClick("outsideSkipButton");
  // Marked as skipped before the callback, so whatever the callback starts already sees the skip.
  GameManager::Instance()->SkipNextSpecialLevel();
  auto action = std::move(skipAction_);
  if (action) action();
  Close(true);
}

void SpecialSkipPopUI::ClearUIComponents() {
  TimedLevel = {};
  CoinLevel = {};
  Btn_Play = {};
  Btn_Skip = {};
  Btn_Close = {};
}

}  // namespace Zelmo
