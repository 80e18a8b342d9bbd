#pragma once
// A spotlight over one point of the screen with a tapping finger; a tap
// inside the light reaches the control under it and closes the guide.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class RectTransform;
}
namespace ScriptsCode::Common {
class CircleMaskController;
}

namespace Zelmo {

class TeachFingerNewController;

class GuideUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "GuideUI";

  engine::Ref<TeachFingerNewController> _fingerNewController;
  engine::Vector3 _showCenter;
  std::string aniName = "finger5";
  engine::Vector2 _size;
  float _radio = 0;
  float _softness = 0;
  engine::Ref<engine::RectTransform> _bgRectTransform;
  engine::Ref<ScriptsCode::Common::CircleMaskController> bg;

  void InitWithData(engine::Vector3 showCenterWPos, engine::Vector2 size);
  void InitWithData(engine::Vector3 showCenterWPos, float radio, float softness);
  void Init() override { OnShow(); }
  void OnShow() override;
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  // Half the diagonal of the lit area over the background's height; the
  // previous radius (logged) when the background has no height.
  float SolveRadio();
  void ShowLog(const std::string& content);

  static void RegisterTemplate();
};

}  // namespace Zelmo
