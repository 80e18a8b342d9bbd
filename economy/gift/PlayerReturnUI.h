#pragma once
// The returning-player and one-time gift popups: one class under two window
// names. A reward box whose box plays "box2" or "box1" by type, every slot
// showing its count, an advertisement double by the window's own multiplier
// that doubles every entry, and a collect that reports "backgift".
#include <string>

#include "economy/RewardBoxWindow.h"
#include "ui/popup/PopupWindowParams.h"

namespace engine {
class Text;
}

namespace Zelmo {

class PlayerReturnUI : public RewardBoxWindow {
public:
  static constexpr const char* kPlayerReturnName = "PlayerReturnUI";
  static constexpr const char* kGiveGiftName = "GiveGiftUI";

  PlayerReturnUIParameter param;
  engine::Ref<engine::Text> Txt_DoubleReward;
  engine::Ref<engine::Text> Txt_Title;
  std::string boxOpenName_1 = "box2";
  std::string boxOpenName_2 = "box1";
  int watchADMultiply = 2;

  PlayerReturnUI() { delayTime_ShowProp = 1.8f; }

  void InitWithData(const PlayerReturnUIParameter& parameter) { param = parameter; }

  void Init() override;
  void OnShow() override;
  std::string GetWindowName() override { return windowName_; }
  void ClearUIComponents() override;

  // Both templates, their records' setters and their registrations.
  static void RegisterTemplate();

protected:
  const std::vector<ScriptsCode::PropData>& ShownRewards() const override { return param.rewards; }
  ScriptsCode::UI::EBoxType ShownBoxType() const override { return param.boxType; }
  const std::string& BoxOpenName() const override;
  void OnBoxOpened() override { param.openBoxAction.Invoke(); }
  bool ShowAdButton() override;
  void OpenBoxRig(ScriptsCode::UI::EBoxType boxType) override;
  std::string CountText(const ScriptsCode::PropData& reward, int multiple) const override;

private:
  void OnClickAD();
  void OnAdDoubled() override;
  void OnClickGetReward();

  std::string windowName_ = kPlayerReturnName;
};

}  // namespace Zelmo
