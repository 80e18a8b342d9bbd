#pragma once
// The win streak's rules. Every counted win of a normal level adds the
// current multiplier to the round's points; the multiplier grows with the
// wins in a row and falls back to 1 when a level is given up. A node pays
// its reward the moment the points pass it; a round ends on the wall clock
// and the next one of the round table begins. Owned by GameManager; the
// saved part is StoreDataControl::winStreakLocalData, the multiplier lives
// in memory only and starts at 1 on every launch.
#include <optional>
#include <string>
#include <vector>

#include "engine/text/EnumTable.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/WinStreakRewardConfig.h"

namespace Zelmo {
struct WinStreakLocalData;
}

namespace UI::Window::WinStreakUI {

enum class EWSRewardState : int { None = -1, LOCK = 0, UNLOCK = 1, PRE_UNLOCK = 3 };
ENGINE_ENUM_NAMES(EWSRewardState, {EWSRewardState::None, "None"}, {EWSRewardState::LOCK, "LOCK"},
                  {EWSRewardState::UNLOCK, "UNLOCK"}, {EWSRewardState::PRE_UNLOCK, "PRE_UNLOCK"})

enum class EWSRewardNodePos : int { None = -1, Top = 0, Middle = 1, Bottom = 2 };
ENGINE_ENUM_NAMES(EWSRewardNodePos, {EWSRewardNodePos::None, "None"}, {EWSRewardNodePos::Top, "Top"},
                  {EWSRewardNodePos::Middle, "Middle"}, {EWSRewardNodePos::Bottom, "Bottom"})

// One node's stretch of a bar: points inside the node run 0 .. NeedPoint.
struct ProgressSegment {
  int NodeIndex = -1;
  int NodePointsStart = 0;
  int NodePointsEnd = 0;
  int FillFrom = 0;
  int FillTo = 0;
  bool WillUnlock = false;
  bool IsLastNodeOfRound = false;
  ScriptsCode::PropData PropData;

  bool operator==(const ProgressSegment&) const = default;
};

// One row of the ladder.
struct WSRewardNodeData {
  int Level = 0;
  EWSRewardState State = EWSRewardState::None;
  ScriptsCode::PropData PropData;
  EWSRewardNodePos Pos = EWSRewardNodePos::None;

  bool operator==(const WSRewardNodeData&) const = default;
};

// The streak of this run over the saved record.
struct WinStreakData {
  int CurRate = 1;
  int NextRate = 1;
  int PointBefore = 0;
  int PointAfter = 0;
};

class WinStreakManager {
public:
  // Once per run: the streak data, the round table, multiplier 1.
  void Initialize();

  bool IsOpen();
  bool IsPointsFull() const;
  bool IsWinStreakAvailable();
  bool CanShowWinStreakUI() { return IsWinStreakAvailable(); }
  // The win hook of the win bookkeeping.
  void AddRate();
  void ResetRate();
  // The round clock: the home page turns it at build and once a second.
  void CheckTimeToNextRound();
  bool IsOpenWSNoticeUI() const;
  bool IsOpenWSUIWhenLogin();
  bool IsShowWSGiveUpUI();

  int64_t GetRoundResetTime() const;
  int GetCurPoints() const;
  std::vector<Zelmo::WSReward> GetRewardList() const;
  int GetAniSourceRate() const;
  int GetAniTargetRate() const;
  std::string GetSourceRateText() const;
  std::string GetTagetRateText() const;
  int GetAniSourcePoint() const;
  int GetAniTargetPoint() const;
  int GetFirstLockNodeIndex(int points) const;
  std::optional<ProgressSegment> GetCurSegmentByPoints(int points) const;
  std::vector<ProgressSegment> ComputeAniProgressSegments() const;
  std::optional<ScriptsCode::PropData> GetRewardByNodeIndex(int index) const;
  std::vector<WSRewardNodeData> GetAllRewardNodeData() const;
  int GetRateIndex(int rate) const;

  // Whether the last counted win filled the round, cleared by the asking:
  // the win queue still opens the points window for that win, so its last
  // node, popup and event are seen although the streak now counts as full.
  bool ConsumeRoundFilledMark();

  int WinsInARow() const { return _wscount; }

private:
  void MoveToNextRound();
  // The nodes of the current round; null without data, with the round
  // index outside the table or a round without nodes.
  const std::vector<Zelmo::WSReward>* CurrentNodes() const;
  // C(i): the points at which node i is reached; C(-1) = 0.
  static int Reached(const std::vector<Zelmo::WSReward>& nodes, int i);
  Zelmo::WinStreakLocalData* Local() const;
  static const Zelmo::WinStreakRewardConfig* _wsConfig();

  std::optional<WinStreakData> _winStreakData;
  std::vector<Zelmo::WSRewardRoundData> _wsRewardRoundData;
  int _wscount = 0;
  bool _isInit = false;
  bool _roundFilled = false;
};

}  // namespace UI::Window::WinStreakUI
