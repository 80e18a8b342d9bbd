#pragma once
// The one game-state object of the process: created on first use and kept
// for the run. It holds the level number, the mode and status, the save
// store and its root record, the level-data holder and the feature managers
// it starts during the launch; it starts levels, does the win bookkeeping,
// keeps the undo stack and the difficult-level variants.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/state/GameMode.h"
#include "puzzle/board/IGameBoard.h"
#include "game/state/Move.h"

class DataManager;
class ServerDataManager;
struct GameCommonConfigs;
struct GameConstConfigs;
class GoldLevelManager;

namespace ScriptsCode {
struct StoreDataControl;
struct PlayData;
struct UserStoreData;
struct SoundResourcesConfigs;
class StoreDataManager;
class UserDataManager;
namespace Manager {
class GameSettingManager;
class GameSoundManager;
class PropManager;
}  // namespace Manager
}  // namespace ScriptsCode
namespace Vibrate {
class VibrateManager;
}
namespace Zelmo {
class RankManager;
class EndlessGiftManager;
class TowerClimbManager;
class LoginManager;
}  // namespace Zelmo
namespace UI::Window::WinStreakUI {
class WinStreakManager;
}
namespace UI::Window::MagicPotion {
class MagicPotionManager;
}
namespace TimedChallenge {
class TimedChallengeManager;
}
namespace Card::Logic {
class CardManager;
}
class GameLevelDataHost;
class PopQueueUIHelper;

class GameManager {
public:
  // Lock-guarded; never null.
  static GameManager* Instance();

  GameManager();
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // ---- state -------------------------------------------------------------
  bool GameLaunchFinish = false;
  GameMode gameMode = GameMode::None;
  GameStatus GameState = GameStatus::OffLevel;
  // The level being played, or the next normal level to play.
  int currentLevel = 1;
  int CurrentLevel() const { return currentLevel; }
  int finishLevelCount_ThisTime = 0;
  std::optional<std::vector<Move>> moveStack = std::vector<Move>{};  // top is the back

  // A component on the start-up object; reads null once that object is gone.
  engine::Ref<ScriptsCode::Manager::GameSoundManager> GameSoundManager;
  std::unique_ptr<ScriptsCode::Manager::GameSettingManager> GameSettingManager;
  std::shared_ptr<::DataManager> DataManager;
  std::unique_ptr<Vibrate::VibrateManager> VibrateManager;
  std::unique_ptr<ScriptsCode::Manager::PropManager> PropManager;
  std::unique_ptr<Zelmo::RankManager> RankManager;
  std::unique_ptr<UI::Window::WinStreakUI::WinStreakManager> WinStreakManager;
  std::unique_ptr<TimedChallenge::TimedChallengeManager> TimedChallengeManager;
  std::unique_ptr<Zelmo::EndlessGiftManager> EndlessGiftManager;
  std::unique_ptr<Zelmo::TowerClimbManager> TowerClimbManager;
  std::unique_ptr<UI::Window::MagicPotion::MagicPotionManager> MagicPotionManager;
  std::unique_ptr<Card::Logic::CardManager> CardManager;

  int Levelindex_curDifficultLevelUse = 0;
  int lostTime_CurDifficultLevel = 0;
  int GCCount = 0;
  bool isInit = false;

  std::unique_ptr<ScriptsCode::StoreDataManager> StoreDataManager;
  std::shared_ptr<ScriptsCode::StoreDataControl> StoreDataControl;
  std::unique_ptr<Zelmo::LoginManager> LoginManager;
  std::unique_ptr<::ServerDataManager> ServerDataManager;
  std::unique_ptr<ScriptsCode::UserDataManager> UserDataManager;
  // The previous run's quit time (local ticks) and uptime milliseconds, as
  // decimal texts; empty before the first quit.
  std::string lastQuitTime;
  std::string lastQuitCPUTime;

  // ---- getters -----------------------------------------------------------
  static ::GameCommonConfigs* GameCommonConfigs();
  static ScriptsCode::SoundResourcesConfigs* SoundResourcesConfigs();
  static ::GoldLevelManager* GoldLevelManager();
  static ::DataManager* dataManager();
  static int DifficultStartLevel();
  static int DifficultInterval();
  int FinishedLevel() const { return currentLevel > 1 ? currentLevel - 1 : 0; }

  // ---- mode predicates ---------------------------------------------------
  bool IsNormalLevel() const { return gameMode == GameMode::Normal; }
  bool IsSpecialLevel_Gold() const { return gameMode == GameMode::SpecialLevel_Gold; }
  static bool IsSpecialLevel(GameMode mode) {
    return mode == GameMode::SpecialLevel_Gold || mode == GameMode::SpecialLevel_LimitedTime;
  }
  bool IsUseBigPipe_CurLevel() const { return ScriptsCode::Pipe::IsBigPipeMode(gameMode); }
  bool IsLevel1_UseBigPipe(int levelId) const;
  bool IsUseSpecialLevel_CurLevel(int level) const;

