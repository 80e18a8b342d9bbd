// The board's test commands: the forced win, the scripted auto-pour, the
// fixed tap sequences, the board as a level record and a processor load.
// They drive the board only as a player's taps would, so the runner's wait
// is also the replay's.
#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/script/Script.h"
#include "engine/text/Format.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "puzzle/board/BoardHud.h"
#include "puzzle/board/PipeControl.h"
#include "puzzle/board/PipeCurtainItem.h"
#include "puzzle/board/PipeLinkItem.h"
#include "puzzle/board/PipeManager.h"
#include "puzzle/level/LevelDataSaver.h"

namespace ScriptsCode::Pipe {

namespace {

constexpr const char* kRunnerField = "Content/TestRunner/InputField (Legacy)";

// Narrows the view from both ends without copying, so the result is valid only as long as the text
// behind `s`. Line ends are stripped at the back only, and a blank piece comes back empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// "from->to" as two whole integers; none otherwise.
std::optional<std::pair<int, int>> ParseStep(std::string_view piece) {
  const size_t arrow = piece.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  // Both ids are bounded to 1048576 either way. Whether a pipe with that id exists is checked
  // later, in AutoPourRoutine.
  constexpr int kMax = 1 << 20;
  auto from = engine::script::ParseInt(Trim(piece.substr(0, arrow)), -kMax, kMax);
  // The target begins two characters after the arrow's position: in "3 -> 5" the arrow is at 2, so
  // the rest is " 5", trimmed to "5".
  auto to = engine::script::ParseInt(Trim(piece.substr(arrow + 2)), -kMax, kMax);
  if (!from || !to) return std::nullopt;
  return std::make_pair(*from, *to);
}

}  // namespace

// ------------------------------------------------------------------ waiting

bool PipeManager::Test_IsAnyPipePouring() const {
  return std::any_of(model_.Pipes.begin(), model_.Pipes.end(), [this](const auto& p) { return IsPipeBusy(*p); });
}

// Asks the pipe's own view first. The link items are searched only when LinkType is 0 and the
// curtains only when curtainType is 0, since a pipe still held by one is not yet coming free of
// it.
bool PipeManager::Test_IsPipeUnlocking(const PipeModel& pipe) const {
  if (const PipeControl* c = GetControl(&pipe); c && c->IsUnlockingView()) return true;
  if (pipe.LinkType == 0)
    for (const PipeLinkItem* item : LinkItems())
      if (item->IsUnlocking() && item->Lists(pipe)) return true;
  // A curtain still drawn over a pipe it has let go of is opening.
  if (pipe.curtainType == 0)
    for (const PipeCurtainItem* item : CurtainItems()) {
      const auto& covered = item->data.curtainPipeControls;
      if (std::find(covered.begin(), covered.end(), &pipe) != covered.end()) return true;
    }
  return false;
}

// Read from the model's waiting list and not from a view, so the answer holds for the whole board,
// not for one pipe.
bool PipeManager::Test_IsScrollUnlocking() const {
  const auto& waits = model_.waitCheckLostStates;
  return std::find(waits.begin(), waits.end(), EWaitCheckLostState::ScrollUnlockAnimation) != waits.end();
}

// One blocker above zero is enough to shut the pipe; zero and negative values both count as open.
// IsCovered in PipeControl.cpp tests the same four fields with the opposite result, so the two
// must change together.
bool PipeManager::CanReceive(const PipeModel& pipe) const {
  return pipe.ClothType <= 0 && pipe.PackageType <= 0 && pipe.curtainType <= 0 && pipe.scrollType <= 0;
}

bool PipeManager::Test_CanRunStep(int from, int to) const {
  const PipeModel* a = model_.GetPipeById(from);
  const PipeModel* b = model_.GetPipeById(to);
  if (!a || !b || IsPipeBusy(*a) || IsPipeBusy(*b)) return false;
  if (Test_IsPipeUnlocking(*a) || Test_IsPipeUnlocking(*b) || Test_IsScrollUnlocking()) return false;
  // A step that cannot be played still ends the wait once no pour is running. AutoPourRoutine then
  // reaches its legality check and reports the step instead of waiting for ever.
  return (a->IsCanBeSelected() && CanReceive(*b)) || !model_.IsHavePourBehavior();
}

// ------------------------------------------------------------------ the forced win

void PipeManager::Test_ForceCompleteLevel() {
  IBoardHost& host = model_.host();
  const GameMode mode = host.gameMode();
  // Pours in flight, or a second press before the result covers the button,
  // would book the level twice.
  if (!model_.ForceWin()) {
    engine::Debug::LogWarning("[PipeManager] the level is won already; the forced win does nothing");
    return;
  }
  if (mode == GameMode::SpecialLevel_LimitedTime) host.SetLimitedTimeLevelFinish();
  host.ShowLevelResultUI_OnGameWin();
}

// ------------------------------------------------------------------ the auto-pour

void PipeManager::Test_AutoPour() {
  IBoardHud* hud = Hud();
  // Each lookup hangs on the one before, so a missing HUD, child or component ends in the same
  // error below.
  engine::Transform* root = hud ? hud->HudTransform() : nullptr;
  engine::Transform* field = root ? root->Find(kRunnerField) : nullptr;
  auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
  if (!input) {
    engine::Debug::LogError(std::string("[PipeManager] auto-pour: no input field at ") + kRunnerField);
    return;
  }
  Test_AutoPour(input->text());
}

void PipeManager::Test_AutoPour(std::string script) {
  if (autoPourRunning_) {
    engine::Debug::LogError("[PipeManager] auto-pour: a script is still running; this one is not started");
    return;
  }
  // Every piece is read before the first pour, so a typo pours nothing.
  std::vector<std::pair<int, int>> steps;
  std::string_view rest = script;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    const std::string_view piece = Trim(rest.substr(0, comma));
    // With no comma left the rest becomes empty and ends the loop. Empty pieces are skipped, so
    // "0->1,,2->3" gives two steps.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (piece.empty()) continue;
    auto step = ParseStep(piece);
    if (!step) {
      engine::Debug::LogError(engine::Format("[PipeManager] auto-pour step {0}: \"{1}\" is not from->to; nothing poured",
                                             steps.size() + 1, std::string(piece)));
      return;
    }
    steps.push_back(*step);
  }
  // Set before the routine starts: if the routine ran at once and stopped at a bad first step,
  // setting the flag afterwards would leave it up and block every later script.
  autoPourRunning_ = true;
  autoPour_ = StartCoroutine(AutoPourRoutine(std::move(steps)));
}

