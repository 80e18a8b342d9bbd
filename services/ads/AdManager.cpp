/*
 * Decides when interstitials may show, starts rewarded ads and the banner, and follows each ad
 * until the player is back in the game. A request passes the place, level and count checks, then
 * the cool-down, then an optional countdown window, and only then reaches the SDK. Each
 * full-screen ad gets a numbered cycle, because the SDK's reports and the app's focus changes can
 * arrive in different orders. loseFocusByAdShown separates a trip to the background made by an ad
 * from the player's own, which can lead to a resume ad. interInterval holds the current cool-down
 * in seconds, and a negative value means it has to be worked out again.
 */
#include "services/ads/AdManager.h"

#include <algorithm>

#include "game/save/QuestLinks.h"
#include "core/util/GameUtil.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/save/PlayData.h"
#include "game/save/UserStoreData.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameLanguageConfigs.h"
#include "runtime/assets/PersistCoroutinHelper.h"
#include "game/state/GameRecords.h"
#include "services/ads/AdPopups.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopupWindowParams.h"
#include "ui/toast/ToastPanelUI.h"
#include "services/ab/ABProperty.h"
#include "services/ab/ABTestConfigsAsset.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdPositon.h"
#include "services/analytics/LogServer.h"
#include "services/sdk/DorvickSDK.h"
#include "services/sdk/ZelmoSdk.h"