  void UpdateGameState(GameStatus status) { GameState = status; }
  // 60 frames per second on the home page and the result windows, 30 in a level.
  void SetFrame_60();
  void SetFrame_30();
  void InitManager() {}
  // The launch's "GameManagerInit": the difficult-level state from the save.
  void Init() { InitDifficultLevelData(); }
  void TraceGameLaunchFail(const std::string& step);

  // ---- launch and frame handlers ------------------------------------------
  // The manager groups, one a frame (the launch awaits it).
  engine::Routine InitEnumerator();
  // currentLevel from the save (and the debug launch level).
  void InitLevelDataByLocalData();
  void OnUpdate();
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();
  // Frees memory between levels over a few frames; callback may be empty.
  engine::Routine DoGC(std::function<void()> callback);

  // ---- level start ---------------------------------------------------------
  void StartNormalLevel();
  GameMode GetNormalLevelModeToStart(int level) const;
  void StartNormalLevel(int level, bool restart);
  void StartGoldlLevel(int levelId, bool restart);
  void StartLimitedTimeLevel(int levelId, bool restart);
  void StartChallengeLevel(int day, bool restart);
  void StartLevel1_UseBigPipe(bool restart);
  void SkipNextSpecialLevel();

  // ---- win -----------------------------------------------------------------
  void UpdateData_OnGameWin();
  void GetLevelResultCoin(GameMode mode);
  void SaveLocalData();
  void SetPassedSpecialLevelId(int level);
  void ShowLevelResultUI_OnGameWin(std::function<void()> onOpenUI);
  engine::Routine OnNormalLevelCompleteAction();
  void OnDailyChallengeCompleteAction(const std::function<void()>& onOpenUI);
  void OnLimitedTimeLevelCompleteAction();
  void OnSpecialLevelCompleteAction();

  // ---- undo stack ------------------------------------------------------------
  void PushMove(int from, int to, int pourCount, bool tap);
  void PopMove();
  // Whether PopMove would change the board: the roll-back prop asks first.
  bool CanPopMove();
  void CleanMoveStack();
  void PeekMoveStack(int pipeIndex);
  int MoveStackCount() const { return moveStack ? static_cast<int>(moveStack->size()) : 0; }

  // ---- difficult levels ----------------------------------------------------
  bool IsDifficultyLevel(int level) const;
  int GetUseDifficultyLevelIndex();
  void UpdateDifficultyLevelLostTimes();
  void UpdateDifficultLevelData();
  void InitDifficultLevelData();

  // ---- the board manager ------------------------------------------------------
  // The board manager installs how to find it; an empty locator means no board.
  static void SetBoardLocator(std::function<GameBoardRef()> locator);
  static GameBoardRef FindBoard();

  // The level-data holder's view of the game (A/B values, variants, saved indexes).
  GameLevelDataHost& LevelDataHost();

  // Tests: a fault raised at a named point of the launch (a launch step's or
  // a manager entry's guard name, or "InitLevelDataByLocalData").
  static void SetLaunchFaultForTests(std::function<void(const std::string&)> fault);
  static void LaunchProbe(const std::string& where);

  // Drops the instance (tests); the next access makes a fresh one.
  static void ResetForTests();

private:
  // Step 1 of every start: the board one frame later.
  enum class BoardKind { Normal, BigPipe };
  // step0 answers false when the start is refused (no usable record);
  // accepted is written inside the start call only.
  engine::Routine StartLevelRoutine(std::function<bool()> step0, BoardKind kind, bool takeBoardNow,
                                    std::function<void()> afterBuild, bool* accepted);
  bool StartLevel(std::function<bool()> step0, BoardKind kind, bool takeBoardNow,
                  std::function<void()> afterBuild = {});
  // The in-level window unless restarting; the undo stack emptied.
  void OpenGameUIAndCleanStack(bool restart, bool coinRestart);
  // A start whose record the holder refused: logged and shown, nothing built.
  void RefuseLevelStart(const std::string& what);
  ScriptsCode::PlayData* Play() const;
  ScriptsCode::UserStoreData* User() const;
  const ::GameConstConfigs& Consts() const;
  void StampQuitTimes();
  void AdvanceSpecialIndex(GameMode mode);

  std::unique_ptr<GameLevelDataHost> levelDataHost_;
  std::shared_ptr<PopQueueUIHelper> resultQueue_;
};
