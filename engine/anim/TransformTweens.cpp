/*
 * Builds tweens that animate a Transform by pairing a getter with a setter. Make passes the pair
 * to TweenManager::To and marks the transform as the target. The lambdas hold the raw transform
 * pointer; for a tween the manager drives itself, Tween::Advance checks the target first and kills
 * the tween once it is gone.
 */
#include "engine/anim/TransformTweens.h"

namespace engine::Tweens {

namespace {
// Returns a reference into the caller's vector, so the same helper reads and writes a component.
float& Of(Vector3& v, Axis a) { return a == Axis::X ? v.x : (a == Axis::Y ? v.y : v.z); }

// Callers spell out T, since it cannot be deduced from a lambda passed as a std::function.
template <class T>
std::shared_ptr<Tweener<T>> Make(Transform* t, std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  auto tw = TweenManager::To<T>(std::move(get), std::move(set), end, duration);
  tw->SetTarget(t);
  return tw;
}
}  // namespace

std::shared_ptr<Tweener<Vector3>> Move(Transform* t, Vector3 end, float duration) {
  return Make<Vector3>(t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

std::shared_ptr<Tweener<Vector3>> LocalMove(Transform* t, Vector3 end, float duration) {
  return Make<Vector3>(t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration);
}

std::shared_ptr<Tweener<float>> MoveAxis(Transform* t, Axis axis, float end, float duration) {
  return Make<float>(
      t, [t, axis] { Vector3 p = t->position(); return Of(p, axis); },
      [t, axis](float v) {
        // The position is read afresh at each step, so changes made to the other two axes
        // meanwhile are kept and an X and a Y tween can run together.
        Vector3 p = t->position();
        Of(p, axis) = v;
        t->SetPosition(p);
      },
      end, duration);
}

std::shared_ptr<Tweener<float>> LocalMoveAxis(Transform* t, Axis axis, float end, float duration) {
  return Make<float>(
      t, [t, axis] { Vector3 p = t->localPosition(); return Of(p, axis); },
      [t, axis](float v) {
        Vector3 p = t->localPosition();
        Of(p, axis) = v;
        t->SetLocalPosition(p);
      },
      end, duration);
}

std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, Vector3 end, float duration) {
  return Make<Vector3>(t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, float end, float duration) {
  return Scale(t, Vector3(end, end, end), duration);
}

std::shared_ptr<Tweener<Vector3>> LocalRotate(Transform* t, Vector3 endEuler, float duration) {
  return Make<Vector3>(t, [t] { return t->localEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); }, endEuler,
                       duration);
}

std::shared_ptr<Tweener<float>> RotateZ(Transform* t, float endDegrees, float duration) {
  return Make<float>(t, [t] { return t->eulerZ(); }, [t](float v) { t->SetEulerZ(v); }, endDegrees, duration);
}

}  // namespace engine::Tweens
