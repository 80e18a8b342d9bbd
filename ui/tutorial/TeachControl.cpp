/*
 * Puts tutorial marks on a pipe and switches them on and off. AttachTo builds the marker hidden,
 * Of finds it again, and the TryShow methods pick what is visible. What is shown lives in the
 * active flags of the marker root and its children, so a mark can be chosen while the root is
 * still hidden. Several methods act on the whole board, whichever marker they are called on; pipes
 * waiting for their marks are listed in TeachHelper.
 */
#include "ui/tutorial/TeachControl.h"

#include "engine/ui/Image.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/board/SkeletonItemControl.h"
#include "ui/art/Art.h"
#include "ui/components/TeachFingerNewController.h"
#include "ui/tutorial/TeachHelper.h"

namespace Zelmo {

using ScriptsCode::Pipe::PipeControl;
using ScriptsCode::Pipe::PipeManager;
using ScriptsCode::Pipe::PipeStatusEnum;

namespace {
// Of searches for the name AttachTo gives, so both must use this constant.
constexpr const char* kMarkerName = "TeachControl";
}

ETeachStep TeachControl::currentStep() const { return TeachHelper::Instance()->currentStep(); }
::GameManager* TeachControl::gameManager() const { return GameManager::Instance(); }
PipeManager* TeachControl::pipeManager() const { return TeachHelper::Board(); }

void TeachControl::SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool state) {
  for (const auto& go : objects) {
    if (go) go->SetActive(state);
  }
}

void TeachControl::SetFingerState(bool state) {
  if (_fingerNewController) _fingerNewController->gameObject()->SetActive(state);
}

// The children are switched off along with the root, so showing the root later brings back no mark
// from an earlier lesson.
void TeachControl::SetInitState() {
  gameObject()->SetActive(false);
  SetYesState(false);
  SetNoState(false);
  SetFingerState(false);
}

void TeachControl::SetYesState(bool state) { SetAll(yesObjects, state); }
void TeachControl::SetNoState(bool state) { SetAll(noObjects, state); }

void TeachControl::TryShowTeach1() {
  gameObject()->SetActive(true);
  SetYesState(false);
  SetNoState(false);
  SetFingerState(true);
}

void TeachControl::TryShowTeach1(const PipeControl* pipe) {
  PipeManager* board = pipeManager();
  if (!board) return;
  // Each marker is reset first, which also takes the finger off the tapped pipe.
  for (PipeControl* other : board->Controls()) {
    TeachControl* marker = Of(other);
    if (!marker) continue;
    marker->SetInitState();
    if (other != pipe) marker->TryShowTeach1();
  }
}

// Moves the finger from this pipe to the second one on the board; with fewer than two pipes no
// finger is shown.
void TeachControl::TryShowTeach1_Right() {
  gameObject()->SetActive(false);
  SetYesState(false);
  SetNoState(false);
  PipeManager* board = pipeManager();
  if (!board || board->Controls().size() < 2) return;
  if (TeachControl* second = Of(board->Controls()[1])) second->TryShowTeach1();
}

// The pour handler calls this for each marker, and each call writes the same step again.
void TeachControl::FinishTeach1() {
  gameObject()->SetActive(false);
  TeachHelper::SaveStep(ETeachStep::Level1Teach_Finish);
}

// Resets this marker first, so the lifted pipe carries no mark, even when the method then returns
// for want of a board or pipe.
void TeachControl::TryShowTeach2(PipeControl* pipe) {
  SetInitState();
  PipeManager* board = pipeManager();
  if (!board || !pipe) return;
  auto& waiting = TeachHelper::Instance()->readyShowTeach_2;
  for (PipeControl* to : board->Controls()) {
    if (to == pipe) continue;
    const bool can = board->model().CheckCanPour(&pipe->model(), &to->model());
    TeachControl* marker = Of(to);
    if (!marker) continue;
    marker->SetInitState();
    // The mark is chosen now even if the root stays hidden; ShowReadyShowTeach2 then only has to
    // switch the root on. If a pour is running and pipe C is busy, C gets its yes or no here and
    // becomes visible later.
    marker->SetNoState(!can);
    marker->SetYesState(can);
    if (!board->model().IsHavePourBehavior()) {
      marker->gameObject()->SetActive(true);
      continue;
    }
    // Busy pipes show their marks once a pipe is home; idle ones stay hidden.
    if (!waiting) waiting.emplace();
    if (to->model().status != PipeStatusEnum::Normal) waiting->emplace_back(to);
  }
}

