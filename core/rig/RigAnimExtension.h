#pragma once
// Plays a timeline director with a callback for when it stops (windows'
// appear and disappear timelines). Despite the name, no skeleton is involved.
#include "engine/text/Delegate.h"
#include "engine/timeline/PlayableDirector.h"

namespace ScriptsCode::Extension {

class RigAnimExtension {
public:
  // stop (if any) runs once, the first time the director stops after this
  // call; two calls give two callbacks, in call order.
  static void Play(engine::PlayableDirector* anim, engine::Action<> stop);
};

}  // namespace ScriptsCode::Extension
