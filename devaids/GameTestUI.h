#pragma once
// The testers' panel, opened from the home page's test button while the
// debug switch is on: jump to a level, enter an A/B variant, open card
// packs, finish a card theme, add potion keys. Development builds only.
#include <string>

#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Zelmo {

class GameTestUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "GameTestUI";

  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::Button> Btn_SkipLevel;
  engine::Ref<engine::InputField> InputField_SkipLevel;
  engine::Ref<engine::Text> txt_ABId;
  engine::Ref<engine::Button> Btn_EnterAbId;
  engine::Ref<engine::InputField> InputField_AbId;
  engine::Ref<engine::Button> Btn_OpenPack;
  engine::Ref<engine::InputField> InputField_CardPack;
  engine::Ref<engine::Text> Txt_CardPack;
  engine::Ref<engine::Button> Btn_FinishTheme;
  engine::Ref<engine::InputField> InputField_CardTheme;
  engine::Ref<engine::Text> Txt_CardTheme;
  engine::Ref<engine::Button> Btn_PotionAdd;
  engine::Ref<engine::InputField> InputField_MagicPotion;
  engine::Ref<engine::Text> Txt_MagicPotion;

  void Init() override;
  void OnShow() override { UI_WindowBase::OnShow(); }
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override { UI_WindowBase::OnClose(); }
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void OnClickSkipLevel();
  void OnClickEnterAbId();
  void OnClickOpenPack();
  void OnClickFinishTheme();
  void OnClickPotionAdd();

  static void RegisterTemplate();
};

}  // namespace Zelmo
