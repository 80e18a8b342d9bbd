#pragma once
// An editor aid for template editing; it does nothing in the running game.
#include "engine/object/Component.h"

namespace ScriptsCode::Common {

class PrefabVisibilityControl : public engine::Component {
public:
  bool hideOnExitPrefabMode = false;
};

}  // namespace ScriptsCode::Common
