/*
 * Joins the puzzle board to the rest of the game. The board talks to an IBoardHost, implemented
 * here by forwarding to the game's managers, messages, sounds and configuration. In the other
 * direction, InstallGameBoard hands PipeManager a host factory, a callback that makes a new board
 * reachable for GameManager and the prop store, and a lookup for the open HUD. WinRoutine takes
 * over once the board's win feedback is done and leads either to a restarted level or to the
 * result screen.
 */
#include "flow/GameBoardHost.h"

#include "collections/dailyquest/DailyQuestManager.h"
#include "collections/magicpotion/MagicPotionManager.h"
#include "economy/FlyEffects.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "modes/limitedtime/LimitedTimeLevelManager.h"
#include "puzzle/level/DataManager.h"
#include "modes/goldlevel/GoldLevelManager.h"
#include "economy/PropManager.h"
#include "engine/routine/Waits.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserStoreData.h"
#include "puzzle/board/PipeManager.h"
#include "runtime/audio/VibrateManager.h"
#include "screens/gameui/GameUI.h"
#include "ui/framework/UI_Manager.h"

#include "core/message/MessageHandler.h"
#include "game/save/GameSettingManager.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "runtime/audio/GameSoundManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"
#include "ui/tutorial/TeachHelper.h"

namespace ScriptsCode::Pipe {

namespace {

using Message::MessageHandler;
using Message::MessageType;

// Has no fields: managers are looked up at each call, so one created after the board is still
// found. Where a manager is tested for null, the method does nothing or gives a neutral answer.
class GameBoardHost : public IBoardHost {
public:
  GameMode gameMode() const override { return GameManager::Instance()->gameMode; }
  int currentLevel() const override { return GameManager::Instance()->currentLevel; }
  void UpdateGameState(GameStatus status) override { GameManager::Instance()->UpdateGameState(status); }
  void PushMove(int from, int to, int count, bool tap) override { GameManager::Instance()->PushMove(from, to, count, tap); }
  void CleanMoveStack() override { GameManager::Instance()->CleanMoveStack(); }
  void UpdateTeach() override { Zelmo::TeachHelper::Instance()->OnPipeFull(); }
  void UpdateData_OnGameWin() override { GameManager::Instance()->UpdateData_OnGameWin(); }
  void OnPipeCompletedFull(int colorId) override {
    // The colour is tested first, so only a colour that some quest counts is converted to a task
    // and adds progress.
    auto* quests = Zelmo::DailyQuestManager::Instance();
    if (quests->IsContainFullWaterColorTaskType(colorId))
      quests->AddQuestProgress(Zelmo::DailyQuestManager::PipeIdConverterToTask(colorId), 1);
  }
  void UpdateDifficultyLevelLostTimes() override { GameManager::Instance()->UpdateDifficultyLevelLostTimes(); }
  void OnGameFail() override { MessageHandler::Dispatch(MessageType::OnGameFail); }
  void LevelFailTrace(int level, int pourTimes, const std::string& progress) override {
    LogServer::LevelFailTrace(level, pourTimes, progress);
  }
  void PlayFailSound() override {
    auto* gm = GameManager::Instance();
    auto* sounds = GameManager::SoundResourcesConfigs();
    if (gm->GameSoundManager && sounds) gm->GameSoundManager->PlaySound(sounds->Sound_game_Fail, 0);
  }
  void PostUpdateLeftStep(int steps) override { MessageHandler::Dispatch(MessageType::UpdateLeftStep, steps); }
  void PostUpdatePropTapState() override { MessageHandler::Dispatch(MessageType::UpdatePropTapState); }
  void PostBackPropStateChange(bool usable) override { MessageHandler::Dispatch(MessageType::BackPropStateChange, usable); }
  bool IsMarkWaterSettingOn() const override {
    auto* settings = GameManager::Instance()->GameSettingManager.get();
    // Without a settings manager the marks count as switched on.
    return settings ? settings->IsMarkWaterSettingOn() : true;
  }
  bool IsDebugWinPourWaterOneTime() const override { return DebugManager::I()->WinOnAnyPour(); }
  int GetLevelCheer() const override {
    auto* hub = GameManager::GameCommonConfigs();
    // Without the configuration hub, a default-constructed GameConstConfigs supplies the value, so
    // the fallback number lives in that struct and not here.
    return hub ? hub->GameConstConfigs->Level_Cheer : ::GameConstConfigs{}.Level_Cheer;
  }
  bool IsUseSpecialLevel_CurLevel(int level) const override {
    return GameManager::Instance()->IsUseSpecialLevel_CurLevel(level);
  }
  int GetProductGoldCount() override { return ::GoldLevelManager::Instance()->GetProductGoldCount(); }
  int GetGoldRewardCount_SmallPipe() override { return ::GoldLevelManager::Instance()->GetGoldRewardCount_SmallPipe(); }
  void AddGainGold_SmallPipe(int amount) override {
    ::GoldLevelManager::Instance()->gainGoldCount_AllLitttlePipe += amount;
  }
  void ClearData_SpecialLevel() override { ::GoldLevelManager::Instance()->ClearData_SpecialLevel(); }
  std::string GoldPigAsset() const override {
    const auto& data = ::GoldLevelManager::Instance()->specialLevelData;
    // An empty string tells the board that no special level data is loaded.
    return data ? data->config().goldPigAsset : std::string();
  }
  int CurLevelUnlockedPotionCount() const override {
    auto* potions = GameManager::Instance()->MagicPotionManager.get();
    return potions ? potions->CurLevelUnlockedPotionCount() : 0;
  }
  void OnPotionKeyUnlocked() override {
    if (auto* potions = GameManager::Instance()->MagicPotionManager.get()) potions->OnPotionKeyUnlocked();
  }
  void GenerateMagicPotionKeyForLevel(BoardModel& board) override {
    if (auto* potions = GameManager::Instance()->MagicPotionManager.get()) potions->GenerateMagicPotionKeyForLevel(board);
  }
  bool IsLevel1_UseBigPipe(int level) const override { return GameManager::Instance()->IsLevel1_UseBigPipe(level); }
  bool IsShowCheerEffect() const override { return Brantle::GameABTestManager::Instance()->IsShowCheerEffect(); }
  int GetGameUIIsShowLeftStep() const override { return Brantle::GameABTestManager::Instance()->GetGameUIIsShowLeftStep(); }
  void RestartCurrentLevel() override {
    // As every restart: the HUD refreshes its props and plays the level's entry.
    MessageHandler::Dispatch(MessageType::RestartGame_Begian, true);
    // The message goes out before the level starts here, and carries true. The short path in
    // WinRoutine starts the level first and sends false.
    auto* gm = GameManager::Instance();
    gm->StartNormalLevel(gm->currentLevel, true);
  }

