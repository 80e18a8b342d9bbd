#pragma once
// The spotlight: a full-screen darkening with a soft round hole. A tap
// inside the hole reaches the control under it and then runs the close
// action; taps elsewhere are swallowed. The hole is drawn by the graphic's
// own material copy from the same numbers the tap test uses.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Material.h"

namespace engine {
class Camera;
class Graphic;
class RectTransform;
}  // namespace engine

namespace ScriptsCode::Common {

class CircleMaskController : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
  static constexpr const char* kMissingParts = "参数缺失!";

  engine::Vector2 uv_center{0.5f, 0.5f};
  float _radius = 0.1f;
  float _softness = 0.01f;
  static inline int CenterID = -1;
  static inline int RadiusID = -1;
  static inline int SoftnessID = -1;
  static inline int AspectID = -1;
  engine::Ref<engine::Graphic> _graphic;
  engine::Ref<engine::RectTransform> _rect;
  engine::MaterialPtr _instancedMat;
  engine::Ref<engine::Camera> _camera;
  std::function<void()> _closeAction;
  std::vector<engine::RaycastResult> _raycastResults;

  void ApplyToMaterial(engine::Vector3 centerWorldPos, float radius, float softness, std::function<void()> closeAction);
  bool CheckIsValidClick(engine::Vector2 screenPoint, engine::Camera* eventCamera);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  // Sends the event to the first hit under the pointer (the mask itself
  // skipped) that has a T handler. True when one took it.
  template <class T>
  bool PassRaycastToUnderUI(engine::PointerEventData& data, engine::EventFunction<T> function) {
    _raycastResults.clear();
    engine::EventSystem::current().RaycastAll(data, _raycastResults);
    for (const auto& hit : _raycastResults) {
      engine::GameObject* go = hit.gameObject.get();
      if (!go || go == gameObject()) continue;
      if (engine::ExecuteEvents::Execute<T>(go, data, function)) return true;
    }
    return false;
  }

  void Awake() override;
  void OnDestroy() override;

private:
  static void LookUpIds();
  // The camera screen points go through: none for a canvas drawn straight
  // to the screen, else the mask's camera. False when that camera is missing.
  bool ResolveCamera(const engine::Camera*& camera) const;
  bool HasUsableRect() const;
};

}  // namespace ScriptsCode::Common
