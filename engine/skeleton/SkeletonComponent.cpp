/*
 * Runs skeleton components through the frame: waking registers one shared animation-phase step and
 * builds the runtime, enabling puts the component in a global list, and the step walks that list
 * to advance and apply each valid, active one. Both the frame step and manual calls end in the
 * private Apply, which sets the order of pose, hooks and world matrices.
 */
#include "engine/skeleton/SkeletonComponent.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/anim/AnimationPhase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
std::vector<Ref<SkeletonComponent>>& Live() {
  static std::vector<Ref<SkeletonComponent>> live;
  return live;
}
void EnsurePhaseStep() {
  static const int id = AnimationPhase::Add(AnimationPhase::kSkeletons, [] { SkeletonComponent::UpdateAll(); });
  (void)id;
}
}  // namespace

// The hooks, the runtime and listed_ are left out, so a copy starts unlisted and without the
// source's subscribers.
SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : Component(other),
      skeletonDataAsset(other.skeletonDataAsset),
      initialSkinName(other.initialSkinName),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      timeScale(other.timeScale),
      freeze(other.freeze),
      unscaledTime(other.unscaledTime),
      updateMode(other.updateMode) {}

SkeletonComponent::~SkeletonComponent() = default;

void SkeletonComponent::Initialize(bool overwrite) {
  if (IsValid() && !overwrite) return;
  Clear();
  if (!skeletonDataAsset) return;
  skeleton_ = std::make_unique<Skeleton>(skeletonDataAsset);
  state_ = std::make_unique<AnimationState>(skeletonDataAsset);
  // An unknown skin is only logged; setup goes on with the default skin.
  if (!initialSkinName.empty() && !skeleton_->SetSkin(initialSkinName)) {
    Debug::LogError("[" + SimpleTypeName<SkeletonComponent>() + "] no skin \"" + initialSkinName + "\" in " +
                    skeletonDataAsset->name());
  }
  skeleton_->SetToSetupPose();
  if (!startingAnimation.empty()) {
    if (state_->SetAnimation(0, startingAnimation, startingLoop)) {
      // A zero step counts as the entry's first advance, so the skeleton shows the animation's
      // first pose at once. The component's own hooks already run here, inside Initialize.
      state_->Update(0);
      Apply(false);
      return;
    }
  }
  skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::Clear() {
  state_.reset();
  skeleton_.reset();
}

void SkeletonComponent::SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data) {
  skeletonDataAsset = std::move(data);
  Initialize(true);
}

void SkeletonComponent::Update(float delta) {
  if (!IsValid()) return;
  // freeze overrides updateMode, even Nothing, so a frozen component still advances.
  SkeletonUpdateMode mode = freeze ? SkeletonUpdateMode::OnlyEventTimelines : updateMode;
  if (mode == SkeletonUpdateMode::Nothing) return;
  state_->Update(delta * timeScale);
  if (mode == SkeletonUpdateMode::OnlyAnimationStatus) return;
  Apply(mode == SkeletonUpdateMode::OnlyEventTimelines);
}

void SkeletonComponent::ApplyAnimation() {
  if (IsValid()) Apply(false);
}

void SkeletonComponent::Apply(bool eventsOnly) {
  // Callbacks may clear or re-initialise this component: hold on to what we apply.
  AnimationState* state = state_.get();
  Skeleton* skeleton = skeleton_.get();
  state->Apply(*skeleton, eventsOnly);
  if (eventsOnly || skeleton_.get() != skeleton) return;
  // Bone changes made in UpdateLocal are included in the world matrices computed next; local
  // changes made in UpdateWorld show only after another computation.
  UpdateLocal(this);
  if (skeleton_.get() != skeleton) return;
  skeleton->UpdateWorldTransform();
  UpdateWorld(this);
  UpdateComplete(this);
}

void SkeletonComponent::Awake() {
  EnsurePhaseStep();
  // Passing false keeps a runtime that was already built before waking.
  if (skeletonDataAsset) Initialize(false);
}

void SkeletonComponent::OnEnable() {
  // Guards against a second listing, which would advance the component twice per frame.
  if (!listed_) {
    Live().emplace_back(this);
    listed_ = true;
  }
}

void SkeletonComponent::OnDisable() {
  if (listed_) {
    std::erase_if(Live(), [this](const Ref<SkeletonComponent>& r) { return !r || r.get() == this; });
    listed_ = false;
  }
}

void SkeletonComponent::OnDestroy() { OnDisable(); }

void SkeletonComponent::UpdateAll() {
  // Callbacks may enable or disable components and so change the live list; iterating a copy keeps
  // the loop valid. One enabled during the loop waits for the next call, and one disabled by an
  // earlier callback is caught by the check below.
  auto snapshot = Live();
  for (auto& ref : snapshot) {
    SkeletonComponent* c = ref.get();
    if (!c || !c->isActiveAndEnabled() || !c->IsValid()) continue;
    float dt = c->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Catching per component lets the rest of the list still advance after one throws.
    try {
      c->Update(dt);
    } catch (const std::exception& e) {
      Debug::LogException("[" + DemangledFullName(typeid(*c)) + "] skeleton update failed: " + e.what());
    } catch (...) {
      Debug::LogException("[" + DemangledFullName(typeid(*c)) + "] skeleton update failed");
    }
  }
  std::erase_if(Live(), [](const Ref<SkeletonComponent>& r) { return !r; });
}

}  // namespace engine
