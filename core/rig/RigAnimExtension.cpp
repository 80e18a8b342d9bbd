#include "core/rig/RigAnimExtension.h"

#include <memory>

#include "engine/core/Guard.h"

namespace ScriptsCode::Extension {

void RigAnimExtension::Play(engine::PlayableDirector* anim, engine::Action<> stop) {
  engine::PlayableDirector& director = engine::Require(anim, "PlayableDirector");
  // The handler's own key, so it can take itself off the event.
  auto key = std::make_shared<char>();
  director.stopped.Add(engine::Delegate<engine::PlayableDirector*>(
      [stop = std::move(stop), key](engine::PlayableDirector* stoppedDirector) {
        stoppedDirector->stopped.RemoveKey(key.get());
        stop.Invoke();
      },
      key.get()));
  director.Play();
}

}  // namespace ScriptsCode::Extension
