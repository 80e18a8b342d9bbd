#pragma once
// The level-step box whose advertisement offer is the swinging multiplier
// pointer. It shows rewards already granted; only a paid advertisement adds
// the extra part. The result screen opens it when the A/B box type asks.
#include <string>
#include <vector>

#include "economy/RewardBoxWindow.h"
#include "ui/popup/PopupWindowParams.h"

namespace engine {
class RectTransform;
}

namespace Zelmo {

class PointerPanelControl;

class PropBox_PointerUI : public RewardBoxWindow {
public:
  static constexpr const char* kWindowName = "PropBox_PointerUI";

  PropBox_PointerUIParameter param;
  std::vector<engine::Ref<engine::GameObject>> AB_1;
  std::vector<engine::Ref<engine::GameObject>> AB_2;
  engine::Ref<PointerPanelControl> pointerPanelControl;
  std::string boxOpenName_1 = "Open";
  // The card and the button row, closed up over the pointer's strip when
  // there is no advertisement to play for.
  engine::Ref<engine::RectTransform> card;
  engine::Ref<engine::RectTransform> buttonRow;
  float pointerStripHeight = 0;

  void InitWithData(const PropBox_PointerUIParameter& parameter) { param = parameter; }

  void Init() override;
  void ClearUIComponents() override;
  std::string GetWindowName() override { return kWindowName; }
  void OnClose() override;
  void OnHide() override { UI_WindowBase::OnHide(); }
  void OnShow() override;
  void OnClickGetBtn();
  void OnClickADBtn() {}
  void OnWatchAdEnd() {}
  void ShowLog(const std::string& text);

  static void RegisterTemplate();

private:
  // A plain claim box: no hint, no strip, the card shortened from below.
  void CloseUpWithoutPointer();

protected:
  const std::vector<ScriptsCode::PropData>& ShownRewards() const override { return param.rewards; }
  ScriptsCode::UI::EBoxType ShownBoxType() const override { return param.boxType; }
  const std::string& BoxOpenName() const override { return boxOpenName_1; }
  void OnBoxOpened() override { param.openBoxAction.Invoke(); }
  bool ShowAdButton() override;
};

}  // namespace Zelmo
