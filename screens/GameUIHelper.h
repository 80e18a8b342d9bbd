#pragma once
// Opens and refreshes the main screens. Stand-in: the home page's reward
// bubble does not exist yet, so re-rolling it does nothing.
#include "core/singletons/Singleton.h"

namespace ScriptsCode::Manager {

class GameUIHelper : public Singleton<GameUIHelper> {
public:
  // Re-rolls the home page's reward bubble after a day change.
  void UpdateBubbleData() {}
};

}  // namespace ScriptsCode::Manager
