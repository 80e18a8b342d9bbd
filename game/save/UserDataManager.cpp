/*
 * Compares the last day seen with the clock's calendar day and, when they differ, moves the day
 * counters on and clears the per-day data. Initialize must run first, since it supplies the save
 * record and the last day; OnStart then makes the launch check and hooks OnUpdate to the message
 * bus, which repeats the check. Both paths go through CheckDayChange and differ in the callback
 * they fire afterwards.
 */
#include "game/save/UserDataManager.h"

#include "core/collections/SystemExtend.h"
#include "core/message/MessageHandler.h"
#include "core/time/DateTimeExtension.h"
#include "engine/core/Clock.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "game/save/QuestLinks.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "services/analytics/LogServer.h"

namespace ScriptsCode {
namespace {

using Extension::DateTimeExtension;
using Message::MessageHandler;
using Message::MessageType;

int DaysFromStart(const engine::DateTime& localTime) { return DateTimeExtension::DaysFromStart(localTime); }

}  // namespace

// Unsubscribes, because the handler was added with this object's pointer and must not outlive it.
UserDataManager::~UserDataManager() { OnExit(); }

void UserDataManager::Initialize(std::shared_ptr<StoreDataControl> root) {
  storeDataControl = std::move(root);
  auto& user = engine::Require(storeDataControl, "UserDataManager.storeDataControl").UserStoreData();
  const engine::DateTime now = engine::Clock::Now();
  // A first launch counts as a new day.
  preLoginDayTime = user.preLoginDayTime == 0 ? now.AddDays(-1) : DateTimeExtension::DaysToDateTimeFromStart(user.preLoginDayTime);
  auto* game = GameManager::Instance();
  game->lastQuitTime = user.lastQuitTime;
  game->lastQuitCPUTime = user.lastQuitCPUTime;
  // With day number 100 for the install and 103 for now, this gives 103 - 100 + 1 = 4.
  user.installDays = DaysFromStart(now) - DaysFromStart(user.installTime) + 1;
}

void UserDataManager::OnStart() {
  // At second 0 this gives 1, at second 30 it gives -29. A value at or below zero makes the first
  // OnUpdate check at once; after that the timer is a plain one-second countdown.
  timer = 1.0f - static_cast<float>(engine::Clock::Now().Second());
  if (CheckDayChange() && OnDayChangeAtLaunch) OnDayChangeAtLaunch();
  // Keeps a second OnStart from adding the handler twice.
  if (!subscribed_) {
    MessageHandler::Add(MessageType::Update, this, &UserDataManager::OnUpdate);
    subscribed_ = true;
  }
}

void UserDataManager::OnExit() {
  if (!subscribed_) return;
  MessageHandler::Remove(MessageType::Update, this, &UserDataManager::OnUpdate);
  subscribed_ = false;
}

bool UserDataManager::CheckDayChange() {
  auto& root = engine::Require(storeDataControl, "UserDataManager.storeDataControl");
  auto& user = root.UserStoreData();
  const engine::DateTime now = engine::Clock::Now();
  if (SystemExtend::IsSameDay(preLoginDayTime, now)) return false;

  const int today = DaysFromStart(now);
  user.installDays = today - DaysFromStart(user.installTime) + 1;
  // Must be read before preLoginDayTime is overwritten, or the dispatched difference would be 0.
  // Last day 103 and today 105 give 2; a first launch gives 1, because Initialize put the last day
  // at yesterday.
  const int previous = DaysFromStart(preLoginDayTime);
  preLoginDayTime = now;
  user.preLoginDayTime = today;
  user.liveDays += 1;
  // Cleared here for the launch check and for a midnight crossed while
  // running alike, before anyone hears of the new day.
  CleanDataNewDay();
  MessageHandler::Dispatch(MessageType::DayChange, today - previous);
  return true;
}

void UserDataManager::CleanDataNewDay() {
  auto& root = *storeDataControl;
  auto& user = root.UserStoreData();
  // The summary reads yesterday's counters, so it goes before the clean-up.
  if (user.liveDays > 1) LogServer::DailySummaryTrace();
  user.CleanData_NewDay();
  if (root.PlayData) root.PlayData->CleanData_NewDay();
  if (root.dailyChallenge) root.dailyChallenge->CleanData_NewDay();
  // The reward bubble moves on through OnDayChangeAtLaunch and
  // OnDayChangeWhileRunning, which the level flow sets.
  Zelmo::QuestLinks::NewDay();
}

void UserDataManager::OnUpdate() {
  timer -= engine::Time::deltaTime();
  if (timer > 0) return;
  // Set afresh rather than added to, so one long frame leads to one check and no backlog.
  timer = MinuteSeconds;
  if (CheckDayChange() && OnDayChangeWhileRunning) OnDayChangeWhileRunning();
}

}  // namespace ScriptsCode
