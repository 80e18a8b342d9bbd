/*
 * Decides which tutorial runs and when it moves on. The state is the step saved in the user data,
 * read together with the level, the game mode and an A/B switch. ListenTo ties the board's events
 * to the handlers here, which drive the TeachControl markers on the pipes. The first lessons go
 * from None to Level1Teach_Finish at a pour, then through Level2Teach_1 to Level2Teach_Finish as
 * pipes fill up. Blocker introductions are separate: they are matched by level and open a window.
 */
#include "ui/tutorial/TeachHelper.h"

#include <array>

#include "engine/core/Log.h"
#include "game/state/GameManager.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "game/state/GameSounds.h"
#include "services/ab/GameABTestManager.h"
#include "ui/framework/UI_Manager.h"
#include "ui/tutorial/TeachControl.h"
#include "ui/tutorial/TeachUI.h"

namespace Zelmo {

using ScriptsCode::Pipe::PipeControl;
using ScriptsCode::Pipe::PipeManager;

namespace {

// TeachConfigs entry k (1-based) introduces the blocker of step k-1 here.
constexpr std::array<ETeachStep, 8> kBlockerSteps{
    ETeachStep::Cloth_Teach,     ETeachStep::Base_Teach,       ETeachStep::Package_Teach,
    ETeachStep::Link_teach,      ETeachStep::Curtain_Teach,    ETeachStep::ShortPipe_Teach,
    ETeachStep::ScrollPipe_Teach, ETeachStep::Label_Teach};

// Steps are compared by number, so the order of the enum's values matters to the lesson checks.
int StepValue(ETeachStep step) { return static_cast<int>(step); }

}  // namespace

// Without user data the step reads as None, and SaveStep drops what it is given.
ETeachStep TeachHelper::currentStep() const {
  const auto* user = User();
  return user ? user->currentTeachStep : ETeachStep::None;
}

void TeachHelper::SaveStep(ETeachStep step) {
  if (auto* user = User()) user->currentTeachStep = step;
}

::GameManager* TeachHelper::gameManager() const { return GameManager::Instance(); }

const TeachConfigs* TeachHelper::teachConfigs() const {
  const auto* hub = GameManager::GameCommonConfigs();
  return hub ? &hub->teachConfigs : nullptr;
}

PipeManager* TeachHelper::Board() { return PipeManager::I(); }

// The special first level or any mode but Normal turns off both the level 1 and the level 2
// lesson.
bool TeachHelper::IsShowCommonTeach_3Step() const {
  return !Brantle::GameABTestManager::Instance()->IsUseSpecialLevel_Level1() &&
         gameManager()->gameMode == GameMode::Normal;
}

bool TeachHelper::IsShowTeach1() const {
  return IsShowCommonTeach_3Step() && gameManager()->currentLevel == 1 && currentStep() == ETeachStep::None;
}

// Unlike IsShowTeach1, this does not look at the level, only at whether lesson 1 is still
// unfinished.
bool TeachHelper::IsTeaching1() const {
  return IsShowCommonTeach_3Step() && StepValue(currentStep()) < StepValue(ETeachStep::Level1Teach_Finish);
}

bool TeachHelper::IsShowTeach2() const {
  if (!IsShowCommonTeach_3Step()) return false;
  const ETeachStep step = currentStep();
  // Level 2 is needed only to begin. Once the step is Level2Teach_1, the lesson counts as running
  // on any level.
  return (gameManager()->currentLevel == 2 && step == ETeachStep::Level1Teach_Finish) ||
         step == ETeachStep::Level2Teach_1;
}

void TeachHelper::HideTeach2() {
  if (!IsShowTeach2()) return;
  if (PipeManager* board = Board()) {
    for (PipeControl* pipe : board->Controls()) {
      if (TeachControl* marker = TeachControl::Of(pipe)) marker->SetInitState();
    }
  }
  // Without this, the next pipe to come home would bring back marks that were just hidden.
  if (readyShowTeach_2) readyShowTeach_2->clear();
}

// Steps count from 1. With eight entries, step 8 reads Datas[7], while 0 and 9 give kNoTeachLevel.
int TeachHelper::GetTeachLevel(int step) const {
  const TeachConfigs* configs = teachConfigs();
  if (!configs || step < 1 || static_cast<int>(configs->Datas.size()) < step) return kNoTeachLevel;
  return configs->Datas[step - 1].level;
}

TeachUI* TeachHelper::OpenTeachUI(ETeachStep step) {
  auto* window = ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowByName<TeachUI>(
      TeachUI::NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition);
  // Set after the manager has created the window, so code that runs during creation does not see
  // this step yet.
  if (window) window->teachStep = step;
  return window;
}

void TeachHelper::TryShowMaskPipeTeach() {
  // The first lessons keep their step: an introduction saved over step 2 or
  // 3 would end them half-way.
  const int level = gameManager()->currentLevel;
  if (IsShowCommonTeach_3Step() && StepValue(currentStep()) < StepValue(ETeachStep::Level2Teach_Finish) &&
      (level == 1 || level == 2)) {
    return;
  }
  // The first entry whose level matches wins and the rest are not looked at. With k = 2, entry 3
  // is checked and Package_Teach opens.
  for (std::size_t k = 0; k < kBlockerSteps.size(); ++k) {
    if (GetTeachLevel(static_cast<int>(k) + 1) != level) continue;
    const ETeachStep step = kBlockerSteps[k];
    SaveStep(step);
    OpenTeachUI(step);
    Zelmo::gamesound::PlayOpenUIPanel();
    return;
  }
}

// PipeStarted has to come first for a pipe, since it builds the marker that the other handlers
// look up. The handlers fetch the helper when they fire and capture nothing.
void TeachHelper::ListenTo(ScriptsCode::Pipe::PipeManager& board) {
  using ScriptsCode::Pipe::PipeControl;
  board.PipeStarted.Add([](PipeControl& pipe) { Instance()->OnPipeStart(pipe); });
  board.PipeSelectedEvent.Add([](PipeControl& pipe) { Instance()->OnPipeSelected(pipe); });
  board.PourStarted.Add([](const PipeControl& target) { Instance()->OnPourStart(target); });
  board.PipeBackHome.Add([](PipeControl& pipe) { Instance()->OnPipeBackHome(pipe); });
  board.PipeBackInPlace.Add([] { Instance()->HideTeach2(); });
}

GamePreviewData TeachHelper::GetGameUITopPreviewData(int curLevel) {
  GamePreviewData data;
  const auto* hub = GameManager::GameCommonConfigs();
  if (!hub) return data;
  for (const GameContentConfig& entry : hub->gameContentPreviewConfig.GamePreviewConfig()) {
    // The preview runs from its first level up to, but not including, the opening level. With 5
    // and 8, levels 5, 6 and 7 show it, and level 8 resets the click flag below.
    if (entry.PreviewLevel() <= curLevel && curLevel < entry.ContentOpenLevel()) {
      data.ContentOpenLevel = entry.ContentOpenLevel();
      data.TeachStep = entry.TeachStep();
      data.IconName = entry.IconName();
      break;
    }
    data.TeachStep = ETeachStep::None;
    // The content has opened: the next preview shows its button again.
    if (curLevel == entry.ContentOpenLevel()) {
      if (auto* user = User()) user->isClickPreviewBtn = false;
    }
  }
  return data;
}

// ---- the board's moments ---------------------------------------------------------------------

void TeachHelper::OnPipeStart(PipeControl& pipe) {
  if (TeachControl* marker = TeachControl::AttachTo(pipe)) marker->SetInitState();
}

// At most one branch runs: lesson 1 needs the step None, and lesson 2 needs a later one.
void TeachHelper::OnPipeSelected(PipeControl& pipe) {
  TeachControl* marker = TeachControl::Of(&pipe);
  if (!marker) return;
  if (IsShowTeach1()) marker->TryShowTeach1(&pipe);
  if (IsShowTeach2()) marker->TryShowTeach2(&pipe);
}

void TeachHelper::OnPourStart(const PipeControl& target) {
  // Pouring into a short pipe neither ends lesson 1 nor hides the marks of lesson 2.
  if (target.model().IsShortPipe()) return;
  PipeManager* board = Board();
  if (!board) return;
  if (IsTeaching1()) {
    for (PipeControl* pipe : board->Controls()) {
      if (TeachControl* marker = TeachControl::Of(pipe)) marker->FinishTeach1();
    }
  }
  // Checked after FinishTeach1 may have saved a new step, so it sees the updated one.
  if (IsShowTeach2()) {
    for (PipeControl* pipe : board->Controls()) {
      if (TeachControl* marker = TeachControl::Of(pipe)) marker->SetInitState();
    }
  }
}

void TeachHelper::OnPipeBackHome(PipeControl& pipe) {
  if (TeachControl* marker = TeachControl::Of(&pipe)) marker->ShowReadyShowTeach2();
}

void TeachHelper::OnPipeFull() {
  if (!IsShowTeach2()) return;
  // The else keeps one full pipe from passing two steps: the first moves to Level2Teach_1, and the
  // next one ends the lesson.
  if (currentStep() == ETeachStep::Level1Teach_Finish) {
    SaveStep(ETeachStep::Level2Teach_1);
  } else if (currentStep() == ETeachStep::Level2Teach_1) {
    SaveStep(ETeachStep::Level2Teach_Finish);
  }
}

// ---- the level screen's moments ---------------------------------------------------------------

std::optional<TeachTip> TeachHelper::ShowLevelTeach() {
  TeachTip tip;
  if (IsShowTeach1()) {
    PipeManager* board = Board();
    PipeControl* first = board && !board->Controls().empty() ? board->Controls().front() : nullptr;
    if (!first) {
      engine::Debug::LogError(" PipeManager.Pipes[0]== null");
      // An empty board during lesson 1 gives no tip at all and also skips the blocker
      // introduction.
      return std::nullopt;
    }
    if (TeachControl* marker = TeachControl::Of(first)) marker->TryShowTeach1();
    // The text depends on whether a pipe is already lifted; Teach1Term makes the same choice
    // without touching the markers.
    tip.term = board->SelectedControl() ? "teach2" : "teach1";
    tip.show = true;
  }
  if (IsShowTeach2()) {
    tip.term = "teach3";
    tip.show = true;
  }
  // Comes last because it may save a new step, which would change the answers of the lesson checks
  // above.
  TryShowMaskPipeTeach();
  return tip;
}

std::optional<std::string> TeachHelper::Teach1Term() const {
  if (!IsShowTeach1()) return std::nullopt;
  PipeManager* board = Board();
  return std::string(board && board->SelectedControl() ? "teach2" : "teach1");
}

}  // namespace Zelmo
