/*
 * Counts wins in a row, turns them into points and grants the reward of every node those points
 * pass. Points, round and reset time live in the saved record, while the win count and the last
 * win's rates and points are kept in memory. Initialize loads the round table and must come first;
 * AddRate then fills the values that the animation getters and ComputeAniProgressSegments read.
 * CheckTimeToNextRound ends a round by clearing both the points and the streak.
 */
#include "modes/winstreak/WinStreakManager.h"

#include <algorithm>

#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserStoreData.h"
#include "game/save/WinStreakLocalData.h"
#include "game/state/GameManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/FunctionOpenConfigs.h"

namespace UI::Window::WinStreakUI {

namespace {

// The points view has five multiplier slots.
constexpr size_t kMaxRates = 5;

const Zelmo::FunctionOpenConfigs* FunctionOpen() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? &resources->GameCommonConfigs->functionOpenConfigs : nullptr;
}

}  // namespace

const Zelmo::WinStreakRewardConfig* WinStreakManager::_wsConfig() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? &resources->GameCommonConfigs->WinStreakRewardConfig : nullptr;
}

Zelmo::WinStreakLocalData* WinStreakManager::Local() const {
  // Looked up anew: the store may hand the run a new root record.
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->winStreakLocalData ? &*root->winStreakLocalData : nullptr;
}

// Only the first call does anything, so calling it again cannot wipe a running streak.
void WinStreakManager::Initialize() {
  if (_isInit) return;
  _isInit = true;
  _winStreakData.emplace();
  if (const auto* config = _wsConfig()) {
    _wsRewardRoundData = config->WSRewardRound();
    if (config->WSRates().size() > kMaxRates) {
      engine::Debug::LogError(engine::Format(
          "[WinStreakManager] {0} multipliers configured; the points view shows five, the rest have no slot",
          config->WSRates().size()));
    }
  }
  _wscount = 0;
}

// A result that is not null always has at least one node, so callers may use size - 1 as the last
// index.
const std::vector<Zelmo::WSReward>* WinStreakManager::CurrentNodes() const {
  const auto* local = Local();
  if (!_winStreakData || !local) return nullptr;
  // A round beyond a table shortened later, or a round without nodes, reads
  // as no nodes: the streak counts as full until the round clock moves on.
  if (local->Round < 0 || local->Round >= static_cast<int>(_wsRewardRoundData.size())) return nullptr;
  const auto& nodes = _wsRewardRoundData[static_cast<size_t>(local->Round)].Rewards();
  return nodes.empty() ? nullptr : &nodes;
}

// NeedPoint is the cost of one node, so the total to reach node i is the sum up to it. Costs of 5,
// 10 and 20 give 5, 15 and 35, and an index of -1 gives 0, the start of the first node.
int WinStreakManager::Reached(const std::vector<Zelmo::WSReward>& nodes, int i) {
  int sum = 0;
  for (int k = 0; k <= i && k < static_cast<int>(nodes.size()); ++k) sum += nodes[static_cast<size_t>(k)].NeedPoint();
  return sum;
}

// This query also writes: the first time the feature is found open with no reset time, it starts
// the round clock. With an open level of 10 it turns true at currentLevel 11.
bool WinStreakManager::IsOpen() {
  const auto* open = FunctionOpen();
  if (!open) return false;
  const bool isOpen = GameManager::Instance()->currentLevel - 1 >= open->WinStreakOpenLevel;
  if (auto* local = Local(); isOpen && local && local->RoundResetTime <= 0) {
    const auto* config = _wsConfig();
    local->GetNextRoundResetTime(config ? config->NextRoundResetDay() : 0);
  }
  return isOpen;
}

bool WinStreakManager::IsPointsFull() const {
  const auto* local = Local();
  if (!local) return true;
  const auto* nodes = CurrentNodes();
  // No nodes give a total of 0, which any points from 0 up satisfy, so an empty round reads as
  // full and takes no more points.
  const int total = nodes ? Reached(*nodes, static_cast<int>(nodes->size()) - 1) : 0;
  return local->Points >= total;
}

