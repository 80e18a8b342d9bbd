/*
 * Starts a director's timeline with the follow-up attached as its stop action, or queues the
 * follow-up as a zero-delay call when there is nothing to play.
 */
#include "ui/components/PlayableFlow.h"

#include "core/rig/RigAnimExtension.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/timeline/PlayableDirector.h"

namespace Zelmo {

void PlayThen(engine::PlayableDirector* director, std::function<void()> stopped) {
  if (!director || !director->playableAsset) {
    if (stopped) engine::TweenManager::DelayedCall(0, std::move(stopped));
    return;
  }
  engine::Action<> onStop;
  if (stopped) onStop.Add(std::move(stopped));
  ScriptsCode::Extension::RigAnimExtension::Play(director, std::move(onStop));
}

}  // namespace Zelmo
