#pragma once
// What the board asks of the game around it: the mode and level, the game
// state, the undo stack, the win bookkeeping, messages, analytics, sound,
// settings and switches, and what the board's view hands back (its sounds,
// vibration and A/B reads, a memory clean-up, the end of a won level's
// completion). The level flow implements it; tests and the level tool use
// small fakes. Every hook has a harmless default.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "puzzle/config/ChallengePipeConfig.h"
#include "puzzle/model/GameTypes.h"

namespace Data {
class DailyChallengeLevelData;
class NewLevelData;
}

namespace engine {
class GameObject;
class Transform;
}

namespace ScriptsCode::Pipe {

class BoardModel;

class IBoardHost {
public:
  virtual ~IBoardHost() = default;

  virtual GameMode gameMode() const { return GameMode::Normal; }
  virtual int currentLevel() const { return 1; }
  virtual void UpdateGameState(GameStatus /*status*/) {}

  // Undo stack.
  virtual void PushMove(int /*from*/, int /*to*/, int /*count*/, bool /*tap*/) {}
  virtual void CleanMoveStack() {}

  // A pipe has just completed, before the win test: the tutorial's level-2
  // lesson moves on here, so the win already sees the finished lesson.
  virtual void UpdateTeach() {}

  // Called once per level, at the completion that wins it, before any feedback.
  virtual void UpdateData_OnGameWin() {}
  // A pipe completed full of one colour, after the win test (the daily
  // quests count the colour).
  virtual void OnPipeCompletedFull(int /*colorId*/) {}

  // A loss: counted for difficult levels, then OnGameFail (57), "level_fail"
  // and the fail sound.
  virtual void UpdateDifficultyLevelLostTimes() {}
  virtual void OnGameFail() {}
  virtual void LevelFailTrace(int /*level*/, int /*pourTimes*/, const std::string& /*progress*/) {}
  virtual void PlayFailSound() {}

  // Messages: UpdateLeftStep (20), UpdatePropTapState (54), BackPropStateChange (52).
  virtual void PostUpdateLeftStep(int /*steps*/) {}
  virtual void PostUpdatePropTapState() {}
  virtual void PostBackPropStateChange(bool /*usable*/) {}

  // The player's hidden-layer setting; off shows hidden layers openly.
  virtual bool IsMarkWaterSettingOn() const { return true; }
  // Development switch: every fill counts as full and wins.
  virtual bool IsDebugWinPourWaterOneTime() const { return false; }
  // Cheers on emptied mixed pipes: from this level on, with the A/B switch on.
  virtual int GetLevelCheer() const { return 6; }
  virtual bool IsShowCheerEffect() const { return false; }
  // Coin levels (the coin-level manager): whether the level is played as a
  // special level, how many coins a pipe gets (a draw; 0 without settings),
  // what one coin is worth (a draw; 0 without settings) and the level's
  // running total of small-pipe coins.
  virtual bool IsUseSpecialLevel_CurLevel(int /*level*/) const { return false; }
  virtual int GetProductGoldCount() { return 0; }
  virtual int GetGoldRewardCount_SmallPipe() { return 0; }
  virtual void AddGainGold_SmallPipe(int /*amount*/) {}
  // The board is cleaned for a new level: the coin level's collected coins go.
  virtual void ClearData_SpecialLevel() {}
  // The coin level's animal skeleton (a resource path); empty: the duckling.
  virtual std::string GoldPigAsset() const { return {}; }
  // Potion keys (the potion game): keys unlocked in this level, and one more.
  virtual int CurLevelUnlockedPotionCount() const { return 0; }
  virtual void OnPotionKeyUnlocked() {}
  // Hides the level's potion keys once pipes and blockers stand, before the
  // colour-complete table; the same keys come back on a restart.
  virtual void GenerateMagicPotionKeyForLevel(BoardModel& /*board*/) {}
  // Level 1 played on the big-pipe board: its animal is hidden.
  virtual bool IsLevel1_UseBigPipe(int /*level*/) const { return false; }
  // A/B value of the left-step display; read once per board.
  virtual int GetGameUIIsShowLeftStep() const { return 0; }