  void PlaySound(const std::string& path) override {
    auto* gm = GameManager::Instance();
    if (gm->GameSoundManager) gm->GameSoundManager->PlaySound(path, 0);
  }
  void PlayVibrateDefault() override {
    auto* gm = GameManager::Instance();
    if (gm->VibrateManager) gm->VibrateManager->PlayVibrateDefault();
  }
  int GetBottleFullSoundIndex() const override { return Brantle::GameABTestManager::Instance()->GetBottleFullSoundIndex(); }
  bool IsNormalLevelShowCorkEffect() const override {
    return Brantle::GameABTestManager::Instance()->IsNormalLevelShowCorkEffect();
  }
  bool IsShowFullEffectColor() const override { return Brantle::GameABTestManager::Instance()->IsShowFullEffectColor(); }

  // Past level 10, after two results: once in a level.
  bool TakeMemoryCleanUp() override {
    auto* game = GameManager::Instance();
    // Level 11 is the first to qualify. This only asks: GCCount goes back to zero in
    // CleanUpMemory, so the answer stays true until that is called.
    return game->currentLevel > 10 && game->GCCount >= 2;
  }
  // A plain function that passes on DoGC's routine, not a coroutine itself: GCCount is cleared as
  // soon as it is called, not when the returned routine ends.
  engine::Routine CleanUpMemory() override {
    auto* game = GameManager::Instance();
    engine::Routine gc = game->DoGC({});
    game->GCCount = 0;
    return gc;
  }

  engine::Routine OnWinFeedbackDone(WonLevelView won) override { return WinRoutine(std::move(won)); }

