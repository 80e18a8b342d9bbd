#pragma once
// An orthographic 2D camera: it looks along +z (a camera at z -10 sees the
// objects at z 0) centred on its object's x and y, and
// shows orthographicSize world units above and below its centre. Owns the
// mapping between world space and screen pixels (origin bottom left). The
// enabled cameras on active objects make the engine's list of all cameras;
// the main camera is the first of them whose object is tagged "MainCamera".
#include <vector>

#include "engine/core/Math.h"
#include "engine/object/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
  Camera() = default;
  Camera(const Camera& other) = default;

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-6f ? size : 1e-6f; }
  bool orthographic() const { return true; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color c) { backgroundColor_ = c; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  // The viewport as fractions of the screen.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // z of the result: distance in front of the camera (world z minus camera z).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the argument: distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // World x, y to screen pixels as one affine map.
  Matrix2D WorldToScreenMatrix() const;

  bool IsVisibleLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask_ >> layer) & 1; }

  static Camera* main();
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  float orthographicSize_ = 5;
  float depth_ = 0;
  Color backgroundColor_ = Color::FromBytes(49, 77, 121);
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  int cullingMask_ = -1;
  Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
