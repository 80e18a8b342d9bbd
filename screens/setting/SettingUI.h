#pragma once
// The settings popup: music, sound effects, vibration and (by an A/B value)
// the hidden-layer switch; terms and privacy links on the home page; restart
// and leave inside a level; an optional remote banner.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/framework/EUIPanelName.h"
#include "runtime/config/features/StrategyConfig.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/widgets/SelectionWidgets.h"

namespace engine {
class Animation;
class Button;
class GameObject;
}  // namespace engine
namespace ScriptsCode::Manager {
class GameSettingManager;
}

namespace Zelmo {

class SettingUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "SettingUI";

  ScriptsCode::UI::EUIPanelName from_UI = ScriptsCode::UI::EUIPanelName::None;
  std::function<void()> BackGameAction;
  ScriptsCode::Manager::GameSettingManager* settingManager = nullptr;
  std::optional<RemoteConfigs::StrategyConfig> _skipConfig;
  bool _cacheClearMarkWater = false;

  engine::Ref<engine::Animation> enter_Animation;
  // From "Configs/SettingLinks" at every opening.
  std::string url_Terms;
  std::string url_Privacy;
  // The hosts the links and the banner may open (https only).
  std::vector<std::string> allowedUrlHosts{"www.pourwell.games"};
  engine::Ref<engine::GameObject> _fingerController;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::GameObject> SkipBanner;
  engine::Ref<engine::Button> Btn_Skip;
  engine::Ref<engine::Button> Btn_Music;
  engine::Ref<engine::GameObject> Image_Musicclose;
  engine::Ref<engine::Button> Btn_Sound;
  engine::Ref<engine::GameObject> Image_SoundClose;
  engine::Ref<engine::Button> Btn_Vibration;
  engine::Ref<engine::GameObject> Image_VibratioClose;
  engine::Ref<engine::GameObject> MainGroup2;
  engine::Ref<engine::GameObject> Img_On;
  engine::Ref<engine::GameObject> Img_Off;
  engine::Ref<Brantle::ToggleButton> Btn_MarkWater;
  engine::Ref<engine::Button> Btn_Terms;
  engine::Ref<engine::Button> Btn_Privacy;
  engine::Ref<engine::Button> Btn_Restart;
  engine::Ref<engine::Button> Btn_Back;
  engine::Ref<engine::GameObject> LoginRoot;
  engine::Ref<engine::Button> Btn_Login;

  void InitPanelData(ScriptsCode::UI::EUIPanelName from, std::function<void()> backGameAction);

  void Init() override;
  void OnShow() override { UI_WindowBase::OnShow(); }
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnClose() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  void OnClickMusic();
  void OnClickSound();
  void OnClickVibration();
  void OnMarkWaterToggle(bool isOn);
  void OnToggleChanged(bool isOn);
  void OnClickRestart();
  void OnClickBack();

  static void RegisterTemplate();

private:
  void Refresh();
  // Stacks the shown rows from the card's top and fits the card to them.
  void LayoutCard();
  void ShowMarkWater(bool isOn);
  bool markWaterShown_ = false;
  bool markWaterOn_ = false;
};

}  // namespace Zelmo