  // Big-pipe boards: the daily challenge's configuration.
  const ChallengePipeConfig* GetChallengePipeConfig(int type) const override {
    return Zelmo::DailyChallengeManager::Instance()->GetChallengePipeConfig(type);
  }
  const ChallengePipeConfig* GetFirstChallengePipeConfig() const override {
    return Zelmo::DailyChallengeManager::Instance()->GetFirstChallengePipeConfig();
  }
  std::string GetChallengeSmallPipe() const override {
    return Zelmo::DailyChallengeManager::Instance()->GetChallengeSmallPipe();
  }
  engine::Vector2 GetDailyChallengeSmallPipePosition(int i, const Data::DailyChallengeLevelData& data) const override {
    return Zelmo::DailyChallengeManager::Instance()->GetDailyChallengeSmallPipePosition(i, data);
  }
  // The pointer is borrowed from the DataManager and must not be kept after that data is replaced.
  // It is null when either the manager or the challenge data is absent.
  const Data::DailyChallengeLevelData* CurrentDailyChallengeLevelData() const override {
    const ::DataManager* data = GameManager::Instance()->DataManager.get();
    return data && data->dailyChallengeData ? data->dailyChallengeData.get() : nullptr;
  }

  // Limited-time levels.
  std::vector<int> GetWaterColors_OnePipe() override { return ::LimitedTimeLevelManager::Instance()->GetWaterColors_OnePipe(); }
  void CheckIsGetHighestScore(int score) override { ::LimitedTimeLevelManager::Instance()->CheckIsGetHighestScore(score); }
  int LimitedTimeScore() const override { return ::LimitedTimeLevelManager::Instance()->levelConfigs.score; }
  void SetLimitedTimeLevelFinish() override { ::LimitedTimeLevelManager::Instance()->isLeveFinish = true; }
  void SetLimitedTimePipesData(Data::NewLevelData& levelData) override {
    ::LimitedTimeLevelManager::Instance()->SetLimitedTimePipesData(levelData);
  }
  engine::GameObject* SwapPipeScoreFlyItemControl(engine::Transform* poolRoot) override {
    return ::LimitedTimeLevelManager::Instance()->SwapPipeScoreFlyItemControl(poolRoot);
  }
  void PlayFlyText(const std::string& text, engine::Vector3 worldPos, engine::Transform* parent) override {
    ScriptsCode::Manager::FlyEffects::PlayFlyText(text, worldPos, parent);
  }
  void ShowLevelResultUI_OnGameWin() override { GameManager::Instance()->ShowLevelResultUI_OnGameWin(nullptr); }
};

}  // namespace

std::unique_ptr<IBoardHost> MakeGameBoardHost() { return std::make_unique<GameBoardHost>(); }

// Takes won by value, because a coroutine keeps its parameters in its own frame; a reference could
// dangle across the waits. It ends in one of three ways: an early level restarts, the gold level's
// jump opens the result, or the result opens directly.
engine::Routine WinRoutine(IBoardHost::WonLevelView won) {
  auto* gm = GameManager::Instance();
  // Sent before any wait, so listeners hear of the win ahead of the delays below.
  MessageHandler::Dispatch(MessageType::GameWin);
  MessageHandler::Dispatch(MessageType::UpdateLeftStep, -1);
  // Copied before the waits, so the choice after them still rests on the mode at the time of the
  // win.
  const GameMode mode = gm->gameMode;
  if (mode == GameMode::Normal) {
    LogServer::LevelFinishTrace(won.pourTimes);
    auto& root = ScriptsCode::StoreDataControl::Instance;
    // With no save loaded user is null, tutorialDone is false, and the win takes the ordinary path
    // to the result screen.
    const auto* user = root && root->userStoreData ? &*root->userStoreData : nullptr;
    const bool tutorialDone = user && (user->currentTeachStep == Zelmo::ETeachStep::Level1Teach_Finish ||
                                       user->currentTeachStep == Zelmo::ETeachStep::Level2Teach_Finish);
    // Early levels skip the result screen once a tutorial step is finished: currentLevel 3 starts
    // again after teachFinishDelay, while 4 goes on to the result.
    if (gm->currentLevel < 4 && tutorialDone) {
      co_await engine::WaitSeconds(won.teachFinishDelay);
      gm->StartNormalLevel(gm->currentLevel, true);
      MessageHandler::Dispatch(MessageType::RestartGame_Begian, false);
      // Leaves here so that the result screen does not open over the level just started.
      co_return;
    }
  }
  if (gm->IsLevel1_UseBigPipe(gm->currentLevel - 1)) LogServer::LevelFinishTrace(won.pourTimes);
  co_await engine::WaitSeconds(won.finishDelay);
  if (mode == GameMode::SpecialLevel_Gold && won.specialPipe && won.playJump) {
    // Captures only gm and nothing from this coroutine's frame, so the jump can still call it
    // after the routine has returned.
    std::function<void()> open = [gm] { gm->ShowLevelResultUI_OnGameWin(nullptr); };
    // Without the animal's jump the result opens at once, or it never would.
    if (won.playJump(open)) co_return;
  }
  gm->ShowLevelResultUI_OnGameWin(nullptr);
}

// Touches no manager except PipeManager while installing. The lambdas fetch the others when they
// run, which matters because this is called during static initialisation.
void InstallGameBoard() {
  PipeManager::SetLinks({
      [] { return MakeGameBoardHost(); },
      [](PipeManager& board) {
        // self tells whether the board still exists, and raw gives access to it as a PipeManager.
        // Every lambda below must test self before it uses raw, since raw alone cannot show that
        // the board has gone.
        engine::Ref<engine::Component> self(&board);
        PipeManager* raw = &board;
        // Tied to this one board: after it has gone the locator gives an empty GameBoardRef.
        GameManager::SetBoardLocator([self, raw]() -> GameBoardRef {
          if (!self) return {};
          return GameBoardRef{self, raw};
        });
        // The prop store asks the board before spending a board prop; a
        // board that has gone refuses, so nothing is spent without one.
        auto& links = ScriptsCode::Manager::PropManager::GetLinks();
        // The order of the two operands matters: with the board gone, raw is not touched and the
        // answer is false.
        links.CheckCanUseTool = [self, raw] { return self && raw->CheckCanUseTool(); };
        links.TryCancelSelectedPipe = [self, raw] {
          if (self) raw->TryCancelSelectedPipe();
        };
        // The store and the board have separate enums, so the three board props are translated by
        // name. A new board prop needs a case here, or its count never reaches the board.
        links.UpdateUsePropData = [self, raw](PropType type, int count) {
          if (!self) return;
          switch (type) {
            case PropType::RollBack: raw->UpdateUsePropData(BoardPropType::RollBack, count); break;
            case PropType::Tap: raw->UpdateUsePropData(BoardPropType::Tap, count); break;
            case PropType::AddPipe: raw->UpdateUsePropData(BoardPropType::AddPipe, count); break;
            default: break;  // not a board prop
          }
        };
        // A board that has gone reports the maximum as reached. The value is the reverse of
        // CheckCanUseTool's, but the effect is the same: no pipe can be added.
        links.IsMaxAddPipeCount = [self, raw] { return !self || raw->IsMaxAddPipeCount(); };
        links.AddNewPiecePipe = [self, raw](int addVolume) {
          if (self) raw->AddNewPiecePipe(addVolume);
        };
        Zelmo::TeachHelper::ListenTo(board);
      },
      // The open level HUD: its test group and limited-time pool (its coin and
      // potion-key counters come with the coin levels and the potion game;
      // until then goods are counted and hidden).
      []() -> IBoardHud* {
        auto* windows = ZelmoCoreEx::UI_Manager::GetInstance();
        // Null is a possible answer here, for instance when there is no window manager.
        return windows ? windows->GetWindow<Zelmo::GameUI>(Zelmo::GameUI::NAME) : nullptr;
      },
  });
}

// Installed as the program starts, so a board made before the game state
// (a test's, or the launch's first) still talks to the game.
const bool kBoardLinksInstalled = [] {
  // Runs when the constant is initialised; the bool exists only to trigger the call. The language
  // does not fix the order against globals in other source files, so the install should not come
  // to depend on them.
  InstallGameBoard();
  return true;
}();

// Sets a locator that is not bound to one board: it asks PipeManager::I() at each call and so
// follows whichever board that returns, where the one from InstallGameBoard keeps to the board it
// captured.
void InstallBoardLocator() {
  GameManager::SetBoardLocator([]() -> GameBoardRef {
    PipeManager* board = PipeManager::I();
    return GameBoardRef{engine::Ref<engine::Component>(board), board};
  });
}

}  // namespace ScriptsCode::Pipe
