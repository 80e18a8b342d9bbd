#pragma once
// The game's one sender of analytics events: one operation per event, each
// building a fresh parameter dictionary in table order and leaving through
// Trace, which hands it to the studio facade (Appsflyer, then Firebase).
// Nothing is queued, batched or retried; without the SDK nothing is sent.
// Operations check nothing: callers filter (no "use_power_up" for Gold,
// Power or UnlimitPower, no "coinget" for the source None).
//
// Counts owned by later features reach us through sources those features
// install: the current level (game state), prop counts (the prop store,
// read at send time) and the day counters of the saved user record.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/EFromPlace.h"
#include "runtime/config/PropData.h"
#include "runtime/config/RewardAdPosition.h"
#include "services/sdk/SdkDictionary.h"

namespace ScriptsCode {

class LogServer {
public:
  using SdkDictionary = com::zelmo::sdk::SdkDictionary;
  using Params = std::vector<std::pair<std::string, std::string>>;

  // Parameter names.
  struct LogEventProperty {
    static constexpr const char* LiveDays = "live_days";
    static constexpr const char* InstallDays = "install_days";
    static constexpr const char* GuideStep = "guide_step";
    static constexpr const char* GameType = "game_type";
    static constexpr const char* Level = "level";
    static constexpr const char* NormalLevel = "normal_level";
    static constexpr const char* TilesLevel = "tiles_level";
    static constexpr const char* WinRateLevel = "winrate_level";
    static constexpr const char* QuestionId = "question_id";
    static constexpr const char* JourneyId = "journey_id";
    static constexpr const char* LevelDuration = "level_duration";
    static constexpr const char* TilesCount = "tiles_count";
    static constexpr const char* LockTileClickCount = "locktile_click";
    static constexpr const char* ShuffleCount = "shuffle_count";
    static constexpr const char* RoundFailNextAction = "round_fail_next_action";
    static constexpr const char* IsNoMatch = "is_nomatch";
    static constexpr const char* PropType = "prop_type";
    static constexpr const char* PropCount = "prop_count";
    static constexpr const char* PropEarnSource = "prop_earn_source";
    static constexpr const char* PropEarnType = "prop_earn_type";
    static constexpr const char* PropEarnCount = "prop_earn_count";
    static constexpr const char* RewardAdPos = "rewardad_pos";
    static constexpr const char* InterstitialAdPos = "interstitialad_pos";
    static constexpr const char* ThemeType = "theme_type";
    static constexpr const char* ButtonName = "button_name";
    static constexpr const char* PanelName = "panel_name";
    static constexpr const char* PaymentId = "payment_id";
    static constexpr const char* IsRestorePayment = "is_restore_payment";
    static constexpr const char* Question = "question";
    static constexpr const char* Message = "message";
    static constexpr const char* Seconds = "seconds";
    static constexpr const char* Step = "step";
  };

  // The four day counters of the saved user record "daily_summary" reports.
  struct DailySummaryCounts {
    int rewardAdShowCount_Today = 0;
    int useTotalPropCount_Today = 0;
    int totalLevelsComplete_Today = 0;
    int totalLevelsStart_Today = 0;
  };

  // Sources installed by the features that own the numbers. Without the
  // level or day-counter source the event is not sent (logged as an error);
  // without the prop source counts read 0.
  static void SetCurrentLevelSource(std::function<int()> source);
  static void SetPropCountSource(std::function<int(PropType)> source);
  static void SetDailySummarySource(std::function<DailySummaryCounts()> source);

  // Sent events ----------------------------------------------------------------
  static void TraceAppLaunch(int step, float costTime, const std::optional<std::string>& key);
  static void LevelStartTrace(int level);
  static void LevelFinishTrace(int pourCount);
  static void LevelFailTrace(int level, int pourCount, const std::string& level_progress);
  static void DifficultLevelStartTrace(const std::string& level);
  static void DailyChallengeStart(const std::string& date);
  static void DailyChallengePass(const std::string& date, int pourCount);
  static void SpecialLevelStart(const std::string& level);
  static void SpecialLevelPass(const std::string& level, int pourCount);
  static void GetDailyChallengeReward(int step);
  static void ShowRewardADTrace(Brantle::RewardAdPosition ad_reward_type);
  static void ShowInterADTrace(const std::string& adPosition);
  static void GameRestartTrace(int level);
  static void BackToHomeFormGameTrace(int level);
  static void Journey_GetBgTrace(int index);
  static void WinStreak_GetRewardTrace(int index);
  static void TimedChallenege_GetRewardTrace(int index);
  static void CardTheme_GetrewardTrace(int index);
  static void CardOpenTrace(int index);
  static void CardShopTrace(int index);
  static void CardGiftTrace(int index);
  static void MagicVineTrace(int index);
  static void MagicPotionTrace(int index);
  static void UsePropTrace(int level, PropType prop_type);
  static void TaskTrace(const std::string& action, const std::string& value);
  static void UseCoinForLifeOrPropTrace(PropType type, int count);
  static void CoinGetTrace(GameEnum::EFromPlace place, int count);
  static void TraceButtonClick(const std::string& buttonName);
  // "game_launch_fail_step" with "FailStep" = step.
  static void TraceGameLaunchFail(const std::string& step);
  // "daily_summary": the last day played's counters, read before they are cleared.
  static void DailySummaryTrace();
  // A development aid nothing calls.
  static void testTrace(int level, const std::string& pour, const std::string& level_progress);

  // Hooks that send nothing ------------------------------------------------------
  static void Init() {}
  static void TraceAppStart(float) {}
  static void TraceVideoWatched(int) {}
  static void TraceButtonShow(const std::string&) {}
  static void TraceShowInterstitial(const std::string&) {}
  static void TraceGameError(const std::string&) {}
  static void SendScreenShow(const std::string&, const std::string&) {}
  static void SendBtnClick(const std::string&, const std::string&) {}
  static void TracePropEarned(int, int, const std::string&, int) {}
  static void TraceRoundStartInSpecial(int) {}

  // The common exit of every event.
  static void Trace(const std::string& eventName, const SdkDictionary& data);
  // The same with text values only.
  static void Trace(const std::string& eventName, const Params& params);

  // Sees every event that leaves through Trace (values as their texts); an
  // empty function stops watching.
  using Observer = std::function<void(const std::string& eventName, const Params& params)>;
  static void SetObserverForTests(Observer observer);
};

}  // namespace ScriptsCode
