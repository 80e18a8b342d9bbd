/*
 * Binds the general looping list to the reward ladder: the base supplies the list's behaviour and
 * CreateCell supplies the ladder's own cell type.
 */
#pragma once
// The potion ladder's recycling list and its cell record.
#include <memory>

#include "ui/components/LoopListView.h"

namespace UI::Window::MagicPotionUI {

class MPRewardCell : public UI::Window::WinStreakUI::ListViewCellBase {
public:
  using ListViewCellBase::ListViewCellBase;
};

}  // namespace UI::Window::MagicPotionUI

class MagicPotionRewardListView : public UI::Window::WinStreakUI::LoopListView<UI::Window::MagicPotionUI::MPRewardCell> {
public:
  // Ownership of the new record passes to the caller; the transform is only pointed to.
  std::unique_ptr<UI::Window::MagicPotionUI::MPRewardCell> CreateCell(engine::RectTransform* rectTransform,
                                                                        int index) override {
    return std::make_unique<UI::Window::MagicPotionUI::MPRewardCell>(rectTransform, index);
  }
};
