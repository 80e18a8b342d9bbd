/*
 * Holds the climb in memory and the checkpoint and paid nodes in the save record, and turns them
 * into the lists the windows draw. A win or a fall copies the state into oldSnapshot, changes the
 * climb, then copies it into newSnapshot, so a window can play the change from one to the other.
 * Init has to run with a store before the climb follows the saved checkpoint. The node lookups
 * rely on the config listing its nodes by rising level.
 */
#include "modes/towerclimb/TowerClimbManager.h"

#include <algorithm>

#include "core/log/LogUtils.h"
#include "core/util/PathString.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/save/TowerClimbLocalData.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/FunctionOpenConfigs.h"
#include "services/analytics/LogServer.h"

namespace Zelmo {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Null while there is no store or no tower record in it, so callers check before use.
TowerClimbLocalData* Local() {
  // Looked up anew: the store may hand the run a new root record.
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->TowerClimbLocalData ? &*root->TowerClimbLocalData : nullptr;
}

}  // namespace

const TowerClimbConfig* TowerClimbManager::Config() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? resources->GameCommonConfigs->TowerClimbConfig.get() : nullptr;
}

// An empty node list counts as no tower, so a caller with a non-null result may use back() and
// index 0 freely.
const std::vector<TowerNodeConfig>* TowerClimbManager::Nodes() const {
  const TowerClimbConfig* config = Config();
  return config && !config->NodeConfigs().empty() ? &config->NodeConfigs() : nullptr;
}

int TowerClimbManager::TopLevel() const {
  const auto* nodes = Nodes();
  return nodes ? nodes->back().Level() : 0;
}

// Runs once; a null store leaves the flag down, so a later call can still do the work. The reset
// comes before SaveLevel is read, so the climb starts from the checkpoint as the reset left it.
// Both snapshots start equal, which means there is no step to show yet.
void TowerClimbManager::Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl) {
  if (!storeDataControl || isInit) return;
  isInit = true;
  localData = Local();
  TryResetData();
  curCompleteLevel = Local() ? Local()->SaveLevel : 0;
  oldSnapshot = CreateCurrentSnapshot();
  newSnapshot = oldSnapshot;
}

// Compares in fractions of a day: a 7-day season is still kept at exactly 7.0 days and replaced at
// 7.1. A start time of 0 lies decades back, so the first start with the feature open also begins a
// season here.
void TowerClimbManager::TryResetData() {
  TowerClimbLocalData* local = Local();
  const TowerClimbConfig* config = Config();
  if (!local || !config || !IsFunctionOpen()) return;
  const int64_t now = engine::Clock::UnixSeconds();
  const double days = static_cast<double>(now - local->ActivityOpenTime) / static_cast<double>(kSecondsPerDay);
  if (days > config->Days()) {
    local->ActivityOpenTime = now;
    local->Reset();
  }
}

bool TowerClimbManager::IsFunctionOpen() const {
  auto* resources = GameResourceManager::I();
  if (!resources || !resources->GameCommonConfigs) return false;
  return GameManager::Instance()->FinishedLevel() >= resources->GameCommonConfigs->functionOpenConfigs.ClimbTowerOpenLevel;
}

bool TowerClimbManager::IsPointFull() const {
  // A tower without nodes has nothing to climb: full, so no step, window or fall.
  if (!Nodes()) return true;
  // Reads the climb from before the latest step. With a top of 10, the win from 9 to 10 leaves 9
  // in oldSnapshot, so that last step can still be shown; one more win puts 10 there and the tower
  // counts as full.
  return oldSnapshot.CompletedLevel >= TopLevel();
}

// There is a fall to warn of when the climb differs from the checkpoint it would drop to.
bool TowerClimbManager::IsShowTowerClimbDecreaseUI() const {
  const TowerClimbLocalData* local = Local();
  return IsFunctionOpen() && !IsPointFull() && local && curCompleteLevel != local->SaveLevel;
}

