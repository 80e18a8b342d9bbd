#pragma once
// The daily quests' manager. Stand-in: only the new-day flag the day
// counters raise, so the quests start afresh when they initialise, and a
// progress call that counts nothing until the quests exist.
#include "game/save/DailyQuestType.h"
#include "core/singletons/Singleton.h"

namespace Zelmo {

class DailyQuestManager : public Singleton<DailyQuestManager> {
public:
  bool IsNewDay = false;

  void Init() {}

  void AddQuestProgress(DailyQuestType /*type*/, int /*amount*/) {}
};

}  // namespace Zelmo
