#include "engine/script/Runner.h"

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/object/App.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& Installers() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void Runner::AddInstaller(std::function<void()> installer) { Installers().push_back(std::move(installer)); }

void Runner::InstallEngineHooks() {
  // Asset kinds register here, not from static initialisers, which the
  // linker drops from static libraries nobody references.
  AudioClip::RegisterAssetKind();
  App::AddFrameHook(FramePhase::BeginFrame, [] { Resources::Tick(); });
  // Tweens, then skeletons, clips, timelines and particles: LateUpdate sees this frame's pose.
  App::AddFrameHook(FramePhase::AfterRoutines, [] { TweenManager::Tick(); });
  for (auto& installer : Installers()) installer();
}

void Runner::StepFrame(double dt) {
  if (Clock::IsFake()) Clock::AdvanceFake(dt);
  App::Step(dt);
}

void Runner::SetBackground(bool background) {
  if (background) Preferences::Save();
  App::SetPaused(background);
}

}  // namespace engine