// Only a start time of 0 is filled in, so calling this during a season does not prolong it.
void TowerClimbManager::TryRegistTowerClimbOpenTime() {
  TowerClimbLocalData* local = Local();
  if (local && local->ActivityOpenTime == 0) local->ActivityOpenTime = engine::Clock::UnixSeconds();
}

int64_t TowerClimbManager::GetActivityEndTime() const {
  const TowerClimbLocalData* local = Local();
  const TowerClimbConfig* config = Config();
  if (!local || !config) return 0;
  return local->ActivityOpenTime + static_cast<int64_t>(config->Days()) * kSecondsPerDay;
}

// The paid nodes are copied, so a later payout does not change a snapshot already taken.
TowerStateSnapshot TowerClimbManager::CreateCurrentSnapshot() const {
  TowerStateSnapshot snapshot;
  snapshot.CompletedLevel = curCompleteLevel;
  if (const TowerClimbLocalData* local = Local()) snapshot.GotRewardLevels = local->GotRewardLevels;
  return snapshot;
}

void TowerClimbManager::InCreaseTowerClimb() {
  const auto* nodes = Nodes();
  TowerClimbLocalData* local = Local();
  if (!nodes || !local) {
    LogUtils::LogError("_config == null");
    return;
  }
  oldSnapshot = CreateCurrentSnapshot();
  // At the top the clamp holds the climb in place, so further wins change nothing.
  curCompleteLevel = std::clamp(curCompleteLevel + 1, 0, TopLevel());
  for (size_t i = 0; i < nodes->size(); ++i) {
    const TowerNodeConfig& node = (*nodes)[i];
    if (node.Level() != curCompleteLevel) continue;
    auto& paid = local->GotRewardLevels;
    // The paid list outlives a fall, so a node climbed a second time in the season is not paid
    // again.
    if (std::find(paid.begin(), paid.end(), node.Level()) == paid.end()) {
      ScriptsCode::LogServer::MagicVineTrace(static_cast<int>(i) + 1);
      paid.push_back(node.Level());
      ScriptsCode::Manager::PropManager::Get().AddProps(node.Rewards(), ScriptsCode::GameEnum::EFromPlace::MagicvineCoin);
    }
    // Stands outside the paid check: the checkpoint depends on reaching the node, not on being
    // paid for it.
    if (node.GetTowerNodeKind() == TowerNodeKind::Stay) local->SaveLevel = curCompleteLevel;
  }
  newSnapshot = CreateCurrentSnapshot();
}

// Only the climb drops. The paid nodes stay listed, and the two snapshots then hold the heights
// before and after the fall.
void TowerClimbManager::DecreaseTowerClimb() {
  const TowerClimbLocalData* local = Local();
  if (!Nodes() || !local) {
    LogUtils::LogError("_config == null");
    return;
  }
  oldSnapshot = CreateCurrentSnapshot();
  engine::Debug::Log(engine::Format("[TowerClimbManager] the climb falls from {0} to the checkpoint {1}",
                                    curCompleteLevel, local->SaveLevel));
  curCompleteLevel = local->SaveLevel;
  newSnapshot = CreateCurrentSnapshot();
}

engine::SpritePtr TowerClimbManager::BoxSprite(TowerBoxKind kind, bool isOpen) const {
  const TowerClimbConfig* config = Config();
  auto* resources = GameResourceManager::I();
  if (!config || !resources) return nullptr;
  const std::string name = config->GetBoxImageName(kind, isOpen);
  if (name.empty()) return nullptr;
  return resources->GetSpriteFromLocalSpriteAtlas(ScriptsCode::Common::PathString::TaskAtlas, name);
}

