/*
 * Draws the day's quests into the save record, counts reported progress against configured targets
 * and gives out the final box. Until Init has succeeded taskItemSaveDatas returns null, so lookups
 * find no quest and reported progress is dropped. AddQuestProgress is where progress enters, and
 * the call that completes a quest also queues its kind for the notice. The DayChange message leads
 * to NewDayRefresh, which drops the queue and the list and draws again. Targets are looked up in
 * the configuration at each check, not stored by the draw.
 */
#include "collections/dailyquest/DailyQuestManager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <random>

#include "core/message/MessageHandler.h"
#include "core/util/GameUtil.h"
#include "economy/PropManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/text/EnumTable.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/dailychallenge/DailyChallengeManager.h"
#include "runtime/config/GameCommonConfigs.h"
#include "runtime/config/features/DaiyQuestConfig.h"
#include "services/analytics/LogServer.h"

namespace Zelmo {

using ScriptsCode::DailyTaskItemLocalData;
using ScriptsCode::DailyTaskLocalData;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// [0, span) from the generator, without the modulo's bias, the same on every library.
int Pick(std::mt19937& generator, int span) {
  // A span of one or less has a single answer, and the generator is not advanced for it.
  if (span <= 1) return 0;
  const uint32_t s = static_cast<uint32_t>(span);
  // The highest raw value that still belongs to a whole block of span values. For span 10,
  // UINT32_MAX % 10 is 5, so 6 values are left over and limit is UINT32_MAX - 6; the raw values 0
  // to limit then hold each remainder equally often. For span 4 nothing is left over and no value
  // is rejected.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % s + 1) % s;
  uint32_t raw = 0;
  do {
    raw = static_cast<uint32_t>(generator());
  } while (raw > limit);
  return static_cast<int>(raw % s);
}

std::optional<int> ParseLevel(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses text with anything after the number, such as "8a", and ec covers text
  // without a number or one too large for int.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string KindList(const std::vector<DailyQuestType>& kinds) {
  std::string text;
  for (auto kind : kinds) text += (text.empty() ? "" : ", ") + engine::EnumToString(kind);
  return text;
}

}  // namespace

DailyQuestManager::~DailyQuestManager() {
  // Dispose lowers the flag, so a destructor that runs after it does not remove the handler a
  // second time.
  if (subscribed_) MessageHandler::Remove(MessageType::DayChange, this, &DailyQuestManager::NewDayRefresh);
}

void DailyQuestManager::Dispose() {
  if (subscribed_) MessageHandler::Remove(MessageType::DayChange, this, &DailyQuestManager::NewDayRefresh);
  subscribed_ = false;
  Singleton<DailyQuestManager>::Dispose();
}

const DaiyQuestConfig* DailyQuestManager::Config() const {
  const auto* hub = GameManager::GameCommonConfigs();
  return hub ? &hub->DaiyQuestConfig : nullptr;
}

DailyTaskLocalData* DailyQuestManager::Record() const {
  auto& root = ScriptsCode::StoreDataControl::Instance;
  return root && root->DailyTask ? &*root->DailyTask : nullptr;
}

std::vector<DailyTaskItemLocalData>* DailyQuestManager::taskItemSaveDatas() {
  // This gate keeps a saved list from being read or advanced before Init has decided whether it
  // still belongs to today.
  if (!IsInit) return nullptr;
  DailyTaskLocalData* record = Record();
  return record ? &record->Tasks : nullptr;
}

DailyTaskItemLocalData* DailyQuestManager::FindTask(DailyQuestType type) {
  auto* tasks = taskItemSaveDatas();
  if (!tasks) return nullptr;
  // The pointer returned leads into the saved vector itself, so changes through it reach the save
  // record. It must not be kept across a draw or a day change, which clear and refill that vector.
  for (auto& task : *tasks) {
    if (task.taskType == type) return &task;
  }
  return nullptr;
}

// ---- open levels ------------------------------------------------------------------

