#pragma once
// Decides when advertisements show and asks the studio SDK facade to show
// them: the no-ads flag, interstitial pacing (place, level, finished-level
// and cool-down gates from the A/B record "InterAdJson"), the resume
// interstitial after a long enough absence, rewarded ads and the banner.
// Main thread only; SDK callbacks arrive through the facade.
//
// An ad "cycle" runs from the SDK show request to the return to the game.
// Each cycle has its own number, so a late callback of an old ad never
// touches a newer one. A failed show ends its cycle at once (no stale
// flags), an ad that closes without the app ever leaving the foreground ends
// it at the close, and the notice after an interstitial opens only once the
// SDK reported the ad as shown, whichever side of the return that report
// arrives.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/singletons/BrantleSingleton.h"
#include "engine/core/DateTime.h"
#include "services/ads/AdABTestConfig.h"
#include "services/ads/EInterstitialAdPlace.h"
#include "runtime/config/RewardAdPosition.h"

namespace Brantle {

class AdManager : public Singleton<AdManager> {
public:
  using Action = std::function<void()>;

  // Stands in for the SDK's rewarded path when set (screen tests).
  struct RewardBackend {
    virtual ~RewardBackend() = default;
    virtual bool HasRewardAd() = 0;
    virtual void ShowRewardVideo(RewardAdPosition placement, Action success, Action fail) = 0;
  };
  void SetRewardBackend(std::shared_ptr<RewardBackend> backend) { backend_ = std::move(backend); }

  static constexpr const char* NoAD = "Game_IsNoAD";
  static constexpr const char* Key_AdABTest = "InterAdJson";
  static constexpr int kDefaultInterInterval = 180;
  static constexpr float kResumeCheckDelay = 0.1f;

  bool isShowInterstitialAd = false;
  // Start of the cool-down; the smallest date-time lets the first attempt of a run pass.
  engine::DateTime preShowInterstitialTime = engine::DateTime::MinValue();
  // The pacing record as last resolved; none before the first resolution.
  std::optional<AdABTestConfig> adABTestConfig;
  bool _showInterstitialAdClosePopup = false;
  // Seconds; -1: the next attempt picks it from the record.
  int interInterval = -1;
  bool loseFocusByAdShown = false;
  engine::DateTime loseFocusTime = engine::DateTime::MinValue();

  bool IsNoAD() const { return isNoAD_; }

  // Reads the no-ads preference and registers the ad popups (launch step "SDK_Init").
  void Init();
  void SetNoAd(bool _isNoAd);

  // The designer record, ABTestConfigs.adABTestConfig.
  static AdABTestConfig configs_adABTestConfig();
  void GetADABConfig();

  void TryShowInterstitialAd(EInterstitialAdPlace place, const std::string& adPosition);
  void TryShowInterstitialAd(const std::string& adPosition);
  bool IsSatisfyShowInterstitialAdCondition();
  bool IsSatisfyUnShowInterstitialAdCondition();
  int GetInterInterval();
  void ShowInterstitialAd(const std::string& adPosition);
  bool HasInterstitialAd();

  void ShowResumeGameInterstitialAd();
  void TryShowInterstitialAd_Resume(const std::string& adPosition);
  bool IsSatisfyShowInterstitialAdCondition_Resume();

  bool HasRewardAd();
  void ShowRewardVideo(RewardAdPosition placement, Action success, Action fail);

  void ShowBanner();
  void HideBanner();

  // focus carries the engine's pause flag: true when the app goes to the background.
  void OnApplicationFocus(bool focus);

  void OnAdShown();
  void OnAdClosed() {}
  void Log(const std::string& /*msg*/) {}

private:
  enum class CycleKind { None, Interstitial, Rewarded };
  struct Cycle {
    uint64_t id = 0;
    CycleKind kind = CycleKind::None;
    bool shown = false;
    bool wentBackground = false;
    // Back in the game before the shown report came: the notice waits for it.
    bool returned = false;
  };

  // The interstitial's SDK request, after the countdown window if there is one.
  void ShowInterstitialStep(const std::string& adPosition);
  uint64_t BeginCycle(CycleKind kind);
  bool IsCurrent(uint64_t id) const { return cycle_.id == id && cycle_.kind != CycleKind::None; }
  void EndCycle() { cycle_.kind = CycleKind::None; }
  void OnCycleShown(uint64_t id);
  void OnCycleClosed(uint64_t id);
  void OnInterstitialFailed(uint64_t id);
  void OnRewardFailed(uint64_t id, const Action& fail);
  void OpenNoticeIfWanted();
  bool ReturnFromAd();
  static int64_t SecondsSince(const engine::DateTime& from);
  static engine::DateTime Now();

  bool isNoAD_ = false;
  Cycle cycle_;
  uint64_t nextCycleId_ = 0;
  std::shared_ptr<RewardBackend> backend_;
};

}  // namespace Brantle
