#pragma once
// The potion recipe game. While it is open, normal levels hide keys under
// water layers; keys freed in a level count once it is won. In the potion
// window the keys buy bottles for the slots of a wall row, checked against
// the round's current recipe: right bottles stay, wrong ones break and a new
// shuffled batch of the missing colours comes; a right row pays the recipe
// and opens the next. Rounds run in periods of a configured number of days.
// Owned by GameManager; the record and the configuration are read on every
// use, so a missing one only makes the reader do nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "collections/magicpotion/MagicPotionData.h"
#include "collections/magicpotion/SeedShuffle.h"
#include "puzzle/model/PipeGoods.h"
#include "runtime/config/features/MagicPotionConfig.h"

namespace ScriptsCode {
struct StoreDataControl;
namespace Pipe {
class BoardModel;
}
}  // namespace ScriptsCode

namespace UI::Window::MagicPotion {

class MagicPotionManager {
public:
  static constexpr int SEED = 888;

  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl);

  bool IsFunctionOpen() const;
  bool IsAvailable() const;
  // The period and round rule: starts the first period, moves on after a
  // solved round or an expired period.
  void TryReset();
  int64_t GetActivityEndTime() const;
  void AddMagicPotion(int count);
  void TestMagicPotion(int potionKey) { AddMagicPotion(potionKey); }

  // --- keys in levels ---
  // Places the level's keys once the board's pipes and blockers stand; a
  // restart of the same level gets the same keys back.
  void GenerateMagicPotionKeyForLevel(ScriptsCode::Pipe::BoardModel& board);
  void OnPotionKeyUnlocked();
  int CurLevelUnlockedPotionCount() const { return _curLevelUnlockedPotionCount; }
  void GetCurLevelCollectionPotionKeyOnWin();
  void ResetPotionKeyWhenLevelStart(bool isRestart);
  void ResetCurLevelPotionCount() { _curLevelUnlockedPotionCount = 0; }
  void ClearPotionKeyPositions();
  const std::vector<ScriptsCode::Pipe::MagicPotionKeyData>& CurLevelPotionKeyPositions() const {
    return _curLevelPotionKeyPositions;
  }

  // --- the window ---
  std::optional<MagicPotionUI::MagicPotionViewData> GetMagicPotionViewData() const;
  bool CheckMagicPotionCanPlace(int slotIndex, EPotionType type) const;
  // Checks a full row (one colour per slot); keys are spent only when the check runs.
  EMagicPotionUIBehavior ProcessPotionRecipe(const std::vector<EPotionType>& list, int needCost,
                                             MagicPotionUI::MagicPotionAddData& addData);
  const std::vector<PotionRecipeConfig>* GetCurRoundAllRecipes(int roundIndex) const;
  const PotionRecipeConfig* GetCurPotionRecipes(int roundIndex, int recipeIndex) const;
  std::optional<ScriptsCode::PropData> GetCurRoundLastReward() const;
  std::vector<::MagicPotion::MPRewardNodeData> GetAllRewardNodeData() const;
  int GetFirstLockNodeIndex() const;
  bool HaveRedDotToShow() const;
  bool HaveGuide() const;
  void ShowGuided();

  template <class T>
  static void SeedShuffle(std::vector<T>& list, int seed) {
    MagicPotion::SeedShuffle(list, seed);
  }

private:
  int RollPotionKeyTargetCount() const;
  void RestorePotionKeyPositions(ScriptsCode::Pipe::BoardModel& board);
  static std::vector<PotionData> CreateShuffledPreparePotions(const PotionRecipeConfig& recipe,
                                                               const std::vector<PotionData>& row);

  std::vector<ScriptsCode::Pipe::MagicPotionKeyData> _curLevelPotionKeyPositions;
  bool _hasGeneratedPotionKeyForCurLevel = false;
  int _potionKeyGeneratedLevel = -1;
  int _curLevelUnlockedPotionCount = 0;
  bool _isInit = false;
};

}  // namespace UI::Window::MagicPotion