namespace Brantle {

namespace {

using ZelmoSdk = com::zelmo::sdk::ZelmoSdk;

// The save's records, looked up on every use; null before the save store has
// loaded (nothing is counted then).
using Zelmo::gamedata::Play;
using Zelmo::gamedata::User;

int CurrentLevel() { return GameManager::Instance()->currentLevel; }

}  // namespace

engine::DateTime AdManager::Now() { return engine::Clock::Now(); }

int64_t AdManager::SecondsSince(const engine::DateTime& from) {
  // From the smallest date-time this is about 6e10 seconds: too big for 32 bits.
  return (Now() - from).Ticks() / engine::DateTime::TicksPerSecond;
}

void AdManager::Init() {
  // Only a stored 1 turns ads off; with nothing stored they stay on.
  isNoAD_ = engine::Preferences::GetInt(NoAD, 0) == 1;
  // The popups around an interstitial are the screens' (registered with
  // their templates); the manager opens them by name.
}

// Sets the flag for this run and the preference for the next one. Interstitials, resume ads and
// ShowBanner test the flag; rewarded ads do not.
void AdManager::SetNoAd(bool _isNoAd) {
  isNoAD_ = _isNoAd;
  engine::Preferences::SetInt(NoAD, _isNoAd ? 1 : 0);
}

// The designers' record from the config asset: the fallback for the A/B value, and the direct
// source of the cool-down after a rewarded ad.
AdABTestConfig AdManager::configs_adABTestConfig() {
  return ABTestConfigsAsset::Section<AdABTestConfig>("adABTestConfig");
}

// Replaces the stored configuration with a fresh reading, handing the designers' record to the
// property as its default. Other methods call this only while nothing is stored, so a changed A/B
// value takes effect at the next request with a place or the next rewarded ad.
void AdManager::GetADABConfig() {
  ABPropertyJson<AdABTestConfig> property(Key_AdABTest, configs_adABTestConfig());
  adABTestConfig = property.Value();
  ZelmoSdk& sdk = ZelmoSdk::Instance();
  engine::Debug::Log(engine::Format("AD-- HasZelmoRemoteConfigKey key= {0}   ", sdk.HasZelmoRemoteConfigKey(Key_AdABTest)) +
                     "abConfigs= " + DorvickSDK::Instance().GetAbConfigString(Key_AdABTest, "abcd") +
                     "   RemoteConfig=  " + sdk.GetZelmoRemoteConfigString(Key_AdABTest));
  engine::Debug::Log(engine::Format("AD-- 获取广告配置  {0}", engine::json::ToText(*adABTestConfig)));
}

// ---- interstitials ----------------------------------------------------------

void AdManager::TryShowInterstitialAd(EInterstitialAdPlace place, const std::string& adPosition) {
  // Read anew on every request, so place and type are current before they are compared.
  GetADABConfig();
  // With 2, level starts and level-end buttons pass and LevelFinish does not; with 0 it is the
  // other way round. A value outside 0 to 2 lets no place through.
  const int c = adABTestConfig->place;
  engine::Debug::Log(engine::Format("AD-- TryShowInterstitialAd 广告位置 place= {0}  adABTestConfig.place = {1}  广告策略 type {2}   ",
                                    place, c, adABTestConfig->type));
  // Places 3 to 5 (won daily-challenge, coin and limited-time levels) never pass.
  const bool placeAllowed = (place == EInterstitialAdPlace::LevelFinish && c == 0) ||
                            (place == EInterstitialAdPlace::LevelEnd_Button && c == 1) ||
                            ((place == EInterstitialAdPlace::LevelEnd_Button || place == EInterstitialAdPlace::LevelStart) &&
                             c == 2);
  if (!placeAllowed) return;
  TryShowInterstitialAd(adPosition);
}

// The second half of the check, without a place: conditions first, then the cool-down. With an
// interval of 180, 179 seconds since the last ad is too early and 180 is enough.
void AdManager::TryShowInterstitialAd(const std::string& adPosition) {
  if (!adABTestConfig) GetADABConfig();
  if (!IsSatisfyShowInterstitialAdCondition()) return;
  // Worked out once and then kept until ShowInterstitialAd sets it back to -1, so a level gained
  // in between does not change a running cool-down. A finished rewarded ad puts its own value here
  // instead.
  if (interInterval < 0) interInterval = GetInterInterval();
  const int64_t since = SecondsSince(preShowInterstitialTime);
  engine::Debug::Log(engine::Format("AD-- CD时间=  {0}  interInterval= {1}  now= {2}  {3}", since, interInterval,
                                    Now().ToString(), preShowInterstitialTime.ToString()));
  if (since < interInterval) return;
  engine::Debug::Log(engine::Format("AD--interval time : {0} > {1}", since, interInterval));
  ShowInterstitialAd(adPosition);
}

// Checks the no-ads flag, the level gate and the play counts, but not the cool-down. For types 0
// and 1, with the gate at level 5, level 5 itself passes whatever the counts, levels below never
// pass, and from level 6 on the counts decide. Other types have no level gate.
bool AdManager::IsSatisfyShowInterstitialAdCondition() {
  if (isNoAD_) return false;
  if (!adABTestConfig) GetADABConfig();
  const AdABTestConfig& config = *adABTestConfig;
  // After a win the level has already moved on, so L is the level just played.
  const int L = config.place == 2 ? CurrentLevel() : CurrentLevel() - 1;
  bool satisfied = false;
  if (config.type == 1) {
    const int m = config.stages1.minlevel;
    satisfied = L == m || (IsSatisfyUnShowInterstitialAdCondition() && L >= m);
  } else if (config.type == 0) {
    // Without rows there is no gate level, so no interstitial shows; the test also keeps front()
    // off an empty list. The first row's minlevel is the gate, so the order of the rows matters.
    if (config.stages0.Items.empty()) return false;
    const int m = config.stages0.Items.front().minlevel;
    satisfied = L == m || (L >= m && IsSatisfyUnShowInterstitialAdCondition());
  } else {
    satisfied = IsSatisfyUnShowInterstitialAdCondition();
  }
  if (satisfied) {
    engine::Debug::Log(engine::Format("AD-- 2 达到 插屏广告  all= {0}    ", Play() ? Play()->finishLevelCount_OneDay : 0) +
                       engine::Format("today= {0}", GameManager::Instance()->finishLevelCount_ThisTime));
  }
  return satisfied;
}

// Both minimums must be met: levels finished today and levels finished in this run. With dailyOpen
// 3, place 0 needs 4 levels today and the other places need 3. Without a play record today counts
// as 0.
bool AdManager::IsSatisfyUnShowInterstitialAdCondition() {
  if (!adABTestConfig) GetADABConfig();
  const AdABTestConfig& config = *adABTestConfig;
  // At place 0 the level just won is already counted.
  const int e = config.place == 0 ? 1 : 0;
  const int today = Play() ? Play()->finishLevelCount_OneDay : 0;
  const int thisRun = GameManager::Instance()->finishLevelCount_ThisTime;
  engine::Debug::Log(engine::Format("AD--1 Resume 检查  播放插屏广告条件  all complete level= {0}    ", today) +
                     engine::Format("today  complete level = {0}  ", thisRun) +
                     engine::Format("    unshow.dailyOpen = {0}  unshow.eachOpen = {1}", config.unshown.dailyOpen,
                                    config.unshown.eachOpen));
  return today >= config.unshown.dailyOpen + e && thisRun >= config.unshown.eachOpen + e;
}

// Picks the cool-down in seconds from the table that the config type names. If no row fits, or the
// type is unknown, the default is returned, so the caller always gets a usable number of seconds
// unless a row itself holds a negative one.
int AdManager::GetInterInterval() {
  if (!adABTestConfig) GetADABConfig();
  const AdABTestConfig& config = *adABTestConfig;
  engine::Debug::Log(engine::Format("AD--GetInterInterval  {0}", config.type));
  // The first fitting row wins, so where ranges overlap the earlier row counts. The pointer leads
  // into the stored configuration and must not be kept beyond the next GetADABConfig.
  const auto firstOf = [](const auto& items, auto matches) {
    auto it = std::find_if(items.begin(), items.end(), matches);
    return it == items.end() ? nullptr : &*it;
  };
  if (config.type == 2) {
    int n = User() ? User()->LastDayRewardAdShowCount() : 0;
    // A day without rewarded ads is looked up as 1, so a row from 1 to 2 also serves players who
    // watched none.
    if (n == 0) n = 1;
    if (auto* item = firstOf(config.stages2.Items, [n](const AdStage_2_Item& i) {
          return i.minwatchcount <= n && n <= i.maxwatchcount;
        })) {
      engine::Debug::Log(engine::Format("AD--获取 CD 时间{0} .type= {1}   昨天看激励视屏 Count= {2}", item->cd, config.type, n) +
                         engine::Format(" minwatchcount = {0}   maxwatchcount  =  {1} ", item->minwatchcount,
                                        item->maxwatchcount));
      return item->cd;
    }
    engine::Debug::LogError(engine::Format("AD--没有找到数据 adABTestConfig.type= {0}  rewardADCount= {1}", config.type, n));
    return kDefaultInterInterval;
  }
  if (config.type == 1) {
    // Both ends of a row are inclusive and -1 leaves the top open: on day 10 a row from 7 to -1
    // fits, and one from 3 to 9 does not. Without a user record the day is 0.
    const int d = User() ? User()->liveDays : 0;
    if (auto* item = firstOf(config.stages1.items, [d](const AdStage_1_Item& i) {
          return i.minlivingdays <= d && (i.maxlivingdays >= d || i.maxlivingdays == -1);
        })) {
      engine::Debug::Log(engine::Format("AD--获取 CD 时间  {0} type {1}   livingdays= {2}", item->cd, config.type, d) +
                         engine::Format(" minlivingdays= {0}   .maxlivingdays= {1}", item->minlivingdays,
                                        item->maxlivingdays));
      return item->cd;
    }
    engine::Debug::LogError(engine::Format("AD--没有找到数据 adABTestConfig.type=  {0}  livingdays= {1}", config.type, d));
    return kDefaultInterInterval;
  }
  // The current level as it is, without the level gate's adjustment.
  const int level = CurrentLevel();
  // At level 12 a row from 10 to 20 fits, and so does one from 10 to -1.
  if (config.type == 0) {
    if (auto* item = firstOf(config.stages0.Items, [level](const AdStage_0_Item& i) {
          return i.minlevel <= level && (i.maxlevel >= level || i.maxlevel == -1);
        })) {
      engine::Debug::Log(engine::Format("AD--获取 CD 时间adABTestConfig.type= {0}  {1}", config.type, item->cd));
      return item->cd;
    }
    engine::Debug::LogError(engine::Format("AD--没有找到数据 adABTestConfig.type= {0}  curLevel= {1}", config.type, level));
    return kDefaultInterInterval;
  }
  // An unknown type is a plain log entry, while a known type without a fitting row is logged as an
  // error above.
  engine::Debug::Log(engine::Format("AD--没有找到数据任何数据， 只能取默认的 {0} adABTestConfig.type= {1}  curLevel= {2}",
                                    kDefaultInterInterval, config.type, level));
  return kDefaultInterInterval;
}

bool AdManager::HasInterstitialAd() { return ZelmoSdk::Instance().HasInterstitialAd(); }

// With no ad loaded this returns before anything is changed, so the cool-down stays as it is and
// the next request can try again.
void AdManager::ShowInterstitialAd(const std::string& adPosition) {
  if (!HasInterstitialAd()) {
    engine::Debug::Log("AD-- 当前没有获取到插屏广告。。。");
    return;
  }
  // The cool-down just passed is used up; the next request works out a new one with the level and
  // counts of that time.
  interInterval = -1;
  loseFocusByAdShown = true;
  isShowInterstitialAd = true;
  // Behaviour 1 gives the countdown window and the closing notice, 2 the notice alone, 3 the
  // countdown alone, and any other value neither.
  const int b = GameABTestManager::Instance()->GetInterstitialAdBehavior();
  _showInterstitialAdClosePopup = b == 1 || b == 2;
  if (b == 1 || b == 3) {
    std::function<void()> showStep = [adPosition] { AdManager::Instance()->ShowInterstitialStep(adPosition); };
    // Without its countdown window the ad would never show and the flags would stay set.
    if (ShowInterstitialAdPreview(showStep)) return;
  }
  ShowInterstitialStep(adPosition);
}

// Sends the request to the SDK, either directly or when the countdown window calls its action.
void AdManager::ShowInterstitialStep(const std::string& adPosition) {
  const uint64_t id = BeginCycle(CycleKind::Interstitial);
  // Set again: a trip to the background during the countdown took them for an ad's.
  loseFocusByAdShown = true;
  isShowInterstitialAd = true;
  // A first stamp at the request; ReturnFromAd sets it again, so the cool-down normally runs from
  // the end of the ad and not from its start.
  preShowInterstitialTime = Now();
  // The callbacks carry the cycle's id, not just the manager, so a late report about an earlier ad
  // can be told from one about the current ad.
  DorvickSDK::Instance().ShowInterstitialAd(
      adPosition, [id] { AdManager::Instance()->OnCycleShown(id); },
      [id] { AdManager::Instance()->OnCycleClosed(id); }, [id] { AdManager::Instance()->OnInterstitialFailed(id); });
  // Counted when the ad is requested; a failure reported later does not take it back.
  if (auto* user = User()) user->SetInterAdShowCount(user->InterAdShowCount() + 1);
  ScriptsCode::LogServer::ShowInterADTrace(adPosition);
}

// ---- resume interstitial -------------------------------------------------------

void AdManager::ShowResumeGameInterstitialAd() { TryShowInterstitialAd_Resume(AdPositon::ResumeGame); }

// Resume ads skip the place check and the cool-down. ShowInterstitialAd still resets
// interInterval, so a resume ad starts a new cool-down for the others.
void AdManager::TryShowInterstitialAd_Resume(const std::string& adPosition) {
  if (IsSatisfyShowInterstitialAdCondition_Resume()) ShowInterstitialAd(adPosition);
}

bool AdManager::IsSatisfyShowInterstitialAdCondition_Resume() {
  if (isNoAD_) return false;
  // Called before the configuration is used because it loads one when none is stored; the
  // dereference below relies on that.
  const bool minimums = IsSatisfyUnShowInterstitialAdCondition();
  engine::Debug::Log(
      engine::Format("  OnApplicationFocus 2 Resume 达到 插屏广告  all= {0}    ", Play() ? Play()->finishLevelCount_OneDay : 0) +
      engine::Format("today= {0}", GameManager::Instance()->finishLevelCount_ThisTime));
  if (!minimums || !adABTestConfig->resume_ad) return false;
  const AdResume& r = *adABTestConfig->resume_ad;
  // Measured at the time of the check, so the kResumeCheckDelay between the return and this call
  // counts as time away.
  const int64_t away = SecondsSince(loseFocusTime);
  engine::Debug::Log(engine::Format("OnApplicationFocus Time: 切后台总时间 {0}  nowtime= {1}", away, Now().ToString()) +
                     engine::Format("   loseFocusTime= {0}  background_time= {1} minlevel= {2}", loseFocusTime.ToString(),
                                    r.background_time, r.minlevel));
  // The level bound is strict and the time bound is not: with minlevel 5 the first level that
  // passes is 6, and with background_time 30 an absence of exactly 30 seconds is enough.
  return r.open != 0 && r.minlevel < CurrentLevel() && away >= r.background_time;
}

// ---- rewarded ads and the banner ------------------------------------------------

bool AdManager::HasRewardAd() { return backend_ ? backend_->HasRewardAd() : DorvickSDK::Instance().HasRewardAd("default"); }

void AdManager::ShowRewardVideo(RewardAdPosition placement, Action success, Action fail) {
  // With the no-network tip shown, neither success nor fail is called.
  if (ScriptsCode::Common::GameUtil::TryShowNoNetworkTips()) return;
  // A backend takes over the whole request, callbacks included; no cycle is begun and nothing is
  // counted here.
  if (backend_) {
    backend_->ShowRewardVideo(placement, std::move(success), std::move(fail));
    return;
  }
  if (!HasRewardAd()) {
    engine::Debug::Log("AD-- 没有广告");
    const std::string term = Zelmo::gamedata::Language().GetADFail;
    Zelmo::ToastPanelUI::Show(engine::Localization::Get(term), term);
    if (fail) fail();
    return;
  }
  // Set before the SDK opens the ad, so the focus loss it causes is not taken for the player
  // leaving the game.
  loseFocusByAdShown = true;
  engine::Debug::Log("AD-- ShowRewardVideo");
  // Counted at the request, whether or not the player watches to the end.
  if (auto* user = User()) ++user->rewardAdShowCount_Today;
  GetADABConfig();
  const uint64_t id = BeginCycle(CycleKind::Rewarded);
  // Shared by all copies of the callback: a second reward report finds it true and pays nothing. A
  // bool captured by value would be separate in each copy.
  auto paid = std::make_shared<bool>(false);
  Action onReward = [placement, success, paid] {
    if (*paid) return;
    *paid = true;
    // The next interstitial now waits for this value instead of the table's. With 60 it is held
    // for 60 seconds from the reward, and with 0 it need not wait at all. The value stays until an
    // interstitial is started.
    AdManager* self = AdManager::Instance();
    // The designer record's value, not the A/B one.
    self->interInterval = configs_adABTestConfig().intercd_after_video;
    self->preShowInterstitialTime = Now();
    engine::Debug::Log("AD-- 看完激励视屏 更新插屏CD 时间");
    // Called after the new cool-down is in place, so an interstitial requested from within success
    // is already measured against it.
    if (success) success();
    ScriptsCode::LogServer::ShowRewardADTrace(placement);
    Zelmo::QuestLinks::AddProgress(Zelmo::DailyQuestType::eWatchAD, 1);
  };
  // The reward callback has no cycle id, unlike the others: a reward reported after the player's
  // return, or after a newer ad has begun, is still paid.
  DorvickSDK::Instance().ShowRewardAd(
      "default", static_cast<int>(placement), onReward, [id, fail] { AdManager::Instance()->OnRewardFailed(id, fail); },
      [id] { AdManager::Instance()->OnCycleShown(id); }, [id] { AdManager::Instance()->OnCycleClosed(id); });
}

void AdManager::ShowBanner() {
  if (isNoAD_) return;
  engine::Debug::Log("AD-- ShowBanner");
  DorvickSDK::Instance().ShowBanner(ZelmoSdk::BannerAdPosition::POSITION_CENTER_BOTTOM);
}

void AdManager::HideBanner() { DorvickSDK::Instance().CloseBanner(); }

// ---- background, return and the ad cycle -------------------------------------------

void AdManager::OnApplicationFocus(bool focus) {
  // The parameter reads the other way round: true is the app going to the background, false is the
  // return.
  if (focus) {
    engine::Debug::Log(engine::Format("OnApplicationFocus :  游戏暂停，切后台了  loseFocusByAdShown= {0}", loseFocusByAdShown));
    if (loseFocusByAdShown) {
      loseFocusTime = Now();
      // Lets OnCycleClosed know that a return is still to come, which will finish the cycle.
      // During the countdown there is no cycle to mark.
      if (cycle_.kind != CycleKind::None) cycle_.wentBackground = true;
      engine::Debug::Log("OnApplicationFocus loseFocusTime   出去看广告了。。。");
      return;
    }
    engine::Debug::Log(loseFocusTime.Ticks() == engine::DateTime::MinTicks
                           ? "OnApplicationFocus loseFocusTime == minvalue， 首次启动游戏"
                           : "OnApplicationFocus : 切后台了，开始计时");
    loseFocusTime = Now();
    return;
  }
  engine::Debug::Log(engine::Format("OnApplicationFocus :  游戏恢复开始 loseFocusByAdShown= {0}", loseFocusByAdShown));
  // Coming back from an ad ends here, so one ad is not followed at once by a resume ad.
  if (ReturnFromAd()) return;
  // No departure was recorded yet, so there is no time away to measure, and a difference from the
  // smallest date would pass any background_time.
  if (loseFocusTime.Ticks() == engine::DateTime::MinTicks) {
    loseFocusTime = Now();
    return;
  }
  Util::PersistCoroutinHelper::Instance()->WaitSecReal(kResumeCheckDelay,
                                                       [] { AdManager::Instance()->ShowResumeGameInterstitialAd(); });
}

// Finishes the return from an ad and says whether there was one. The flag is cleared first, so
// when both the focus change and the close report lead here, the second call does nothing.
bool AdManager::ReturnFromAd() {
  if (!loseFocusByAdShown) return false;
  engine::Debug::Log("OnApplicationFocus loseFocusTime   看广告 回来了。。。");
  loseFocusByAdShown = false;
  loseFocusTime = Now();
  if (isShowInterstitialAd) {
    // A return during the countdown has no cycle yet: no ad showed, so no notice.
    if (cycle_.kind == CycleKind::Interstitial) {
      cycle_.returned = true;
      // Without a shown report yet the cycle stays open, and OnCycleShown opens the notice when
      // the report comes. The notice therefore needs both the report and the return, in either
      // order.
      if (cycle_.shown) {
        OpenNoticeIfWanted();
        EndCycle();
      }
    }
    // Done with or without a cycle, so a return during the countdown also restarts the cool-down
    // clock.
    isShowInterstitialAd = false;
    preShowInterstitialTime = Now();
    engine::Debug::Log("OnApplicationFocus loseFocusTime  看完插屏广告，重置看插屏时间");
  } else if (cycle_.kind == CycleKind::Rewarded) {
    EndCycle();
  }
  return true;
}

// Starts a clean record and drops an unfinished earlier one. The new id is what lets the callbacks
// of the dropped cycle be ignored.
uint64_t AdManager::BeginCycle(CycleKind kind) {
  cycle_ = Cycle{};
  cycle_.id = ++nextCycleId_;
  cycle_.kind = kind;
  return cycle_.id;
}

void AdManager::OnAdShown() { engine::Debug::LogError("广告以及展示出来了！！"); }

void AdManager::OnCycleShown(uint64_t id) {
  OnAdShown();
  // The log entry above is written for every report, but only the current cycle may change state.
  if (!IsCurrent(id)) return;
  cycle_.shown = true;
  // The shown report was queued behind the return.
  if (cycle_.returned) {
    OpenNoticeIfWanted();
    EndCycle();
  }
}

void AdManager::OnCycleClosed(uint64_t id) {
  OnAdClosed();
  if (!IsCurrent(id)) return;
  // Still open after the return means that no shown report came, so the cycle ends without a
  // notice.
  if (cycle_.returned) {
    EndCycle();
    return;
  }
  // Closed while the app never left the foreground: the close is the return.
  if (!cycle_.wentBackground) {
    ReturnFromAd();
    EndCycle();
  }
}

void AdManager::OnInterstitialFailed(uint64_t id) {
  if (!IsCurrent(id)) return;
  engine::Debug::LogWarning("AD-- 插屏广告展示失败");
  // No ad will bring the player back, so the flags are cleared here. Left set, the next real trip
  // to the background would be taken for an ad's and its return would skip the resume check.
  loseFocusByAdShown = false;
  isShowInterstitialAd = false;
  _showInterstitialAdClosePopup = false;
  EndCycle();
}

void AdManager::OnRewardFailed(uint64_t id, const Action& fail) {
  if (IsCurrent(id)) {
    loseFocusByAdShown = false;
    EndCycle();
  }
  // Outside the id check: the caller is told of the failure even when a newer cycle has begun.
  if (fail) fail();
}

void AdManager::OpenNoticeIfWanted() {
  // The wish was stored by ShowInterstitialAd from the A/B behaviour, and a failed ad clears it.
  if (_showInterstitialAdClosePopup) ShowInterstitialAdFinished();
}

// Opens the countdown window and gives it the action that shows the ad. The window is returned so
// that ShowInterstitialAd can show the ad directly when it gets null.
engine::GameObject* ShowInterstitialAdPreview(std::function<void()> closeAction) {
  using ZelmoCoreEx::UI_Manager;
  engine::GameObject* window = UI_Manager::GetInstance()->CreateAndAddWindowObject(
      kAdPreviewPopUI, "TopUI", UI_Manager::UIAddType::eSuperposition, "");
  ScriptsCode::Manager::WindowParamSetter<AdPreviewParam>::Apply(window, AdPreviewParam{std::move(closeAction)});
  return window;
}

engine::GameObject* ShowInterstitialAdFinished() {
  using ZelmoCoreEx::UI_Manager;
  return UI_Manager::GetInstance()->CreateAndAddWindowObject(kAdFinishedPopUI, "TopUI",
                                                             UI_Manager::UIAddType::eSuperposition, "");
}

}  // namespace Brantle
