#pragma once
// What the potion manager hands the windows: the outcome of a wall check, the
// window's state on opening, and the reward ladder's nodes.
#include <optional>
#include <vector>

#include "engine/text/EnumTable.h"
#include "game/save/MagicPotionLocalData.h"
#include "runtime/config/PropData.h"

namespace UI::Window::MagicPotion {

// The result of a wall check.
enum class EMagicPotionUIBehavior : int { None = 0, NewRecipe = 1, NewBatchOfPotions = 2, Finished = 3 };
ENGINE_ENUM_NAMES(EMagicPotionUIBehavior, {EMagicPotionUIBehavior::None, "None"},
                  {EMagicPotionUIBehavior::NewRecipe, "NewRecipe"},
                  {EMagicPotionUIBehavior::NewBatchOfPotions, "NewBatchOfPotions"},
                  {EMagicPotionUIBehavior::Finished, "Finished"})

}  // namespace UI::Window::MagicPotion

namespace UI::Window::MagicPotionUI {

using UI::Window::MagicPotion::PotionData;
using UI::Window::MagicPotion::RecipesData;

struct MagicPotionAddData {
  std::optional<std::vector<ScriptsCode::PropData>> CurRewardData;  // none on a wrong row
  std::vector<ScriptsCode::PropData> NextRewardData;
  bool IsNextRewardWasLast = false;
  int IncreasedProgress = 0;
  int PotionKey = 0;
  std::optional<std::vector<PotionData>> PrepareBottles;  // none after the last recipe
  std::vector<PotionData> LastOnTheWallBottles;
  std::vector<PotionData> BottlesResult;
};

struct MagicPotionViewData {
  int TotalRecipeCount = 0;
  int CurRecipeProgress = 0;
  int PotionKey = 0;
  bool IsLastReward = false;
  std::vector<ScriptsCode::PropData> CurRewardData;
  std::vector<PotionData> PrepareBottles;
  std::vector<PotionData> LastOnTheWallBottles;
  std::vector<RecipesData> RecipesHistoryDataList;
};

}  // namespace UI::Window::MagicPotionUI

namespace MagicPotion {

enum class EMPRewardState : int { None = -1, LOCK = 0, UNLOCK = 1, PRE_UNLOCK = 3 };
ENGINE_ENUM_NAMES(EMPRewardState, {EMPRewardState::None, "None"}, {EMPRewardState::LOCK, "LOCK"},
                  {EMPRewardState::UNLOCK, "UNLOCK"}, {EMPRewardState::PRE_UNLOCK, "PRE_UNLOCK"})

enum class EMPRewardNodePos : int { None = -1, Top = 0, Middle = 1, Bottom = 2 };
ENGINE_ENUM_NAMES(EMPRewardNodePos, {EMPRewardNodePos::None, "None"}, {EMPRewardNodePos::Top, "Top"},
                  {EMPRewardNodePos::Middle, "Middle"}, {EMPRewardNodePos::Bottom, "Bottom"})

struct MPRewardNodeData {
  int Level = 0;  // 1-based recipe number
  EMPRewardState State = EMPRewardState::None;
  ScriptsCode::PropData PropData;
  EMPRewardNodePos Pos = EMPRewardNodePos::None;
  bool IsFinnalReward = false;
};

}  // namespace MagicPotion
