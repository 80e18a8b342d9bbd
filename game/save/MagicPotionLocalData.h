#pragma once
// The potion recipe game as saved ("MagicPotionLocalData"): the period's
// start (Unix seconds, 0 before the first), the round and recipe reached, the
// keys held, the current wall row (kept bottles with their colour, empty
// before a recipe's first check) and the wrong rows checked for the current
// recipe, oldest first. Bottles placed but not checked are never saved.
#include <cstdint>
#include <vector>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"
#include "runtime/config/features/MagicPotionConfig.h"

namespace UI::Window::MagicPotion {

// One bottle in one wall slot; a value, always copied.
struct PotionData {
  bool IsBreakOnTheWall = false;
  bool IsKeeped = false;
  EPotionType PotionType = EPotionType::None;

  bool operator==(const PotionData&) const = default;

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("IsBreakOnTheWall", &PotionData::IsBreakOnTheWall),
                           engine::json::F("IsKeeped", &PotionData::IsKeeped),
                           engine::json::F("PotionType", &PotionData::PotionType));
};

// One checked wrong row, one entry per slot.
struct RecipesData {
  std::vector<PotionData> PotionsDatas;

  bool operator==(const RecipesData&) const = default;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("PotionsDatas", &RecipesData::PotionsDatas));
};

struct MagicPotionLocalData : ScriptsCode::BaseStoreData {
  int64_t ActivityOpenTime = 0;
  int PotionRoundIndex = 0;
  int PotionCount = 0;
  int PotionRecipeIndex = 0;
  bool CanGetRoundFinalReward = false;
  std::vector<PotionData> LastOnTheWallPotionDataList;
  std::vector<RecipesData> WallHistoryDataList;
  bool IsShowedGuide = false;
  bool HasCompletedFirstPotionKeyLevel = false;

  // A new round's progress: the period's start, the round and the two flags stay.
  void Reset() {
    CanGetRoundFinalReward = false;
    PotionCount = 0;
    PotionRecipeIndex = 0;
    LastOnTheWallPotionDataList.clear();
    WallHistoryDataList.clear();
  }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("ActivityOpenTime", &MagicPotionLocalData::ActivityOpenTime),
      engine::json::F("PotionRoundIndex", &MagicPotionLocalData::PotionRoundIndex),
      engine::json::F("PotionCount", &MagicPotionLocalData::PotionCount),
      engine::json::F("PotionRecipeIndex", &MagicPotionLocalData::PotionRecipeIndex),
      engine::json::F("CanGetRoundFinalReward", &MagicPotionLocalData::CanGetRoundFinalReward),
      engine::json::F("LastOnTheWallPotionDataList", &MagicPotionLocalData::LastOnTheWallPotionDataList),
      engine::json::F("WallHistoryDataList", &MagicPotionLocalData::WallHistoryDataList),
      engine::json::F("IsShowedGuide", &MagicPotionLocalData::IsShowedGuide),
      engine::json::F("HasCompletedFirstPotionKeyLevel", &MagicPotionLocalData::HasCompletedFirstPotionKeyLevel));
};

}  // namespace UI::Window::MagicPotion
