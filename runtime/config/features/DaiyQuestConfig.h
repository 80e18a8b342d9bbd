#pragma once
// The daily quests' designer data: the quests a day draws from, each with
// its description term (a "{0}" for the target), its comma-separated
// targets (only the first counts) and its icon, and the rewards of the
// final box that all four completed quests open.
#include <optional>
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"
#include "runtime/config/features/DailyQuestType.h"

namespace Zelmo {

struct DailyQuestData {
  DailyQuestType mType_ = DailyQuestType::eNone;
  std::string mDescription_;
  std::string mTargetNum_;
  std::string atlasPath;
  std::string taskIconName;

  // The target at index (of the comma-separated list), or none when the
  // index is past the list or the entry is not a whole number.
  std::optional<int> TargetAt(int index) const;
  // How many targets the list holds (entries between commas).
  int TargetCount() const;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mType_", &DailyQuestData::mType_), engine::json::F("mDescription_", &DailyQuestData::mDescription_),
      engine::json::F("mTargetNum_", &DailyQuestData::mTargetNum_),
      engine::json::F("atlasPath", &DailyQuestData::atlasPath),
      engine::json::F("taskIconName", &DailyQuestData::taskIconName));
};

struct DaiyQuestConfig {
  std::vector<DailyQuestData> mDatas_;
  std::vector<ScriptsCode::PropData> mBoxDatas_;

  // The entry of a kind (a later entry of one kind replaces an earlier
  // one), null when none.
  const DailyQuestData* Find(DailyQuestType type) const;

  // Logs each entry whose first target is not a number (those read as 10000).
  void ReportProblems() const;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("mDatas_", &DaiyQuestConfig::mDatas_),
                                                      engine::json::F("mBoxDatas_", &DaiyQuestConfig::mBoxDatas_));
};

}  // namespace Zelmo
