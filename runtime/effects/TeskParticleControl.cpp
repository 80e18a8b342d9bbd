/*
 * Performs one effect request on an object. OnEnter copies the request and puts the object in its
 * starting pose; the phase methods then read that copy and start tweens towards its end values,
 * and OnExit stops them. OnEnter must therefore come before any phase, and OnExit before the next
 * OnEnter, which forgets the old tweens while they may still be running. The phases don't depend
 * on each other: each returns at once when its settings are off, and Keep sets up and records
 * every tween they make.
 */
#include "runtime/effects/TeskParticleControl.h"

#include <cmath>

#include "engine/anim/TransformTweens.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Brantle::Particles {

namespace {
constexpr int kRendererSortingOrder = 1000;

// The list holds plain components, so the cast finds out which kind this is. Null or a component
// of neither kind fails both casts and is left alone.
void SetSortingOrder(engine::Component* renderer, int order) {
  if (auto* particles = dynamic_cast<engine::ParticleSystemRenderer*>(renderer)) {
    particles->sortingOrder = order;
  } else if (auto* mesh = dynamic_cast<engine::Renderer*>(renderer)) {
    mesh->SetSortingOrder(order);
  }
}
}  // namespace

// The phases here make at most six tweens (two to move, two to scale, one to rotate, one to fade),
// so one run of each fits without reallocating.
TeskParticleControl::TeskParticleControl() { _tweeners.reserve(10); }

// The request and both manager flags start from their defaults. A field added to the class is left
// out of copies unless it is listed here.
TeskParticleControl::TeskParticleControl(const TeskParticleControl& other)
    : engine::Component(other),
      _renderers(other._renderers),
      _canvasGroup(other._canvasGroup),
      _hasCanvasGroup(other._hasCanvasGroup),
      _distanceXCurve(other._distanceXCurve),
      _distanceYCurve(other._distanceYCurve) {
  _tweeners.reserve(10);
}

void TeskParticleControl::GetAllRenderers() {
  for (auto* system : GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (auto* renderer = system->GetComponent<engine::ParticleSystemRenderer>()) {
      renderer->sortingLayerName = kEffectSortingLayer;
      renderer->sortingOrder = kRendererSortingOrder;
    }
  }
  // Emptied first, so calling this again rebuilds the list instead of adding to it.
  _renderers.clear();
  for (auto* renderer : GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) _renderers.emplace_back(renderer);
  for (auto* renderer : GetComponentsInChildren<engine::Renderer>(true)) _renderers.emplace_back(renderer);
}

void TeskParticleControl::OnEnter(const TeskParticleInfo& info) {
  _info = info;
  _tweeners.clear();  // dropped, not stopped: OnExit stops them
  engine::Transform* t = transform();
  t->SetPosition(_info.OriginPos);
  // The local z is zeroed after the world position is set, because setting that position can
  // change every local axis. In the other order the origin's depth would come back.
  engine::Vector3 local = t->localPosition();
  local.z = 0;
  t->SetLocalPosition(local);
  // A phase that is off still gets its neutral value (scale 1, angle 0, alpha 1), since a reused
  // object bears the end values of its last showing.
  t->SetLocalScale(_info.Scale.IsEnable ? _info.Scale.From : engine::Vector3{1, 1, 1});
  t->SetEulerZ(_info.Rotate.IsEnable ? _info.Rotate.From : 0);
  if (_hasCanvasGroup && _canvasGroup) _canvasGroup->SetAlpha(_info.Fade.IsEnable ? _info.Fade.From : 1);
  if (_info.SoringOrder > 0) {
    for (const auto& renderer : _renderers) SetSortingOrder(renderer.get(), _info.SoringOrder);
  }
}

