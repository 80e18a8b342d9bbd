/*
 * Keeps the list of enabled cameras and converts points between world, screen and viewport space.
 * Enabling a camera lists it, disabling or destroying removes it, and main takes the first tagged
 * match in list order. The conversions go through pixelRect, which is worked out from the current
 * screen size on each call, so nothing needs refreshing after a resize.
 */
#include "engine/ui/Camera.h"

#include <algorithm>

#include "engine/core/StateReset.h"
#include "engine/input/Screen.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine {

namespace {
std::vector<Ref<Camera>>& Registered() {
  static std::vector<Ref<Camera>> list;
  return list;
}
const bool kResetRegistered = [] {
  StateReset::Add("Camera", [] { Registered().clear(); });
  return true;
}();
void Unregister(Camera* c) {
  auto& list = Registered();
  std::erase_if(list, [c](const Ref<Camera>& r) { return !r || r.get() == c; });
}
}  // namespace

void Camera::OnEnable() {
  // Removing first keeps a camera from being listed twice. It also moves a re-enabled camera to
  // the end, which can change which tagged camera main finds first.
  Unregister(this);
  Registered().push_back(Ref<Camera>(this));
}
void Camera::OnDisable() { Unregister(this); }
void Camera::OnDestroy() { Unregister(this); }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (auto& r : Registered()) {
    Camera* c = r.get();
    if (c && !c->destroying() && c->isActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

Camera* Camera::main() {
  for (Camera* c : allCameras()) {
    if (c->gameObject()->tag == "MainCamera") return c;
  }
  return nullptr;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}
// Rounds to the nearest pixel but gives at least 1, so a rect 0.3 pixels wide still reports 1.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(pixelRect().width + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(pixelRect().height + 0.5f)); }
float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix2D Camera::WorldToScreenMatrix() const {
  Rect pr = pixelRect();
  Vector3 c = transform()->position();
  // The rect's height spans twice orthographicSize: size 5 over 1080 pixels gives 108 pixels per
  // unit. With the camera at x 2 and a 1920-pixel rect, the x offset is 960 - 216 = 744, so world
  // x 2 lands on 960, the centre.
  float unitsToPixels = pr.height / (2 * orthographicSize_);
  // Rotation and scale of the camera object are ignored: a 2D camera.
  return {unitsToPixels, 0, 0, unitsToPixels, pr.x + pr.width / 2 - c.x * unitsToPixels,
          pr.y + pr.height / 2 - c.y * unitsToPixels};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = WorldToScreenMatrix().MultiplyPoint({world.x, world.y});
  return {s.x, s.y, world.z - transform()->position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector2 w = WorldToScreenMatrix().Inverse().MultiplyPoint({screen.x, screen.y});
  return {w.x, w.y, transform()->position().z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect pr = pixelRect();
  return {(screen.x - pr.x) / pr.width, (screen.y - pr.y) / pr.height, screen.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect pr = pixelRect();
  return {pr.x + v.x * pr.width, pr.y + v.y * pr.height, v.z};
}
Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return ScreenToWorldPoint(ViewportToScreenPoint(v)); }

}  // namespace engine
