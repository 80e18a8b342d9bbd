#pragma once
// The big shop window: the shop page's content in a window of its own, with
// a close button. It does not set the page up: its layout reads complete as
// it stands.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Zelmo {

class ShopUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "ShopUI";

  engine::Ref<engine::GameObject> _shopPanel;
  std::function<void()> closeAction;
  engine::Ref<engine::Button> Btn_Close;

  void InitData(std::function<void()> close) { closeAction = std::move(close); }
  void Init() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void OnClickClose();

  static void RegisterTemplate();
};

}  // namespace Zelmo
