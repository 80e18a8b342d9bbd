#pragma once
// The daily quests' saved record ("DailyTask"): whether the first quest list
// was shown by itself, whether today's final box was taken, and today's
// quests in draw order with their progress.
#include <vector>

#include "engine/text/Json.h"
#include "game/save/BaseStoreData.h"
#include "runtime/config/features/DailyQuestType.h"

namespace ScriptsCode {

struct DailyTaskItemLocalData {
  Zelmo::DailyQuestType taskType = Zelmo::DailyQuestType::eNone;
  int progress = 0;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("taskType", &DailyTaskItemLocalData::taskType),
                                                      engine::json::F("progress", &DailyTaskItemLocalData::progress));
};

struct DailyTaskLocalData : BaseStoreData {
  bool IsOpened = false;
  bool IsGetLastReward = false;
  std::vector<DailyTaskItemLocalData> Tasks;

  // A new record: nothing drawn, the first list not yet shown.
  void ResetData() {
    IsOpened = false;
    ClearData();
  }
  // The day's redraw: no quests, the box not taken. The first list stays
  // shown: it opens by itself once per save, not once a day.
  void ClearData() {
    Tasks.clear();
    IsGetLastReward = false;
  }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("IsOpened", &DailyTaskLocalData::IsOpened),
                           engine::json::F("IsGetLastReward", &DailyTaskLocalData::IsGetLastReward),
                           engine::json::F("Tasks", &DailyTaskLocalData::Tasks));
};

}  // namespace ScriptsCode
