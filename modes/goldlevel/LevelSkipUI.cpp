/*
 * Shows what the running special level would pay if skipped and carries the skip out. Init binds
 * the buttons once and then calls OnShow, which picks the groups and the amount by the current
 * game mode. A press on skip closes the window and passes the finish to the manager of that mode.
 */
#include "modes/goldlevel/LevelSkipUI.h"

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "services/analytics/LogServer.h"

namespace Zelmo {

namespace {

void SetAllShown(const std::vector<engine::Ref<engine::GameObject>>& list, bool shown) {
  for (const auto& go : list)
    if (go) go->SetActive(shown);
}

}  // namespace

void LevelSkipUI::Init() {
  UI_WindowBase::Init();
  // A repeated Init must not add the handlers again, or one press would run the skip twice.
  if (!bound_) {
    bound_ = true;
    engine::Ref<LevelSkipUI> self(this);
    if (Btn_Skip) Btn_Skip->onClick.Add([self] {
        if (self) self->OnClickSkip();
      });
    if (Btn_Close) Btn_Close->onClick.Add([self] {
        if (self) self->Close(true);
      });
  }
  OnShow();
}

void LevelSkipUI::OnShow() {
  UI_WindowBase::OnShow();
  const GameMode mode = GameManager::Instance()->gameMode;
  SetAllShown(goldObjects, mode == GameMode::SpecialLevel_Gold);
  SetAllShown(limitedTimeObjects, mode == GameMode::SpecialLevel_LimitedTime);
  // Hides the box of an earlier show first, since the step may have moved on.
  SetAllShown(limitedTimeBoxObjects, false);
  if (mode == GameMode::SpecialLevel_Gold) {
    if (txt_GoldCount_GoldLevel) {
      // This ask may be the one that draws the big pipe's coins; the manager keeps the draw for
      // the result.
      txt_GoldCount_GoldLevel->SetText(std::to_string(::GoldLevelManager::Instance()->RewardAmount()));
    }
  } else if (mode == GameMode::SpecialLevel_LimitedTime) {
    // Only the box the player would get now; none without steps or beyond the boxes.
    const auto reward = ::LimitedTimeLevelManager::Instance()->GetRewardsData();
    // Steps count from 1, boxes from 0: step 2 gives index 1. Without a reward the index is -1 and
    // nothing is logged.
    const int index = reward ? reward->step - 1 : -1;
    if (index >= 0 && index < static_cast<int>(limitedTimeBoxObjects.size())) {
      if (auto& box = limitedTimeBoxObjects[static_cast<size_t>(index)]) box->SetActive(true);
    } else if (reward) {
      engine::Debug::LogError(engine::Format("[LevelSkipUI] no box for reward step {0}", reward->step));
    }
  }
}

void LevelSkipUI::OnClickSkip() {
  ScriptsCode::LogServer::TraceButtonClick("skipButton");
  const GameMode mode = GameManager::Instance()->gameMode;
  // The mode is already held in a local, and the window is told to close before the level's finish
  // begins.
  Close(true);
  if (mode == GameMode::SpecialLevel_Gold) {
    ::GoldLevelManager::Instance()->SkipLevel();
  } else if (mode == GameMode::SpecialLevel_LimitedTime) {
    ::LimitedTimeLevelManager::Instance()->LevelFinish();
  }
}

void LevelSkipUI::ClearUIComponents() {
  goldObjects.clear();
  limitedTimeObjects.clear();
  limitedTimeBoxObjects.clear();
  txt_GoldCount_GoldLevel = {};
  Btn_Skip = {};
  Btn_Close = {};
}

}  // namespace Zelmo
