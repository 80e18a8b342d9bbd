/*
 * Plays the ladder panels one after another. SetWindowStyle turns the style's bits into a list and
 * starts its first panel. Each panel is prepared, then played, and its end calls OnPanelFinished,
 * which slides in the next one and plays it in the same way until the list runs out.
 * componentIndex marks the panel now showing, so the steps must run strictly in turn. Delayed
 * steps are linked to this object and test their references before use.
 */
#include "screens/levelquit/LevelQuitPanelController.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/state/GameManager.h"
#include "modes/towerclimb/TowerClimbManager.h"
#include "modes/towerclimb/TowerFallController.h"
#include "screens/timedchallenge/TimedChallengeWindows.h"
#include "ui/popup/PopupContinuation.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "modes/winstreak/WSRateUIController.h"
#include "modes/winstreak/WinStreakClips.h"
#include "modes/winstreak/WinStreakManager.h"

namespace Zelmo {

void LevelQuitPanelController::SetWindowStyle(ELevelQuitWindowStyle windowStyle) {
  style = windowStyle;
  if (WinStreak && TimedChallenge && TowerClimb) {
    WinStreak->SetActive(false);
    TimedChallenge->SetActive(false);
    TowerClimb->SetActive(false);
  }
  // The list and index start over on each call, so a second call does not add to the first. Style
  // 5 is 1 + 4 and gives win streak, then tower.
  componentList.clear();
  const int bits = static_cast<int>(windowStyle);
  if ((bits & 1) && WinStreak) componentList.push_back(WinStreak);
  if ((bits & 2) && TimedChallenge) componentList.push_back(TimedChallenge);
  if ((bits & 4) && TowerClimb) componentList.push_back(TowerClimb);
  componentIndex = 0;
  if (componentList.empty() || !componentList.front()) return;
  engine::GameObject* first = componentList.front().get();
  if (firstRoot) {
    first->transform()->SetParent(firstRoot.get(), false);
    first->transform()->SetLocalPosition({0, 0, 0});
  }
  first->SetActive(true);
  Prepare(first);
  engine::Ref<LevelQuitPanelController> self(this);
  Play(first, [self] {
    if (self) self->OnPanelFinished();
  });
}

// Fills a panel with its figures before it moves: the streak shows the rate it will fall from. It
// runs before Play, and for later panels before the slide, so they come in already filled.
void LevelQuitPanelController::Prepare(engine::GameObject* panel) {
  auto* streak = GameManager::Instance()->WinStreakManager.get();
  if (panel == WinStreak.get() && rateUIController && streak) rateUIController->Init(streak->GetAniTargetRate());
  auto* race = GameManager::Instance()->TimedChallengeManager.get();
  if (panel == TimedChallenge.get() && tcLoseRankController && race) {
    tcLoseRankController->RefreshPlayerView(race->GetTimedChallengeUIDate());
  }
  auto* tower = GameManager::Instance()->TowerClimbManager.get();
  if (panel == TowerClimb.get() && towerFallController && tower) towerFallController->Refresh(tower->GetTowerFallDataList());
}

// Whichever branch is taken passes done on, since the chain goes on only when it is called. A
// panel with no controller, or a streak whose rate is already 1, has nothing to play and reaches
// the direct call at the end.
void LevelQuitPanelController::Play(engine::GameObject* panel, std::function<void()> done) {
  auto* streak = GameManager::Instance()->WinStreakManager.get();
  if (panel == WinStreak.get() && rateUIController && streak && streak->GetAniTargetRate() != 1) {
    rateUIController->_closeAction = std::move(done);
    rateUIController->RatePosChange(streak->GetAniTargetRate(), 1);
    return;
  }
  if (panel == TowerClimb.get() && towerFallController) {
    engine::Ref<TowerFallController> fall = towerFallController;
    engine::TweenManager::DelayedCall(towerFallAniDelay, [fall, done] {
      if (fall) fall->PlayFallAni(done);
    })->SetLink(gameObject());
    return;
  }
  if (panel == TimedChallenge.get() && tcLoseRankController) {
    engine::Ref<TCLoseRankController> rows = tcLoseRankController;
    // The rows call back once each; the dialog goes on at the first.
    auto once = ScriptsCode::Manager::RunOnce(std::move(done));
    engine::TweenManager::DelayedCall(timedChallengeAniDelay, [rows, once] {
      auto* race = GameManager::Instance()->TimedChallengeManager.get();
      // If the rows or the race are gone after the delay, done is still called, so the panels
      // after this one are not held up.
      if (!rows || !race) return once();
      rows->PlayLoseAnimation(race->GetTimedChallengeUIDate(), once);
    })->SetLink(gameObject());
    return;
  }
  if (done) done();
}

void LevelQuitPanelController::OnPanelFinished() {
  // With two panels the first call sees 0 + 1 < 2 and moves on to index 1; the second sees 1 + 1
  // >= 2 and stops.
  if (componentIndex + 1 >= static_cast<int>(componentList.size())) return;
  engine::GameObject* previous = componentList[static_cast<size_t>(componentIndex)].get();
  ++componentIndex;
  engine::GameObject* next = componentList[static_cast<size_t>(componentIndex)].get();
  if (!next) return;
  // From the second change on, the outgoing panel sits under secondRoot. It moves to firstRoot to
  // free that place for the incoming one, so the same clip serves every change.
  if (previous && firstRoot) previous->transform()->SetParent(firstRoot.get(), false);
  if (secondRoot) next->transform()->SetParent(secondRoot.get(), false);
  next->SetActive(true);
  Prepare(next);
  const float length = winstreak::PlayClip(uiMoveAni.get(), uiMoveAniName);
  engine::Ref<LevelQuitPanelController> self(this);
  engine::Ref<engine::GameObject> before(previous);
  engine::Ref<engine::GameObject> after(next);
  // The clip's length is the delay: the old panel stays visible during the slide, is hidden after
  // it, and only then does the new one play.
  engine::TweenManager::DelayedCall(length, [self, before, after] {
    if (!self) return;
    if (before) before->SetActive(false);
    if (after) self->Play(after.get(), [self] {
        if (self) self->OnPanelFinished();
      });
  })->SetLink(gameObject());
}

}  // namespace Zelmo
