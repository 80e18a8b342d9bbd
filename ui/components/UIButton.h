#pragma once
// A button with a click cool-down on unscaled time, and a switch features
// use to refuse clicks while a request is running.
#include "engine/ui/Button.h"

namespace ScriptsCode::UI {

class UIButton : public engine::Button {
public:
  UIButton() = default;
  UIButton(const UIButton&) = default;

  float _newNumber = 0;
  bool _isMute = false;
  float clickGapTime = 1;
  bool isEnhanced = false;
  // Unscaled time of the last accepted click.
  float clickTime = -1;
  bool isAbleToUse = true;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  // A click from code, with the same checks as a tap. True when accepted.
  bool Click();

  void SetIsAbleToUse(bool value) { isAbleToUse = value; }
  void SetMute(bool state) { _isMute = state; }
  void SetIsEnhanced(bool state) { isEnhanced = state; }
};

}  // namespace ScriptsCode::UI
