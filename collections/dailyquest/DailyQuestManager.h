#pragma once
// The daily quests: four kinds drawn each day from the configured list,
// progress that features report as it happens, a queue of the quests
// completed since the last result screen, and the final box that all four
// open once a day. The progress lives in the save's "DailyTask" record.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/singletons/Singleton.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/DailyQuestType.h"

namespace ScriptsCode {
struct DailyTaskItemLocalData;
struct DailyTaskLocalData;
}  // namespace ScriptsCode

namespace Zelmo {

struct DailyQuestData;
struct DaiyQuestConfig;

class DailyQuestManager : public Singleton<DailyQuestManager> {
public:
  static constexpr int MAX_QUEST_COUNT = 4;
  static constexpr const char* fullWaterColorTask = "eFullWaterColor";
  // What a quest counts to when its target cannot be read.
  static constexpr int kUnreadableTarget = 10000;

  bool IsInit = false;
  // Set by the day counters when a new day began (at launch or while running).
  bool IsNewDay = false;
  int openLevel = -1;
  int readyLevel = -1;

  ~DailyQuestManager() override;
  // Forgets the instance and stops listening for the day.
  void Dispose() override;

  // Once quests are open: binds today's list to the saved one, draws when the
  // day is new or nothing is saved, and listens for the next day.
  void Init();

  // From functionOpenConfigs.DaliyTaskOpenData ("8_10": announced, then open);
  // read once. A text with fewer than two parts leaves both -1.
  int GetOpenLevel();
  int GetReadyOpenLevel();
  bool IsOpenDailyTask();
  // The quest button's "coming soon".
  bool IsReadyOpenDailyTask();

  void AddQuestProgress(DailyQuestType type, int amount);
  void UpdateTask_OnLevelComplete(DailyQuestType type) { AddQuestProgress(type, 1); }
  bool IsComplete(DailyQuestType type, int pageIndex = 0);
  int GetQuestProgress(DailyQuestType type);
  int GetQuestTaskNeedCompleteCount(DailyQuestType type, int pageIndex = 0);
  // The configured entries of today's quests, in saved order; a saved kind the
  // configuration no longer lists is left out (logged once).
  std::vector<const DailyQuestData*> GetAllTaskDatas();
  int GetCompleteTaskCount();
  bool IsHaveLastReward();
  bool IsContainFullWaterColorTaskType(int waterColorId);
  static DailyQuestType PipeIdConverterToTask(int waterColorId);

  std::vector<DailyQuestType>& GetTaskPopQuestTypeList() { return taskPopQuestTypeList_; }
  void RemoveTaskPopQuestTypeListItem(DailyQuestType type);
  void ClearTaskPopQuestTypeList() { taskPopQuestTypeList_.clear(); }

  // Today's quests: the saved list once Init has bound it, else null.
  std::vector<ScriptsCode::DailyTaskItemLocalData>* taskItemSaveDatas();
  // The entry of a kind among today's, or null.
  ScriptsCode::DailyTaskItemLocalData* FindTask(DailyQuestType type);

  // Draws today's quests; isReset clears the record (and its box) first.
  void InitDailyQuestDatas(bool isReset);
  // The day change: the completion queue and today's list go, four new ones come.
  void NewDayRefresh(int days);

  // Marks today's box taken, sends "task_getreward" and grants the box's
  // rewards (no reward source). False, granting nothing, unless a box waits.
  bool TakeLastReward();

  // As many distinct kinds as the configuration can give, up to four: at
  // most one fill-colour kind, the challenge kind only while it is open.
  // A draw picks an entry uniformly by index from a generator seeded with seed.
  static std::vector<DailyQuestType> DrawKinds(const DaiyQuestConfig& config, bool challengeOpen, uint32_t seed);
  // How many kinds such a draw can give (fill kinds counting as one).
  static int DrawableKindCount(const DaiyQuestConfig& config, bool challengeOpen);
  static bool IsFullWaterColorKind(DailyQuestType type);

private:
  friend class Singleton<DailyQuestManager>;
  DailyQuestManager() = default;

  void ReadOpenLevels();
  const DaiyQuestConfig* Config() const;
  ScriptsCode::DailyTaskLocalData* Record() const;

  std::vector<DailyQuestType> taskPopQuestTypeList_;
  bool levelsRead_ = false;
  bool subscribed_ = false;
  std::set<DailyQuestType> reportedMissing_;
};

}  // namespace Zelmo
