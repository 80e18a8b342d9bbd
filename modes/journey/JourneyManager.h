#pragma once
// The journey reward track. Nothing of it is saved: every node's record is
// derived from the current level, and a node's reward is paid by the one win
// that finishes its target level.
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "engine/ui/Sprite.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/JourneyConfigs.h"

namespace Zelmo {

enum class EJourneyItemState : int { None = -1, NotArrived = 0, Arrived = 1, WaitingForAnimation = 2 };

struct JourneyItemData {
  JourneyItemConfig config;
  EJourneyItemState state = EJourneyItemState::NotArrived;
  float fillamount = 0;
  bool isShowPonit = false;  // the player stands between this node and the next
  std::string pointTxt;      // the finished level shown at the player's marker
};

class JourneyManager : public Singleton<JourneyManager> {
public:
  std::vector<JourneyItemData> itemsDataList;
  int maxLevel = -1;
  bool IsHaveBigRewardProgress = false;
  bool IsHaveSmallRewardProgress = false;
  int playAniItemId = 0;
  int cachedGoldReward = 0;

  void InitData();
  void RefreshItemsData();
  int SetMaxLevel();
  bool IsMaxLevel() const;
  bool IsOpen() const;
  int GetFinishedLevel() const;
  int GetTotalItemCount() const { return static_cast<int>(itemsDataList.size()); }
  const JourneyItemData* GetDataByIndex(int index) const;
  JourneyItemData* GetDataByIndex(int index);
  int GetIndexByLevel(int level) const;
  const JourneyItemData* GetDataByLevel(int level) const { return GetDataByIndex(GetIndexByLevel(level)); }
  // The kind of node the last win reached (0 after the first level).
  EJourneyItemType CheckItemUnlocked() const;
  // The win hook: pays a small node reached by this win.
  void TryGetJourneyReward();
  int GetGoldRewardCount() const { return cachedGoldReward; }
  // The theme picture of the last big node passed; none keeps home's default.
  engine::SpritePtr GetHomeBgSprite() const;
  int GetBGItemIndex(const JourneyItemConfig& config) const;
  static const JourneyConfigs* jconfigs();

  // A catch-up for players who passed nodes before the journey existed (no caller yet).
  std::vector<ScriptsCode::PropData> TryGetAllRewardBeforeCurFinishedLevel(int finishedLevel);
  bool IsHavePropRewardByCurFinishedLevel(int finishedLevel) const;
  bool CheckIsOldPlayerGetJourneyReward() const;

  bool IsInit() const { return _isInit; }

private:
  static int CurrentLevel();
  const JourneyItemConfig* NodeReachedByLastWin(int* index) const;
  bool _isInit = false;
};

}  // namespace Zelmo
