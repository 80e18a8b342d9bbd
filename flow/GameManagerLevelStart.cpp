// Level starts: the state changes at once, the board is built one frame later.
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "puzzle/level/DataManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "screens/GameUIHelper.h"
#include "screens/gameui/GameUI.h"
#include "ui/toast/ToastPanelUI.h"
#include "services/analytics/LogServer.h"
#include "ui/framework/UI_Manager.h"

using ScriptsCode::LogServer;
using ZelmoCoreEx::UI_Manager;

namespace {

// The toast of a level that cannot be loaded; the phrase is its own fallback text.
constexpr const char* kLevelLoadFailedTerm = "This level could not be loaded";
// RefuseLevelStart looks for this window to decide whether the main screen has to be opened.
constexpr const char* kMainUIName = "CanvasPanel_Navigation";

}  // namespace

// Picks the mode from the level, the record and the debug setting without changing any of them, so
// it can be asked repeatedly with the same answer until one of those changes.
GameMode GameManager::GetNormalLevelModeToStart(int level) const {
  const auto* play = Play();
  // A level that is not special, or whose special version is recorded as passed, is played as a
  // normal one. SkipNextSpecialLevel writes that id to get this result.
  if (!IsUseSpecialLevel_CurLevel(level) || (play && play->passedSpecialLevelId == level)) return GameMode::Normal;
  if (const GameMode forced = DebugManager::I()->ForcedSpecialMode(); forced != GameMode::None) return forced;
  // The special kinds alternate: gold last time gives limited-time now. Anything else, including
  // no record at all, gives gold.
  return play && play->specialType_lastUse == GameMode::SpecialLevel_Gold ? GameMode::SpecialLevel_LimitedTime
                                                                           : GameMode::SpecialLevel_Gold;
}

void GameManager::StartNormalLevel() {
  const int level = currentLevel;
  switch (GetNormalLevelModeToStart(level)) {
    case GameMode::SpecialLevel_LimitedTime:
      StartLimitedTimeLevel(level, false);
      break;
    case GameMode::SpecialLevel_Gold:
      StartGoldlLevel(level, false);
      break;
    // Also catches a forced debug mode that is neither gold nor limited-time.
    default:
      StartNormalLevel(level, false);
      break;
  }
}

// A first start opens the game window; a restart keeps the one that is there and at most refreshes
// its coins. The move stack is emptied either way, because its moves belong to the previous board.
void GameManager::OpenGameUIAndCleanStack(bool restart, bool coinRestart) {
  if (!restart) {
    UI_Manager::GetInstance()->CreateAndAddWindowByName<Zelmo::GameUI>(
        "GameUI", UI_Manager::UIAddType::eSuperposition);
  } else if (coinRestart) {
    if (auto* gameUI = UI_Manager::GetInstance()->GetWindow<Zelmo::GameUI>()) gameUI->RefreshCoinInfo();
  }
  if (moveStack) CleanMoveStack();
}

void GameManager::RefuseLevelStart(const std::string& what) {
  engine::Debug::LogError("[GameManager] level start refused, no usable record: " + what);
  Zelmo::ToastPanelUI::Show(engine::Localization::Get(kLevelLoadFailedTerm), kLevelLoadFailedTerm);
  // Opens the main screen only if it is not there already, so a refused start still leaves the
  // player a place to go on from.
  if (!UI_Manager::GetInstance()->IsWindowExist(kMainUIName)) {
    ScriptsCode::Manager::GameUIHelper::Instance()->OpenMainUI();
  }
}

// Everything before the first wait has to run inside StartLevel's call, because accepted points to
// a local variable there. It must not be touched after the wait, when that variable is gone.
engine::Routine GameManager::StartLevelRoutine(std::function<bool()> step0, BoardKind kind, bool takeBoardNow,
                                               std::function<void()> afterBuild, bool* accepted) {
  GameBoardRef board;
  // Looks the board up before step0 opens the window; with takeBoardNow false the lookup waits
  // until the next frame instead.
  if (takeBoardNow) board = FindBoard();
  if (!step0()) {
    *accepted = false;
    // A refused start ends here: no board is set up and afterBuild is not called.
    co_return;
  }
  *accepted = true;
  co_await engine::NextFrame();

  // Fetched again after the wait rather than carried across the frame.
  GameManager* self = GameManager::Instance();
  if (!takeBoardNow) board = FindBoard();
  if (IGameBoard* live = board.get()) {
    live->Init();
    ::DataManager* data = self->DataManager.get();
    // The kind names the data to build from, and each record is tested first. Limited-time levels
    // come this way too, as they start with BoardKind::Normal.
    if (data && kind == BoardKind::Normal && data->normallevelData) {
      live->InitNormalPipe(*data->normallevelData);
    } else if (data && kind == BoardKind::BigPipe && data->dailyChallengeData) {
      // Gold levels and the big-pipe level 1 are also built from dailyChallengeData, since they
      // share BoardKind::BigPipe.
      live->InitDailyChallengePipes(*data->dailyChallengeData);
    }
  }
  // Runs for an accepted start even when no board was found.
  if (afterBuild) afterBuild();
}

bool GameManager::StartLevel(std::function<bool()> step0, BoardKind kind, bool takeBoardNow,
                             std::function<void()> afterBuild) {
  bool accepted = false;
  GameResourceManager::I()->StartIEnumerator(
      StartLevelRoutine(std::move(step0), kind, takeBoardNow, std::move(afterBuild), &accepted));
  // Set as soon as the start is accepted, a frame before the pipes are built; a refused start
  // leaves the old state.
  if (accepted) GameState = GameStatus::Start;
  return accepted;
}

