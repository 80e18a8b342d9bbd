#pragma once
// The start-up component: starts every service of the game in a fixed
// order, one launch step a frame, each step in a guard that logs, reports
// "game_launch_fail_step" and goes on; at the end it raises
// GameManager.GameLaunchFinish and starts the login. For the rest of the run
// it forwards the frame, pause and quit callbacks to GameManager and the
// advertisement manager.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace Brantle::Game {

class Main : public engine::Component {
public:
  enum class LaunchStep : int {
    LaunchOpened = 1,
    StoreDataLoaded = 2,
    LoadingLevelConfig = 3,
    GameManagerInited = 4,
    QuestionnaireClosed = 5,
    LoadingPanelProgressComplete = 6,
    HomePanelOpened = 7,
    RankPanelOpened = 8,
  };

  // Local ticks of the launch, and of the previous timing trace.
  static inline std::int64_t startTimer = 0;
  static inline std::int64_t launchTimer = 0;

  bool LogDebug = false;
  bool UseTestSDK = false;

  static void TrackAppLaunchStep(LaunchStep step);
  static void TrackAppLaunchedSuccess();
  void TraceGameLaunchFail(const std::string& step);
  // With the big-pipe first level on, the first two tutorials are skipped.
  static void FixData();
  void LogTime(int /*step*/) {}

  // Before the engine boots: the launch windows' templates, the window
  // manager's start hook and the start scene (one object with this component).
  static void InstallGame(const std::string& sceneName);

protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

private:
  engine::Routine LaunchRoutine();
  void Guarded(const char* name, const std::function<void()>& step);
};

}  // namespace Brantle::Game
