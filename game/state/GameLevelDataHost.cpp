/*
 * Answers the level-data holder's questions by forwarding them to the A/B test manager, the game
 * state, the debug switches or the analytics log. It keeps no data of its own, so an answer
 * reflects the moment of the call. Values from the save have a fallback for when the root record
 * or the needed part of it is null.
 */
#include "game/state/GameLevelDataHost.h"

#include "game/save/StoreDataControl.h"
#include "game/state/DebugManager.h"
#include "game/state/GameManager.h"
#include "services/ab/GameABTestManager.h"
#include "services/analytics/LogServer.h"

namespace {

Brantle::GameABTestManager& AB() { return *Brantle::GameABTestManager::Instance(); }

// A borrowed pointer: GameManager's shared_ptr keeps the ownership, so fetch it for each call and
// do not store it.
const ScriptsCode::StoreDataControl* Root() { return GameManager::Instance()->StoreDataControl.get(); }

}  // namespace

int GameLevelDataHost::IsOpen_ABLevelData_New() const { return AB().IsOpen_ABLevelData_New(); }
int GameLevelDataHost::IsOpen_ABLevelData_100() const { return AB().IsOpen_ABLevelData_100(); }
int GameLevelDataHost::Get_GameDifficultyLevel_Type() const { return AB().Get_GameDifficultyLevel_Type(); }
bool GameLevelDataHost::IsUseSpecialLevel_Level1() const { return AB().IsUseSpecialLevel_Level1(); }

bool GameLevelDataHost::IsDifficultyLevel(int level) const { return GameManager::Instance()->IsDifficultyLevel(level); }
int GameLevelDataHost::GetUseDifficultyLevelIndex() { return GameManager::Instance()->GetUseDifficultyLevelIndex(); }
void GameLevelDataHost::SetLevelindex_curDifficultLevelUse(int variant) {
  GameManager::Instance()->Levelindex_curDifficultLevelUse = variant;
}

bool GameLevelDataHost::IsDebug() const { return DebugManager::I()->IsDebug; }
// The raw switch, without the IsDebug test that DebugManager::ForcedDifficultVariant applies.
int GameLevelDataHost::LevelIndex_Difficult() const { return DebugManager::I()->LevelIndex_Difficult; }

void GameLevelDataHost::DifficultLevelStartTrace(const std::string& level) {
  ScriptsCode::LogServer::DifficultLevelStartTrace(level);
}

int GameLevelDataHost::LevelIndex_Special() const {
  const auto* root = Root();
  // A result of 0 can mean a saved index of 0 or a missing record.
  return root && root->PlayData ? root->PlayData->LevelIndex_Special : 0;
}

int GameLevelDataHost::LevelIndex_UnlimitedTime() const {
  const auto* root = Root();
  return root && root->PlayData ? root->PlayData->LevelIndex_UnlimitedTime : 0;
}

std::string GameLevelDataHost::InstallVersion() const {
  const auto* root = Root();
  return root && root->userStoreData ? root->userStoreData->installVersion : std::string();
}
