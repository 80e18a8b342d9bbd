/*
 * Plays a blocker's skeleton animation or particle burst. PlayUnlockOrFinish checks the rig before
 * touching it and runs the end callback itself when the animation is missing. AddBurst builds an
 * effect that stays inactive until PlayEffect shows it, and a finished burst disables its object
 * again, so one effect can be replayed.
 */
#include "puzzle/board/BlockerRigUtil.h"

#include "core/rig/RigUtil.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace ScriptsCode::Pipe::BlockerRigUtil {

using UI::RigUtil;

engine::TrackEntry* PlayUnlockOrFinish(engine::SkeletonComponent* rig, const std::string& owner,
                                       const std::string& animation, int track, std::function<void()> onEnd) {
  const char* why = nullptr;
  if (!rig || !rig->state() || !rig->skeleton()) {
    why = "has no skeleton";
  } else if (!rig->skeleton()->data().FindAnimation(animation)) {
    why = "has no animation";
  }
  if (why) {
    engine::Debug::LogError("[" + owner + "] " + why + " \"" + animation + "\"; its unlock ends at once");
    // Runs inside this call, before the caller gets its null back, so whatever onEnd uses must be
    // ready beforehand.
    if (onEnd) onEnd();
    return nullptr;
  }
  RigUtil::ReStartRig(rig);
  engine::TrackEntry* entry = RigUtil::PlayRig(rig, animation, track, false);
  if (entry && onEnd) RigUtil::OnComplete(entry, engine::Delegate<>(std::move(onEnd)));
  return entry;
}

engine::ParticleSystem* AddBurst(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                                 const Burst& look) {
  engine::GameObject* go = engine::GameObject::CreateUI(name, parent);
  go->rectTransform()->SetSizeDelta({look.radius * 2, look.radius * 2});
  go->transform()->SetLocalPosition({pos.x, pos.y, 0});
  auto* system = go->AddComponent<engine::ParticleSystem>();
  system->main.duration = look.lifetime;
  system->main.loop = false;
  system->main.playOnAwake = false;
  system->main.startLifetime = {look.lifetime * 0.6f, look.lifetime};
  // A range from slowest to fastest: the default speed 260 with spread 0.5 gives 130 to 260.
  system->main.startSpeed = {look.speed * (1 - look.speedSpread), look.speed};
  system->main.startSize = {look.size * 0.6f, look.size};
  system->main.startRotation = {0, look.spin};
  system->main.startColor = look.color;
  // Turns pixels per second squared into a multiple of 9.81: a gravity of 981 becomes 100.
  system->main.gravityModifier = look.gravity / 9.81f;
  system->main.stopAction = engine::ParticleSystemStopAction::Disable;
  system->emission.rateOverTime = 0;
  system->emission.bursts = {engine::ParticleBurst{0, static_cast<float>(look.count), 1, 0.01f}};
  system->shape.shape = engine::ParticleShape::Circle;
  system->shape.radius = look.radius;
  system->colorOverLifetime.enabled = true;
  system->colorOverLifetime.start = engine::Color{1, 1, 1, 1};
  system->colorOverLifetime.end = look.endColor;
  system->sizeOverLifetime.enabled = true;
  system->sizeOverLifetime.size = engine::AnimationCurve::Linear(0, 1, 1, 0.35f);
  go->AddComponent<engine::ParticleSystemRenderer>()->sprite = look.sprite;
  go->SetActive(false);
  return system;
}

void ResetStandState(engine::SkeletonComponent* rig) {
  if (!rig || !rig->state() || !rig->skeleton()) return;
  // The tracks go first; one left in place would pose the bones again in the apply below.
  rig->state()->ClearTracks();
  rig->skeleton()->SetToSetupPose();
  rig->Update(0);
  rig->ApplyAnimation();
}

void PlayEffect(engine::ParticleSystem* effect) {
  if (!effect) return;
  // Activated before Play, as AddBurst leaves the object inactive and its stop action disables it
  // after a run.
  effect->gameObject()->SetActive(true);
  effect->Play();
}

}  // namespace ScriptsCode::Pipe::BlockerRigUtil
