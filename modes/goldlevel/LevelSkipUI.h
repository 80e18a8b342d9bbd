#pragma once
// The skip inside a special level: what the level would pay now (the coins
// of a coin level, the box reached in a limited-time level) and the skip,
// which finishes the level as won.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Zelmo {

class LevelSkipUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "LevelSkipUI";

  std::vector<engine::Ref<engine::GameObject>> goldObjects;
  std::vector<engine::Ref<engine::GameObject>> limitedTimeObjects;
  std::vector<engine::Ref<engine::GameObject>> limitedTimeBoxObjects;  // one per reward step
  engine::Ref<engine::Text> txt_GoldCount_GoldLevel;
  engine::Ref<engine::Button> Btn_Skip;
  engine::Ref<engine::Button> Btn_Close;

  void Init() override;
  void OnShow() override;
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void OnClickSkip();

private:
  bool bound_ = false;
};

}  // namespace Zelmo
