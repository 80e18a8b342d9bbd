#pragma once
// The potion ladder: one node per recipe of the round, the first at the
// bottom and the final chest on top. It opens at the top and then scrolls
// down to the next recipe to solve; the chest's button shows what the chest
// holds.
#include <functional>
#include <string>
#include <vector>

#include "collections/magicpotion/MagicPotionData.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class MagicPotionRewardListView;
namespace UI::Window::MagicPotionUI {
class MPRewardCell;
}

namespace MagicPotion {

class MPRewardCellView : public engine::Component {
public:
  engine::Ref<engine::GameObject> _lockState;
  engine::Ref<engine::GameObject> _unlockState;
  engine::Ref<engine::GameObject> _topLink;
  engine::Ref<engine::GameObject> _bottomLink;
  engine::Ref<engine::Text> _finishedLevelText;
  engine::Ref<engine::Text> _unfinishedLevelText;
  engine::Ref<engine::Button> _btnBoxTips;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _boxIcon;
  engine::Ref<engine::GameObject> _rewardIconTop;
  engine::Ref<engine::Animation> _preUnLockAni;
  // The open ladder's chest tip; the window sets it with each update.
  std::function<void()> onBoxTips;

  void UpdateUI(const MPRewardNodeData& node);

private:
  bool _boxTipsBound = false;
};

}  // namespace MagicPotion

namespace Zelmo {

class MagicPotionRewardUI : public ZelmoCoreEx::UI_WindowBase {
public:
  static constexpr const char* NAME = "MagicPotionRewardUI";
  static constexpr const char* kNodeTemplate = "UI/MagicPotion/MPRewardCell";

  std::vector<::MagicPotion::MPRewardNodeData> _allNodeData;
  float showScrollDelay = 0.6f;
  float scrollDuration = 1.2f;
  float scrollTopDuration = 0.2f;
  engine::Ref<engine::GameObject> RewardBoxTips;
  engine::Ref<engine::Image> Icon_BoxTipsReward;
  engine::Ref<engine::Text> Txt_BoxTipsReward;
  engine::Ref<MagicPotionRewardListView> NodeListView;
  engine::Ref<engine::GameObject> TouchBlock;
  engine::Ref<engine::Button> Btn_Close;
  engine::Ref<engine::GameObject> openFrame;

  void Init() override;
  void OnShow() override;
  void OnClose() override;
  void Update() override;
  std::string GetWindowName() override { return NAME; }
  void ClearUIComponents() override;
  void ShowLog(const std::string& text) const;

  engine::GameObject* CreateNode() const;
  void UpdateNodeView(UI::Window::MagicPotionUI::MPRewardCell& cell);
  void ShowTips();

  // Where the list is headed after the opening delay, and the node that sets
  // whether the long scroll plays its sound.
  int ScrollTarget() const { return _target; }
  int ScrollMark() const { return _mark; }

private:
  void ToggleTips();
  int _target = 0;
  int _mark = 0;
};

}  // namespace Zelmo
