#pragma once
// Position, rotation (degrees about z; x and y are kept for callers that set
// them) and scale of a game object relative to its parent, and the world pose
// derived from them. Every game object has exactly one.
#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Transform : public Component {
public:
  Transform() = default;
  Transform(const Transform& other) = default;

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
  float localRotationZ() const { return localEuler_.z; }
  void SetLocalRotationZ(float degrees) { localEuler_.z = degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World pose (2D: x, y, rotation about z, scale x and y; z is carried along).
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float eulerZ() const;  // world rotation about z
  void SetEulerZ(float degrees);
  Vector3 lossyScale() const;

  Matrix2D localToWorldMatrix() const;
  Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;
  Vector3 InverseTransformVector(Vector3 world) const;

  // Hierarchy shortcuts onto the game object.
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

protected:
  // The matrix from this transform's local space to its parent's.
  virtual Matrix2D LocalMatrix() const;

private:
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