void DailyQuestManager::ReadOpenLevels() {
  if (levelsRead_) return;
  const auto* hub = GameManager::GameCommonConfigs();
  if (!hub) return;  // read once the configuration is there
  // Set only after the configuration was found, so an earlier call leaves the flag down and a
  // later one tries again.
  levelsRead_ = true;
  const std::string& text = hub->functionOpenConfigs.DaliyTaskOpenData;
  const auto cut = text.find('_');
  if (cut == std::string::npos) return;  // one part: open from the first level, never announced
  const std::string_view first = std::string_view(text).substr(0, cut);
  std::string_view second = std::string_view(text).substr(cut + 1);
  // Cuts off a third part and whatever follows: "8_10_3" gives "10". When there is no further
  // underscore, find returns npos and substr keeps the whole text.
  second = second.substr(0, second.find('_'));
  const auto ready = ParseLevel(first);
  const auto open = ParseLevel(second);
  if (!ready || !open) {
    engine::Debug::LogError("[DailyQuestManager] DaliyTaskOpenData \"" + text +
                            "\": a level that is not a number reads as -1");
  }
  // Each level falls back on its own, so one bad part does not spoil the other: "x_10" gives -1
  // and 10.
  readyLevel = ready.value_or(-1);
  openLevel = open.value_or(-1);
}

int DailyQuestManager::GetOpenLevel() {
  ReadOpenLevels();
  return openLevel;
}

int DailyQuestManager::GetReadyOpenLevel() {
  ReadOpenLevels();
  return readyLevel;
}

// The comparison is strict: with "8_10" quests are open from level 11, not 10. With openLevel at
// -1 they are open from level 0 on.
bool DailyQuestManager::IsOpenDailyTask() { return GetOpenLevel() < GameManager::Instance()->currentLevel; }

bool DailyQuestManager::IsReadyOpenDailyTask() {
  const int level = GameManager::Instance()->currentLevel;
  // Together with IsOpenDailyTask this leaves no gap and no overlap: for "8_10" levels 9 and 10
  // are announced and level 11 is open.
  return GetReadyOpenLevel() < level && level <= GetOpenLevel();
}

// ---- start and draw -----------------------------------------------------------------

void DailyQuestManager::Init() {
  // Can be called repeatedly: it does nothing once bound, and while quests are closed it returns
  // without a trace, so a later call can still bind.
  if (IsInit || !IsOpenDailyTask()) return;
  if (!Record()) {
    engine::Debug::LogError("[DailyQuestManager] the save has no DailyTask record; the quests wait for it");
    return;
  }
  IsInit = true;
  // IsNewDay decides between a forced draw and keeping a saved list that is not empty.
  InitDailyQuestDatas(IsNewDay);
  if (!subscribed_) {
    MessageHandler::Add(MessageType::DayChange, this, &DailyQuestManager::NewDayRefresh);
    subscribed_ = true;
  }
  // The new day has been used up here; later day changes arrive through the message instead.
  IsNewDay = false;
}

bool DailyQuestManager::IsFullWaterColorKind(DailyQuestType type) {
  // Matches by the enum's name, so a fill-colour kind has to carry the fullWaterColorTask text in
  // its name to be recognised.
  return engine::EnumToString(type).find(fullWaterColorTask) != std::string::npos;
}

int DailyQuestManager::DrawableKindCount(const DaiyQuestConfig& config, bool challengeOpen) {
  // A set, because the configuration may list a kind more than once and a repeat adds nothing to
  // draw. Two fill kinds, the challenge kind and three others give 5 while the challenge is open
  // and 4 while it is not.
  std::set<DailyQuestType> kinds;
  bool fill = false;
  for (const auto& data : config.mDatas_) {
    if (data.mType_ == DailyQuestType::eWinChallengeLevel && !challengeOpen) continue;
    if (IsFullWaterColorKind(data.mType_)) {
      fill = true;
    } else {
      kinds.insert(data.mType_);
    }
  }
  return static_cast<int>(kinds.size()) + (fill ? 1 : 0);
}