std::vector<TowerNodeData> TowerClimbManager::BuildViewDataList(const TowerStateSnapshot* snapshot) const {
  std::vector<TowerNodeData> list;
  const auto* nodes = Nodes();
  if (!nodes) return list;
  // Keeps the fresh snapshot alive for the whole loop, since state may refer to it.
  const TowerStateSnapshot fresh = snapshot ? TowerStateSnapshot{} : CreateCurrentSnapshot();
  const TowerStateSnapshot& state = snapshot ? *snapshot : fresh;
  int start = 0;
  for (size_t i = 0; i < nodes->size(); ++i) {
    const TowerNodeConfig& node = (*nodes)[i];
    TowerNodeData data;
    data.Index = static_cast<int>(i);
    data.StartLevel = start;
    data.EndLevel = node.Level();
    data.CurLevel = state.CompletedLevel;
    data.IsSaveLevel = node.GetTowerNodeKind() == TowerNodeKind::Stay;
    data.Rewards = node.Rewards();
    // Taken from the paid list and not from the climb, so after a fall the nodes above the
    // checkpoint still show as reached with open boxes.
    const bool reached = std::find(state.GotRewardLevels.begin(), state.GotRewardLevels.end(), node.Level()) !=
                         state.GotRewardLevels.end();
    data.towerState = reached ? TowerState::Reached : TowerState::NotReached;
    data.IsNodeJustCompleted = state.CompletedLevel == node.Level();
    data.BoxKind = node.GetTowerBoxKind();
    data.BoxSprite = BoxSprite(data.BoxKind, reached);
    list.push_back(std::move(data));
    start = node.Level();
  }
  return list;
}

// Searches from the top down so that a shared border belongs to the upper node: with nodes at 3
// and 7, a climb of 3 gives index 1, not 0. A climb outside all ranges gives the last node.
int TowerClimbManager::GetVisualNodeIndex(const std::vector<TowerNodeData>& list) {
  if (list.empty()) return 0;
  const int cur = list.front().CurLevel;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->StartLevel <= cur && cur <= it->EndLevel) return it->Index;
  }
  return list.back().Index;
}

// The first node at or above the level: with nodes at 3 and 7, level 3 gives 0 and level 4 gives
// 1. Past the last node it gives 0.
int TowerClimbManager::GetNodeIndexByCurLevel(int level) const {
  const auto* nodes = Nodes();
  if (!nodes) return 0;
  for (size_t i = 0; i < nodes->size(); ++i) {
    if ((*nodes)[i].Level() >= level) return static_cast<int>(i);
  }
  return 0;
}

// Strictly above the level, so with nodes at 3 and 7 level 3 already gives 1. At or past the top
// it gives 0.
int TowerClimbManager::GetNextNodeIndex(int level) const {
  const auto* nodes = Nodes();
  if (!nodes) return 0;
  for (size_t i = 0; i < nodes->size(); ++i) {
    if ((*nodes)[i].Level() > level) return static_cast<int>(i);
  }
  return 0;
}

// The order is fixed: checkpoint, current climb, next node. The list is empty without nodes or a
// record.
std::vector<TowerFallNodeData> TowerClimbManager::GetTowerFallDataList() const {
  std::vector<TowerFallNodeData> list;
  const auto* nodes = Nodes();
  const TowerClimbLocalData* local = Local();
  if (!nodes || !local) return list;
  TowerFallNodeData checkpoint;
  checkpoint.nodeNumber = local->SaveLevel;
  // Level 0 is the ground and has no node, so its entry keeps an empty sprite.
  if (local->SaveLevel != 0) {
    const auto& node = (*nodes)[static_cast<size_t>(GetNodeIndexByCurLevel(local->SaveLevel))];
    checkpoint.boxSprite = BoxSprite(node.GetTowerBoxKind(), true);
  }
  list.push_back(checkpoint);
  list.push_back({curCompleteLevel, BoxSprite(TowerBoxKind::Box1, false)});
  const auto& next = (*nodes)[static_cast<size_t>(GetNextNodeIndex(curCompleteLevel))];
  list.push_back({next.Level(), BoxSprite(next.GetTowerBoxKind(), false)});
  return list;
}

}  // namespace Zelmo