// The steps are taken by value, so they live in the coroutine's frame across its waits. Every exit
// has to clear autoPourRunning_, or no further script would start.
engine::Routine PipeManager::AutoPourRoutine(std::vector<std::pair<int, int>> steps) {
  for (size_t k = 0; k < steps.size(); ++k) {
    const int from = steps[k].first, to = steps[k].second;
    const int step = static_cast<int>(k) + 1;
    // Checked before the wait, because Test_CanRunStep may stay false for a missing pipe as long
    // as it is asked.
    for (int id : {from, to})
      if (!model_.GetPipeById(id)) {
        engine::Debug::LogError(engine::Format("[PipeManager] auto-pour step {0}: pipe {1} is not on the board ({2} pipes)",
                                               step, id, model_.PipeCount()));
        autoPourRunning_ = false;
        co_return;
      }
    co_await engine::WaitUntil([this, from, to] { return Test_CanRunStep(from, to); });
    // Looked up again, as the board may have changed while the routine was suspended. A step such
    // as "3->3" passes the wait but is refused here by a != b.
    PipeModel* a = model_.GetPipeById(from);
    PipeModel* b = model_.GetPipeById(to);
    const bool legal = a && b && a != b && a->HasWater() && a->IsCanBeSelected() && CanReceive(*b) &&
                       model_.IsPourLegal(*a, *b);
    if (!legal) {
      engine::Debug::LogError(engine::Format("测试倒水失败：第 {0} 步，瓶子 {1} 无法向瓶子 {2} 倒水", step, from, to));
      autoPourRunning_ = false;
      co_return;
    }
    TapPipe(from);
    co_await engine::WaitSeconds(0.1);
    TapPipe(to);
  }
  // Success is logged, and the next script let in, only after the last pour has ended.
  co_await engine::WaitWhile([this] { return model_.IsHavePourBehavior(); });
  engine::Debug::Log(engine::Format("测试倒水完成：共执行 {0} 步", steps.size()));
  autoPourRunning_ = false;
}

