#pragma once
// One row of the potion wall (or the prepare row under it): a layout of 2
// to 5 slots, filled from bottle data. Wall rows show kept bottles standing
// in lit slots and the splashes of broken ones; the prepare row's bottles
// sway and take taps.
#include <vector>

#include "collections/magicpotion/view/MagicPotionBottleView.h"
#include "collections/magicpotion/view/MagicPotionSectionView.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "game/save/MagicPotionLocalData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zelmo {
enum class EStepState : int { None = 0, LastOnTheWall = 1, BottomPrepare = 2, HistoryOnTheWall = 3 };
}

namespace MagicPotion {

using UI::Window::MagicPotion::PotionData;

class MagicPotionStep : public engine::Component {
public:
  // Entry i is the layout of i + 2 slots.
  std::vector<engine::Ref<engine::GameObject>> _steps;
  std::vector<engine::Ref<MagicPotionSectionView>> _twoStepViews, _threeStepViews, _fourStepViews, _fiveStepViews;
  engine::Ref<engine::GameObject> _bottleTemplate;

  // Builds the row; the prepare row's bottles, which take taps.
  std::vector<MagicPotionBottleView*> SetStepView(const std::vector<PotionData>& data, int count, Zelmo::EStepState state);
  MagicPotionBottleView* CreateBottle(engine::Transform* root);
  int SectionCount() const { return static_cast<int>(_targetSectionViews.size()); }
  const std::vector<engine::Ref<MagicPotionSectionView>>& GetCurAvaliableSectionViews() const { return _targetSectionViews; }

private:
  std::vector<engine::Ref<MagicPotionSectionView>> _targetSectionViews;
};

}  // namespace MagicPotion
