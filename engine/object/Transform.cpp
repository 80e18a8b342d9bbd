/*
 * Derives world poses by walking up the parent chain on each call, so nothing needs refreshing
 * when an ancestor moves. Position in x and y goes through 2D matrices, while z, rotation and
 * scale are combined separately by sums and products. Positions are read and written through the
 * virtual localPosition() and SetLocalPosition(), which lets a subclass store them in another
 * form.
 */
#include "engine/object/Transform.h"

#include "engine/object/GameObject.h"

namespace engine {

Matrix2D Transform::LocalMatrix() const {
  Vector3 p = localPosition();
  return Matrix2D::TRS({p.x, p.y}, localEuler_.z, {localScale_.x, localScale_.y});
}

Matrix2D Transform::localToWorldMatrix() const {
  Matrix2D m = LocalMatrix();
  for (GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent()) {
    // Each ancestor is multiplied on the left, nearest first, so a point passes through its own
    // local matrix and then outwards to the root.
    m = o->transform()->LocalMatrix() * m;
  }
  return m;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
  Vector2 w = localToWorldMatrix().MultiplyPoint({0, 0});
  // Depth is a plain sum of the local z values; rotation and scale of the parents don't touch it.
  float z = localPosition().z;
  for (Transform* p = parent(); p; p = p->parent()) z += p->localPosition().z;
  return {w.x, w.y, z};
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  Vector2 local = p ? p->worldToLocalMatrix().MultiplyPoint({world.x, world.y}) : Vector2{world.x, world.y};
  float z = world.z;
  // Takes off the ancestors' depth, the reverse of position(): world z 5 under parents adding up
  // to 3 stores 2.
  for (Transform* q = p; q; q = q->parent()) z -= q->localPosition().z;
  SetLocalPosition({local.x, local.y, z});
}

float Transform::eulerZ() const {
  float z = localEuler_.z;
  // Angles are added without wrapping, so 350 under a parent at 20 reads 370.
  for (Transform* p = parent(); p; p = p->parent()) z += p->localEuler_.z;
  return z;
}

void Transform::SetEulerZ(float degrees) {
  float parentZ = 0;
  for (Transform* p = parent(); p; p = p->parent()) parentZ += p->localEuler_.z;
  localEuler_.z = degrees - parentZ;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) {
    // Multiplies axis by axis and leaves rotation out: x scale 2 under a parent with 3 gives 6.
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  }
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 w = localToWorldMatrix().MultiplyPoint({local.x, local.y});
  return {w.x, w.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector2 l = worldToLocalMatrix().MultiplyPoint({world.x, world.y});
  return {l.x, l.y, world.z - position().z};
}

Vector3 Transform::TransformVector(Vector3 local) const {
  // MultiplyVector leaves out the translation, so this suits directions and offsets;
  // TransformPoint is for places.
  Vector2 w = localToWorldMatrix().MultiplyVector({local.x, local.y});
  return {w.x, w.y, local.z};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Vector2 l = worldToLocalMatrix().MultiplyVector({world.x, world.y});
  return {l.x, l.y, world.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}
size_t Transform::childCount() const { return gameObject()->childCount(); }
Transform* Transform::GetChild(size_t index) const {
  GameObject* c = gameObject()->GetChild(index);
  return c ? c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view path) const {
  GameObject* c = gameObject()->Find(path);
  return c ? c->transform() : nullptr;
}
int Transform::GetSiblingIndex() const { return gameObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject()->SetAsLastSibling(); }
void Transform::SetAsFirstSibling() { gameObject()->SetAsFirstSibling(); }

}  // namespace engine
