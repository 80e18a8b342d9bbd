#pragma once
// Skeleton components: a world-space one (SkeletonAnimation) and a canvas one
// (SkeletonGraphic) over the same runtime. Each owns its Skeleton and
// AnimationState, made from shared SkeletonData. They advance and apply in
// the frame's animation phase (after tweens, before LateUpdate), so
// LateUpdate readers see this frame's pose. The renderer reads skeleton()
// (world bone matrices, slot colours and attachments in draw order) and the
// component's transform; nothing here draws.
//
// One frame: delta = frame time (scaled, or unscaled with unscaledTime) x
// timeScale; the state advances; BeforeApply (on the state) runs; the pose is
// applied and events fire; UpdateLocal runs (tint slots here); world
// transforms are computed; UpdateWorld and UpdateComplete run.
// freeze (or updateMode OnlyEventTimelines) still advances time and fires
// events and completions, but leaves the pose alone.
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/Delegate.h"

namespace engine {

enum class SkeletonUpdateMode {
  Nothing = 0,              // no time passes
  OnlyAnimationStatus = 1,  // time passes, nothing is applied, no events
  OnlyEventTimelines = 2,   // time passes, events and completions fire, the pose stays
  FullUpdate = 3,
};

class SkeletonComponent : public Component {
public:
  SkeletonComponent() = default;
  // A copy keeps the settings; its runtime is rebuilt when it wakes.
  SkeletonComponent(const SkeletonComponent& other);
  ~SkeletonComponent() override;

  // Settings, as a template sets them.
  std::shared_ptr<const SkeletonData> skeletonDataAsset;
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = false;
  float timeScale = 1;
  bool freeze = false;
  bool unscaledTime = false;
  SkeletonUpdateMode updateMode = SkeletonUpdateMode::FullUpdate;

  // Builds the skeleton and state from the data (again when overwrite), with the
  // initial skin and the starting animation, in the setup pose. Without data it clears.
  void Initialize(bool overwrite);
  // Drops the skeleton and state.
  void Clear();
  // New data, then Initialize(true).
  void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> data);
  bool IsValid() const { return skeleton_ != nullptr; }

  Skeleton* skeleton() const { return skeleton_.get(); }
  AnimationState* state() const { return state_.get(); }

  // Advances by delta seconds (before timeScale) and applies, as the frame does.
  void Update(float delta);
  using Component::Update;
  // Applies the state to the skeleton now and recomputes world transforms.
  void ApplyAnimation();

  Action<SkeletonComponent*> UpdateLocal;
  Action<SkeletonComponent*> UpdateWorld;
  Action<SkeletonComponent*> UpdateComplete;

  // Advances every enabled skeleton component (the animation-phase step).
  static void UpdateAll();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  void Apply(bool eventsOnly);
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  bool listed_ = false;
};

// A skeleton placed in the world (a scene object's transform).
class SkeletonAnimation : public SkeletonComponent {};

// A skeleton drawn inside a canvas, on a UI object.
class SkeletonGraphic : public SkeletonComponent {
public:
  Color color{};  // multiplies every slot colour when drawn
  bool raycastTarget = false;
};

}  // namespace engine
