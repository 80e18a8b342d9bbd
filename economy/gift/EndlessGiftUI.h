#pragma once
// The endless gift chain's window: seven slots, first slot first, on a
// zigzag path. A claim plays the gift's opening, shows its rewards in the
// reward boxes, then moves the chain up by one and unlocks the next gift.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "runtime/config/PropData.h"
#include "ui/framework/UI_WindowBase.h"

class UIImageAutoSize;

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Zelmo {

class EndlessGiftItemView;

class EndlessGiftUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "EndlessGiftUI";
  static constexpr const char* kItemTemplate = "UI/EndlessGift/EndlessGiftItemView";

  std::vector<engine::Ref<engine::RectTransform>> _rootGroup;
  engine::Ref<engine::RectTransform> _tempRoot;
  engine::Ref<engine::Animation> _itemMoveAin;
  std::string _itemMoveAniName = "GoldenGift";
  std::string _nodeTemplate = kItemTemplate;
  engine::Ref<engine::GameObject> _tips;
  std::vector<engine::Ref<engine::Image>> _tipsRewardImgs;
  std::vector<engine::Ref<engine::Text>> _tipsRewardTxts;
  std::vector<engine::Ref<UIImageAutoSize>> _tipsAutoSizes;
  std::vector<engine::Ref<EndlessGiftItemView>> _itemViews;
  std::function<void()> _closeAction;
  int openFrame = -1;
  engine::Ref<engine::Text> Txt_title;
  engine::Ref<engine::Button> Btn_Close;

  // Opens on PopupUI with the close action; null when it cannot be made.
  static EndlessGiftUI* Open(std::function<void()> closeAction);
  void InitWithData(std::function<void()> closeAction) { _closeAction = std::move(closeAction); }

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void OnDestroy() override;
  void Update() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;

  // The box-contents tip at anchor's position.
  void ShowTips(const std::vector<ScriptsCode::PropData>& rewards, engine::Transform* anchor);
  bool TipsShown() const;

  static void RegisterTemplate();

private:
  void OnClickClose();
  void OnGiftClaimed();
  engine::Routine ClaimAnimation(std::vector<ScriptsCode::PropData> rewards);
  engine::Routine MoveChain();
  void ReseatViews();

  bool subscribed_ = false;
};

}  // namespace Zelmo