void TeskParticleControl::Keep(const std::shared_ptr<engine::Tween>& tween, engine::Ease ease,
                               const engine::AnimationCurve& curve) {
  if (!curve.keys().empty()) {
    tween->SetEase(curve);
  } else {
    tween->SetEase(ease);
  }
  if (_info.IsLoop) tween->SetLoops(-1, _info.LoopType);
  // Recorded so that OnExit can stop it; a tween that skipped this would go on moving the object
  // after the showing.
  _tweeners.push_back(tween);
}

void TeskParticleControl::OnMove() {
  const MoveConf& move = _info.Move;
  if (!move.IsEnable) return;
  // Each axis is judged alone. With a threshold of 120 and a distance of -450, a target 80 to the
  // side becomes a move of 450 to the left, while one 500 away keeps its place. A gap equal to the
  // threshold keeps the target too, so a zero threshold never replaces it.
  const engine::Vector3 from = _info.OriginPos, to = _info.TargetPos;
  // A target nearer than the threshold would hardly move: go the set distance instead.
  const float x = std::fabs(to.x - from.x) < move.Threshold.x ? from.x + move.Distance.x : to.x;
  const float y = std::fabs(to.y - from.y) < move.Threshold.y ? from.y + move.Distance.y : to.y;
  Keep(engine::Tweens::MoveAxis(transform(), engine::Tweens::Axis::X, x, _info.Duration), move.EaseX, move.CurveX);
  Keep(engine::Tweens::MoveAxis(transform(), engine::Tweens::Axis::Y, y, _info.Duration), move.EaseY, move.CurveY);
}

void TeskParticleControl::OnScale() {
  const ScaleConf& scale = _info.Scale;
  if (!scale.IsEnable) return;
  engine::Transform* t = transform();
  // z keeps its value: the effects are flat.
  auto axis = [t](float engine::Vector3::*component, float end, float duration) {
    auto tween = engine::TweenManager::To<float>(
        [t, component] { return t->localScale().*component; },
        [t, component](float v) {
          // The whole scale is read afresh and one component changed, so the x and y tweens can
          // run side by side without undoing each other.
          engine::Vector3 s = t->localScale();
          s.*component = v;
          t->SetLocalScale(s);
        },
        end, duration);
    tween->SetTarget(t);
    return tween;
  };
  Keep(axis(&engine::Vector3::x, scale.To.x, _info.Duration), scale.EaseX, scale.CurveX);
  Keep(axis(&engine::Vector3::y, scale.To.y, _info.Duration), scale.EaseY, scale.CurveY);
}

void TeskParticleControl::OnRotate() {
  const RotateConf& rotate = _info.Rotate;
  if (!rotate.IsEnable) return;
  Keep(engine::Tweens::LocalRotate(transform(), {0, 0, rotate.To}, _info.Duration), rotate.EaseZ, rotate.CurveZ);
}

void TeskParticleControl::OnFade() {
  const FadeConf& fade = _info.Fade;
  // Without a canvas group there is no alpha to change, so the fade is skipped and the other
  // phases still run.
  if (!fade.IsEnable || !_hasCanvasGroup || !_canvasGroup) return;
  engine::CanvasGroup* group = _canvasGroup.get();
  auto tween = engine::TweenManager::To<float>([group] { return group->alpha(); },
                                               [group](float a) { group->SetAlpha(a); }, fade.To, _info.Duration);
  tween->SetTarget(group);
  Keep(tween, fade.Ease, fade.Curve);
}

void TeskParticleControl::OnFinish() {
  // The callback is optional, and calling an empty std::function throws.
  if (_info.OnFinish) _info.OnFinish(this);
}

void TeskParticleControl::OnPfxDestroy() {
  if (_info.OnPfxDestroy) _info.OnPfxDestroy();
}

void TeskParticleControl::OnExit() {
  for (const auto& tween : _tweeners) {
    // False leaves the object where the tween had brought it instead of jumping to the end value.
    if (tween) tween->Kill(false);
  }
  _tweeners.clear();
}

}  // namespace Brantle::Particles
