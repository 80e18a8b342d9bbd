/*
 * Cuts a round hole into a dark overlay and lets taps through it. ApplyToMaterial turns a world
 * point into a position inside the overlay's rect, stores centre, radius and softness, and writes
 * them to a private material copy. OnPointerUp measures the release point against those stored
 * numbers, so drawing and tapping share one circle. A release inside is forwarded to what lies
 * below, then the stored close action runs.
 */
#include "ui/tutorial/CircleMaskController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

namespace ScriptsCode::Common {

// The ids are static and set together, so CenterID alone tells whether the lookup has been done
// for all instances.
void CircleMaskController::LookUpIds() {
  if (CenterID >= 0) return;
  CenterID = engine::Shader::PropertyToID("_Center");
  RadiusID = engine::Shader::PropertyToID("_Radius");
  SoftnessID = engine::Shader::PropertyToID("_Softness");
  AspectID = engine::Shader::PropertyToID("_AspectRatio");
}

void CircleMaskController::Awake() { _camera = engine::Camera::main(); }

// The copy made in ApplyToMaterial belongs to this component, so it goes when the component goes.
void CircleMaskController::OnDestroy() { engine::Material::Destroy(_instancedMat); }

// The root canvas decides the render mode, since the mask may sit in a nested canvas. Placement
// and tap test both come through here, which keeps them on the same camera.
bool CircleMaskController::ResolveCamera(const engine::Camera*& camera) const {
  const engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
  if (canvas && canvas->rootCanvas()) canvas = canvas->rootCanvas();
  if (canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
    camera = nullptr;  // its world is screen pixels
    return true;
  }
  camera = _camera.get();
  return camera != nullptr;
}

// Both the placement and the tap test divide by the rect's sizes.
bool CircleMaskController::HasUsableRect() const {
  if (!_rect) return false;
  const engine::Rect r = _rect->rect();
  return r.width > 0 && r.height > 0;
}

// The early returns come before any number is stored, so a failed call leaves the earlier circle
// and close action in force.
void CircleMaskController::ApplyToMaterial(engine::Vector3 centerWorldPos, float radius, float softness,
                                           std::function<void()> closeAction) {
  const engine::Camera* camera = nullptr;
  if (!_graphic || !ResolveCamera(camera) || !HasUsableRect()) {
    engine::Debug::LogError(kMissingParts);
    return;
  }
  // The copy is made once and reused by later calls. Writing to the graphic's original material
  // instead would move the hole for anything else that uses it.
  if (!_instancedMat && _graphic->hasCustomMaterial()) {
    _instancedMat = engine::Material::Instantiate(*_graphic->material());
    _graphic->SetMaterial(_instancedMat);
  }
  if (!_instancedMat) return;
  LookUpIds();
  _radius = radius;
  _softness = softness;

  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, centerWorldPos);
  engine::Vector2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_rect.get(), screen, camera, local);
  const engine::Rect r = _rect->rect();
  // Fractions of the rect, counted from its x and y origin. With x = -500 and width 1000, a local
  // x of 0 gives 0.5.
  uv_center = {(local.x - r.x) / r.width, (local.y - r.y) / r.height};

  _instancedMat->SetVector(CenterID, {uv_center.x, uv_center.y, 0, 0});
  // The material fades its edge in below its radius; pushing it out by the
  // softness keeps the whole tappable circle clear on screen.
  _instancedMat->SetFloat(RadiusID, _radius + _softness);
  _instancedMat->SetFloat(SoftnessID, _softness);
  _instancedMat->SetFloat(AspectID, r.height / r.width);
  _graphic->SetMaterialDirty();
  _closeAction = std::move(closeAction);
}

// The event camera is ignored in favour of the one ApplyToMaterial used.
bool CircleMaskController::CheckIsValidClick(engine::Vector2 screenPoint, engine::Camera* /*eventCamera*/) {
  const engine::Camera* camera = nullptr;
  if (!ResolveCamera(camera)) return false;
  if (!HasUsableRect()) {
    engine::Debug::LogError(kMissingParts);
    return false;
  }
  engine::Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(_rect.get(), screenPoint, camera, local)) {
    return false;
  }
  const engine::Rect r = _rect->rect();
  const float a = (local.x - r.x) / r.width - uv_center.x;
  // Multiplying by height / width turns the vertical offset into widths, like a, so the circle
  // stays round. In a 1000 by 2000 rect, 100 units up is 0.05 of the height and becomes 0.1.
  const float b = (r.height / r.width) * ((local.y - r.y) / r.height - uv_center.y);
  // A hair of slack so a tap on the edge stays inside after float rounding.
  return std::sqrt(a * a + b * b) <= _radius + 1e-6f;
}

void CircleMaskController::OnPointerDown(engine::PointerEventData&) {
  // Taking the press is what brings the release here.
}

void CircleMaskController::OnPointerUp(engine::PointerEventData& eventData) {
  if (!CheckIsValidClick(eventData.position, _camera.get())) return;
  // The click goes out before the close action, while the window is still up. Its result is not
  // used, so the guide closes even when no control took the click.
  PassRaycastToUnderUI<engine::IPointerClickHandler>(eventData, &engine::ExecuteEvents::pointerClickHandler);
  if (_closeAction) _closeAction();
}

}  // namespace ScriptsCode::Common