std::vector<DailyQuestType> DailyQuestManager::DrawKinds(const DaiyQuestConfig& config, bool challengeOpen,
                                                         uint32_t seed) {
  // This cap is what ends the loop below: while fewer than wanted are drawn, some entry still
  // passes its checks. The exclusions in DrawableKindCount and in the loop must therefore stay the
  // same, or the loop could run forever. An empty configuration gives 0 and the loop is not
  // entered, so no index into the empty list is taken.
  const int wanted = std::min(MAX_QUEST_COUNT, DrawableKindCount(config, challengeOpen));
  std::vector<DailyQuestType> drawn;
  std::mt19937 generator(seed);
  const int entries = static_cast<int>(config.mDatas_.size());
  bool fillDrawn = false;
  while (static_cast<int>(drawn.size()) < wanted) {
    // Picks an entry, not a kind, so a kind listed twice is twice as likely to come up. Rejected
    // picks advance the generator too; the same seed, configuration and challenge state still give
    // the same list.
    const DailyQuestType kind = config.mDatas_[static_cast<std::size_t>(Pick(generator, entries))].mType_;
    if (kind == DailyQuestType::eWinChallengeLevel && !challengeOpen) continue;
    if (std::find(drawn.begin(), drawn.end(), kind) != drawn.end()) continue;
    const bool fill = IsFullWaterColorKind(kind);
    // After one fill colour is drawn the others are refused, though they are different kinds,
    // matching their count of one in DrawableKindCount.
    if (fill && fillDrawn) continue;
    fillDrawn = fillDrawn || fill;
    drawn.push_back(kind);
  }
  return drawn;
}