bool WinStreakManager::IsWinStreakAvailable() { return IsOpen() && !IsPointsFull(); }

// One call per win. With rates 1, 2 and 3, the first win adds 1 and shows 2 as next, the second
// adds 2 and shows 3, and from the third on both are 3. Starting at 0, the points go to 1, 3 and
// 6.
void WinStreakManager::AddRate() {
  const auto* config = _wsConfig();
  auto* local = Local();
  // Cleared before the early return, so the mark speaks only for the latest win, even one that
  // adds nothing.
  _roundFilled = false;
  if (!IsOpen() || IsPointsFull() || !config || config->WSRates().empty() || !_winStreakData || !local) return;
  const auto& rates = config->WSRates();
  const int last = static_cast<int>(rates.size()) - 1;
  _winStreakData->CurRate = rates[static_cast<size_t>(std::min(_wscount, last))].Rate();
  _winStreakData->NextRate = rates[static_cast<size_t>(std::min(_wscount + 1, last))].Rate();
  _winStreakData->PointBefore = local->Points;
  local->Points += _winStreakData->CurRate;
  _winStreakData->PointAfter = local->Points;
  std::vector<ScriptsCode::PropData> rewards;
  if (const auto* nodes = CurrentNodes()) {
    for (int i = 0; i < static_cast<int>(nodes->size()); ++i) {
      const int reached = Reached(*nodes, i);
      // The lower bound is strict and the upper one is not, so a node is paid exactly when its
      // total is passed or met. Going from 3 to 6 pays a node at 5, and the next win, starting at
      // 6, does not pay it again. One win can pay several nodes.
      if (_winStreakData->PointBefore < reached && reached <= _winStreakData->PointAfter) {
        rewards.push_back((*nodes)[static_cast<size_t>(i)].PropData());
      }
    }
  }
  // Granted here, at the win; the points window only shows them.
  if (!rewards.empty()) {
    ScriptsCode::Manager::PropManager::Get().AddProps(rewards, ScriptsCode::GameEnum::EFromPlace::WinstreakCoin);
  }
  // Raised only after the rates were picked, so a win is scored with the count of the wins before
  // it.
  ++_wscount;
  // The early return has ruled out a round that was full before, so a true value here means that
  // this win filled it.
  _roundFilled = IsPointsFull();
}

// Reading the mark clears it, so only the first caller after the filling win sees true.
bool WinStreakManager::ConsumeRoundFilledMark() {
  const bool filled = _roundFilled;
  _roundFilled = false;
  return filled;
}

// Leaves the saved points alone. A next rate of 1 also makes IsShowWSGiveUpUI false, since there
// is no multiplier to lose.
void WinStreakManager::ResetRate() {
  _wscount = 0;
  if (_winStreakData) {
    _winStreakData->CurRate = 1;
    _winStreakData->NextRate = 1;
  }
}

// The round changes when less than one second is left. The new reset time is set before the move,
// so a following check finds a running clock and does not skip another round.
void WinStreakManager::CheckTimeToNextRound() {
  auto* local = Local();
  if (!local) return;
  if (local->RoundResetTime - engine::Clock::UnixSeconds() >= 1) return;
  const auto* config = _wsConfig();
  local->GetNextRoundResetTime(config ? config->NextRoundResetDay() : 0);
  MoveToNextRound();
}

// The streak is reset even when there is no saved record. With three rounds the index goes 0, 1, 2
// and back to 0.
void WinStreakManager::MoveToNextRound() {
  ResetRate();
  auto* local = Local();
  if (!local) return;
  local->Points = 0;
  const int rounds = static_cast<int>(_wsRewardRoundData.size());
  // An index outside the table (a table shortened later) starts over at 0.
  local->Round = local->Round >= 0 && local->Round < rounds - 1 ? local->Round + 1 : 0;
}

// True on one level only: a notice level of 8 matches currentLevel 9 and no later one.
bool WinStreakManager::IsOpenWSNoticeUI() const {
  const auto* open = FunctionOpen();
  return open && GameManager::Instance()->currentLevel == open->WinStreakNoticeOpenLevel + 1;
}

