/*
 * Runs the shop's daily sign-in ladder on one saved record, read afresh through Record() by each
 * step. SignIn and AdSignIn pass a completion callback to HandlerSignIn, which decides whether the
 * step is allowed; the callback has UpdateSignInfo advance the record and pay the reward. Expiry
 * has no timer: CheckSignInInfo resets an outdated ladder when Init, GetSignInInfo or
 * HandlerSignIn calls it, so it must run before progress is read.
 */
#include "economy/shop/ShopManager.h"

#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/ShopSignInConfig.h"
#include "services/ads/AdManager.h"

namespace ScriptsCode::Manager {

namespace {

int64_t UnixOfLocal(const engine::DateTime& local) { return engine::Clock::ToUnixSeconds(local); }

}  // namespace

int64_t ShopManager::TodayMidnight() { return UnixOfLocal(engine::Clock::Now().Date()); }

// The calendar's next date at 00:00, never now + 24 h: a daylight-saving
// day is 23 or 25 hours long.
int64_t ShopManager::TomorrowMidnight() { return UnixOfLocal(engine::Clock::Now().Date().AddDays(1)); }

// Null until the save root and its sign-in record both exist. The pointer refers into the save
// data, so writes through it change the record directly.
ShopSignInLocalData* ShopManager::Record() const {
  auto& root = StoreDataControl::Instance;
  return root && root->ShopSignInLocalData ? &*root->ShopSignInLocalData : nullptr;
}

const Zelmo::ShopSignInConfig* ShopManager::Config() const {
  const auto* hub = GameManager::GameCommonConfigs();
  return hub ? &hub->ShopSignInConfig : nullptr;
}

// Without a config the ladder has 0 steps, so any progress counts as complete and HandlerSignIn
// refuses every sign-in.
int ShopManager::StepCount() const {
  const auto* config = Config();
  return config ? static_cast<int>(config->SignInConfigs().size()) : 0;
}

void ShopManager::Init() {
  // isInit_ stays false while the ladder is locked, so a later call can still do the check once
  // the level is reached.
  if (isInit_ || !IsSignInOpen()) return;
  CheckSignInInfo();
  isInit_ = true;
}

bool ShopManager::IsSignInOpen() const {
  const auto* hub = GameManager::GameCommonConfigs();
  const int openLevel = hub ? hub->functionOpenConfigs.ShopSignInOpenLevel : 0;
  return GameManager::Instance()->FinishedLevel() >= openLevel;
}

// An unfinished ladder expires by missed days, a finished one as soon as its stamp passes. A stamp
// of 0 means there is nothing to expire.
void ShopManager::CheckSignInInfo() {
  ShopSignInLocalData* record = Record();
  if (!record || record->EtaNextSignInTime == 0) return;
  if (record->CurSignInProgress < StepCount()) {
    CheckMissedDayReset();
    return;
  }
  if (engine::Clock::UnixSeconds() >= record->EtaNextSignInTime) ResetSigIn();
}

void ShopManager::CheckMissedDayReset() {
  ShopSignInLocalData* record = Record();
  if (!record || record->EtaNextSignInTime == 0) return;
  // The stamp is the midnight that starts the day after a sign-in: that
  // whole day may still be used, the one after it may not.
  const int missed = engine::Clock::LocalDayNumber() - engine::Clock::LocalDayNumberOf(record->EtaNextSignInTime);
  // Signing in on Monday stamps Tuesday 00:00. During Tuesday the difference is 0 and the ladder
  // stands; on Wednesday it is 1 and the ladder resets.
  if (missed > 0) ResetSigIn();
}

void ShopManager::ResetSigIn() {
  if (ShopSignInLocalData* record = Record()) record->Reset();
}

ShopSignInInfo ShopManager::GetSignInInfo() {
  CheckSignInInfo();
  ShopSignInInfo info;
  const ShopSignInLocalData* record = Record();
  const int64_t now = engine::Clock::UnixSeconds();
  const int64_t today = TodayMidnight();
  const int64_t eta = record ? record->EtaNextSignInTime : 0;
  const int progress = record ? record->CurSignInProgress : 0;
  info.CurProgress = progress;
  info.IsShowSignInBtn = now >= eta;
  info.IsCycleComplete = progress >= StepCount();
  // After a sign-in the stamp is tomorrow's midnight, so today < eta holds for the rest of the
  // day. AdUsedDate equals today's midnight once the advertisement step is taken, which hides the
  // button until the date changes.
  info.IsShowAdBtn = !info.IsCycleComplete && record && record->AdUsedDate < today && today < eta;
  info.SignInBtnRefreshTime = eta;
  if (const auto* config = Config()) {
    for (const auto& step : config->SignInConfigs()) {
      const PropData& reward = step.Reward();
      info.RewardDatas.emplace_back(reward.Type, reward.CardPackageQuality, reward.Count);
    }
  }
  return info;
}

void ShopManager::SignIn(Action succ) {
  HandlerSignIn(false, [this, succ] {
    UpdateSignInfo();
    if (succ) succ();
  }, {});
}

void ShopManager::AdSignIn(Action succ) {
  HandlerSignIn(true, [this, succ] {
    UpdateSignInfo();
    // Stored as a midnight, not as the current time, so that it compares equal to TodayMidnight()
    // all day and smaller from the next day on.
    if (ShopSignInLocalData* record = Record()) record->AdUsedDate = TodayMidnight();
    if (succ) succ();
  }, {});
}

// A refused request is only logged: neither succ nor fail runs. A free step calls succ before
// returning, while an advertisement step hands both callbacks to the ad manager.
void ShopManager::HandlerSignIn(bool isAdSignIn, Action succ, Action fail) {
  CheckSignInInfo();
  ShopSignInLocalData* record = Record();
  if (!record) {
    engine::Debug::LogError("[ShopManager] no sign-in record");
    return;
  }
  const int64_t now = engine::Clock::UnixSeconds();
  // A free step only once the cool-down has passed: the view refreshes its
  // button only after the arrival animation, so a second tap could come in.
  const bool refused = record->CurSignInProgress >= StepCount() || (!isAdSignIn && now < record->EtaNextSignInTime);
  if (refused) {
    engine::Debug::LogError(
        engine::Format("违规使用签到, curProgress: {0}, isAdSignIn: {1}", record->CurSignInProgress, isAdSignIn));
    return;
  }
  if (!isAdSignIn) {
    if (succ) succ();
    return;
  }
  const bool inCoolDown = now < record->EtaNextSignInTime;
  const bool adUsedToday = record->AdUsedDate >= TodayMidnight();
  if (!inCoolDown || adUsedToday) {
    engine::Debug::LogError(
        engine::Format("违规使用广告加速签到, inCoolDown: {0}, adUsedToday: {1}", inCoolDown, adUsedToday));
    return;
  }
  Brantle::AdManager::Instance()->ShowRewardVideo(Brantle::RewardAdPosition::ShopSignIn, std::move(succ),
                                                  std::move(fail));
}

void ShopManager::UpdateSignInfo() {
  ShopSignInLocalData* record = Record();
  if (!record) return;
  ++record->CurSignInProgress;
  // An advertisement step taken on the same day writes the same midnight again, so it does not
  // lengthen the wait for the next free step.
  record->EtaNextSignInTime = TomorrowMidnight();
  const auto* config = Config();
  const int step = record->CurSignInProgress;
  if (!config || step < 1 || step > static_cast<int>(config->SignInConfigs().size())) {
    engine::Debug::LogError(engine::Format("[ShopManager] no reward for sign-in step {0}", step));
    return;
  }
  // step is the progress after the increment: the first sign-in raises 0 to 1 and pays entry 0.
  PropManager::Get().AddProps({config->SignInConfigs()[static_cast<size_t>(step - 1)].Reward()},
                              GameEnum::EFromPlace::None);
}

bool ShopManager::IsShowRedDot() {
  if (!IsSignInOpen()) return false;
  const ShopSignInLocalData* record = Record();
  return record && record->EtaNextSignInTime < engine::Clock::UnixSeconds();
}

}  // namespace ScriptsCode::Manager