void DailyQuestManager::InitDailyQuestDatas(bool isReset) {
  DailyTaskLocalData* record = Record();
  const DaiyQuestConfig* config = Config();
  // Checked before anything is cleared, so a missing configuration leaves the saved record
  // untouched.
  if (!record || !config) return;
  // The usual restart within a day: the saved quests and their progress are kept.
  if (!isReset && !record->Tasks.empty()) return;
  record->ClearData();
  const bool challengeOpen = DailyChallengeManager::Instance()->IsOpen();
  const int drawable = DrawableKindCount(*config, challengeOpen);
  // Too few kinds is reported but not fatal; the day then simply has a shorter list.
  if (drawable < MAX_QUEST_COUNT) {
    engine::Debug::LogError(
        engine::Format("[DailyQuestManager] only {0} quest kinds can be drawn; today has {0}", drawable));
  }
  // A fresh generator seeded from the clock, as every day's draw.
  const auto seed = static_cast<uint32_t>(static_cast<uint64_t>(engine::Clock::Now().Ticks()) / 10'000);
  const auto kinds = DrawKinds(*config, challengeOpen, seed);
  // Each quest starts from zero progress, in the order drawn, which is also the order
  // GetAllTaskDatas returns.
  for (auto kind : kinds) record->Tasks.push_back({kind, 0});
  engine::Debug::Log("[DailyQuestManager] today's quests: " + KindList(kinds));
}

void DailyQuestManager::NewDayRefresh(int /*days*/) {
  // Kinds still queued were completed yesterday and must not be announced among the new quests.
  taskPopQuestTypeList_.clear();
  if (auto* tasks = taskItemSaveDatas()) tasks->clear();
  InitDailyQuestDatas(true);
}

// ---- progress ---------------------------------------------------------------------

int DailyQuestManager::GetQuestTaskNeedCompleteCount(DailyQuestType type, int pageIndex) {
  const DaiyQuestConfig* config = Config();
  const DailyQuestData* data = config ? config->Find(type) : nullptr;
  if (!data) return kUnreadableTarget;
  return data->TargetAt(pageIndex).value_or(kUnreadableTarget);
}

int DailyQuestManager::GetQuestProgress(DailyQuestType type) {
  const auto* task = FindTask(type);
  // A kind that is not among today's quests reads as 0, the same as one not yet begun.
  return task ? task->progress : 0;
}

bool DailyQuestManager::IsComplete(DailyQuestType type, int pageIndex) {
  const DaiyQuestConfig* config = Config();
  const DailyQuestData* data = config ? config->Find(type) : nullptr;
  // A kind the configuration no longer lists never completes.
  if (!data || pageIndex < 0 || pageIndex >= data->TargetCount()) return false;
  return GetQuestProgress(type) >= GetQuestTaskNeedCompleteCount(type, pageIndex);
}

int DailyQuestManager::GetCompleteTaskCount() {
  auto* tasks = taskItemSaveDatas();
  if (!tasks) return 0;
  return static_cast<int>(
      std::count_if(tasks->begin(), tasks->end(), [this](const auto& task) { return IsComplete(task.taskType); }));
}

void DailyQuestManager::AddQuestProgress(DailyQuestType type, int amount) {
  if (!IsOpenDailyTask()) return;
  DailyTaskItemLocalData* task = FindTask(type);
  // A completed quest takes no more progress, so its kind is queued and logged once and not again
  // on each later report.
  if (!task || IsComplete(type)) return;
  // Past the target is fine (the notice shows it); past int is not.
  task->progress = amount > 0 && task->progress > INT_MAX - amount ? INT_MAX : task->progress + amount;
  // Only the call that crosses the target gets past here. With a target of 3 and progress 2,
  // adding 4 stores 6 and queues the kind; the next call already returns at the check above.
  if (!IsComplete(type)) return;
  taskPopQuestTypeList_.push_back(type);
  // The profile's completed-quest count comes with the profile record.
  ScriptsCode::LogServer::TaskTrace("task_complete", std::to_string(GetCompleteTaskCount()));
}

std::vector<const DailyQuestData*> DailyQuestManager::GetAllTaskDatas() {
  std::vector<const DailyQuestData*> out;
  auto* tasks = taskItemSaveDatas();
  const DaiyQuestConfig* config = Config();
  if (!tasks || !config) return out;
  for (const auto& task : *tasks) {
    if (const DailyQuestData* data = config->Find(task.taskType)) {
      // The pointers lead into the configuration and are not the caller's to free.
      out.push_back(data);
    } else if (reportedMissing_.insert(task.taskType).second) {
      engine::Debug::LogError("[DailyQuestManager] today's quest " + engine::EnumToString(task.taskType) +
                              " is no longer configured; it is not shown and cannot complete");
    }
  }
  return out;
}

bool DailyQuestManager::IsHaveLastReward() {
  const DailyTaskLocalData* record = Record();
  auto* tasks = taskItemSaveDatas();
  // The empty list has to be refused here, since all_of is true for an empty range and would offer
  // a box on a day without quests.
  if (!record || !tasks || tasks->empty() || record->IsGetLastReward) return false;
  return std::all_of(tasks->begin(), tasks->end(), [this](const auto& task) { return IsComplete(task.taskType); });
}

bool DailyQuestManager::IsContainFullWaterColorTaskType(int waterColorId) {
  const DailyQuestType kind = PipeIdConverterToTask(waterColorId);
  // eNone is ruled out first, so a colour without a quest kind cannot match a saved entry.
  return kind != DailyQuestType::eNone && FindTask(kind) != nullptr;
}

DailyQuestType DailyQuestManager::PipeIdConverterToTask(int waterColorId) {
  // Builds the enum's name from the id: 5 becomes "eFullWaterColor_5". A name that matches no kind
  // comes back as eNone.
  const std::string name = engine::Format("{0}_{1}", fullWaterColorTask, waterColorId);
  return ScriptsCode::Common::GameUtil::StringToEnum<DailyQuestType>(name, true, DailyQuestType::eNone);
}

void DailyQuestManager::RemoveTaskPopQuestTypeListItem(DailyQuestType type) {
  auto it = std::find(taskPopQuestTypeList_.begin(), taskPopQuestTypeList_.end(), type);
  // Erases the first match only, and a kind that is not queued changes nothing.
  if (it != taskPopQuestTypeList_.end()) taskPopQuestTypeList_.erase(it);
}

// ---- the final box ------------------------------------------------------------------

bool DailyQuestManager::TakeLastReward() {
  if (!IsHaveLastReward()) return false;
  // IsHaveLastReward has just found the record, so it is not null here. Marking the box before the
  // grant makes a further call return false, so the rewards are given once.
  Record()->IsGetLastReward = true;
  ScriptsCode::LogServer::TaskTrace("task_getreward", "1");
  if (const DaiyQuestConfig* config = Config()) {
    ScriptsCode::Manager::PropManager::Get().AddProps(config->mBoxDatas_, ScriptsCode::GameEnum::EFromPlace::None);
  }
  return true;
}

}  // namespace Zelmo
