#pragma once
// The tutorial decisions over the one saved step: which first-level lesson
// applies, the blocker introductions, the coming-content preview, and the
// moments the board and the level screen report. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "engine/core/Ref.h"
#include "game/save/StoreDataControl.h"
#include "runtime/config/features/ETeachStep.h"

struct GameCommonConfigs;
class GameManager;
namespace ScriptsCode::Pipe {
class PipeControl;
class PipeManager;
}  // namespace ScriptsCode::Pipe

namespace Zelmo {

struct TeachConfigs;

// What the level screen's top bar shows of the coming content.
struct GamePreviewData {
  std::string IconName;
  int ContentOpenLevel = 0;
  ETeachStep TeachStep = ETeachStep::None;
};

// The level screen's tip: the localisation term and whether it shows.
struct TeachTip {
  std::string term;
  bool show = false;
};

class TeachHelper : public Singleton<TeachHelper> {
public:
  static constexpr int TeachLevel3 = 3;
  // What a missing introduction entry answers: no level reaches it.
  static constexpr int kNoTeachLevel = 10000000;

  // Pipes whose level-2 marks wait for a running pour to end; empty until
  // first needed. Refs, because the list outlives the level its pipes die with.
  std::optional<std::vector<engine::Ref<ScriptsCode::Pipe::PipeControl>>> readyShowTeach_2;

  // The saved step back to None.
  static void ClearData() {
    if (auto* user = User()) user->currentTeachStep = ETeachStep::None;
  }
  // With the big-pipe first level the first two tutorials do not apply.
  static void SkipTeach() {
    auto* user = User();
    if (user && static_cast<int>(user->currentTeachStep) <= static_cast<int>(ETeachStep::Level2Teach_Finish)) {
      user->currentTeachStep = ETeachStep::SkipTeach2;
    }
  }

  // ---- the saved step and what it answers ----
  ETeachStep currentStep() const;
  // Written into the save record at once; it reaches disk with the next save.
  static void SaveStep(ETeachStep step);
  ::GameManager* gameManager() const;
  ScriptsCode::UserStoreData* userStoreData() const { return User(); }
  const TeachConfigs* teachConfigs() const;

  bool IsShowCommonTeach_3Step() const;
  bool IsShowTeach1() const;
  bool IsTeaching1() const;
  bool IsShowTeach2() const;

  void HideTeach2();
  int GetTeachLevel(int step) const;
  // The blocker introduction of the current level, when it has one.
  void TryShowMaskPipeTeach();
  GamePreviewData GetGameUITopPreviewData(int curLevel);
  // Opens the introduction page of step on the popup layer; null when the
  // window cannot be made.
  static class TeachUI* OpenTeachUI(ETeachStep step);

  // ---- what the board reports ----
  // Listens to a board's events (the tutorial sits above the board); the
  // level flow calls it as each board wakes.
  static void ListenTo(ScriptsCode::Pipe::PipeManager& board);
  // A pipe starts: its marker goes back to hidden.
  void OnPipeStart(ScriptsCode::Pipe::PipeControl& pipe);
  // A pipe is being selected (before its state changes).
  void OnPipeSelected(ScriptsCode::Pipe::PipeControl& pipe);
  // A tap started a pour into target.
  void OnPourStart(const ScriptsCode::Pipe::PipeControl& target);
  // A pipe is back home after pouring.
  void OnPipeBackHome(ScriptsCode::Pipe::PipeControl& pipe);
  // A pipe became full of one colour.
  void OnPipeFull();

  // ---- what the level screen asks ----
  // After the appear or restart timeline in a normal level: the finger on
  // the first pipe, the tip, then the blocker introduction. Empty when the
  // board has no first pipe (logged); the tip then stays as it is.
  std::optional<TeachTip> ShowLevelTeach();
  // On the lesson-text message: the first lesson's term while it applies.
  std::optional<std::string> Teach1Term() const;

  static ScriptsCode::Pipe::PipeManager* Board();

private:
  static ScriptsCode::UserStoreData* User() {
    auto& root = ScriptsCode::StoreDataControl::Instance;
    return root && root->userStoreData ? &*root->userStoreData : nullptr;
  }
};

}  // namespace Zelmo
