#pragma once
// Tween shortcuts on a Transform: world and local position (whole or one
// axis), local scale and rotation. Each tween has the transform as its
// target, so it stops untouched when the transform goes and is killed by
// TweenManager::KillTarget(transform). UI shortcuts live with the UI parts.
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/object/Transform.h"

namespace engine::Tweens {

enum class Axis { X = 0, Y = 1, Z = 2 };

std::shared_ptr<Tweener<Vector3>> Move(Transform* t, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> LocalMove(Transform* t, Vector3 end, float duration);
std::shared_ptr<Tweener<float>> MoveAxis(Transform* t, Axis axis, float end, float duration);
std::shared_ptr<Tweener<float>> LocalMoveAxis(Transform* t, Axis axis, float end, float duration);
std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, Vector3 end, float duration);
std::shared_ptr<Tweener<Vector3>> Scale(Transform* t, float end, float duration);
// Euler angles in degrees, interpolated as numbers (callers pick the way round).
std::shared_ptr<Tweener<Vector3>> LocalRotate(Transform* t, Vector3 endEuler, float duration);
// World rotation about z.
std::shared_ptr<Tweener<float>> RotateZ(Transform* t, float endDegrees, float duration);

}  // namespace engine::Tweens
