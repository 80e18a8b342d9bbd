#pragma once
// The potion recipe game's designer data: how many days a period lasts, the
// weights of hiding 1, 2 or 3 keys in a level, and the rounds, each a list of
// recipes (the right colour per wall slot and the reward for solving it). The
// last recipe of a round is its final chest. Colours are saved as numbers.
#include <vector>

#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace UI::Window::MagicPotion {

// The numbers are saved and configured; 7 and 8 were never used.
enum class EPotionType : int {
  None = 0,
  PinkPotion = 1,
  YellowPotion = 2,
  PurplePotion = 3,
  BluePotion = 4,
  GreenPotion = 5,
  OrangePotion = 6,
  RedPotion = 9,
  SkyBlue = 10,
};
ENGINE_ENUM_NAMES(EPotionType, {EPotionType::None, "None"}, {EPotionType::PinkPotion, "PinkPotion"},
                  {EPotionType::YellowPotion, "YellowPotion"}, {EPotionType::PurplePotion, "PurplePotion"},
                  {EPotionType::BluePotion, "BluePotion"}, {EPotionType::GreenPotion, "GreenPotion"},
                  {EPotionType::OrangePotion, "OrangePotion"}, {EPotionType::RedPotion, "RedPotion"},
                  {EPotionType::SkyBlue, "SkyBlue"})

struct PotionRecipeConfig {
  int id = 0;
  std::vector<ScriptsCode::PropData> _recipeReward;
  std::vector<EPotionType> _potionList;

  const std::vector<ScriptsCode::PropData>& RecipeReward() const { return _recipeReward; }
  const std::vector<EPotionType>& PotionList() const { return _potionList; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("id", &PotionRecipeConfig::id),
                           engine::json::F("_recipeReward", &PotionRecipeConfig::_recipeReward),
                           engine::json::F("_potionList", &PotionRecipeConfig::_potionList));
};

struct PotionRound {
  int roundId = 0;
  std::vector<PotionRecipeConfig> recipeList;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("roundId", &PotionRound::roundId),
                                                      engine::json::F("recipeList", &PotionRound::recipeList));
};

struct MagicPotionConfig {
  int _days = 0;
  float _targetValue1Probability = 0.0f;
  float _targetValue2Probability = 0.0f;
  float _targetValue3Probability = 0.0f;
  std::vector<PotionRound> _roundList;

  int Days() const { return _days; }
  float TargetValue1Probability() const { return _targetValue1Probability; }
  float TargetValue2Probability() const { return _targetValue2Probability; }
  float TargetValue3Probability() const { return _targetValue3Probability; }
  const std::vector<PotionRound>& RoundList() const { return _roundList; }

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("_days", &MagicPotionConfig::_days),
      engine::json::F("_targetValue1Probability", &MagicPotionConfig::_targetValue1Probability),
      engine::json::F("_targetValue2Probability", &MagicPotionConfig::_targetValue2Probability),
      engine::json::F("_targetValue3Probability", &MagicPotionConfig::_targetValue3Probability),
      engine::json::F("_roundList", &MagicPotionConfig::_roundList));
};

}  // namespace UI::Window::MagicPotion
