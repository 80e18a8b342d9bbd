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
};

}  // namespace UI::Window::MagicPotion
