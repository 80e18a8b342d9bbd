/*
 * Turns game happenings into analytics events. Each trace method builds a small dictionary of
 * parameters, which passes through Send to the dictionary form of Trace; that shows it to the
 * observer, if one is set, and then hands it to the SDK. The current level, prop counts and day
 * counters are pulled from callbacks kept in one shared record, so these have to be installed
 * before the events that need them. Without its source, level_pass or daily_summary is logged as
 * an error and dropped, while a missing prop source merely reads as 0.
 */
#include "services/analytics/LogServer.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/text/Format.h"
#include "services/analytics/LogEventKey.h"
#include "services/sdk/DorvickSDK.h"

namespace ScriptsCode {

namespace {

// Each callback starts empty, and an empty std::function tests false; that is how the senders
// detect a source that was not installed.
struct Sources {
  LogServer::Observer observer;
  std::function<int()> currentLevel;
  std::function<int(PropType)> propCount;
  std::function<LogServer::DailySummaryCounts()> dailySummary;
};

// The function-local static is built on first use, so a setter called during another file's static
// initialisation still finds a constructed record.
Sources& S() {
  static Sources sources;
  return sources;
}

// The bool exists so that the lambda runs once at static initialisation. The reset it registers
// swaps in an empty record, dropping the observer and all sources together; they must be installed
// again afterwards.
const bool kRegistered = [] {
  engine::StateReset::Add("ScriptsCode::LogServer", [] { S() = Sources{}; });
  return true;
}();

using Dictionary = LogServer::SdkDictionary;

// Read at the moment of sending, not from the level's use.
int PropCount(PropType type) { return S().propCount ? S().propCount(type) : 0; }

// With two AddPipe props held this gives "AddPipe_2".
std::string AddPipeText() { return engine::Format("AddPipe_{0}", PropCount(PropType::AddPipe)); }

// Changes ASCII letters only and ignores the locale, so event keys come out the same on every
// device. The argument is a copy, and the caller's text stays as it was.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void Send(const char* key, Dictionary data) { LogServer::Trace(key, data); }

void SendInt(const char* key, const char* parameter, int value) { Send(key, Dictionary{{parameter, value}}); }

}  // namespace

// The callback is kept and called at each level_pass, so whatever it captures must stay alive
// until it is replaced or reset. The same holds for the other two sources.
void LogServer::SetCurrentLevelSource(std::function<int()> source) {
  (void)kRegistered;
  S().currentLevel = std::move(source);
}
void LogServer::SetPropCountSource(std::function<int(PropType)> source) {
  (void)kRegistered;
  S().propCount = std::move(source);
}
void LogServer::SetDailySummarySource(std::function<DailySummaryCounts()> source) {
  (void)kRegistered;
  S().dailySummary = std::move(source);
}

void LogServer::Trace(const std::string& eventName, const SdkDictionary& data) {
  (void)kRegistered;
  // The observer gets every value as display text, while the SDK call below still receives the
  // typed dictionary. That call is made whether or not an observer is set.
  if (auto& observer = S().observer) {
    Params params;
    for (const auto& [key, value] : data.entries()) params.emplace_back(key, value.DisplayText());
    observer(eventName, params);
  }
  Brantle::DorvickSDK::Instance().TrackEvent(eventName, &data);
}

// Packs the pairs into a dictionary and forwards to the overload above, so these events reach the
// observer too.
void LogServer::Trace(const std::string& eventName, const Params& params) {
  SdkDictionary data;
  for (const auto& [key, value] : params) data.Set(key, value);
  Trace(eventName, data);
}

// Passing an empty function removes the observer.
void LogServer::SetObserverForTests(Observer observer) {
  (void)kRegistered;
  S().observer = std::move(observer);
}

// --- events -------------------------------------------------------------------

void LogServer::TraceAppLaunch(int step, float costTime, const std::optional<std::string>& key) {
  // A key that is present replaces the event name even when it is empty text; only an absent one
  // falls back to start_loading.
  const std::string name = key ? *key : LogEventKey::start_loading;
  Trace(name, Dictionary{{LogEventProperty::Step, engine::Format("Step: {0}  CostTime: {1} ", step, costTime)}});
}

void LogServer::LevelStartTrace(int level) { SendInt(LogEventKey::level_start, "level", level); }

// Call this after the level number has advanced: if the source returns 13, level 12 is reported.
// The check comes first because calling an empty std::function throws.
void LogServer::LevelFinishTrace(int pourCount) {
  if (!S().currentLevel) {
    engine::Debug::LogError("[LogServer] level_pass: no current-level source installed; event not sent");
    return;
  }
  // The level number has already moved on to the next level.
  Send(LogEventKey::level_pass,
       Dictionary{{"level", S().currentLevel() - 1}, {"pour", pourCount}, {"num_powerup", AddPipeText()}});
}

// The level comes from the caller and is sent unchanged, unlike in level_pass, so no current-level
// source is needed.
void LogServer::LevelFailTrace(int level, int pourCount, const std::string& level_progress) {
  Send(LogEventKey::level_fail, Dictionary{{"level", level},
                                           {"pour", pourCount},
                                           {"num_powerup", AddPipeText()},
                                           {"level_progress", level_progress}});
}

void LogServer::DifficultLevelStartTrace(const std::string& level) {
  Send(LogEventKey::hardLevel_start, Dictionary{{"level", level}});
}

void LogServer::DailyChallengeStart(const std::string& date) {
  Send(LogEventKey::dailyChallenge_start, Dictionary{{"date", date}});
}

void LogServer::DailyChallengePass(const std::string& date, int pourCount) {
  // The commas sit inside the first two pieces, so the list ends without one: counts of 1, 0 and 2
  // give "Tap_1,RollBack_0,AddPipe_2".
  const std::string powerups = engine::Format("Tap_{0},", PropCount(PropType::Tap)) +
                               engine::Format("RollBack_{0},", PropCount(PropType::RollBack)) + AddPipeText();
  Send(LogEventKey::dailyChallenge_pass, Dictionary{{"date", date}, {"pour", pourCount}, {"num_powerup", powerups}});
}

void LogServer::SpecialLevelStart(const std::string& level) {
  Send(LogEventKey::goldLevel_Start, Dictionary{{"level", level}});
}

void LogServer::SpecialLevelPass(const std::string& level, int pourCount) {
  Send(LogEventKey::goldLevel_pass, Dictionary{{"level", level}, {"pour", pourCount}, {"num_powerup", AddPipeText()}});
}

void LogServer::GetDailyChallengeReward(int step) { SendInt(LogEventKey::dailyChallenge, "daily_getreward", step); }

void LogServer::ShowRewardADTrace(Brantle::RewardAdPosition ad_reward_type) {
  // The placement is sent as its enum name, so renaming an entry in that table changes the
  // reported value.
  Send(LogEventKey::reward_shown, Dictionary{{"ad_reward_type", engine::EnumToString(ad_reward_type)}});
}

void LogServer::ShowInterADTrace(const std::string& adPosition) {
  Send(LogEventKey::inter_shown, Dictionary{{"ad_pos", adPosition}});
}

void LogServer::GameRestartTrace(int level) { SendInt(LogEventKey::ingame_restart, "level", level); }
void LogServer::BackToHomeFormGameTrace(int level) { SendInt(LogEventKey::ingame_home, "level", level); }
void LogServer::Journey_GetBgTrace(int index) { SendInt(LogEventKey::journey, "journey_getreward", index); }
void LogServer::WinStreak_GetRewardTrace(int index) { SendInt(LogEventKey::winstreak, "winstreak_getreward", index); }
void LogServer::TimedChallenege_GetRewardTrace(int index) {
  SendInt(LogEventKey::timedchallenge, "timedchallenge_getreward", index);
}
void LogServer::CardTheme_GetrewardTrace(int index) { SendInt(LogEventKey::cardtheme, "cardtheme_getreward", index); }
void LogServer::CardOpenTrace(int index) { SendInt(LogEventKey::cardopen, "cardopen", index); }
void LogServer::CardShopTrace(int index) { SendInt(LogEventKey::cardshop, "cardshop", index); }
void LogServer::CardGiftTrace(int index) { SendInt(LogEventKey::cardgift, "cardgift_box", index); }
void LogServer::MagicVineTrace(int index) { SendInt(LogEventKey::magicvine, "magicvine_getreward", index); }
void LogServer::MagicPotionTrace(int index) { SendInt(LogEventKey::magicpotion, "magicpotion_getreward", index); }

void LogServer::UsePropTrace(int level, PropType prop_type) {
  Send(LogEventKey::use_power_up, Dictionary{{"level", level}, {"power_up_name", engine::EnumToString(prop_type)}});
}

void LogServer::TaskTrace(const std::string& action, const std::string& value) {
  // The action becomes the parameter's key rather than a value, so each distinct action is
  // reported as a parameter of its own.
  Send(LogEventKey::task, Dictionary{{action, value}});
}

// Power is reported as "coinlife" and every other type as "coinprop"; which prop was bought is not
// sent.
void LogServer::UseCoinForLifeOrPropTrace(PropType type, int count) {
  SendInt(LogEventKey::CoinCost, type == PropType::Power ? "coinlife" : "coinprop", count);
}

// The source's name becomes the key: 50 coins from ADDouble go out as "addouble" with 50. None is
// not filtered here and would be sent as "none", so callers have to leave it out.
void LogServer::CoinGetTrace(GameEnum::EFromPlace place, int count) {
  Send(LogEventKey::CoinGet, Dictionary{{Lower(engine::EnumToString(place)), count}});
}

void LogServer::TraceButtonClick(const std::string& buttonName) {
  Send(LogEventKey::button_Click, Dictionary{{LogEventProperty::ButtonName, buttonName}});
}

void LogServer::TraceGameLaunchFail(const std::string& step) {
  Send(LogEventKey::GameLaunchFailStep, Dictionary{{"FailStep", step}});
}

void LogServer::DailySummaryTrace() {
  if (!S().dailySummary) {
    engine::Debug::LogError("[LogServer] daily_summary: no day-counter source installed; event not sent");
    return;
  }
  // One call fetches all four counters, so they describe the same moment. The date is read from
  // the clock at sending, so a summary sent after midnight carries the new day.
  const DailySummaryCounts counts = S().dailySummary();
  Send(LogEventKey::daily_summary, Dictionary{{"report_date", engine::Format("{0:yyyy-MM-dd}", engine::Clock::Now())},
                                              {"ads_watch_count", counts.rewardAdShowCount_Today},
                                              {"powerup_cost_daily", counts.useTotalPropCount_Today},
                                              {"total_levels_passed", counts.totalLevelsComplete_Today},
                                              {"total_levels_played", counts.totalLevelsStart_Today}});
}

// Sends a real level_start event, but with pour as text and its own prop labels: Tap, RollBack and
// AddPipe counts of 1, 0 and 2 give "shuffle_1,undo_0,bottleadd_2".
void LogServer::testTrace(int level, const std::string& pour, const std::string& level_progress) {
  const std::string powerups = engine::Format("shuffle_{0},", PropCount(PropType::Tap)) +
                               engine::Format("undo_{0},", PropCount(PropType::RollBack)) +
                               engine::Format("bottleadd_{0}", PropCount(PropType::AddPipe));
  Send(LogEventKey::level_start,
       Dictionary{{"level", level}, {"pour", pour}, {"num_powerup", powerups}, {"level_progress", level_progress}});
}

}  // namespace ScriptsCode
