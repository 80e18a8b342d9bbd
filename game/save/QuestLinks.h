#pragma once
// How the save side, the prop store and the advertisements report to the
// daily quests: the quests are a collection, above them in the layers, so
// they count through these links. The level flow installs them when it
// makes the game state; until then a report goes nowhere.
#include <functional>

#include "runtime/config/features/DailyQuestType.h"

namespace Zelmo {

struct QuestLinks {
  std::function<void(DailyQuestType, int)> AddQuestProgress;
  // The day counters saw a new day.
  std::function<void()> OnNewDay;

  static QuestLinks& Get();
  static void AddProgress(DailyQuestType type, int amount) {
    if (auto& add = Get().AddQuestProgress) add(type, amount);
  }
  static void NewDay() {
    if (auto& day = Get().OnNewDay) day();
  }
};

}  // namespace Zelmo
