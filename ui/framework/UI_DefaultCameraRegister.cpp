/*
 * Start hands the object's engine::Camera to UI_Manager; an object without one changes nothing.
 */
#include "ui/framework/UI_DefaultCameraRegister.h"

#include "engine/ui/Camera.h"
#include "ui/framework/UI_Manager.h"

namespace ZelmoCoreEx {

void UI_DefaultCameraRegister::Start() {
  if (auto* camera = GetComponent<engine::Camera>()) UI_Manager::GetInstance()->SetUIDefaultCamera(camera);
}

}  // namespace ZelmoCoreEx
