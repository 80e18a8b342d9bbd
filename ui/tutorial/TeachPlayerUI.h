#pragma once
// The guide to the settings button that reveals hidden layers: a cat comes
// in, idles until the close button, then leaves and the window closes. It
// is offered once (the save remembers it from the moment it opens).
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class GameObject;
class SkeletonGraphic;
}  // namespace engine
namespace ScriptsCode::UI {
class UIButton;
}

namespace Zelmo {

class TeachPlayerUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "TeachPlayerUI";
  static constexpr const char* kCatSkeletonPath = "Spine/TeachCat";

  std::string _aniName = "Review2";
  std::string _aniClose = "Review2close";
  std::string _rigName1 = "show";
  std::string _rigName2 = "idle";
  std::string _rigName3 = "end";
  bool _isPlayCloseFlow = false;
  float _aniDelay = 0.5f;
  engine::Ref<engine::Animation> MainGroup;
  engine::Ref<engine::GameObject> MainGroup2;
  engine::Ref<ScriptsCode::UI::UIButton> Btn_Close;
  engine::Ref<engine::SkeletonGraphic> CatRig;

  void Init() override;
  void OnShow() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void CloseFlow();
  engine::Routine ShowAni();

  static void RegisterTemplate();

private:
  engine::Routine GuideSequence();
  engine::Routine LeaveRoutine();
  engine::Routine PlayAndWait(std::string name);
  void PlaySound(const std::string& path);
};

}  // namespace Zelmo
