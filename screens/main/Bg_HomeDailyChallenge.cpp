// The home page's challenge button and the calendar's once-a-day opening in
// the login queue.
#include "engine/object/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "runtime/config/GameLanguageConfigs.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "screens/dailychallenge/DailyChallengeButtonControl.h"
#include "screens/dailychallenge/DaliyChallengeUI.h"
#include "screens/lives/MoreLives.h"
#include "screens/main/Bg_Home.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopupStepQueue.h"
#include "ui/popup/UIPopupManager.h"
#include "ui/toast/ToastPanelUI.h"

namespace Zelmo {

using ScriptsCode::Manager::UIPopupManager;
using ZelmoCoreEx::UI_Manager;

namespace {

// The calendar from home; closeAction runs after its close button.
DaliyChallengeUI* OpenCalendar(std::function<void()> closeAction) {
  // The window goes on PopupUI stacked, and is created before the parameter is filled, so a failed
  // creation leaves closeAction uncalled.
  auto* calendar = UI_Manager::GetInstance()->CreateAndAddWindowByName<DaliyChallengeUI>(
      DaliyChallengeUI::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
  // Null tells the caller that closeAction will never run, so whatever depended on it must be done
  // by the caller.
  if (!calendar) return nullptr;
  DaliyChallengeUIParameter parameter;
  parameter.fromeUI = ScriptsCode::UI::EUIPanelName::MainUI;
  parameter.closeAction = std::move(closeAction);
  calendar->InitUI(std::move(parameter));
  return calendar;
}

}  // namespace

// The order of the checks decides what a tap does: a challenge still coming soon answers with the
// toast even when the player has no lives, and lives are asked for only once it is open. The click
// is traced only if the calendar really opened.
void Bg_Home::OnClickDailyChallenge() {
  auto* challenge = DailyChallengeManager::Instance();
  if (challenge->IsReadyOpen()) {
    const std::string& term = screendata::Language().readyOpenLevelBtnText;
    ToastPanelUI::Show(engine::Localization::GetFormatted(term, challenge->GetOpenLevel()), term);
    if (dailyChallengeButtonControl) dailyChallengeButtonControl->PlayLockAnimation();
    return;
  }
  if (UIPopupManager::Instance()->IsShowMoreLivesPopUI(ScriptsCode::UI::EUIPanelName::None)) {
    MoreLives::Open();
    return;
  }
  if (OpenCalendar({})) ScriptsCode::LogServer::TraceButtonClick("dailyChallenge");
}

void Bg_Home::EnqueueDailyChallenge() {
  auto* challenge = DailyChallengeManager::Instance();
  // With an open level of 10, currentLevel 10 gives 9 and is turned away, while 11 gives 10 and
  // passes. All three conditions are tested when the step is queued, not when it runs.
  if (GameManager::Instance()->currentLevel - 1 < challenge->GetOpenLevel() ||
      Brantle::GameABTestManager::Instance()->GetDailyChallenge_IsOpen_EnterGame() <= 0 ||
      !challenge->IsTodayFirstShow()) {
    return;
  }
  // The step captures nothing from the page and fetches its managers again, so it does not depend
  // on this page still existing when its turn comes.
  UIPopupManager::Instance()->Enqueue(ScriptsCode::Manager::PopupStepQueue::Step([](const std::function<void()>& next) {
    auto* manager = DailyChallengeManager::Instance();
    ScriptsCode::Manager::GameUIHelper::Instance()->PLayOpenUISound();
    manager->Initialize(GameManager::Instance()->StoreDataControl);
    // The queue goes on when the calendar is closed (or at once without one).
    const bool opened = OpenCalendar(next) != nullptr;
    // This runs whether or not the window opened, so a failed opening uses up today's showing too.
    manager->SetTodayShown();
    // An opened calendar already holds next as its close action. Calling it here as well would
    // move the queue on while the calendar is still up; not calling it after a failure would stall
    // the queue.
    if (!opened) next();
  }));
}

// Build returns the control and hands back the button and red dot through the two pointers.
void Bg_Home::BuildDailyChallengeButton(Bg_Home* home, engine::GameObject* root) {
  engine::Button* button = nullptr;
  engine::GameObject* dot = nullptr;
  // The right edge, under the endless gift.
  home->dailyChallengeButtonControl = DailyChallengeButtonControl::Build(root, {420, -230}, &button, &dot);
  home->DaliyChallenge = home->dailyChallengeButtonControl->gameObject();
  home->Btn_DaliyChallenge = button;
  home->img_redpoint = dot;
}

}  // namespace Zelmo
