/*
 * Computes how full the bar is at each end of the journey list. Both cells gather the player's
 * state into a context, let JourneyViewRules decide the fill, keep it in value and pass it to the
 * slider if there is one.
 */
#include "screens/journey/JourneyEndCells.h"

#include "engine/ui/Slider.h"
#include "game/state/GameManager.h"
#include "modes/journey/JourneyManager.h"
#include "screens/journey/JourneyPanel.h"
#include "screens/journey/JourneyViewRules.h"

namespace {

// A null panel counts as not animating, which is how the bottom cell, having no panel, asks.
Zelmo::JourneyViewRules::Context ContextOf(const Zelmo::JourneyPanel* panel) {
  Zelmo::JourneyViewRules::Context context;
  context.currentLevel = GameManager::Instance()->currentLevel;
  context.animating = panel && panel->isPlayAni;
  context.isMaxLevel = Zelmo::JourneyManager::Instance()->IsMaxLevel();
  return context;
}

}  // namespace

void JourneyBottomItemController::Init() {
  value = Zelmo::JourneyViewRules::BottomCellFill(ContextOf(nullptr));
  if (slider) slider->SetValue(value);
}

void JourneyTopItemController::Init(Zelmo::JourneyPanel* panel) {
  value = Zelmo::JourneyViewRules::TopCellFill(ContextOf(panel));
  if (slider) slider->SetValue(value);
}
