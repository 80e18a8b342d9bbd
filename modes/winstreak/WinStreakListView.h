/*
 * Ties the generic looping list to the win-streak cell type and declares the component that holds
 * the widgets of one row.
 */
#pragma once
// The ladder's recycling list, its cell record and the row view a cell draws
// one reward node with.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "modes/winstreak/WinStreakManager.h"
#include "ui/components/LoopListView.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine
class UIImageAutoSize;

namespace UI::Window::WinStreakUI {

// Adds nothing to the base cell and only inherits its constructors; the separate type is what the
// list template is built on.
class WSRewardCell : public ListViewCellBase {
public:
  using ListViewCellBase::ListViewCellBase;
};

class WinStreakListView : public LoopListView<WSRewardCell> {
public:
  // The new cell is handed over as a unique_ptr, so the caller owns it.
  std::unique_ptr<WSRewardCell> CreateCell(engine::RectTransform* rectTransform, int index) override {
    return std::make_unique<WSRewardCell>(rectTransform, index);
  }
};

}  // namespace UI::Window::WinStreakUI

namespace Zelmo {

// Separate lock and unlock objects and level texts let a row switch between looks. UpdateUI takes
// one record of the kind that GetAllRewardNodeData builds.
class WSRewardCellView : public engine::Component {
public:
  engine::Ref<engine::GameObject> _lockState;
  engine::Ref<engine::GameObject> _unlockState;
  engine::Ref<engine::GameObject> _topLink;
  engine::Ref<engine::GameObject> _bottomLink;
  engine::Ref<engine::Text> _finishedLevelText;
  engine::Ref<engine::Text> _unfinishedLevelText;
  engine::Ref<engine::Text> _rewardText;
  engine::Ref<engine::Image> _icon;
  engine::Ref<UIImageAutoSize> imageAutoSize_Icon;
  engine::Ref<engine::Animation> _preUnLockAni;

  void UpdateUI(const UI::Window::WinStreakUI::WSRewardNodeData& nodeData);
};

}  // namespace Zelmo
