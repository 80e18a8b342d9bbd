/*
 * Builds the home page's challenge widget and switches it between hidden, coming soon and open.
 * Build creates every part hidden and hands the button and the red dot back to the caller, who
 * attaches the tap and decides when the dot shows. Init then asks DailyChallengeManager for the
 * state and fills in the month's progress, so nothing is visible until it has run.
 * PlayLockAnimation stands apart and plays the shake that Build prepared.
 */
#include "screens/dailychallenge/DailyChallengeButtonControl.h"

#include <memory>

#include "core/extensions/GameObjectExtension.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Clock.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "ui/art/Art.h"

namespace Zelmo {

using ScriptsCode::Extension::GameObjectExtension;

void DailyChallengeButtonControl::Init() {
  auto* challenge = DailyChallengeManager::Instance();
  const bool open = challenge->IsOpen();
  const bool ready = challenge->IsReadyOpen();
  // When the challenge is neither open nor about to open, the whole widget goes away. If both
  // hold, open wins, because the coming-soon parts follow !open alone.
  gameObject()->SetActive(open || ready);
  GameObjectExtension::SetActiveSafe(ReadyStates, !open);
  GameObjectExtension::SetActiveSafe(openStates, open);
  if (!open) return;
  // Reached in the open state only, and done before the progress is read from the manager below.
  challenge->Initialize(GameManager::Instance()->StoreDataControl);
  // One reading of the clock serves both numbers, so they belong to the same month even at
  // midnight on its last day. Three days done in a 30-day month reads 3/30.
  const engine::DateTime now = engine::Clock::Now();
  if (text_Progress) {
    text_Progress->SetText(engine::Format("{0}/{1}", challenge->GetAllCompleteDays_Month(now),
                                          DailyChallengeManager::DayCountOfMouth(now)));
  }
}

void DailyChallengeButtonControl::PlayLockAnimation() {
  if (!lockAnimation) return;
  // Stopped first so that a quick second tap starts the shake from its beginning.
  lockAnimation->Stop();
  lockAnimation->Play(kLockClip);
}

DailyChallengeButtonControl* DailyChallengeButtonControl::Build(engine::GameObject* parent, engine::Vector2 position,
                                                                engine::Button** button, engine::GameObject** redDot) {
  auto* root = art::Node(parent, "DaliyChallenge", position, {190, 240});
  auto* control = root->AddComponent<DailyChallengeButtonControl>();
  // The shake made at the end of Build is given this node by name, so a rename has to be made in
  // both places.
  auto* body = art::Node(root, "Btn_DaliyChallenge", {0, 30}, {170, 170});
  art::Paint(body, "btn_purple", art::kWhite, true);
  auto* tap = body->AddComponent<engine::Button>();
  // Both out pointers are optional; a caller that passes null just does not get that part.
  if (button) *button = tap;
  art::Picture(body, "Icon", art::AtlasSprite("Atlas/Task", "task_challenge"), {0, 6}, {124, 124});
  art::Label(root, "Name", engine::Localization::Get("dc_button"), 34, art::kWhite, {0, -72}, {190, 44});

  // Coming soon: a lock and the word.
  auto* soon = art::SoonState(root, engine::Localization::Get("task_soon"));
  control->ReadyStates.emplace_back(soon);

  // Open: this month's days done.
  auto* open = art::Node(root, "openStates", {0, -112}, {170, 44});
  art::Paint(open, "panel_dark", {1, 1, 1, 0.9f});
  control->text_Progress = art::Label(open, "text_Progress", "", 30, art::kWhite, {0, 2}, {166, 40});
  control->openStates.emplace_back(open);

  auto* dot = art::Icon(body, "img_redpoint", "dot", {62, 62}, {50, 50}, art::kRed);
  dot->gameObject()->SetActive(false);
  if (redDot) *redDot = dot->gameObject();

  // The too-early tap: a short shake of the button.
  control->lockAnimation = art::LockShake(root, "Btn_DaliyChallenge", kLockClip);
  soon->SetActive(false);
  open->SetActive(false);
  root->SetActive(false);
  return control;
}

}  // namespace Zelmo
