// Board set-up, lookups and the queue of view completions.
#include "puzzle/model/BoardModel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/level/LevelRows.h"
#include "puzzle/level/RecordText.h"

namespace ScriptsCode::Pipe {

namespace tx = Data::text;
using Data::NewLevelData;

namespace {
// One shared default host, built on first use, so that the board can call host() without a null
// check.
IBoardHost& NullHost() {
  static IBoardHost host;
  return host;
}
}  // namespace

BoardModel::BoardModel() = default;
BoardModel::~BoardModel() = default;

IBoardHost& BoardModel::host() const { return host_ ? *host_ : NullHost(); }

engine::Vector2 IBoardHost::GetDailyChallengeSmallPipePosition(int i, const Data::DailyChallengeLevelData& data) const {
  const Data::PipePosition p = Data::SmallPipePosition(data, i);
  return {p.X, p.Y};
}

// ---------------------------------------------------------------- level set-up

void BoardModel::Init() {
  engine::Debug::LogWarning("pipeManager Init()");
  // Raised before anything is cleared: completions made by MakeDone for the old level compare this
  // number and then do nothing, and a FlushDeferred that is running stops.
  ++generation_;
  deferred_.clear();
  // Comes before Pipes.clear() because rowPipeData and cheerPipes hold raw pointers to the pipes.
  // The pointers reset below must go as well, since clearing Pipes destroys what they point to.
  CleanData();
  Pipes.clear();
  curPouringAndReceivePipes.clear();
  TargetPipe = nullptr;
  SelectedPipe = nullptr;
  specialPipe = nullptr;
  won_ = false;
  lostReported_ = false;
  host().UpdateGameState(GameStatus::Playing);
}

// Leaves Pipes alone; Init empties it afterwards. The build functions only append, so Init has to
// run before another level is built.
void BoardModel::CleanData() {
  commomLevelData.reset();
  pipeLinkControl.reset();
  pipeCurtainControl.reset();
  pipeScrollControl.reset();
  waitCheckLostStates.clear();
  rowPipeData.reset();
  isCanUse_BackProp = true;
  IsUseingTapProp = false;
  pourTimes_CurLevel = 0;
  stepCounter.Clear();
  shortPipeConfigData.clear();
  colorCompleteDic.clear();
  pipeRowAndIndexDic.clear();
  cheerPipes.clear();
  host().ClearData_SpecialLevel();
}

bool BoardModel::IsCheerOn() const {
  return host().gameMode() == GameMode::Normal && host().currentLevel() >= host().GetLevelCheer() &&
         host().IsShowCheerEffect();
}

void BoardModel::InitCheer() {
  if (!IsCheerOn()) return;
  // A count of 3 in two colours qualifies; a count of 2, or a single colour, does not.
  for (auto& pipe : Pipes)
    if (pipe->WaterCount() > 2 && pipe->WaterColorCount() > 1) pipe->IsPlayCheerAnimation = true;
}

// Lets every second emptied pipe cheer: the list grows first, so the 1st, 3rd and 5th are allowed
// and the 2nd and 4th lose their flag. A pipe turned away by the first test is not listed and does
// not shift the turn.
bool BoardModel::TryAllowCheer(PipeModel& pipe) {
  if (!IsCheerOn() || pipe.HasWater() || !pipe.IsPlayCheerAnimation || CheckNormalLevelWin()) return false;
  cheerPipes.push_back(&pipe);
  const bool allowed = cheerPipes.size() % 2 == 1;
  if (!allowed) pipe.IsPlayCheerAnimation = false;
  return allowed;
}

PipeModel& BoardModel::NewPipe(EPipeType type) {
  // Each pipe has its own heap block, so references and raw pointers to it stay valid while Pipes
  // grows.
  Pipes.push_back(std::make_unique<PipeModel>(*this, type));
  PipeModel& pipe = *Pipes.back();
  switch (type) {
    case EPipeType::Short: pipe.rectSize = templates.shortPipe; break;
    case EPipeType::Special: pipe.rectSize = templates.special; break;
    default: pipe.rectSize = templates.normal; break;
  }
  return pipe;
}

// The step display is refreshed even when the build fails; only a null record returns before that.
EBoardBuildResult BoardModel::InitNormalPipe(const Data::LevelData* levelData) {
  if (!levelData) {
    engine::Debug::LogError("[BoardModel] no level record to build");
    return EBoardBuildResult::Failed;
  }
  EBoardBuildResult result = EBoardBuildResult::Failed;
  if (auto* record = dynamic_cast<const NewLevelData*>(levelData)) {
    result = InitPipes(*record);
  } else {
    engine::Debug::LogError("[BoardModel] a normal board needs a NewLevelData record");
  }
  UpdateLeftStep(false);
  return result;
}

// Needs pipeRowAndIndexDic filled. An item without ':' refuses the whole level, while an address
// that matches no pipe is only logged and the remaining items still count.
bool BoardModel::InitShortPipeData(const NewLevelData& levelData) {
  shortPipeConfigData.clear();
  if (!NewLevelData::HasText(levelData.shortPipeData)) return true;
  for (auto piece : tx::Split(*levelData.shortPipeData, '|')) {
    if (tx::Trim(piece).empty()) continue;  // a trailing "|" is no short pipe
    auto parts = tx::Split(piece, ':');
    if (parts.size() < 2) {
      engine::Debug::LogError("InitShortPipeData 异常 short pipe item without ':': " + std::string(piece));
      shortPipeConfigData.clear();
      return false;
    }
    bool matched = false;
    for (const auto& [position, rowAndIndex] : pipeRowAndIndexDic) {
      if (tx::Format("{0}_{1}", rowAndIndex.first, rowAndIndex.second) == parts[0]) {
        // Keyed by the 1-based position; a later item for the same pipe replaces the earlier text.
        shortPipeConfigData[position] = std::string(parts[1]);
        matched = true;
        break;
      }
    }
    if (!matched) engine::Debug::LogError("配置错误，检测配置");
  }
  return true;
}

EBoardBuildResult BoardModel::InitPipes(const NewLevelData& source) {
  // The board works on its own copy, because the host call and Init below change it while the
  // source is const. Limited-time data goes in first, so the pipe count and the row split are
  // taken from the changed record.
  commomLevelData = source;
  NewLevelData& levelData = *commomLevelData;
  if (host().gameMode() == GameMode::SpecialLevel_LimitedTime) host().SetLimitedTimePipesData(levelData);
  if (levelData.pipeDatas.empty() && levelData.ids) levelData.Init();

  const int n = levelData.PipeCount();
  const auto rows = Data::LevelRows::Split(n, levelData.rowDatas);
  pipeRowAndIndexDic.clear();
  // Positions, rows and places all count from 1 here: with 7 pipes and 4 in the first row, i = 4
  // is stored as 5 -> {2, 1}.
  for (int i = 0; i < n; ++i) pipeRowAndIndexDic[i + 1] = {rows.row[i] + 1, rows.indexInRow[i] + 1};
  // Must follow the dictionary it searches. It also precedes the empty-board test, so malformed
  // short-pipe text gives Failed rather than NoPipes.
  if (!InitShortPipeData(levelData)) return EBoardBuildResult::Failed;

  if (n == 0) {
    engine::Debug::LogWarning("关卡数据中没有管道配置信息");
    return EBoardBuildResult::NoPipes;
  }
  if (!hasStandardPipe_) {
    engine::Debug::LogError("无法实例化管道：PipeStandard预制体未设置！");
    for (int i = 0; i < n; ++i) engine::Debug::LogError(tx::Format("管道 {0} 实例化失败！", i));
    return EBoardBuildResult::Failed;
  }

  // Holds the final count while the loop adds pipes and Pipes.size() is still short of it; set
  // back to 0 right after the loop.
  buildingCount_ = n;
  const float scale = HandleScale(n);
  rowPipeData.emplace();
  Pipes.reserve(n);
  for (int i = 0; i < n; ++i) {
    // Asked with the 1-based position, the key of shortPipeConfigData, whereas SetId gets the
    // 0-based i.
    const bool isShort = IsShortPipe(i + 1);
    PipeModel& pipe = NewPipe(isShort ? EPipeType::Short : EPipeType::Normal);
    pipe.SetId(i);
    const int row = rows.row[i];
    const int index = rows.indexInRow[i];
    rowPipeData->AddPipe(row, &pipe);
    const engine::Vector3 position =
        rows.threeRows ? GetNormalPipePos_Row_3(n, rows.rowCounts[row], index, pipe, row, scale)
                       : GetNormalPipePos_Row_2(n, rows.rowCounts[row], index, pipe, row, scale, rows.totalRows);
    const auto& entry = levelData.pipeDatas[i];
    pipe.InitNormalPipe(i, position.xy(), &entry, isShort ? 1 : 4);
    // Flags after the layers: the set-up drops those that would hide a top.
    if (!entry.markData.empty()) pipe.InitMarkData(entry.markData, levelData.forceMarkOn);
    pipe.scale = scale;
    pipe.SetCloth(NewLevelData::PerPipe(levelData.clothIds, i));
    pipe.SetPackageType(NewLevelData::PerPipe(levelData.PackageIds, i));
    pipe.SetBaseType(NewLevelData::PerPipe(levelData.BaseIds, i));
    // The view hears of a pipe once its layers, marks, cloth, package and base are set. Curtains,
    // links, scrolls and labels follow after the loop, so they cannot be read from the pipe at
    // this point.
    if (view_) view_->OnPipeCreated(pipe);
    InitAndLoadGold_SpecialLevel(pipe);
  }
  buildingCount_ = 0;

  // Blocker controls are set up only when all pipes stand, because lookups such as GetCurtainPipes
  // search Pipes and would miss those still to come.
  if (NewLevelData::HasText(levelData.curtainData)) {
    pipeCurtainControl = std::make_unique<UI::PipeCurtainControl>();
    pipeCurtainControl->Init(*levelData.curtainData, *this);
  }
  if (NewLevelData::HasText(levelData.linkData)) {
    pipeLinkControl = std::make_unique<UI::PipeLinkControl>();
    pipeLinkControl->Init(*levelData.linkData, *this);
  }
  if (NewLevelData::HasText(levelData.scrollData)) {
    pipeScrollControl = std::make_unique<PipeScrollControl>();
    pipeScrollControl->Init(*levelData.scrollData, *this);
  }
  if (NewLevelData::HasText(levelData.labelData)) {
    for (auto piece : tx::Split(*levelData.labelData, '|')) {
      PipeLabelItemData label;
      // A label that does not parse, or that lies on no pipe, is passed over without a log; the
      // others are still set.
      if (!label.Init(piece)) continue;
      if (auto* pipe = GetPipeByPipeRowAndIndex(label.row, label.index)) pipe->SetLabel(label);
    }
  }

  host().GenerateMagicPotionKeyForLevel(*this);
  BuildColorCompleteDic();
  for (auto& pipe : Pipes) pipe->status = PipeStatusEnum::Normal;  // a pipe that starts full is not completed
  // Needs filled pipes, since it reads their layer and colour counts.
  InitCheer();
  return EBoardBuildResult::Built;
}

// Counts per colour: a layer of colour 3 with count 2 plus a queue of 3, 5 gives 3 -> 3 and 5 ->
// 1. Without a record or ids the dictionary stays empty.
void BoardModel::BuildColorCompleteDic() {
  colorCompleteDic.clear();
  if (!commomLevelData) {
    engine::Debug::LogWarning("关卡数据为空，无法初始化颜色完成字典");
    return;
  }
  if (!commomLevelData->ids || commomLevelData->ids->empty()) {
    engine::Debug::LogWarning("关卡颜色ID数组为空，跳过颜色完成字典初始化");
    return;
  }
  // Units as they stand on the board: layers plus short-pipe queues (a
  // short pipe's own ids in the record never fill it).
  for (const auto& pipe : Pipes) {
    for (const auto& w : pipe->Container)
      if (w.colorId != 0) colorCompleteDic[w.colorId] += w.count;
    for (int c : pipe->GetShortBaseColors())
      if (c != 0) colorCompleteDic[c] += 1;
  }
}

// Builds n small pipes and then the big one. Unlike InitPipes it keeps no record: data is a local
// copy, so the entry pointers handed to InitNormalPipe are valid only during this call.
EBoardBuildResult BoardModel::InitDailyChallengePipes(const Data::DailyChallengeLevelData* source) {
  if (!source) {
    engine::Debug::LogError("关卡数据为空！");
    return EBoardBuildResult::Failed;
  }
  Data::DailyChallengeLevelData data = *source;
  if (data.pipeDatas.empty() && data.ids) data.Init();
  if (data.pipeDatas.empty()) {
    engine::Debug::LogError("管道数据列表为空！");
    return EBoardBuildResult::NoPipes;
  }
  const int n = data.PipeCount();
  Pipes.reserve(n + 1);
  for (int i = 0; i < n; ++i) {
    PipeModel& pipe = NewPipe(EPipeType::Normal);
    pipe.rectSize = templates.small;
    pipe.SetId(i);
    const engine::Vector2 position = host().GetDailyChallengeSmallPipePosition(i, data);
    pipe.InitNormalPipe(i, position, &data.pipeDatas[i], 4);
    pipe.InitMarkData({}, false);
    pipe.scale = data.smallPipeScale;
    if (view_) view_->OnPipeCreated(pipe);
    InitAndLoadGold_SpecialLevel(pipe);
  }
  PipeModel& special = NewPipe(EPipeType::Special);
  special.InitSpecialPipe(data);
  SetSpecialTemplate(special, data.specialPipeType);
  // Takes the first free id: small pipes use 0 to n - 1, so with 9 of them the big pipe gets 9.
  special.SetId(n);
  special.InitMarkData({}, false);
  specialPipe = &special;
  if (view_) view_->OnPipeCreated(special);
  return EBoardBuildResult::Built;
}

void BoardModel::SetSpecialTemplate(PipeModel& special, int type) {
  const ChallengePipeConfig* config = host().GetChallengePipeConfig(type);
  if (!config) {
    // An unknown type would leave the board without its big pipe, and the
    // level could never be won: draw it as the first configured one.
    config = host().GetFirstChallengePipeConfig();
    if (config)
      engine::Debug::LogError(
          tx::Format("[BoardModel] big pipe type {0} is not configured; built as type {1}", type, config->type));
  }
  if (!config) return;  // no configuration at all: the board's own big pipe
  special.specialTemplate = config->pipe;
  // A configured size counts only if both sides are positive; otherwise the size given by NewPipe
  // stays.
  if (config->size.x > 0 && config->size.y > 0) special.rectSize = config->size;
}

// ---------------------------------------------------------------- lookups

PipeModel* BoardModel::GetPipeById(int id) const {
  for (const auto& p : Pipes)
    if (p->GetId() == id) return p.get();
  return nullptr;
}

// Compares with the 0-based numbers stored in the pipes, not with the 1-based ones of
// pipeRowAndIndexDic; null when nothing stands there.
PipeModel* BoardModel::GetPipeByPipeRowAndIndex(int row, int index) const {
  for (const auto& p : Pipes)
    if (p->PipeRow == row && p->PipeIndex_Row == index) return p.get();
  return nullptr;
}

// Parses the stored text anew on each call, so the caller gets its own copy and changing it leaves
// the configuration as it was.
std::optional<ShortPipeData> BoardModel::GetShortPipeData(int position) const {
  auto it = shortPipeConfigData.find(position);
  if (it == shortPipeConfigData.end()) return std::nullopt;
  ShortPipeData data;
  data.Init(it->second, position);
  return data;
}

// Returns the pipes by place in the row, whatever their order in Pipes. The widened sum keeps a
// huge count from overflowing.
std::vector<PipeModel*> BoardModel::PipesInRow(int row, int start, int count) {
  std::vector<PipeModel*> found;
  for (const auto& p : Pipes)
    if (p->PipeRow == row && p->PipeIndex_Row >= start &&
        p->PipeIndex_Row < static_cast<long long>(start) + count)
      found.push_back(p.get());
  std::stable_sort(found.begin(), found.end(),
                   [](const PipeModel* a, const PipeModel* b) { return a->PipeIndex_Row < b->PipeIndex_Row; });
  return found;
}

// Not a plain lookup: every pipe found is marked as linked. It takes 1-based numbers, as records
// write them, and converts them itself.
std::vector<PipeModel*> BoardModel::GetLinkPipes(int row, int start, int count) {
  auto pipes = PipesInRow(tx::ZeroBased(row), tx::ZeroBased(start), count);
  for (auto* p : pipes) p->LinkType = 1;
  return pipes;
}

// Marks the pipes it finds, and uses row and start as given, so the caller must pass 0-based
// numbers; GetScrollPipes does the same.
std::vector<PipeModel*> BoardModel::GetCurtainPipes(int row, int start, int count) {
  auto pipes = PipesInRow(row, start, count);
  for (auto* p : pipes) p->curtainType = 1;
  return pipes;
}

std::vector<PipeModel*> BoardModel::GetScrollPipes(int row, int start, int count) {
  auto pipes = PipesInRow(row, start, count);
  for (auto* p : pipes) p->scrollType = 1;
  return pipes;
}

bool BoardModel::IsValidColorId(int colorId) const {
  if (colorId >= 1 && colorId <= colorListCount) return true;
  engine::Debug::LogError(tx::Format(" 谁的颜色配置错误了， 颜色ID: {0} ", colorId));
  return false;
}

std::string BoardModel::GetSting_PipeData(const PipeModel& pipe) const {
  std::string text;
  for (int slot = 0; slot < pipe.maxVolume; ++slot) {
    if (slot) text += ',';
    // Stages count from the bottom, the text runs from the top: with maxVolume 4, slot 0 reads
    // stage 4. Colour 5 at stage 1 and 3 at stage 2 give "0,0,3,5", the order of a record's ids.
    const Water* w = pipe.GetWaterByStage(pipe.maxVolume - slot);
    text += std::to_string(w ? w->colorId : 0);
  }
  return text;
}

// ---------------------------------------------------------------- completions

IBoardView::Done BoardModel::MakeDone(std::function<void()> continuation) {
  // Shared, so that all copies of the returned callback see the same continuation and the first
  // call uses it up for the rest.
  auto pending = std::make_shared<std::function<void()>>(std::move(continuation));
  const unsigned generation = generation_;
  return [this, pending, generation] {
    if (!*pending || generation != generation_) return;  // once only, and never into another level
    // Queued instead of run, so a view that calls back at once does not re-enter the board in the
    // middle of a step. The callback holds this, so the board must outlive it.
    Defer(std::move(*pending));
    *pending = nullptr;
  };
}

void BoardModel::Defer(std::function<void()> continuation) {
  if (continuation) deferred_.push_back(std::move(continuation));
}

// Continuations queued during the flush run in the same flush. It ends early if one of them calls
// Init, because the generation then differs.
int BoardModel::FlushDeferred() {
  int ran = 0;
  const unsigned generation = generation_;
  while (!deferred_.empty() && generation == generation_) {
    // Moved out and popped before the call, since the continuation may add to the queue or clear
    // it.
    auto next = std::move(deferred_.front());
    deferred_.pop_front();
    next();
    // Stops an endless chain after 100001 calls; what is still queued waits for the next flush.
    if (++ran > 100000) {
      engine::Debug::LogError("[BoardModel] completions keep queueing more; flush stopped");
      break;
    }
  }
  return ran;
}

}  // namespace ScriptsCode::Pipe
