/*
 * Turns the record of A/B values into plain numbers, flags and texts for the game. setGameABConfig
 * replaces the record, and the getters convert its properties to plain types; that conversion is
 * what runs the resolution, so a getter costs a full lookup and two calls may give different
 * answers. Most integer getters go through Logged, and some then narrow the number to a flag or a
 * level. GetUseABLevelIndex goes further and parses its text as a list on each call.
 */
#include "services/ab/GameABTestManager.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/ab/ABTestConfigsAsset.h"

namespace Brantle {

namespace {

using engine::Debug;
using engine::Format;

// Whole-number text as the platform's lenient parse takes it (blanks and a
// sign allowed); -1 when it does not read.
int NumberOrMinusOne(std::string text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(text.begin());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.erase(text.begin());
  int value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12" gives 12, while "12a" stops before the letter and gives
  // -1, as does a number too large for int. A real "-1" looks the same as a failure, so this suits
  // only callers that reject negative numbers anyway.
  if (text.empty() || ec != std::errc() || p != text.data() + text.size()) return -1;
  return value;
}

// Keeps empty pieces: "5_2,,8_1" split at commas gives three parts, the middle one empty, and an
// empty text gives one empty part. The result therefore has at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// Converts the property once and uses that number for both the log line and the result, so the two
// agree even if the remote value changes meanwhile.
int Logged(const ABPropertyInt& property, const char* format) {
  const int value = property;
  Debug::Log(Format(format, value));
  return value;
}

}  // namespace

// Replaces the whole record, so defaults set on the old one before this call are lost.
void GameABTestManager::setGameABConfig() { gameABTestConfig = ABTestConfigsAsset::GameABTestConfigRecord(); }

// Scans the list in order and returns the first match, so a later duplicate of a level has no
// effect. With "5_2,8_1", level 8 passes over the first entry and gives 1, while level 6 matches
// nothing and gives -1.
int GameABTestManager::GetUseABLevelIndex(int level) const {
  const std::string text = gameABTestConfig.game_ABLevelData;
  Debug::Log("game_ABLevelData    " + text);
  if (text.empty()) return -1;
  Debug::Log("S== " + text);
  const auto items = Split(text, ',');
  Debug::Log(Format("datas== {0}", static_cast<int>(items.size())));
  for (const auto& item : items) {
    const auto parts = Split(item, '_');
    // A malformed entry is logged and skipped, and the rest still count. A trailing comma also
    // ends up here, since it leaves an empty last item that splits into one part.
    if (parts.size() != 2) {
      Debug::LogError("关卡数据配置错误 data=  " + item);
      continue;
    }
    const int from = NumberOrMinusOne(parts[0]);
    const int variant = NumberOrMinusOne(parts[1]);
    // Catches unreadable numbers, which arrive as -1, together with zero and negative ones. A
    // returned variant is thus at least 1 and cannot be confused with the -1 for no match.
    if (from <= 0 || variant <= 0) {
      Debug::LogError("配置 错误 data= " + item);
      continue;
    }
    if (from == level) return variant;
  }
  return -1;
}

// The number is passed on unnarrowed, so its thresholds are left to the readers; the same holds
// for the other getters that only return Logged.
int GameABTestManager::Get_GameDifficultyLevel_Type() const {
  return Logged(gameABTestConfig.game_ABDifficultyLevel, "game_ABDifficultyLevel   {0}");
}
int GameABTestManager::GetGameABLifeSystemConfig() const {
  return Logged(gameABTestConfig.game_ABLifeSystem, "game_ABLifeSystem, value: {0}");
}
int GameABTestManager::IsOpen_ABLevelData_100() const {
  return Logged(gameABTestConfig.game_ABLevelData_100, "game_ABLevelData_100   {0}");
}
int GameABTestManager::IsOpen_ABLevelData_New() const {
  return Logged(gameABTestConfig.game_ABLevelData_New, "game_ABLevelData_New   {0}");
}
int GameABTestManager::GetGameAddPropPriceABConfig() const {
  return Logged(gameABTestConfig.game_ABAddPropPrice, "game_ABAddPropPrice, value: {0}");
}
int GameABTestManager::GetGameABPipeRigConfig() const {
  return Logged(gameABTestConfig.game_ABPipeRig, "game_ABPipeRig, value: {0}");
}
int GameABTestManager::GetIsOpenSpecialLevel() const {
  return Logged(gameABTestConfig.game_ABIsOpenSpecialLevel, "game_ABIsOpenSpecialLevel   {0}");
}
int GameABTestManager::GetSpecialOpenLevel() const {
  return Logged(gameABTestConfig.game_ABSpecialOpenLevel, "game_ABSpecialOpenLevel   {0}");
}
int GameABTestManager::GetABDailyChallengeOpenLevel() const {
  return Logged(gameABTestConfig.game_ABDailyChallengeOpenLevel, "game_ABDailyChallengeOpenLevel   {0}");
}
int GameABTestManager::GetDailyChallenge_IsOpen_EnterGame() const {
  return Logged(gameABTestConfig.ui_DailyChallenge_IsOpen_EnterGame, "GetDailyChallenge_IsOpen_EnterGame   = {0}");
}
int GameABTestManager::GetGoToShopType() const {
  return Logged(gameABTestConfig.ui_GoToShopType, "ui_GoToShopType    {0}");
}
int GameABTestManager::GetGiveGiftShowType() const {
  return Logged(gameABTestConfig.ui_GiveGiftShowType, "ui_GiveGiftShowType  is have key {0}");
}
// Logged takes integer properties only, so this one resolves into a local by hand, again once for
// both log and result.
bool GameABTestManager::IsOpenDailyChallengeUnlock() const {
  const bool value = gameABTestConfig.ui_IsOpenDailyChallenge_Unlock;
  Debug::Log(Format("IsOpenDailyChallengeUnlock   {0}", value));
  return value;
}
int GameABTestManager::GetPlayDailyChallengeTimes_PassDay() const {
  return Logged(gameABTestConfig.ui_PlayDailyChallengeTimes_PassDay, "PlayDailyChallengeTimes_PassDay   {0}");
}
std::string GameABTestManager::GetGameEndBoxReward() const {
  std::string text = gameABTestConfig.ui_GameEnd_Box_Reward;
  Debug::Log("ui_GameEnd_Box_Reward    " + text);
  return text;
}
std::string GameABTestManager::GetGameEndBoxReward_PointerBox() const {
  std::string text = gameABTestConfig.ui_GameEnd_PointerBox_Reward;
  Debug::Log("ui_GameEnd_PointerBox_Reward    " + text);
  return text;
}
int GameABTestManager::Get_GameEnd_Box_Type() const {
  return Logged(gameABTestConfig.ui_GameEnd_Box_Type, "ui_GameEnd_Box_Type   {0}");
}
// Only zero gives false; a limit of 1 and one of 3 look the same to the caller. No log line is
// written.
bool GameABTestManager::IsGameEnd_Box_Close_BottleLimit() const {
  return static_cast<int>(gameABTestConfig.ui_GameEnd_Box_Close_BottleLimit) != 0;
}
int GameABTestManager::GetInterstitialAdBehavior() const {
  return Logged(gameABTestConfig.ui_InterstitialAdBehavior, "ui_InterstitialAdBehavior, value: {0}");
}
int GameABTestManager::GetGameContentPreviewABConfig() const {
  return Logged(gameABTestConfig.ui_GameContentPreview, "ui_GameContentPreview, value: {0}");
}
// The comparison is made before the choice: 1 gives level 10, and other numbers, such as 0 or 2,
// give 20.
int GameABTestManager::GetGameResultAdBtnStartShowLevel() const {
  return Logged(gameABTestConfig.ui_GameResultShowADBtnAt10, "ui_GameResultShowADBtnAt10, value: {0}") == 1 ? 10 : 20;
}
int GameABTestManager::GetGameUIIsShowLeftStep() const {
  return Logged(gameABTestConfig.ui_GameUIShowLeftStep, "ui_GameUIShowLeftStep, value: {0}");
}
// An exact match with 1, so a value of 2 counts as off here, unlike in the getters that test for
// above 0.
bool GameABTestManager::IsSettingUIShowMarkWaterBtn() const {
  return Logged(gameABTestConfig.ui_SettingUIShowMarkWaterBtn, "ui_SettingUIShowMarkWater   {0}") == 1;
}
bool GameABTestManager::IsShowGameFailCatAnim() const {
  return Logged(gameABTestConfig.ui_IsShowGameFailCatAnim, "ui_IsShowGameFailCatAnim   {0}") == 1;
}
int GameABTestManager::IsShowRestartBtnAndroid() const {
  return Logged(gameABTestConfig.ui_IsShowRestartBtnAndroid, "ui_IsShowRestartBtnAndroid   {0}");
}
bool GameABTestManager::IsGameResultUIShowGoHomeBtn() const {
  return static_cast<int>(gameABTestConfig.ui_IsGameResultUIShowGoHomeBtn) == 1;
}
// Any positive number switches this on, and zero or a negative one switches it off.
bool GameABTestManager::IsNormalLevelShowCorkEffect() const {
  return static_cast<int>(gameABTestConfig.ui_IsNormalLevelShowCrokEffect) > 0;
}
bool GameABTestManager::IsShowFullEffectColor() const {
  return Logged(gameABTestConfig.ui_IsShowFullEffectColor, "ui_IsShowFullEffectColor  {0}") > 0;
}
bool GameABTestManager::IsShowCheerEffect() const {
  return Logged(gameABTestConfig.ui_IsShowCheerEffect, "ui_IsShowCheerEffect  {0}") > 0;
}
// Shares its property with GetVibrationLevel: a value of 2 gives 1 here and 2 there, and a
// negative value also counts as on.
int GameABTestManager::IsVibrationEnableByDefault() const {
  return Logged(gameABTestConfig.pf_DefaultVibration, "pf_DefaultVibration,  value: {0}") != 0 ? 1 : 0;
}
int GameABTestManager::GetVibrationLevel() const {
  return Logged(gameABTestConfig.pf_DefaultVibration, "pf_DefaultVibration,  value: {0}");
}
int GameABTestManager::IsBgmEnableByDefault() const {
  return Logged(gameABTestConfig.pf_DefaultBgm, "pf_DefaultBgm, value: {0}");
}
int GameABTestManager::GetBottleFullSoundIndex() const {
  return Logged(gameABTestConfig.pf_Sound_Pingzi_full, "pf_pingzi_full, value: {0}");
}
int GameABTestManager::Get_VibrationType_GetReward() const {
  return Logged(gameABTestConfig.pf_Vibration_GetReward, "pf_Sound_GetReward   {0}");
}

// Reads the common configuration instead of the A/B record, so remote values do not affect it. The
// resource manager's configurations must be in place before this is called.
bool GameABTestManager::IsUseSpecialLevel_Level1() const {
  auto& hub = engine::Require(GameResourceManager::I()->GameCommonConfigs, "GameResourceManager.GameCommonConfigs");
  return hub.GameConstConfigs->IsUseSpecialLevel_Level1;
}

}  // namespace Brantle
