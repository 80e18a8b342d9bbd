#pragma once
// The one-page introduction of a blocker: opened on the level where the
// blocker first comes and by the level screen's coming-content button.
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"
#include "runtime/config/features/ETeachStep.h"

namespace engine {
class GameObject;
}
namespace ScriptsCode::UI {
class UIButton;
}

namespace Zelmo {

class TeachUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "TeachUI";

  ETeachStep teachStep = ETeachStep::None;
  engine::Ref<engine::GameObject> ClothTeach;
  engine::Ref<engine::GameObject> BaseTeach;
  engine::Ref<engine::GameObject> PackageTeach;
  engine::Ref<engine::GameObject> CurtainTeach;
  engine::Ref<engine::GameObject> LinkTeach;
  engine::Ref<engine::GameObject> ShortTeach;
  engine::Ref<engine::GameObject> ScrollTeach;
  engine::Ref<engine::GameObject> LabelTeach;
  engine::Ref<ScriptsCode::UI::UIButton> Btn_Close;

  void InitWithData(ETeachStep step) { teachStep = step; }
  void Init() override;
  void OnShow() override;
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void CloseUI() { Close(true); }
  void UpdateData() {}
  void ShowLog(const std::string& content);

  // The page of a step, or null when the step has none.
  engine::GameObject* PageOf(ETeachStep step) const;

  static void RegisterTemplate();
};

}  // namespace Zelmo
