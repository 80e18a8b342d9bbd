#pragma once
// A click animation for buttons: a click plays the component's animation,
// optionally only while the button on the same object is interactable.
#include <string>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Animation;
class Button;
}  // namespace engine

namespace Brantle {

class ButtonAniBase : public engine::Component, public engine::IPointerClickHandler {
public:
  void OnPointerClick(engine::PointerEventData&) override { DoAnimation(); }
  virtual void DoAnimation() = 0;
};

class ButtonAni_Animation : public ButtonAniBase {
public:
  engine::Ref<engine::Animation> ani;
  std::string aniClipName;
  bool playOnlyInteractable = false;
  engine::Ref<engine::Button> _button;

  void Awake() override;
  void DoAnimation() override;
};

}  // namespace Brantle
