#pragma once
// The position tags of interstitials and the banner, passed to the SDK and
// reported with "inter_shown".
namespace Brantle {

struct AdPositon {
  static constexpr const char* InGameBottomBanner = "InGameBottomBannerAd";
  static constexpr const char* BackToHomeFromLevel = "BackToHomeFromLevel_InterstitialAd";
  static constexpr const char* LevelStart_InLevelResultUI = "LevelStart_InLevelResultUI_InterstitialAd";
  static constexpr const char* LevelStart_DailyChallenge = "LevelStart_DailyChallenge_InterstitialAd";
  static constexpr const char* LevelStart_HomeUI = "LevelStart_HomeUI_InterstitialAd";
  static constexpr const char* RestartLevel = "RestartLevel_InterstitialAd";
  static constexpr const char* LevelComplete = "LevelComplete_InterstitialAd";
  static constexpr const char* SpecialLevelComplete = "SpecialLevelComplete_InterstitialAd";
  // Every won level asks with this tag, whatever its mode.
  static constexpr const char* DailyChallengeLevelComplete = "DailyChallengeLevelComplete";
  static constexpr const char* ResumeGame = "Resume_InterstitialAd";
};

}  // namespace Brantle
