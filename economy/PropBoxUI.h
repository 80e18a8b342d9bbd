#pragma once
// The common reward popup: an optional box that opens, one slot per reward
// already granted, a collect button and, where the giver allows it, an
// advertisement button that grants the extra share of a multiple.
#include <string>
#include <vector>

#include "economy/RewardBoxWindow.h"
#include "ui/popup/PropBoxUIParameter.h"

namespace engine {
class GameObject;
class PlayableDirector;
class Text;
}  // namespace engine

namespace Zelmo {

class PropBoxUI : public RewardBoxWindow {
public:
  static constexpr const char* kWindowName = "PropBoxUI";

  PropBoxUIParameter param;

  engine::Ref<engine::Text> Txt_DoubleReward;
  engine::Ref<engine::GameObject> Coin;
  engine::Ref<engine::GameObject> Props;
  engine::Ref<engine::Text> Prop1Count;
  engine::Ref<engine::Text> Prop3Count;
  engine::Ref<engine::PlayableDirector> AppearPlayables;
  engine::Ref<engine::PlayableDirector> AppearPlayables2;
  engine::Ref<engine::PlayableDirector> AppearPlayables3;
  std::vector<engine::Ref<engine::GameObject>> cardTranslateState;

  std::string boxOpenName = "Open";
  bool _isShowCardPackOpenUI = false;

  void InitWithData(const PropBoxUIParameter& parameter) { param = parameter; }

  void Init() override;
  void OnShow() override;
  void OnHide() override;
  void OnClose() override;
  std::string GetWindowName() override { return kWindowName; }
  void ClearUIComponents() override;

  // The window's template, registered under its name.
  static void RegisterTemplate();

protected:
  const std::vector<ScriptsCode::PropData>& ShownRewards() const override { return param.rewards; }
  ScriptsCode::UI::EBoxType ShownBoxType() const override { return param.boxType; }
  const std::string& BoxOpenName() const override { return boxOpenName; }
  void OnBoxOpened() override { param.openBoxAction.Invoke(); }
  bool ShowAdButton() override;

private:
  void OnClickAD();
  void OnAdDoubled() override;
  void OnClickGetReward();
  void HandOverToCardPackOpen();
};

}  // namespace Zelmo
