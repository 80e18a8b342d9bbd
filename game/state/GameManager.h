#pragma once
// The one game-state object of the process: created on first use and kept
// for the run. This is its first shell: the level number, the quit times and
// the save store's records and managers that the save, the day counters and
// the settings write into; the level lifecycle joins it later.
#include <memory>
#include <string>

namespace ScriptsCode {
struct StoreDataControl;
class StoreDataManager;
class UserDataManager;
namespace Manager {
class GameSettingManager;
}
}  // namespace ScriptsCode

class GameManager {
public:
  // Lock-guarded; never null.
  static GameManager* Instance();

  GameManager();
  ~GameManager();
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // The level being played, or the next normal level to play.
  int currentLevel = 1;
  // The previous run's quit time (local ticks) and uptime milliseconds, as
  // decimal texts; empty before the first quit.
  std::string lastQuitTime;
  std::string lastQuitCPUTime;

  std::shared_ptr<ScriptsCode::StoreDataControl> StoreDataControl;
  std::unique_ptr<ScriptsCode::StoreDataManager> StoreDataManager;
  std::unique_ptr<ScriptsCode::Manager::GameSettingManager> GameSettingManager;
  std::unique_ptr<ScriptsCode::UserDataManager> UserDataManager;

  // 60 frames per second on the home page and the result windows, 30 in a level.
  void SetFrame_60();
  void SetFrame_30();

  // Drops the instance (tests); the next access makes a fresh one.
  static void ResetForTests();
};
