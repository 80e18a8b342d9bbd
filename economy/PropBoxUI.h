#pragma once
// The common reward popup: an optional box that opens, one slot per reward
// already granted, a collect button and, where the giver allows it, an
// advertisement button that grants the extra share of a multiple.
#include <string>
#include <vector>

#include "ui/popup/PropBoxUIParameter.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/framework/UI_WindowBase.h"

class UIImageAutoSize;

namespace engine {
class Button;
class GameObject;
class Image;
class PlayableDirector;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace Zelmo {

class PropBoxUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* kWindowName = "PropBoxUI";

  PropBoxUIParameter param;

  engine::Ref<engine::SkeletonGraphic> OpenBoxRigAnim;
  engine::Ref<engine::GameObject> BtnRoot;
  engine::Ref<engine::Button> Btn_AD;
  engine::Ref<engine::Text> Txt_DoubleReward;
  engine::Ref<engine::Button> Btn_GetReward;
  engine::Ref<engine::PlayableDirector> DisappearPlayable;
  engine::Ref<engine::GameObject> Coin;
  engine::Ref<engine::GameObject> Props;
  engine::Ref<engine::Text> Prop1Count;
  engine::Ref<engine::Text> Prop3Count;
  engine::Ref<engine::PlayableDirector> AppearPlayables;
  engine::Ref<engine::PlayableDirector> AppearPlayables2;
  engine::Ref<engine::PlayableDirector> AppearPlayables3;

  std::vector<engine::Ref<engine::PlayableDirector>> appearPlayablesDirectors;
  std::vector<engine::Ref<engine::Image>> icons_Prop;
  std::vector<engine::Ref<engine::Text>> txt_PropCount;
  std::vector<engine::Ref<engine::GameObject>> propRoots;
  std::vector<engine::Ref<UIImageAutoSize>> uiImageAutoSizes;
  std::vector<engine::Ref<engine::GameObject>> cardTranslateState;

  std::string boxOpenName = "Open";
  float delayTime_ShowProp = 2;
  float delayTime_WatchAdCloseUI = 1;
  bool isWatchedAd = false;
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

private:
  void SetButtonsEnabled(bool enabled);
  void ShowSequence();
  engine::Routine OpenBoxThenShow();
  void PlayAppearAndFill();
  engine::Routine FillSlots();
  std::string SlotCountText(const ScriptsCode::PropData& reward, int multiple) const;
  void OnClickAD();
  void OnAdSuccess();
  void OnClickGetReward();
  void HandOverToCardPackOpen();
};

}  // namespace Zelmo