bool WinStreakManager::IsOpenWSUIWhenLogin() {
  const auto* open = FunctionOpen();
  const auto& root = ScriptsCode::StoreDataControl::Instance;
  if (!open || !open->ShowWinStreakEveryDay() || !root || !root->userStoreData) return false;
  if (!IsWinStreakAvailable()) return false;
  // Compares whole days, so the window is offered again once the day number changes. The saved day
  // is only read here; whoever shows the window has to store it.
  const int64_t today = ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now());
  return today != root->userStoreData->GetWinSteakLastShowDate();
}

bool WinStreakManager::IsShowWSGiveUpUI() {
  // A next rate of 2 or more means that giving up would cost a multiplier. The streak must also
  // still be able to earn points.
  return _winStreakData && _winStreakData->NextRate >= 2 && IsWinStreakAvailable();
}

int64_t WinStreakManager::GetRoundResetTime() const {
  const auto* local = Local();
  return local ? local->RoundResetTime : 0;
}

// -1 means not ready, which callers can tell apart from a real 0.
int WinStreakManager::GetCurPoints() const {
  const auto* local = Local();
  return _winStreakData && local ? local->Points : -1;
}

std::vector<Zelmo::WSReward> WinStreakManager::GetRewardList() const {
  const auto* nodes = CurrentNodes();
  return nodes ? *nodes : std::vector<Zelmo::WSReward>{};
}

int WinStreakManager::GetAniSourceRate() const { return _winStreakData ? _winStreakData->CurRate : -1; }

int WinStreakManager::GetAniTargetRate() const { return _winStreakData ? _winStreakData->NextRate : -1; }

// A rate of -1 becomes an empty text, so the views never show "x-1".
std::string WinStreakManager::GetSourceRateText() const {
  const int rate = GetAniSourceRate();
  return rate < 0 ? std::string() : "x" + std::to_string(rate);
}

std::string WinStreakManager::GetTagetRateText() const {
  const int rate = GetAniTargetRate();
  return rate < 0 ? std::string() : "x" + std::to_string(rate);
}

int WinStreakManager::GetAniSourcePoint() const {
  return _winStreakData ? std::max(0, _winStreakData->PointBefore) : -1;
}

int WinStreakManager::GetAniTargetPoint() const { return _winStreakData ? _winStreakData->PointAfter : -1; }

// Node totals of 5, 15 and 35 give index 0 for 4 points and index 1 for 5, since a total that is
// met counts as reached. When all are reached the last index is returned, so the result alone does
// not tell a full round from one on its last node.
int WinStreakManager::GetFirstLockNodeIndex(int points) const {
  const auto* nodes = CurrentNodes();
  if (!nodes) return -1;
  const int n = static_cast<int>(nodes->size());
  for (int i = 0; i < n; ++i) {
    if (points < Reached(*nodes, i)) return i;
  }
  return n - 1;
}

// Describes the bar at rest. With totals of 5, 15 and 35, 7 points fall in node 1, which runs from
// 5 to 15, and give a fill of 2 out of 10. At 35 points the last node is returned full, with both
// WillUnlock and IsLastNodeOfRound set.
std::optional<ProgressSegment> WinStreakManager::GetCurSegmentByPoints(int points) const {
  const auto* nodes = CurrentNodes();
  if (!nodes) return std::nullopt;
  const int n = static_cast<int>(nodes->size());
  const int i = std::clamp(GetFirstLockNodeIndex(points), 0, n - 1);
  const auto& node = (*nodes)[static_cast<size_t>(i)];
  ProgressSegment segment;
  segment.NodeIndex = i;
  segment.NodePointsStart = Reached(*nodes, i - 1);
  segment.NodePointsEnd = Reached(*nodes, i);
  segment.FillFrom = std::max(0, points - segment.NodePointsStart);
  segment.FillTo = std::clamp(points - segment.NodePointsStart, 0, std::max(0, node.NeedPoint()));
  segment.WillUnlock = points >= segment.NodePointsEnd;
  segment.IsLastNodeOfRound = segment.WillUnlock && i == n - 1;
  segment.PropData = node.PropData();
  return segment;
}

