#pragma once
// The root record: everything the save file holds, in the order it is
// written. Each feature adds its record here (and to OnInit) when it lands;
// until then its key stays out of the file rather than holding an empty
// stand-in that would later load without its reset.
#include <memory>
#include <optional>

#include "engine/text/Json.h"
#include "game/save/BubbleLocalData.h"
#include "game/save/CardLocalData.h"
#include "game/save/DailyChallengeLocalData.h"
#include "game/save/DailyTaskLocalData.h"
#include "game/save/EndlessGiftLocalData.h"
#include "game/save/MagicPotionLocalData.h"
#include "game/save/PlayData.h"
#include "game/save/ProfileLocalData.h"
#include "game/save/PropStoreData.h"
#include "game/save/RankData.h"
#include "game/save/SettingsData.h"
#include "game/save/ShopSignInLocalData.h"
#include "game/save/TimedChallengeLocalData.h"
#include "game/save/TowerClimbLocalData.h"
#include "game/save/UserStoreData.h"
#include "game/save/WinStreakLocalData.h"

namespace ScriptsCode {

struct StoreDataControl {
  std::optional<ScriptsCode::UserStoreData> userStoreData;
  std::optional<ScriptsCode::PlayData> PlayData;
  std::optional<PropStoreData> PropStore;
  std::optional<SettingsData> Settings;
  std::optional<DailyTaskLocalData> DailyTask;
  std::optional<ScriptsCode::BubbleLocalData> BubbleLocalData;
  int Version = 0;
  std::optional<Zelmo::DailyChallengeLocalData> dailyChallenge;
  std::optional<Zelmo::WinStreakLocalData> winStreakLocalData;
  std::optional<TimedChallenge::TimedChallengeLocalData> TimedChallengeLocalData;
  std::optional<Zelmo::EndlessGiftLocalData> EndlessGiftLocalData;
  std::optional<Card::Data::CardLocalData> CardLocalData;
  std::optional<ScriptsCode::ShopSignInLocalData> ShopSignInLocalData;
  std::optional<Zelmo::TowerClimbLocalData> TowerClimbLocalData;
  std::optional<Zelmo::ProfileLocalData> profileLocalData;
  std::optional<Zelmo::RankData> rankData;
  std::optional<::UI::Window::MagicPotion::MagicPotionLocalData> MagicPotionLocalData;

  // The live root record of the run (never written). Set by the save store.
  static inline std::shared_ptr<StoreDataControl> Instance;

  // The user record; throws engine::RequireError when it is missing.
  ScriptsCode::UserStoreData& UserStoreData();
  const ScriptsCode::UserStoreData& UserStoreData() const;

  // Fills every missing record with its defaults; present ones stay as they are.
  void OnInit();

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("UserStoreData", &StoreDataControl::userStoreData),
      engine::json::F("PlayData", &StoreDataControl::PlayData),
      engine::json::F("PropStore", &StoreDataControl::PropStore),
      engine::json::F("Settings", &StoreDataControl::Settings),
      engine::json::F("DailyTask", &StoreDataControl::DailyTask),
      engine::json::F("BubbleLocalData", &StoreDataControl::BubbleLocalData),
      engine::json::F("Version", &StoreDataControl::Version),
      engine::json::F("dailyChallenge", &StoreDataControl::dailyChallenge),
      engine::json::F("winStreakLocalData", &StoreDataControl::winStreakLocalData),
      engine::json::F("TimedChallengeLocalData", &StoreDataControl::TimedChallengeLocalData),
      engine::json::F("EndlessGiftLocalData", &StoreDataControl::EndlessGiftLocalData),
      engine::json::F("CardLocalData", &StoreDataControl::CardLocalData),
      engine::json::F("ShopSignInLocalData", &StoreDataControl::ShopSignInLocalData),
      engine::json::F("TowerClimbLocalData", &StoreDataControl::TowerClimbLocalData),
      engine::json::F("profileLocalData", &StoreDataControl::profileLocalData),
      engine::json::F("rankData", &StoreDataControl::rankData),
      engine::json::F("MagicPotionLocalData", &StoreDataControl::MagicPotionLocalData));
};

}  // namespace ScriptsCode
