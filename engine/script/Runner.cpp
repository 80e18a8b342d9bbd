#include "engine/script/Runner.h"

#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/io/Resources.h"
#include "engine/object/App.h"
#include "engine/object/EngineHooks.h"

namespace engine {

void Runner::AddInstaller(std::function<void()> installer) { EngineHooks::AddInstaller(std::move(installer)); }

void Runner::InstallEngineHooks() {
  // Asset kinds register here, not from static initialisers, which the
  // linker drops from static libraries nobody references.
  AudioClip::RegisterAssetKind();
  App::AddFrameHook(FramePhase::BeginFrame, [] { Resources::Tick(); });
  // Tweens, then skeletons, clips, timelines and particles: LateUpdate sees this frame's pose.
  App::AddFrameHook(FramePhase::AfterRoutines, [] { TweenManager::Tick(); });
  EngineHooks::RunInstallers();
}

void Runner::StepFrame(double dt) {
  if (Clock::IsFake()) Clock::AdvanceFake(dt);
  App::Step(dt);
}

void Runner::SetBackground(bool background) { EngineHooks::SetBackground(background); }

}  // namespace engine
