#pragma once
// The shop's daily sign-in ladder: one step a day for free once the day's
// cool-down has passed, or one extra step a day for an advertisement during
// the cool-down. A skipped day starts the ladder over; a finished ladder
// starts over at the next local midnight. Days are local calendar days, so
// a daylight-saving day of 23 or 25 hours is still one day.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/singletons/Singleton.h"
#include "runtime/config/PropData.h"

namespace ScriptsCode {
struct ShopSignInLocalData;
}
namespace Zelmo {
struct ShopSignInConfig;
}

namespace ScriptsCode::Manager {

// What the sign-in view shows, computed anew on every request.
struct ShopSignInInfo {
  int CurProgress = 0;
  bool IsShowSignInBtn = false;
  bool IsShowAdBtn = false;
  int64_t SignInBtnRefreshTime = 0;
  bool IsCycleComplete = false;
  std::vector<PropData> RewardDatas;
};

class ShopManager : public Singleton<ShopManager> {
public:
  using Action = std::function<void()>;

  // At start-up: checks the saved ladder when it is open.
  void Init();
  bool IsInit() const { return isInit_; }
  bool IsSignInOpen() const;
  void CheckSignInInfo();
  ShopSignInInfo GetSignInInfo();
  void SignIn(Action succ);
  void AdSignIn(Action succ);
  void HandlerSignIn(bool isAdSignIn, Action succ, Action fail);
  void UpdateSignInfo();
  void ResetSigIn();
  void CheckMissedDayReset();
  bool IsShowRedDot();
  int StepCount() const;

  // Unix seconds of today's and tomorrow's local midnights.
  static int64_t TodayMidnight();
  static int64_t TomorrowMidnight();

private:
  ShopSignInLocalData* Record() const;
  const Zelmo::ShopSignInConfig* Config() const;

  bool isInit_ = false;
};

}  // namespace ScriptsCode::Manager
