/*
 * Connects the board's rules to the running game: each override reads from or passes its call on
 * to a game singleton, or dispatches a message. The class keeps no state of its own, so mode and
 * level are read afresh on each call and follow the game at once. Callers see only IBoardHost,
 * made by the factory at the end, which hands over ownership. Overrides that go through
 * GameManager use its instance directly, so it has to exist before the board calls them.
 */
#include "puzzle/board/GameBoardHost.h"

#include "core/message/MessageHandler.h"
#include "game/save/GameSettingManager.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"
#include "ui/tutorial/TeachHelper.h"

namespace ScriptsCode::Pipe {

namespace {

using Message::MessageHandler;
using Message::MessageType;

class GameBoardHost : public IBoardHost {
public:
  GameMode gameMode() const override { return GameManager::Instance()->gameMode; }
  int currentLevel() const override { return GameManager::Instance()->currentLevel; }
  void UpdateGameState(GameStatus status) override { GameManager::Instance()->UpdateGameState(status); }
  void PushMove(int from, int to, int count, bool tap) override { GameManager::Instance()->PushMove(from, to, count, tap); }
  void CleanMoveStack() override { GameManager::Instance()->CleanMoveStack(); }
  void UpdateTeach() override { Zelmo::TeachHelper::Instance()->OnPipeFull(); }
  void UpdateData_OnGameWin() override { GameManager::Instance()->UpdateData_OnGameWin(); }
  void UpdateDifficultyLevelLostTimes() override { GameManager::Instance()->UpdateDifficultyLevelLostTimes(); }
  void OnGameFail() override { MessageHandler::Dispatch(MessageType::OnGameFail); }
  void LevelFailTrace(int level, int pourTimes, const std::string& progress) override {
    LogServer::LevelFailTrace(level, pourTimes, progress);
  }
  void PlayFailSound() override {
    auto* gm = GameManager::Instance();
    auto* sounds = GameManager::SoundResourcesConfigs();
    // A missing sound manager or configuration means silence; the failure itself goes on.
    if (gm->GameSoundManager && sounds) gm->GameSoundManager->PlaySound(sounds->Sound_game_Fail, 0);
  }
  void PostUpdateLeftStep(int steps) override { MessageHandler::Dispatch(MessageType::UpdateLeftStep, steps); }
  void PostUpdatePropTapState() override { MessageHandler::Dispatch(MessageType::UpdatePropTapState); }
  void PostBackPropStateChange(bool usable) override { MessageHandler::Dispatch(MessageType::BackPropStateChange, usable); }
  bool IsMarkWaterSettingOn() const override {
    auto* settings = GameManager::Instance()->GameSettingManager.get();
    // With no settings manager to ask, the setting counts as on.
    return settings ? settings->IsMarkWaterSettingOn() : true;
  }
  bool IsDebugWinPourWaterOneTime() const override { return DebugManager::I()->WinOnAnyPour(); }
  int GetGameUIIsShowLeftStep() const override { return Brantle::GameABTestManager::Instance()->GetGameUIIsShowLeftStep(); }
  void RestartCurrentLevel() override {
    // As every restart: the HUD refreshes its props and plays the level's entry.
    MessageHandler::Dispatch(MessageType::RestartGame_Begian, true);
    auto* gm = GameManager::Instance();
    // The level that is already current is passed back in, so a restart does not move the level
    // number.
    gm->StartNormalLevel(gm->currentLevel, true);
  }
};

}  // namespace

std::unique_ptr<IBoardHost> MakeGameBoardHost() { return std::make_unique<GameBoardHost>(); }

}  // namespace ScriptsCode::Pipe
