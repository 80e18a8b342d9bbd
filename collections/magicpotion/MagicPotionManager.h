#pragma once
// The potion-recipe game. Stand-in until the feature lands: not available.
namespace UI::Window::MagicPotion {

class MagicPotionManager {
public:
  void Init() {}
  bool IsAvailable() const { return false; }
  void ResetPotionKeyWhenLevelStart(bool /*isRestart*/) {}
  void GetCurLevelCollectionPotionKeyOnWin() {}
  void TryReset() {}
  // Keys found in this level; the closed game places none, so it stays 0.
  int CurLevelUnlockedPotionCount() const { return curLevelUnlockedPotionCount_; }
  void OnPotionKeyUnlocked() { ++curLevelUnlockedPotionCount_; }

private:
  int curLevelUnlockedPotionCount_ = 0;
};

}  // namespace UI::Window::MagicPotion
