/*
 * Builds one row of bottles from its data. SetStepView picks the layout for the row's length, then
 * for each filled entry has CreateBottle copy the template into the slot, initialises the bottle
 * and starts the animation that fits its state. Bottles on the wall are for display; those of
 * other rows get tap listeners and are returned to the caller.
 */
#include "collections/magicpotion/view/MagicPotionStep.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"

namespace MagicPotion {

MagicPotionBottleView* MagicPotionStep::CreateBottle(engine::Transform* root) {
  if (!_bottleTemplate || !root) return nullptr;
  // The template stays off and serves only as the source, so the copy has to be switched on by
  // itself.
  _bottleTemplate->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(*_bottleTemplate, root->gameObject());
  copy->SetActive(true);
  if (auto* rect = copy->rectTransform()) rect->SetAnchoredPosition({0, 0});
  return copy->GetComponent<MagicPotionBottleView>();
}

std::vector<MagicPotionBottleView*> MagicPotionStep::SetStepView(const std::vector<PotionData>& data, int count,
                                                                 Zelmo::EStepState state) {
  std::vector<MagicPotionBottleView*> tappable;
  if (count <= 0) {
    engine::Debug::LogError("台阶数据非法");
    return tappable;
  }
  // Indexed by count - 2, as are the _steps objects: a count of 3 shows _steps[1] and uses
  // _threeStepViews.
  const std::vector<engine::Ref<MagicPotionSectionView>>* layouts[] = {&_twoStepViews, &_threeStepViews, &_fourStepViews,
                                                                       &_fiveStepViews};
  if (count >= 2 && count <= 5) {
    for (size_t i = 0; i < _steps.size(); ++i)
      if (_steps[i]) _steps[i]->SetActive(static_cast<int>(i) == count - 2);
    _targetSectionViews = *layouts[count - 2];
  }
  // A count of 1 or above 5 leaves the layout of an earlier call in place; without one the row
  // stays empty.
  if (_targetSectionViews.empty()) {
    engine::Debug::LogError("_targetSectionViews is null!");
    return tappable;
  }
  const bool onTheWall = state == Zelmo::EStepState::LastOnTheWall || state == Zelmo::EStepState::HistoryOnTheWall;
  for (size_t i = 0; i < data.size(); ++i) {
    if (i >= _targetSectionViews.size()) {
      // A row longer than its layout: the rest has no slot to stand in.
      engine::Debug::LogError(engine::Format("SetStepView: 瓶子数量超过槽位, count={0}, sections={1}", data.size(),
                                             _targetSectionViews.size()));
      break;
    }
    MagicPotionSectionView* section = _targetSectionViews[i].get();
    if (!section) continue;
    const PotionData& entry = data[i];
    if (onTheWall) section->SetHighlightedState(entry.IsKeeped);
    // The highlight is set before this test, so on the wall an empty entry still updates its slot.
    if (entry.PotionType == UI::Window::MagicPotion::EPotionType::None) continue;
    MagicPotionBottleView* bottle = CreateBottle(section->BottomRoot());
    if (!bottle) continue;
    bottle->InitBottle(entry.PotionType, static_cast<int>(i));
    if (!onTheWall) {
      bottle->PlayBottleAni(MagicPotionBottleAniName::waveAni, EBottleAniType::BottleAni, {}, true);
      bottle->AddButtonListener();
      tappable.push_back(bottle);
    } else if (entry.IsBreakOnTheWall) {
      // The stands are numbered 1 to 4, so the upper bound has to be exclusive. An entry both
      // broken and kept is shown as broken, since this branch comes first.
      bottle->PlayBottleAni(engine::Format("{0}{1}", MagicPotionBottleAniName::breakStandAni, engine::Random::Range(1, 5)),
                            EBottleAniType::PotionOnTheWall);
      bottle->HideRig(EBottleAniType::PotionOnTheWall);
    } else if (entry.IsKeeped) {
      bottle->PlayBottleAni(MagicPotionBottleAniName::standAni, EBottleAniType::BottleAni);
      bottle->HideRig(EBottleAniType::BottleAni);
    }
  }
  return tappable;
}

}  // namespace MagicPotion