  // The hidden-layer setting was switched on during a level: restart it.
  virtual void RestartCurrentLevel() {}
  // Limited-time levels recolour their record before the build.
  virtual void SetLimitedTimePipesData(Data::NewLevelData& /*levelData*/) {}

  // --- big-pipe boards (the daily-challenge configuration) ---
  // The template of a big-pipe type; none when it is not configured (the
  // game's answer logs why). Without any configuration both give none.
  virtual const ChallengePipeConfig* GetChallengePipeConfig(int /*type*/) const { return nullptr; }
  virtual const ChallengePipeConfig* GetFirstChallengePipeConfig() const { return nullptr; }
  // The small pipes' skeleton; empty: the board's own small pipe.
  virtual std::string GetChallengeSmallPipe() const { return {}; }
  // Where small pipe i stands ((1, 1), logged, past the record's entries).
  virtual engine::Vector2 GetDailyChallengeSmallPipePosition(int i, const Data::DailyChallengeLevelData& data) const;
  // The level data holder's big-pipe record of this level; none outside big-pipe boards.
  virtual const Data::DailyChallengeLevelData* CurrentDailyChallengeLevelData() const { return nullptr; }

  // --- limited-time levels (the limited-time manager; closed: none of it answers) ---
  // Four fresh colours for a first-row pipe that ran empty.
  virtual std::vector<int> GetWaterColors_OnePipe() { return {}; }
  virtual void CheckIsGetHighestScore(int /*score*/) {}
  // The score one completed pipe pays.
  virtual int LimitedTimeScore() const { return 0; }
  // The level is over (a forced win).
  virtual void SetLimitedTimeLevelFinish() {}
  // A new score token under the HUD's pool; none when it cannot be made.
  virtual engine::GameObject* SwapPipeScoreFlyItemControl(engine::Transform* /*poolRoot*/) { return nullptr; }
  // "+N" beside a pipe (world position), drawn under parent.
  virtual void PlayFlyText(const std::string& /*text*/, engine::Vector3 /*worldPos*/, engine::Transform* /*parent*/) {}
  // The result of a won level (the forced win opens it directly).
  virtual void ShowLevelResultUI_OnGameWin() {}

  // --- the board's view ---
  // A sound through the game's sound manager (its settings apply).
  virtual void PlaySound(const std::string& /*path*/) {}
  virtual void PlayVibrateDefault() {}
  // A/B values the pipes read as they complete.
  virtual int GetBottleFullSoundIndex() const { return 0; }
  virtual bool IsNormalLevelShowCorkEffect() const { return false; }
  virtual bool IsShowFullEffectColor() const { return false; }

  // A pipe's entry wave ended. True when the game wants its memory cleaned
  // up now (once in a level); the board then runs CleanUpMemory.
  virtual bool TakeMemoryCleanUp() { return false; }
  virtual engine::Routine CleanUpMemory() { co_return; }

  // The completion that won the level has played; the flow runs the rest of
  // the won level (the win messages, the tutorial's replay, the result)
  // inside the pipe's routine, so it stops with the pipe as before.
  struct WonLevelView {
    int pourTimes = 0;
    double teachFinishDelay = 0;  // seconds before a tutorial level replays
    double finishDelay = 0;       // seconds before the result
    bool specialPipe = false;     // the pipe that completed holds the gold level's animal
    // Plays the animal's jump and calls done at its end; false when no jump plays.
    std::function<bool(std::function<void()> done)> playJump;
  };
  virtual engine::Routine OnWinFeedbackDone(WonLevelView /*won*/) { co_return; }
};

}  // namespace ScriptsCode::Pipe
