/*
 * Sizes the background list once and then follows the journey list's position. Init must have set
 * up the list before SyncScroll has tiles to lay out.
 */
#include "screens/journey/BgPanel.h"

#include <cmath>

#include "engine/ui/ScrollRect.h"

namespace Zelmo {

int BgPanel::TileCount(int masterTotalCount, float masterItemHeight, float bgItemHeight) {
  // Written as a negation so that NaN, as well as zero and negative heights, skips the division.
  if (!(bgItemHeight > 0)) return 3;
  // For example, 20 rows of 300 over tiles of 1000 need 6 tiles, and the spare three make 9.
  return static_cast<int>(std::ceil(static_cast<float>(masterTotalCount) * masterItemHeight / bgItemHeight)) + 3;
}

void BgPanel::Init(int masterTotalCount, float masterItemHeight, float bgItemHeight) {
  if (!bgLoopList || isInit) return;
  isInit = true;
  bgCount = TileCount(masterTotalCount, masterItemHeight, bgItemHeight);
  bgLoopList->itemPitch = bgItemHeight;
  if (auto* scroll = bgLoopList->scrollRect()) {
    scroll->horizontal = false;
    scroll->vertical = false;
  }
  bgLoopList->InitListView(bgCount, [](NamedLoopListView& list, int) { return list.NewListViewItem(kItemTemplate); });
}

void BgPanel::SyncScroll(float masterY) {
  if (!bgLoopList) return;
  auto* scroll = bgLoopList->scrollRect();
  auto* content = bgLoopList->Content();
  if (!scroll || !content) return;
  content->SetAnchoredPosition({content->anchoredPosition().x, masterY});
  // Raised by hand so that the scroll's listeners react to the position just written.
  scroll->onValueChanged.Invoke(scroll->normalizedPosition());
}

}  // namespace Zelmo