// Splits the last win's points into one bar fill per node touched. With costs of 5, 10 and 20,
// going from 3 to 18 gives 3 to 5 in node 0, 0 to 10 in node 1 and 0 to 3 in node 2, the first two
// unlocking. Points beyond the last node produce no segment.
std::vector<ProgressSegment> WinStreakManager::ComputeAniProgressSegments() const {
  std::vector<ProgressSegment> segments;
  const auto* nodes = CurrentNodes();
  if (!_winStreakData || !nodes) return segments;
  int remaining = _winStreakData->PointAfter - _winStreakData->PointBefore;
  int p = _winStreakData->PointBefore;
  const int n = static_cast<int>(nodes->size());
  for (int i = 0; i < n && remaining > 0; ++i) {
    const int end = Reached(*nodes, i);
    // Skips nodes that were complete before the win, and nodes that cost nothing, whose end equals
    // their start.
    if (p >= end) continue;
    const int start = Reached(*nodes, i - 1);
    const auto& node = (*nodes)[static_cast<size_t>(i)];
    const int d = p - start;
    // Takes what the node still needs or what is left of the gain, whichever is smaller; the rest
    // carries over to the next node.
    const int s = std::min(node.NeedPoint() - d, remaining);
    ProgressSegment segment;
    segment.NodeIndex = i;
    segment.NodePointsStart = start;
    segment.NodePointsEnd = end;
    segment.FillFrom = d;
    segment.FillTo = d + s;
    segment.WillUnlock = d + s >= node.NeedPoint();
    segment.IsLastNodeOfRound = segment.WillUnlock && i == n - 1;
    segment.PropData = node.PropData();
    segments.push_back(segment);
    remaining -= s;
    p += s;
  }
  return segments;
}

std::optional<ScriptsCode::PropData> WinStreakManager::GetRewardByNodeIndex(int index) const {
  const auto* nodes = CurrentNodes();
  if (!nodes || index < 0 || index >= static_cast<int>(nodes->size())) return std::nullopt;
  return (*nodes)[static_cast<size_t>(index)].PropData();
}

// Rows run from the first node to the last. With totals of 5, 15 and 35 and 7 points, row 0 is
// UNLOCK, row 1 PRE_UNLOCK and row 2 LOCK.
std::vector<WSRewardNodeData> WinStreakManager::GetAllRewardNodeData() const {
  std::vector<WSRewardNodeData> rows;
  const auto* nodes = CurrentNodes();
  const auto* local = Local();
  if (!nodes || !local) return rows;
  const int n = static_cast<int>(nodes->size());
  const int k = GetFirstLockNodeIndex(local->Points);
  for (int i = 0; i < n; ++i) {
    const auto& node = (*nodes)[static_cast<size_t>(i)];
    WSRewardNodeData row;
    row.Level = node.Level();
    row.PropData = node.PropData();
    // The first node is tested first, so a round with a single node gets Bottom.
    row.Pos = i == 0 ? EWSRewardNodePos::Bottom : i == n - 1 ? EWSRewardNodePos::Top : EWSRewardNodePos::Middle;
    row.State = i > k ? EWSRewardState::LOCK : i == k ? EWSRewardState::PRE_UNLOCK : EWSRewardState::UNLOCK;
    rows.push_back(row);
  }
  return rows;
}

// The position in the configured list is the slot number the views use: with rates 1, 2 and 3,
// rate 3 is slot 2. A rate listed twice gives its first place. The index can exceed the slots a
// view has, so the views check its range.
int WinStreakManager::GetRateIndex(int rate) const {
  const auto* config = _wsConfig();
  if (!config) return -1;
  const auto& rates = config->WSRates();
  for (size_t i = 0; i < rates.size(); ++i) {
    if (rates[i].Rate() == rate) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace UI::Window::WinStreakUI