void GameManager::StartNormalLevel(int level, bool restart) {
  StartLevel(
      [this, level, restart] {
        // Level, counter, trace and mode are set before the data is loaded, so they stay changed
        // even if the load then fails.
        currentLevel = level;
        if (auto* user = User()) ++user->totalLevelsStart_Today;
        LogServer::LevelStartTrace(level);
        gameMode = GameMode::Normal;
        if (!DataManager || !DataManager->SetNormalLevelData(level)) {
          RefuseLevelStart(engine::Format("normal level {0}", level));
          return false;
        }
        // Placed after the load check, so a refused level does not touch the potion key.
        if (MagicPotionManager && MagicPotionManager->IsAvailable()) {
          MagicPotionManager->ResetPotionKeyWhenLevelStart(restart);
        }
        OpenGameUIAndCleanStack(restart, false);
        return true;
      },
      BoardKind::Normal, true);
}

void GameManager::StartGoldlLevel(int levelId, bool restart) {
  StartLevel(
      [this, levelId, restart] {
        currentLevel = levelId;
        if (auto* user = User()) ++user->totalLevelsStart_Today;
        LogServer::SpecialLevelStart(std::to_string(levelId));
        if (!DataManager || !DataManager->SetGoldLevelData(levelId)) {
          RefuseLevelStart(engine::Format("coin level {0}", levelId));
          return false;
        }
        // Set only after the load succeeds, so a refused gold level keeps the previous mode,
        // unlike a normal or limited-time start.
        gameMode = GameMode::SpecialLevel_Gold;
        // Gold is the one start that asks for a coin refresh on restart.
        OpenGameUIAndCleanStack(restart, true);
        return true;
      },
      BoardKind::BigPipe, true);
}

void GameManager::StartLimitedTimeLevel(int levelId, bool restart) {
  StartLevel(
      [this, levelId, restart] {
        // The mode is already limited-time while SetLimitedTimeLevelData runs.
        gameMode = GameMode::SpecialLevel_LimitedTime;
        currentLevel = levelId;
        if (auto* user = User()) ++user->totalLevelsStart_Today;
        LogServer::SpecialLevelStart(std::to_string(levelId));
        if (!DataManager || !DataManager->SetLimitedTimeLevelData(levelId)) {
          RefuseLevelStart(engine::Format("limited-time level {0}", levelId));
          return false;
        }
        OpenGameUIAndCleanStack(restart, false);
        return true;
      },
      BoardKind::Normal, true);
}

void GameManager::StartChallengeLevel(int day, bool restart) {
  // Leaves currentLevel and the daily start counter alone, as a challenge is chosen by day and not
  // by level.
  const bool accepted = StartLevel(
      [this, day, restart] {
        gameMode = GameMode::DailyChallenge;
        if (!DataManager || !DataManager->SetDailyChallengeLevelData(day)) {
          RefuseLevelStart(engine::Format("daily challenge day {0}", day));
          return false;
        }
        OpenGameUIAndCleanStack(restart, false);
        return true;
      },
      BoardKind::BigPipe, false);
  if (!accepted) return;
  const engine::DateTime& chosen = Zelmo::DailyChallengeManager::Instance()->curSelectDay;
  // Traced only for an accepted start. The text comes from the manager's selected day, not from
  // the day argument: 15 March gives "3_15".
  LogServer::DailyChallengeStart(engine::Format("{0}_{1}", chosen.Month(), chosen.Day()));
}

void GameManager::StartLevel1_UseBigPipe(bool restart) {
  StartLevel(
      [this, restart] {
        currentLevel = 1;
        if (auto* user = User()) ++user->totalLevelsStart_Today;
        if (!DataManager || !DataManager->SetLevel1_UseBigPipe()) {
          RefuseLevelStart("big-pipe level 1");
          return false;
        }
        gameMode = GameMode::SpecialLevel_BigPipe;
        OpenGameUIAndCleanStack(restart, false);
        return true;
      },
      BoardKind::BigPipe, true, [] { LogServer::LevelStartTrace(1); });
}

void GameManager::AdvanceSpecialIndex(GameMode mode) {
  auto* play = Play();
  if (!play) return;
  const bool limited = mode == GameMode::SpecialLevel_LimitedTime;
  // A reference into the record, so the assignment below changes the saved index itself. Any mode
  // other than limited-time moves the gold index.
  int& index = limited ? play->LevelIndex_UnlimitedTime : play->LevelIndex_Special;
  const int count = !DataManager ? 0
                    : limited    ? DataManager->GetLimitedTimeLevelDataCount()
                                 : DataManager->GetSpecialLevelDataCount();
  // Wraps to the start: with 5 levels, 3 becomes 4 and 4 becomes 0. A count of 0, as without a
  // DataManager, also gives 0.
  index = index + 1 >= count ? 0 : index + 1;
}

void GameManager::SkipNextSpecialLevel() {
  // Must be read before the record is changed, because the answer depends on the fields written
  // below.
  const GameMode mode = GetNormalLevelModeToStart(currentLevel);
  if (mode == GameMode::Normal || mode == GameMode::None) return;
  auto* play = Play();
  if (!play) {
    engine::Debug::LogError("[GameManager] no save record; the special level is not skipped");
    return;
  }
  // Storing the skipped kind makes the next special level the other one, as if this one had been
  // played.
  play->specialType_lastUse = mode;
  play->passedSpecialLevelId = currentLevel;
  AdvanceSpecialIndex(mode);
  // One save after all the changes, so the kind, the passed level and the index are stored
  // together.
  SaveLocalData();
}
