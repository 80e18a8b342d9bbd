// The home page's race button: shown while the race is open and not all its
// steps are won; joined, it shows the player's rank and the period's time
// left, else "Join". It opens the race, or the join offer before joining,
// which also opens once a day from the login queue.
#include "core/time/DateTimeExtension.h"
#include "engine/core/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/save/UserStoreData.h"
#include "game/state/GameManager.h"
#include "modes/timedchallenge/TimedChallengeManager.h"
#include "screens/GameUIHelper.h"
#include "screens/ScreenData.h"
#include "screens/main/Bg_Home.h"
#include "screens/timedchallenge/TimedChallengeWindows.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

namespace {

// Reads the race's state from its manager on every call and copies it into the page's widgets,
// keeping no race state in the page. The builder creates the button hidden and stores its parts,
// and the refresh later decides whether it shows and with what text. A tap and the login step both
// lead to the join offer, which receives a callback that refreshes the button; the login step's
// callback also moves the popup queue on. The manager may be null, so callers check it before use.
TimedChallenge::TimedChallengeManager* Race() { return GameManager::Instance()->TimedChallengeManager.get(); }

}  // namespace

void Bg_Home::RefreshTimedChallengeBtn() {
  TimedChallenge::TimedChallengeManager* race = Race();
  const bool show = race && race->IsTimedChallengeBtnShow();
  // Here the name means the member holding the button's root. In front of :: the language looks
  // only for namespaces and types, so the same word still reaches the namespace in the lines
  // around it.
  if (TimedChallenge) TimedChallenge->SetActive(show);
  if (!show) return;
  const bool joined = race->IsJoinedTheActivity();
  if (rank_bg) rank_bg->SetActive(joined);
  if (Txt_ranknumber) {
    // The number has its own active flag besides that of its parent rank_bg, so both are switched
    // together. The text is written even while hidden.
    Txt_ranknumber->gameObject()->SetActive(joined);
    Txt_ranknumber->SetText(std::to_string(race->GetUserRankNumber()));
  }
  if (Txt_TimedChallengeCount) {
    // The countdown is a string made at this moment; it moves on only when this method runs again.
    Txt_TimedChallengeCount->SetText(joined ? ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(
                                                  race->GetStepResetTime(), {}, false, "finished")
                                            : screendata::Text("race_join"));
  }
}

// The click is traced before any window is created, so it counts even if none opens. A null
// manager is treated like a player who has not joined and leads to the offer.
void Bg_Home::OnClickTimedChallenge() {
  ScriptsCode::LogServer::TraceButtonClick("timedChallengeicon");
  TimedChallenge::TimedChallengeManager* race = Race();
  auto* ui = ZelmoCoreEx::UI_Manager::GetInstance();
  // The callback may run after the page has been destroyed with its container, so it holds a Ref
  // and tests it rather than capturing this.
  engine::Ref<Bg_Home> self(this);
  auto refresh = [self] {
    if (self) self->RefreshTimedChallengeBtn();
  };
  if (race && race->IsJoinedTheActivity()) {
    auto* window = ui->CreateAndAddWindowByName<TimedChallengeUI>(TimedChallengeUI::NAME, "PopupUI",
                                                                 ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
    if (window) window->InitWithData(ScriptsCode::UI::EUIPanelName::MainUI, {});
    return;
  }
  auto* offer = ui->CreateAndAddWindowByName<TimedChallengePopupUI>(TimedChallengePopupUI::NAME, "PopupUI",
                                                                   ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  if (offer) offer->InitWithData(refresh);
}

void Bg_Home::EnqueueTimedChallenge() {
  TimedChallenge::TimedChallengeManager* race = Race();
  // Decided at queueing time; the step itself does not ask again whether the offer is due.
  if (!race || !race->IsOpenTimedChallengePopUIWhenLogin()) return;
  engine::Ref<Bg_Home> self(this);
  using Step = ScriptsCode::Manager::PopupStepQueue::Step;
  ScriptsCode::Manager::UIPopupManager::Instance()->Enqueue(Step([self](const std::function<void()>& next) {
    ScriptsCode::Manager::GameUIHelper::Instance()->PLayOpenUISound();
    if (auto* user = screendata::User()) {
      // Today is stored before the window is created, so an offer that fails to open still counts
      // as shown.
      user->SetTimedChallengeLastShowDate(
          ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
    }
    engine::GameObject* go = ScriptsCode::Manager::OpenStepWindow(TimedChallengePopupUI::NAME, "PopupUI", next);
    if (auto* offer = go ? go->GetComponent<TimedChallengePopupUI>() : nullptr) {
      // next is captured by copy because the reference passed to the step may not outlive it,
      // while this callback runs later. The button is refreshed first, so it is up to date before
      // the next popup appears.
      offer->InitWithData([self, next] {
        if (self) self->RefreshTimedChallengeBtn();
        // Outside the check on self, so the queue goes on even when the page is gone.
        next();
      });
    }
  }));
}

void Bg_Home::BuildTimedChallengeButton(Bg_Home* home, engine::GameObject* root) {
  using namespace art;
  // The left edge under the potion button, beside the level button.
  auto* race = Node(root, "TimedChallenge", {-440, -500}, {190, 240});
  home->TimedChallenge = race;
  auto* button = Node(race, "Btn_TimedChallenge", {0, 0}, {190, 240});
  home->Btn_TimedChallenge = button->AddComponent<engine::Button>();
  auto* body = Node(button, "Body", {0, 30}, {170, 170});
  Paint(body, "btn_orange", kWhite, true);
  Icon(body, "Flag", "icon_star", {0, 6}, {110, 110}, kWhite);
  Label(button, "Name", screendata::Text("race_button"), 34, kWhite, {0, -72}, {190, 44});
  auto* time = Node(button, "Time", {0, -112}, {206, 44});
  Paint(time, "panel_dark", {1, 1, 1, 0.9f});
  home->Txt_TimedChallengeCount = Label(time, "Txt_TimedChallengeCount", "", 30, kWhite, {0, 2}, {198, 40});
  auto* rank = Node(button, "rank_bg", {62, 96}, {64, 64});
  Paint(rank, "circle", kRed);
  home->rank_bg = rank;
  // The 1 is only a starting text; the refresh replaces it before the root is used to show a rank.
  home->Txt_ranknumber = Label(rank, "Txt_ranknumber", "1", 38, kWhite, {0, 2}, {64, 56});
  // The root is hidden, not the button inside it, because RefreshTimedChallengeBtn switches the
  // root. Hiding the inner button instead would keep it invisible for good.
  race->SetActive(false);
}

}  // namespace Zelmo