// ------------------------------------------------------------------ fixed sequences

engine::Routine PipeManager::TapSequence(std::vector<std::pair<double, int>> taps) {
  // Each wait comes before its own tap, so the times add up: TestDouble taps 0, 2, 1 and 2 no
  // sooner than 0.01, 0.02, 0.03 and 0.04 seconds after the start.
  for (const auto& [wait, id] : taps) {
    if (wait > 0) co_await engine::WaitSeconds(wait);
    TapPipe(id);
  }
}

void PipeManager::TestDouble() { StartCoroutine(TapSequence({{0.01, 0}, {0.01, 2}, {0.01, 1}, {0.01, 2}})); }

void PipeManager::TestPour() {
  const int count = model_.PipeCount();
  if (testPipeIndex >= count - 2) return;
  // With six pipes and the index at 0, four presses tap pipes 0 to 3 and later ones return above.
  const int tap = testPipeIndex;
  testPipeIndex = testPipeIndex + 1 >= count ? 0 : testPipeIndex + 1;
  const int special = model_.specialPipe ? model_.specialPipe->GetId() : count - 1;
  StartCoroutine(TapSequence({{0.01, tap}, {0.04, special}}));
}

void PipeManager::TestPour2() {
  const int count = model_.PipeCount();
  // Moves the same testPipeIndex as TestPour, but wraps: with four pipes the presses tap 0, 1, 2,
  // 3 and then 0 again.
  const int tap = testPipeIndex;
  testPipeIndex = testPipeIndex + 1 >= count ? 0 : testPipeIndex + 1;
  TapPipe(tap);
  TapPipe(2);
}

// ------------------------------------------------------------------ the board as a record

std::string PipeManager::TestGetLevelData() const {
  // Level values come from the current daily challenge when there is one and otherwise keep their
  // defaults; the positions are taken from the pipes on the board.
  Data::DailyChallengeLevelData record;
  if (const Data::DailyChallengeLevelData* current = model_.host().CurrentDailyChallengeLevelData()) {
    record.levelId = current->levelId;
    record.ids = current->ids;
    record.specialColorId = current->specialColorId;
    record.specialPipeType = current->specialPipeType;
    record.startValue = current->startValue;
    record.maxValue = current->maxValue;
    record.smallPipeScale = current->smallPipeScale;
  }
  std::vector<Data::PipePosition> positions;
  // The special pipe is left out, since its place goes into specialPosition below.
  for (const auto& p : model_.Pipes)
    if (p->PipeType != EPipeType::Special) positions.push_back({p->localPosition.x, p->localPosition.y});
  record.normalPositions = std::move(positions);
  if (const PipeModel* special = model_.specialPipe)
    record.specialPosition = {special->localPosition.x, special->localPosition.y};
  std::string json = Data::LevelDataSaver::RecordText(record);
  engine::Debug::LogError(json);
  return json;
}

void PipeManager::TestCPU() const {
  // Does nothing unless enableLag is set; the work grows in step with lagIntensity.
  if (!enableLag) return;
  long long sink = 0;
  for (int i = 0; i < lagIntensity; ++i) sink += engine::Random::Range(1, 100000);
  static volatile long long keep;
  keep = sink;  // kept, so the load is not optimised away
  (void)keep;
}

}  // namespace ScriptsCode::Pipe
