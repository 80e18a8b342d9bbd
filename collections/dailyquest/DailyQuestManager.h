#pragma once
// The daily quests' manager. Stand-in: only the new-day flag the day
// counters raise, so the quests start afresh when they initialise.
#include "core/singletons/Singleton.h"

namespace Zelmo {

class DailyQuestManager : public Singleton<DailyQuestManager> {
public:
  bool IsNewDay = false;
};

}  // namespace Zelmo
