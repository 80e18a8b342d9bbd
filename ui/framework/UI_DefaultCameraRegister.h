#pragma once
// Makes the camera on its object the window manager's default UI camera
// for the scene (every scene load clears it).
#include "engine/object/Component.h"

namespace ZelmoCoreEx {

class UI_DefaultCameraRegister : public engine::Component {
public:
  UI_DefaultCameraRegister() = default;
  UI_DefaultCameraRegister(const UI_DefaultCameraRegister&) = default;
  void Start() override;
};

}  // namespace ZelmoCoreEx