// Shows the whole waiting list, whichever pipe came home. Entries are checked because a pipe may
// be gone by then, and the list is emptied so that the marks are not shown again on the next
// return.
void TeachControl::ShowReadyShowTeach2() {
  TeachHelper* helper = TeachHelper::Instance();
  if (!helper->IsShowTeach2() || !helper->readyShowTeach_2) return;
  for (const auto& pipe : *helper->readyShowTeach_2) {
    if (TeachControl* marker = pipe ? Of(pipe.get()) : nullptr) marker->gameObject()->SetActive(true);
  }
  helper->readyShowTeach_2->clear();
}

bool TeachControl::IsShown() const { return gameObject()->activeSelf(); }

namespace {
bool AnyActive(const std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& go : objects) {
    if (go && go->activeSelf()) return true;
  }
  return false;
}
}  // namespace

// A mark under a hidden root may be active already, so the root counts as well.
bool TeachControl::IsYesShown() const { return IsShown() && AnyActive(yesObjects); }
bool TeachControl::IsNoShown() const { return IsShown() && AnyActive(noObjects); }
bool TeachControl::IsFingerShown() const {
  return IsShown() && _fingerNewController && _fingerNewController->gameObject()->activeSelf();
}

TeachControl* TeachControl::Of(const PipeControl* pipe) {
  if (!pipe) return nullptr;
  engine::GameObject* marker = pipe->gameObject()->FindRecursive(kMarkerName);
  return marker ? marker->GetComponent<TeachControl>() : nullptr;
}

TeachControl* TeachControl::AttachTo(PipeControl& pipe) {
  // A pipe that already has a marker gets it back reset, so repeated calls do not stack markers.
  if (TeachControl* existing = Of(&pipe)) {
    existing->SetInitState();
    return existing;
  }
  // On the pipe's drawing, so the marks sit on the glass the player sees.
  engine::GameObject* root = pipe.mainSkeletonControl ? pipe.mainSkeletonControl->gameObject() : pipe.gameObject();
  // The size places the marks and finger, with a fixed one for a root without a rect transform.
  // For a height of 420 the marks sit at 420 / 2 + 70 = 280 and the finger at 42.
  const engine::Vector2 size = root->rectTransform() ? root->rectTransform()->rect().size() : engine::Vector2{150, 420};
  engine::GameObject* go = engine::GameObject::CreateUI(kMarkerName, root);
  go->rectTransform()->StretchToParent();
  auto* marker = go->AddComponent<TeachControl>();
  marker->teachRootObj = go;

  // The marks float above the pipe's mouth; the finger taps the pipe's body.
  const engine::Vector2 markPos{0, size.y / 2 + 70};
  marker->yesObjects.emplace_back(
      art::Picture(go, "Yes", art::TeachSprite("teach_yes"), markPos, {96, 96})->gameObject());
  marker->noObjects.emplace_back(
      art::Picture(go, "No", art::TeachSprite("teach_no"), markPos, {96, 96})->gameObject());
  if (auto* finger = TeachFingerNewController::Create(go, TeachFingerNewController::AniType::MoveClick, true, 0.3f,
                                                      true)) {
    finger->rectTransform()->SetAnchoredPosition({0, size.y * 0.1f});
    marker->_fingerNewController = finger;
  }
  marker->SetInitState();
  return marker;
}

}  // namespace Zelmo
