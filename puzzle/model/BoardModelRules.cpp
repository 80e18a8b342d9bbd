// Pour legality and counts, win and loss, the left-step count.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/BoardModel.h"

namespace ScriptsCode::Pipe {

namespace tx = Data::text;

namespace {
// PourRule takes its log as a template argument. This one speaks for a real attempt, and QuietLog
// lets the searches over many pairs use the same rule without filling the log.
struct LoudLog {
  void Warning(std::string_view s) const { engine::Debug::LogWarning(s); }
  void Info(std::string_view s) const { engine::Debug::Log(s); }
  void Error(std::string_view s) const { engine::Debug::LogError(s); }
};
struct QuietLog {
  void Warning(std::string_view) const {}
  void Info(std::string_view) const {}
  void Error(std::string_view) const {}
};
}  // namespace

// ---------------------------------------------------------------- legality

template <class Log>
bool BoardModel::PourRule(const PipeModel* from, const PipeModel* to, Log&& log) const {
  if (!from || !to) {
    log.Warning("管道对象为空，无法进行倾倒检查");
    return false;
  }
  if (from == to) return false;
  // A labelled target takes its label's colour and nothing else, even while it is empty.
  if (to->LabelType > 0 && !to->IsSameColorWithLabel(from->TopWaterColorId())) return false;
  // The room already excludes layers that other pours have under way.
  const int room = GetTargetPipeLeftWaterCount(*to);
  if (room <= 0) {
    // Decided at compile time, so the quiet variant does not even build the text.
    if constexpr (!std::is_same_v<std::decay_t<Log>, QuietLog>)
      log.Info(tx::Format("目标管道已满，当前容量: {0}/{1}", to->GetTotalCount(), to->maxVolume));
    return false;
  }
  // A pour must move at least one visible layer: a 0-layer pour would run
  // the whole animation and push an empty undo record.
  if (!to->HasWater()) {
    if (GetWaterCount_Pour(*from) < 1) return false;
    // An empty target takes any colour unless pours are on their way to it. Then the first
    // pourer's top colour decides, or two colours would meet in one pipe.
    if (to->allPouringPipes.empty()) return true;
    return from->TopWaterColorId() == to->allPouringPipes.front()->TopWaterColorId();
  }
  if (!from->HasWater()) {
    log.Info("源管道无水，无法倾倒");
    return false;
  }
  // With tapShow the source is compared by its bottom layer instead of its top.
  const Water* source = tapShow ? from->BottomWater() : from->TopWater();
  if (!source) {
    log.Error(tapShow ? "源管道底部水为空" : "源管道顶部水为空");
    return false;
  }
  if (source->colorId != to->TopWaterColorId()) return false;
  // The colours match, but a marked top layer still gives a count of 0 and refuses the pour.
  return GetWaterCount_Pour(*from) >= 1;
}

bool BoardModel::CheckCanPour(PipeModel* from, PipeModel* to) { return PourRule(from, to, LoudLog{}); }

bool BoardModel::IsPourLegal(const PipeModel& from, const PipeModel& to) const {
  return PourRule(&from, &to, QuietLog{});
}

// Stricter than IsPourLegal: both pipes must also be idle and open to the player, and the special
// pipe cannot be the source.
bool BoardModel::IsPlayablePour(const PipeModel& from, const PipeModel& to) const {
  if (&from == &to || from.IsSpecialPipe() || !from.HasWater()) return false;
  if (from.status != PipeStatusEnum::Normal || !from.IsCanBeSelected() || !from.IsCanInteractive()) return false;
  if (to.status != PipeStatusEnum::Normal || !to.IsCanInteractive()) return false;
  return PourRule(&from, &to, QuietLog{});
}

int BoardModel::GetTargetPipeLeftWaterCount(const PipeModel& target) const {
  int room = target.maxVolume - target.GetTotalCount();
  for (const auto* pourer : target.allPouringPipes)
    if (pourer->pouringPipeData_A.pipeDataState != EPipeDataState::Updated) room -= pourer->pourCount;
  // A negative room is logged but returned as it is; callers have to treat anything below 1 as
  // full.
  if (room < 0) engine::Debug::LogError(tx::Format("剩余空间 == {0}, 检测数据， target = {1}", room, target.Name()));
  return room;
}

int BoardModel::GetPourCount() {
  if (!SelectedPipe) {
    engine::Debug::LogError("选中的管道为空，无法计算倒水量");
    return 0;
  }
  // The source sets the wish and the target the limit, so both pointers must be set before this
  // call.
  return AdjustTargetPipeLimit_New(GetWaterCount_Pour(*SelectedPipe));
}

int BoardModel::AdjustTargetPipeLimit_New(int units) {
  if (!TargetPipe) {
    engine::Debug::LogError("目标管道为空，无法应用容量限制");
    // Without a target there is no limit to apply, so the wish comes back unchanged.
    return units;
  }
  const int room = GetTargetPipeLeftWaterCount(*TargetPipe);
  if (room > 0) return std::min(units, room);
  engine::Debug::Log("目标管道已满，无法倒水");
  return 0;
}

int BoardModel::GetWaterCount_Pour(const PipeModel& pipe) const {
  // The marks are used when there is at least one per layer. With hidden layers shown, or too few
  // marks, the whole top run counts.
  if (!IsHideMask() && !pipe.MarkData.empty() && pipe.MarkData.size() >= pipe.Container.size())
    return CalculateWaterCountMaskMode_New(pipe.MarkData, pipe);
  return pipe.TopWaterCount();
}

// Counts the layers of the top run down to the first marked one, so a pour stops above a hidden
// layer.
int BoardModel::CalculateWaterCountMaskMode_New(const std::vector<bool>& flags, const PipeModel& pipe) {
  const int top = pipe.TopWaterCount();
  if (top <= 0) return 0;
  const int s = static_cast<int>(flags.size());
  const int n = pipe.WaterCount();
  int c = 0;
  while (true) {
    // Flags and layers line up at their ends. With 4 flags, 3 layers and a run of 2, the slots
    // read are 1 and 2; if flag 2 is set, one layer pours.
    const int slot = s - n + c;
    // Fewer flags than layers would make the slot negative. GetWaterCount_Pour rules that out, but
    // other callers must not rely on it.
    if (slot < 0 || slot >= s) {
      engine::Debug::LogWarning(tx::Format("临时标记数据索引越界: {0}", slot));
      return c;
    }
    if (flags[slot]) return c;
    if (++c >= top) return top;
  }
}

void BoardModel::AddPouringPipes(PipeModel& pipe) {
  // No duplicates are kept, which is why RemoveReceivePipes can stop after one erase.
  if (std::find(curPouringAndReceivePipes.begin(), curPouringAndReceivePipes.end(), &pipe) ==
      curPouringAndReceivePipes.end())
    curPouringAndReceivePipes.push_back(&pipe);
}

void BoardModel::RemoveReceivePipes(PipeModel& pipe) {
  auto it = std::find(curPouringAndReceivePipes.begin(), curPouringAndReceivePipes.end(), &pipe);
  if (it != curPouringAndReceivePipes.end()) curPouringAndReceivePipes.erase(it);
}

bool BoardModel::IsHavePourBehavior() const {
  for (const auto& p : Pipes) {
    if (IsBusyStatus(p->status)) {
      engine::Debug::Log(tx::Format("发现阻塞状态的管道：{0}，状态：{1}", p->Name(), ToString(p->status)));
      return true;
    }
  }
  return false;
}

bool BoardModel::IsCurrentLevelHaveMarkWater() const {
  if (host().gameMode() != GameMode::Normal || !commomLevelData) return false;
  // Forced marks hide layers as surely as listed ones.
  if (commomLevelData->forceMarkOn) return true;
  // The list of marks may be absent, so it is tested before it is read.
  if (!commomLevelData->markIds) return false;
  const auto& marks = *commomLevelData->markIds;
  return std::any_of(marks.begin(), marks.end(), [](int m) { return m > 0; });
}

void BoardModel::RefreshPipesMask() {
  if (!IsCurrentLevelHaveMarkWater()) return;
  if (host().IsMarkWaterSettingOn()) {
    host().RestartCurrentLevel();
    // The restart stands in for the pass below, which is for the case where the marks have been
    // switched off.
    return;
  }
  for (auto& p : Pipes) {
    // Skipped so that a finished pipe does not run its unlock cascade again.
    if (p->status == PipeStatusEnum::Completed) continue;
    if (p->CheckCurPipeIsFull(p.get())) OnPipeFull(*p, true);  // full once shown
  }
}

// A reduced form of PourRule for the special pipe: it looks at capacity and colour, not at labels
// or at layers still on their way.
bool BoardModel::CheckCanPour_Special(PipeModel* from, PipeModel* special) {
  if (!from || !special) {
    engine::Debug::LogWarning("管道对象为空，无法进行倾倒检查");
    return false;
  }
  if (special->GetTotalCount() >= special->maxVolume) {
    engine::Debug::Log(tx::Format("目标管道已满，当前容量: {0}/{1}", special->GetTotalCount(), special->maxVolume));
    return false;
  }
  if (!special->HasWater()) return true;
  if (!from->HasWater()) {
    engine::Debug::Log("源管道无水，无法倾倒");
    return false;
  }
  const Water* source = tapShow ? from->BottomWater() : from->TopWater();
  return source && source->colorId == special->TopWaterColorId();
}

// ---------------------------------------------------------------- win

bool BoardModel::CheckIsLevelWin(PipeModel& /*pipe*/) {
  if (won_) return false;  // decided once per level
  const GameMode mode = host().gameMode();
  bool won = false;
  if (host().IsDebugWinPourWaterOneTime()) {
    won = true;
  } else if (mode == GameMode::SpecialLevel_LimitedTime) {
    won = false;  // the timer ends these levels
  } else if (mode == GameMode::DailyChallenge) {
    won = CheckChallengeModeWin();
  } else {
    won = CheckNormalLevelWin();
  }
  if (!won) return false;
  // Set before the host is told, so a check that comes back in from there finds the level decided.
  won_ = true;
  host().UpdateData_OnGameWin();
  return true;
}

bool BoardModel::ForceWin() {
  // Shares the flag with CheckIsLevelWin, so the host hears of one win per level whichever comes
  // first.
  if (won_) return false;
  won_ = true;
  host().UpdateData_OnGameWin();
  return true;
}

bool BoardModel::NeedsLimitedTimeSelfFill(const PipeModel& pipe) const {
  return host().gameMode() == GameMode::SpecialLevel_LimitedTime && pipe.PipeRow == 0 && !pipe.HasWater() &&
         pipe.status == PipeStatusEnum::Normal && pipe.PipeType == EPipeType::Normal;
}

void BoardModel::BeginSelfFill(PipeModel& pipe) {
  pipe.status = PipeStatusEnum::WaterFillingFull;
  // Earlier moves are dropped because undoing them would not fit the new content.
  host().CleanMoveStack();
}

bool BoardModel::FillSelf(PipeModel& pipe, const std::vector<int>& colors) {
  if (colors.size() != 4) {
    // Left refilling it would stay busy for the rest of the level.
    engine::Debug::LogError("数据 错误");
    pipe.status = PipeStatusEnum::Normal;
    return false;
  }
  pipe.Container.clear();
  const int n = static_cast<int>(colors.size());
  // The first colour becomes the top layer and gets the highest stage: four colours receive the
  // stages 4, 3, 2, 1. The status is left for EndRefillRise to reset.
  for (int i = 0; i < n; ++i) pipe.Container.emplace_back(colors[static_cast<size_t>(i)], n - i, 1);
  pipe.UpdateTempMarkDatas();
  return true;
}

void BoardModel::ResetAfterMoveOut(PipeModel& pipe) {
  pipe.Container.clear();
  pipe.status = PipeStatusEnum::Normal;
}

bool BoardModel::CheckNormalLevelWin() const {
  if (IsBigPipeMode(host().gameMode())) return CheckChallengeModeWin();
  // Won when every pipe that holds layers is completed. (Counting completed
  // pipes against the colours would win early when a colour fills two pipes.)
  for (const auto& p : Pipes)
    if (p->status != PipeStatusEnum::Completed && p->HasWater()) return false;
  return true;
}

bool BoardModel::CheckChallengeModeWin() const {
  if (!specialPipe) {
    engine::Debug::LogError("[BoardModel] this board has no big pipe");
    return false;
  }
  if (specialPipe->WaterCount() >= specialPipe->maxVolume) return true;
  // An empty big pipe is judged by its preset colour, a started one by the colour on top.
  const int color = specialPipe->HasWater() ? specialPipe->TopWaterColorId() : specialPipe->specialColorId;
  // Below full, the level is won when no normal pipe holds that colour any more, since nothing is
  // left to pour in. One remaining layer is enough to go on.
  for (const auto& p : Pipes) {
    if (p->PipeType != EPipeType::Normal) continue;
    for (const auto& w : p->Container)
      if (w.colorId == color) return false;
  }
  engine::Debug::LogError(tx::Format("默认胜利了 specialPipe.WaterCount {0}  specialPipe.maxVolume {1}",
                                     specialPipe->WaterCount(), specialPipe->maxVolume));
  return true;
}

// ---------------------------------------------------------------- loss

bool BoardModel::CanPourWater_New(const PipeModel& a, const PipeModel& b) const {
  if (b.LabelType > 0 && b.LabelColorId() != a.TopWaterColorId()) return false;
  if (!a.HasWater() || !b.HasWater()) return false;
  if (a.TopWaterColorId() != b.TopWaterColorId()) return false;
  if (!b.IsCanInteractive()) return false;
  // Pending pours are not subtracted here; TryCheckIsLost lets the lose check run when no pipe is
  // pouring or receiving.
  const int room = b.maxVolume - b.GetTotalCount();
  const int need = GetWaterCount_Pour(a);
  // A partial pour that moves a visible layer is a real move, too.
  return room >= need || (room >= 1 && need >= 1);
}

// Any direct move ends the search with false. Otherwise the result rests on whether an empty pipe
// was seen.
bool BoardModel::CheckLose() {
  bool emptyFound = false;
  for (const auto& ap : Pipes) {
    const PipeModel& a = *ap;
    // The big pipe is never selected, so it never pours.
    if (a.status == PipeStatusEnum::Completed || !a.IsCanBeSelected() || a.IsSpecialPipe()) continue;
    if (a.HasWater()) {
      for (const auto& bp : Pipes) {
        const PipeModel& b = *bp;
        if (&b == &a || !b.IsCanInteractive()) continue;
        if (!b.HasWater()) {
          if (b.LabelType <= 0) {
            // An empty pipe without a label is just noted, since moving into it may gain nothing.
            // A labelled one that fits the colour is a move that counts at once.
            emptyFound = true;
          } else if (b.LabelColorId() == a.TopWaterColorId()) {
            return false;
          }
        } else if (CanPourWater_New(a, b)) {
          return false;
        }
      }
    } else if (a.LabelType <= 0) {
      // The empty pipe may also turn up as the source of the outer loop.
      emptyFound = true;
    }
  }
  // Before the dead-end test, which marks the level dead: a pipe full of one
  // colour with a hidden bottom looks sorted but is not complete.
  if (CanPourUncoverHiddenLayer()) return false;
  // No matching move and no empty pipe: the board is stuck.
  if (!emptyFound) return true;
  return CheckLost_EmptyPipeState();
}

bool BoardModel::CanPourUncoverHiddenLayer() const {
  if (IsHideMask()) return false;  // every layer is shown
  for (const auto& ap : Pipes) {
    const PipeModel& a = *ap;
    if (a.status == PipeStatusEnum::Completed || !a.IsCanBeSelected() || a.IsSpecialPipe()) continue;
    const int run = GetWaterCount_Pour(a);
    // Container[run] is the layer right under the part that pours. With 4 layers and a run of 2
    // that is index 2; a run of 4 uncovers nothing, and the size test keeps the index in range.
    if (run < 1 || run >= a.WaterCount() || !a.CheckIsMark(a.Container[run].stage)) continue;
    for (const auto& bp : Pipes) {
      const PipeModel& b = *bp;
      if (&b == &a || !b.IsCanInteractive() || !IsPourLegal(a, b)) continue;
      // The whole run must fit, or part of it would still cover the hidden layer.
      if (GetTargetPipeLeftWaterCount(b) >= run) return true;
    }
  }
  return false;
}

// Judges a board that has an empty pipe but no direct move. It also tells the host when the board
// is dead, so calling it has an effect beyond its result.
bool BoardModel::CheckLost_EmptyPipeState() {
  if (host().gameMode() != GameMode::Normal) return false;
  std::vector<const PipeModel*> candidates;
  for (const auto& p : Pipes) {
    if (!p->IsCanBeSelected() || p->status == PipeStatusEnum::Completed || !p->HasWater()) continue;
    // A mixed pipe can be sorted out with the help of the empty one, so the board is still alive.
    if (p->WaterColorCount() > 1) return false;
    candidates.push_back(p.get());
  }
  if (candidates.empty()) return false;
  std::map<int, int> units;
  for (const auto* p : candidates) units[p->TopWaterColorId()] += p->WaterCount();
  // Equal sizes mean each colour sits in exactly one pipe.
  if (units.size() != candidates.size()) return false;  // a colour spread over two pipes can still join
  const int capacity = candidates.front()->maxVolume;
  for (const auto& [color, sum] : units) {
    // With a capacity of 4, a colour that has 3 units in its single pipe cannot complete it. The
    // first candidate's volume is used for all colours.
    if (sum < capacity) {
      host().UpdateGameState(GameStatus::Dead);
      return true;
    }
  }
  return false;
}

void BoardModel::TryCheckIsLost() {
  if (won_) return;  // no loss after a win
  // Waits for running pours and for the holds set by keys, scrolls and short pipes. Each of them
  // calls this again when it ends.
  if (!curPouringAndReceivePipes.empty() || !waitCheckLostStates.empty()) return;
  const bool lost = CheckLose();
  // PourWater clears the flag, so the report can come again after another move. The step display
  // below is refreshed either way.
  if (lost && !lostReported_) {  // a dead board is reported once
    lostReported_ = true;
    if (host().gameMode() == GameMode::DailyChallenge) host().UpdateGameState(GameStatus::Dead);
    host().UpdateDifficultyLevelLostTimes();
    OnGameLost();
  }
  UpdateLeftStep(lost);
  host().PostUpdatePropTapState();
}

void BoardModel::RemoveSetWaitCheckLostStates(EWaitCheckLostState state) {
  // One entry goes per call, so holds taken for other reasons stay in force.
  auto it = std::find(waitCheckLostStates.begin(), waitCheckLostStates.end(), state);
  if (it != waitCheckLostStates.end()) waitCheckLostStates.erase(it);
}

void BoardModel::DelayCheckLost(EWaitCheckLostState state) {
  // The hold must go first, or the check would be stopped by it.
  RemoveSetWaitCheckLostStates(state);
  TryCheckIsLost();
}

void BoardModel::OnGameLost() {
  host().OnGameFail();
  host().LevelFailTrace(host().currentLevel(), pourTimes_CurLevel, ProgressText(GetFinishProgress()));
  host().PlayFailSound();
}

float BoardModel::GetFinishProgress() const {
  if (Pipes.empty()) return 0;
  const auto completed = std::count_if(Pipes.begin(), Pipes.end(),
                                       [](const auto& p) { return p->status == PipeStatusEnum::Completed; });
  return static_cast<float>(completed) / static_cast<float>(Pipes.size());
}

std::string BoardModel::ProgressText(float progress) {
  // 3 of 8 pipes is 0.375, so 37.5 becomes 38 and the result 0.38; 1 of 8 gives 12.5, then 12 and
  // 0.12.
  const double rounded = std::nearbyint(static_cast<double>(progress) * 100.0) / 100.0;  // halves to even
  return tx::FloatText(rounded);
}

bool BoardModel::IsShowLeftStep() {
  // -1 means not asked yet; the host's answer is then kept for later calls.
  if (remoteConfig_IsShowLeftStep == -1) remoteConfig_IsShowLeftStep = host().GetGameUIIsShowLeftStep();
  return remoteConfig_IsShowLeftStep > 0;
}

void BoardModel::UpdateLeftStep(bool isLost) {
  if (host().gameMode() != GameMode::Normal || !IsShowLeftStep()) return;
  if (won_) {
    // -1 is sent after a win and 0 on a loss; otherwise the count from stepCounter is sent.
    host().PostUpdateLeftStep(-1);
    return;
  }
  if (isLost) {
    host().PostUpdateLeftStep(0);
    return;
  }
  // The counter is built anew from the whole board, so pairs from the last position must not
  // remain.
  stepCounter.Reset();
  int emptyCount = 0;
  for (const auto& ap : Pipes) {
    const PipeModel& a = *ap;
    if (!a.HasWater()) {
      // Empty pipes that cannot be used yet are left out of the count.
      if (a.IsCanInteractive()) ++emptyCount;
      continue;
    }
    if (a.status == PipeStatusEnum::Completed || !a.IsCanBeSelected() || a.IsSpecialPipe()) continue;
    for (const auto& bp : Pipes) {
      const PipeModel& b = *bp;
      if (&b == &a || !b.IsCanInteractive() || !b.HasWater()) continue;
      if (CanPourWater_New(a, b)) stepCounter.TryUpdateStep(a.ID, b.ID);
    }
  }
  stepCounter.UpdateStep(emptyCount);
  host().PostUpdateLeftStep(stepCounter.totalStepCount);
}

void BoardModel::SetBackPropIsAbleUse(bool isAbleUse) {
  // The stack is cleared on every false, even when undo was already off. The host hears of the
  // state just when it changes, which is why the comparison precedes the assignment.
  if (!isAbleUse) host().CleanMoveStack();
  if (isAbleUse != isCanUse_BackProp) host().PostBackPropStateChange(isAbleUse);
  isCanUse_BackProp = isAbleUse;
}

}  // namespace ScriptsCode::Pipe
