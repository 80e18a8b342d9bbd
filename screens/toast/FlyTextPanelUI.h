#pragma once
// The window form of the floating text: a text that plays its clip at a
// world position on the top layer and closes itself when the clip ends.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Zelmo {

class FlyTextPanelUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "FlyTextPanelUI";

  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::CanvasGroup> ContentCanvasGroup;
  engine::Ref<engine::GameObject> txtRoot;
  engine::Ref<engine::Text> txt_count;

  void SetData(const std::string& txt, engine::Vector3 position);

  void Init() override;
  void OnShow() override { UI_WindowBase::OnShow(); }
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  static void RegisterTemplate();
};

}  // namespace Zelmo
