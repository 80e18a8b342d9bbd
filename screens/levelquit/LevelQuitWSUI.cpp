/*
 * Adds a strip of ladder panels above a quit dialog's card and hides the banner from Init until
 * OnClose. BuildPanels serves both ladder dialogs: it takes any LevelQuitPanelController and fills
 * the fields that class shares, so it must run after the card and the controller exist. The panels
 * are built once with the window and switched on later, not created on demand.
 */
#include "screens/levelquit/LevelQuitWSUI.h"
#include "screens/timedchallenge/TimedChallengeWindows.h"

#include "engine/anim/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "modes/towerclimb/TowerClimbTemplates.h"
#include "screens/timedchallenge/TimedChallengeTemplates.h"
#include "modes/towerclimb/TowerFallController.h"
#include "modes/winstreak/WSRateUIController.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "screens/levelquit/LevelQuitController.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"

namespace Zelmo {

void LevelQuitWSUI::Init() {
  LevelQuitUI::Init();
  Brantle::AdManager::Instance()->HideBanner();
}

void LevelQuitWSUI::OnClose() {
  LevelQuitUI::OnClose();
  // Undoes the HideBanner of Init, so the two calls have to stay paired.
  Brantle::AdManager::Instance()->ShowBanner();
}

void LevelQuitWSUI::BuildPanels(engine::GameObject& root, engine::GameObject* card, LevelQuitPanelController* control) {
  // Lowers the card to clear the strip. A card 900 high then reaches up to -230 + 450 = 220, while
  // the strip's lower edge is at 520 - 190 = 330.
  card->rectTransform()->SetAnchoredPosition({0, -230});
  auto* strip = art::Node(&root, "Panels", {0, 520}, {880, 380});
  auto* first = art::Node(strip, "firstRoot", {0, 0}, {880, 380});
  auto* second = art::Node(strip, "secondRoot", {0, 0}, {880, 380});
  control->firstRoot = first->transform();
  control->secondRoot = second->transform();
  // The panel slides in from the right over the one before it.
  control->uiMoveAni = winstreak::Clips(second, {winstreak::MoveXClip(control->uiMoveAniName, 900, 0, 0.4f)});
  // All three panels start under firstRoot; secondRoot, which carries the slide clip, gets none
  // here.
  winstreak::RatePanel panel = winstreak::BuildRatePanel(first);
  control->WinStreak = panel.panel;
  control->rateUIController = panel.controller;
  timedchallenge::LosePanel race = timedchallenge::BuildLosePanel(first);
  control->TimedChallenge = race.panel;
  control->tcLoseRankController = race.controller;
  towerclimb::FallPanel tower = towerclimb::BuildFallPanel(first);
  control->TowerClimb = tower.panel;
  control->towerFallController = tower.controller;
  // Hidden at the start, so a style without a ladder's bit has nothing to switch off.
  control->WinStreak->SetActive(false);
  control->TimedChallenge->SetActive(false);
  control->TowerClimb->SetActive(false);
}

void LevelQuitWSUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<LevelQuitWSUI>();
        auto* control = root.AddComponent<LevelQuitController>();
        ui->controller = control;
        BuildPanels(root, BuildCard(root, ui, control), control);
      },
      true);
}

}  // namespace Zelmo
