/*
 * Holds the event names as compile-time strings, so that senders share one spelling of each.
 * LogServer passes them as the event name, and the parameters are chosen at each send. Several
 * identifiers differ from their text in case or wording, so match reported data by the string and
 * not by the identifier.
 */
#pragma once
// The analytics event names. Some are kept for completeness and sent by no
// operation (app_start, app_start_step, guide_complete, the go_* names,
// game_error_msg, the two formats).
namespace ScriptsCode {

struct LogEventKey {
  static constexpr const char* AppStart = "app_start";
  static constexpr const char* AppStartStep = "app_start_step";
  static constexpr const char* GuideComplete = "guide_complete";
  static constexpr const char* daily_summary = "daily_summary";
  static constexpr const char* hardLevel_start = "hardlevel_start";
  static constexpr const char* level_start = "level_start";
  static constexpr const char* level_fail = "level_fail";
  static constexpr const char* level_pass = "level_pass";
  static constexpr const char* reward_shown = "reward_shown";
  static constexpr const char* inter_shown = "inter_shown";
  static constexpr const char* ingame_restart = "ingame_restart";
  static constexpr const char* use_power_up = "use_power_up";
  static constexpr const char* start_loading = "start_loading";
  static constexpr const char* finish_loading = "finish_loading";
  static constexpr const char* journey = "journey";
  static constexpr const char* winstreak = "winstreak";
  // The capital C belongs to the event name only; the parameter LogServer sends with it,
  // "timedchallenge_getreward", is all lower case.
  static constexpr const char* timedchallenge = "timedChallenge";
  static constexpr const char* cardtheme = "cardtheme";
  static constexpr const char* cardopen = "cardopen";
  static constexpr const char* cardshop = "cardshop";
  static constexpr const char* cardgift = "cardgift";
  static constexpr const char* magicvine = "magicvine";
  static constexpr const char* magicpotion = "magicpotion";
  static constexpr const char* go_leaderboard = "go_leaderboard";
  static constexpr const char* go_team = "go_team";
  static constexpr const char* go_collection = "go_collection";
  static constexpr const char* task = "task";
  static constexpr const char* ingame_home = "ingame_home";
  static constexpr const char* GameErrorMsg = "game_error_msg";
  static constexpr const char* button_Click = "button_click";
  static constexpr const char* dailyChallenge_start = "dailyChallenge_start";
  static constexpr const char* dailyChallenge_pass = "dailyChallenge_pass";
  // A separate event from the start and pass names above: LogServer sends it with
  // "daily_getreward" when a daily challenge reward is taken.
  static constexpr const char* dailyChallenge = "dailyChallenge";
  // The identifier says gold but the reported text says coin, here and in the start event below;
  // searching the data for "goldLevel" finds neither.
  static constexpr const char* goldLevel_pass = "coinLevel_pass";
  static constexpr const char* goldLevel_Start = "coinLevel_start";
  static constexpr const char* GameLaunchFailStep = "game_launch_fail_step";
  // The holes are positional: the arguments 3 and 5 would give "3x5_in7day".
  static constexpr const char* PropUseIn7Day = "{0}x{1}_in7day";
  static constexpr const char* RoundStartCount = "round_start_{0}";
  static constexpr const char* CoinCost = "coincost";
  static constexpr const char* CoinGet = "coinget";
};

}  // namespace ScriptsCode
