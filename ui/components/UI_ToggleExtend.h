#pragma once
// Shows its own object by a toggle's state: active = mSaveCheck_ XOR on, so
// with the default the object shows while the toggle is off.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Toggle.h"

class UI_ToggleExtend : public engine::Component {
public:
  UI_ToggleExtend() = default;
  UI_ToggleExtend(const UI_ToggleExtend&) = default;

  engine::Ref<engine::Toggle> mToggle_;
  bool mSaveCheck_ = true;

  void ToggleValueChanged(bool b);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

private:
  bool subscribed_ = false;
};
