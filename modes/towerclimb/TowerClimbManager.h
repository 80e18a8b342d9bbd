#pragma once
// The tower climb: a season of counted wins climbing a tower of nodes. Each
// counted win raises the climb by one up to the top node; reaching a node
// pays it once a season; a Stay node becomes the checkpoint, which a quit or
// restart from the dialogs falls back to. Only the season's start, the
// checkpoint and the paid nodes are saved, so every launch resumes at the
// checkpoint. Owned by GameManager; a season that ran out is replaced at the
// next start.
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/TowerClimbConfig.h"

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

struct TowerClimbLocalData;

enum class TowerState : int { None = 0, Reached = 1, NotReached = 2 };
ENGINE_ENUM_NAMES(TowerState, {TowerState::None, "None"}, {TowerState::Reached, "Reached"},
                  {TowerState::NotReached, "NotReached"})

// The climb and the paid nodes at one moment, for the windows.
struct TowerStateSnapshot {
  int CompletedLevel = 0;
  std::vector<int> GotRewardLevels;
};

// One node as a view shows it for a snapshot.
struct TowerNodeData {
  int Index = 0;
  int StartLevel = 0;
  int EndLevel = 0;
  int CurLevel = 0;
  bool IsSaveLevel = false;
  std::vector<ScriptsCode::PropData> Rewards;
  TowerState towerState = TowerState::None;
  bool IsNodeJustCompleted = false;
  TowerBoxKind BoxKind = TowerBoxKind::None;
  engine::SpritePtr BoxSprite;
};

// One of the three numbers of the quit dialogs' tower panel.
struct TowerFallNodeData {
  int nodeNumber = 0;
  engine::SpritePtr boxSprite;
};

class TowerClimbManager {
public:
  void Init(const std::shared_ptr<ScriptsCode::StoreDataControl>& storeDataControl);

  bool IsFunctionOpen() const;
  bool IsPointFull() const;
  bool IsTowerClimbAvailable() const { return IsFunctionOpen() && !IsPointFull(); }
  bool IsShowTowerClimbResultUI() const { return IsTowerClimbAvailable(); }
  bool IsShowTowerClimbDecreaseUI() const;
  void TryRegistTowerClimbOpenTime();
  int64_t GetActivityEndTime() const;
  void InCreaseTowerClimb();
  void DecreaseTowerClimb();

  TowerStateSnapshot CreateCurrentSnapshot() const;
  std::vector<TowerNodeData> GetBaseViewDataList() const { return BuildViewDataList(&oldSnapshot); }
  std::vector<TowerNodeData> GetNewViewDataList() const { return BuildViewDataList(&newSnapshot); }
  // From a fresh snapshot when none is given.
  std::vector<TowerNodeData> BuildViewDataList(const TowerStateSnapshot* snapshot = nullptr) const;
  static int GetVisualNodeIndex(const std::vector<TowerNodeData>& list);
  std::vector<TowerFallNodeData> GetTowerFallDataList() const;
  int GetNodeIndexByCurLevel(int level) const;
  int GetNextNodeIndex(int level) const;

  int CurCompleteLevel() const { return curCompleteLevel; }
  const TowerStateSnapshot& OldSnapshot() const { return oldSnapshot; }
  const TowerStateSnapshot& NewSnapshot() const { return newSnapshot; }

private:
  void TryResetData();
  const std::vector<TowerNodeConfig>* Nodes() const;
  int TopLevel() const;
  engine::SpritePtr BoxSprite(TowerBoxKind kind, bool isOpen) const;
  static const TowerClimbConfig* Config();

  TowerClimbLocalData* localData = nullptr;
  std::shared_ptr<ScriptsCode::StoreDataControl> store_;
  bool isInit = false;
  int curCompleteLevel = 0;
  TowerStateSnapshot oldSnapshot;
  TowerStateSnapshot newSnapshot;
};

}  // namespace Zelmo
