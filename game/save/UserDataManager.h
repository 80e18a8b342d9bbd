#pragma once
// The day counters: days since install, distinct days played, and whether
// a new calendar day began since the game last looked. At launch and then
// once a second while running, a new day clears the per-day counters and
// is announced on the bus (DayChange, with the days since the last day
// seen; negative when the clock went back).
#include <functional>
#include <memory>

#include "engine/core/DateTime.h"

namespace ScriptsCode {

struct StoreDataControl;

class UserDataManager {
public:
  static constexpr float MinuteSeconds = 1.0f;

  UserDataManager() = default;
  ~UserDataManager();
  UserDataManager(const UserDataManager&) = delete;
  UserDataManager& operator=(const UserDataManager&) = delete;

  // Takes the root record, sets the last day seen, copies the quit times to
  // GameManager and computes the install days.
  void Initialize(std::shared_ptr<StoreDataControl> storeDataControl);
  // The first day check, then the once-a-second check on every Update.
  void OnStart();
  // True when a new day began: counters updated, per-day counters cleared,
  // DayChange posted.
  bool CheckDayChange();
  // Stops the once-a-second check.
  void OnExit();
  // A day change seen while running (the home page re-rolls its reward
  // bubble); the level flow sets it when it makes this manager.
  std::function<void()> OnDayChangeWhileRunning;
  // A day change found by the launch's check (the reward bubble moves on);
  // set by the level flow beside the other.
  std::function<void()> OnDayChangeAtLaunch;

private:
  void OnUpdate();
  void CleanDataNewDay();

  std::shared_ptr<StoreDataControl> storeDataControl;
  engine::DateTime preLoginDayTime;  // the last day seen
  float timer = 0;
  bool subscribed_ = false;
};

}  // namespace ScriptsCode
