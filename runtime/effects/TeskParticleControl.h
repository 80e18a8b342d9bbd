#pragma once
// The component on a pooled effect's object: performs a request's phases
// with tweens (world x and y moved separately, local scale x and y, local
// rotation about z, the canvas group's alpha) and runs the request's
// callbacks. OnPfxDestroy is also the destroy hook, so the last request's
// OnPfxDestroy callback runs once more when a kept effect is destroyed.
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"
#include "engine/object/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "runtime/effects/TeskParticleInfo.h"

namespace Brantle::Particles {

// The sorting layer the effects' editor action puts particle renderers on.
inline constexpr const char* kEffectSortingLayer = "Effects";

class TeskParticleControl : public engine::Component {
public:
  TeskParticleControl();
  // The editor's settings only: a copy shows nothing and owns no tweens.
  TeskParticleControl(const TeskParticleControl& other);

  // Particle and mesh renderers (set in the editor or by GetAllRenderers).
  std::vector<engine::Ref<engine::Component>> _renderers;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool _hasCanvasGroup = false;
  bool IsAutoControl = false;  // the manager owns it and recycles it
  bool IsFromPool = false;     // the manager handed it out
  TeskParticleInfo _info;
  engine::AnimationCurve _distanceXCurve;  // declared, not read
  engine::AnimationCurve _distanceYCurve;
  std::vector<std::shared_ptr<engine::Tween>> _tweeners;

  // Editor action: particle renderers onto the effects layer at order 1000,
  // then every renderer below the object into _renderers.
  void GetAllRenderers();

  virtual void OnEnter(const TeskParticleInfo& info);
  virtual void OnPlay() {}
  virtual void OnMove();
  virtual void OnScale();
  virtual void OnRotate();
  virtual void OnFade();
  virtual void OnFinish();
  virtual void OnPfxDestroy();
  virtual void OnExit();

protected:
  void OnDestroy() override { OnPfxDestroy(); }

private:
  // The curve when it has keys, else the ease; endless loops for a looping request.
  void Keep(const std::shared_ptr<engine::Tween>& tween, engine::Ease ease, const engine::AnimationCurve& curve);
};

}  // namespace Brantle::Particles
