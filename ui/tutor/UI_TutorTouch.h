#pragma once
// The small components the tutor steps place: the tap detector, the
// followers that keep a cut-out on a moving control, and the animated
// decorations. TutorScreenZone is the control-to-screen rectangle both the
// tap step and the follower use.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/text/Delegate.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Canvas;
class Camera;
class GameObject;
class RectTransform;
class Transform;
class Tween;
}  // namespace engine

namespace ZelmoCoreEx {

class ActionSequence;
class UI_TutorLayer;

// A control's rectangle on the screen (pixels, origin bottom left).
struct TutorScreenZone {
  float left = 0, right = 0, top = 0, bottom = 0;
  engine::Vector2 centre;
  float depth = 0;
};
// Projected through the canvas camera: left and bottom from the bottom-left
// corner, top from the top-left, right from the bottom-right.
TutorScreenZone ProjectControl(const engine::RectTransform& control, const engine::Camera& camera);
// Puts obj at a screen point on the layer: in the layer's local space when it
// has a rectangle transform, else at that point in world space.
void PlaceOnLayer(engine::Transform& obj, const UI_TutorLayer& layer, const TutorScreenZone& zone);

// Raises OnClick once, for a click that moved less than 10 pixels from its press.
class UI_TutorClick : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
  engine::Event<> OnClick;
  std::unique_ptr<engine::Event<>> OnPointerUpEvent;  // made on wake; nothing raises it
  bool mEventUsed = false;
  engine::Vector2 PointDownPos_;

  void Awake() override { OnPointerUpEvent = std::make_unique<engine::Event<>>(); }
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

// Keeps its object (a cut-out), the decoration and the touch rectangle on a
// control every frame.
class UI_TudorTouchZoneFollow : public engine::Component {
public:
  UI_TudorTouchZoneFollow() = default;

  engine::Ref<UI_TutorLayer> mUI_TutorLayer_;
  engine::Ref<engine::RectTransform> mDestControlRT_;
  engine::Ref<engine::Canvas> mWorldCanvas_;
  std::array<engine::Vector3, 4> fourCorners{};
  engine::Ref<engine::RectTransform> mUI_TutorLayerRT_;
  engine::Ref<engine::GameObject> mShowObject_;
  float mSetIgnoreZoneDelayTime_ = 0;
  std::function<void()> mAfterIgnoreZoneTimeAction_;
  bool mWillDelayCallAction_ = false;

  void Init(UI_TutorLayer* l, engine::RectTransform* rt, engine::Canvas* wc, engine::GameObject* so, float dt,
            std::function<void()> ac);
  void Update() override;
};

// Copies the followed transform's local scale every frame.
class UI_TutorAutoScaleFollow : public engine::Component {
public:
  engine::Ref<engine::Transform> _transform;
  void Init(engine::Transform* target) { _transform = engine::Ref<engine::Transform>(target); }
  void Update() override;
};

// A decoration's enter and exit animations.
class UI_TutorShowObject : public engine::Component {
public:
  std::shared_ptr<engine::Tween> EnterTween_;
  std::shared_ptr<ActionSequence> EnterAction_;
  std::shared_ptr<ActionSequence> OutAction_;

  void RunEnterAction();
  void RunOutAction();
  void OnDestroy() override;
};

// Every decoration component in obj and below: enter or exit animations.
void RunShowObjectEnterActions(engine::GameObject* obj);
void RunShowObjectOutActions(engine::GameObject* obj);

}  // namespace ZelmoCoreEx
