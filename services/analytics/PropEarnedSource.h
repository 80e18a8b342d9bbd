/*
 * Groups fixed texts as compile-time constants in a struct without state, read through the
 * struct's name.
 */
#pragma once
// Reward-source names; no event carries them today.
namespace ScriptsCode {

// Apart from BackGiftPack, each text is its constant's name in lower case, so DailyTaskBox1Ad
// gives "dailytaskbox1ad".
struct PropEarnedSource {
  static constexpr const char* LevelBox = "levelbox";
  static constexpr const char* DailyTaskBox1 = "dailytaskbox1";
  static constexpr const char* DailyTaskBox2 = "dailytaskbox2";
  static constexpr const char* DailyTaskBox3 = "dailytaskbox3";
  static constexpr const char* RankBox = "rankbox";
  static constexpr const char* JourneyBox = "journeybox";
  static constexpr const char* DiePropBox = "diepropbox";
  static constexpr const char* LevelBoxAd = "levelboxad";
  static constexpr const char* DailyTaskBox1Ad = "dailytaskbox1ad";
  static constexpr const char* DailyTaskBox2Ad = "dailytaskbox2ad";
  static constexpr const char* DailyTaskBox3Ad = "dailytaskbox3ad";
  static constexpr const char* RankBoxAd = "rankboxad";
  static constexpr const char* JourneyBoxAd = "journeyboxad";
  static constexpr const char* DiePropBoxAd = "diepropboxad";
  static constexpr const char* GamePropAd = "gamepropad";
  static constexpr const char* GameDieAd = "gamediead";
  // The one text with capitals in it; comparisons of text are case-sensitive, so "backgiftpack"
  // would be a different name.
  static constexpr const char* BackGiftPack = "backGiftPack";
};

}  // namespace ScriptsCode
