/*
 * Adds margins to the looping vertical list by overriding its conversions between index, position
 * and size, and builds a rank animation on them. The overrides must agree, since rows, content
 * height and scroll position all shift by TopPadding. RankChangeAnim moves the content itself on
 * each frame and shifts the row window through UpdateCurrentIndex, so rows are reused while it
 * plays.
 */
#include "ui/widgets/loopview/UIRankVerticalScrollExtension.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/object/RectTransform.h"
#include "engine/routine/Waits.h"

namespace Brantle::GameUI {

using engine::Vector2;

void UIPaddingVerticalScrollExtension::Init(int totalCount, int index, CreateItem create, DeleteItemCallback del,
                                            UpdateItem update, int topPadding, int bottomPadding, int viewCount,
                                            int viewCountOffset) {
  // Set before InitData, which already sizes the content and places the rows with them.
  TopPadding = topPadding;
  BottomPadding = bottomPadding;
  InitData(totalCount, index, std::move(create), std::move(del), std::move(update), viewCount, viewCountOffset);
}

Vector2 UIPaddingVerticalScrollExtension::CalculatePosByIndex(int i) {
  return {0, Pitch() * static_cast<float>(i) + static_cast<float>(TopPadding)};
}

Vector2 UIPaddingVerticalScrollExtension::CalculateContentSize() {
  return {0, Pitch() * static_cast<float>(TotalCount) + static_cast<float>(TopPadding + BottomPadding)};
}

// Undoes CalculatePosByIndex when ItemOffset is 0: with a pitch of 100 and a top margin of 20, row
// 3 sits at 320 and 320 gives 3. Inside the margin, 10 gives -1, which has to be clamped before
// use as a row.
int UIPaddingVerticalScrollExtension::CalculateIndexByPos(Vector2 p) {
  return static_cast<int>(std::floor((p.y + ItemOffset - static_cast<float>(TopPadding)) / Pitch()));
}

Vector2 UIPaddingVerticalScrollExtension::GetItemPos(int i) {
  return {0, -(ItemOffset + ItemSize.y * 0.5f + Pitch() * static_cast<float>(i) + static_cast<float>(TopPadding))};
}

void UIRankVerticalScrollExtension::Init(int totalCount, int index, CreateItem create, DeleteItemCallback del,
                                         UpdateItem update, AnimUpdateItem animUpdateItem, int topPadding,
                                         int bottomPadding, int viewCount, int viewCountOffset) {
  _animUpdateItem = std::move(animUpdateItem);
  UIPaddingVerticalScrollExtension::Init(totalCount, index, std::move(create), std::move(del), std::move(update),
                                         topPadding, bottomPadding, viewCount, viewCountOffset);
}

float UIRankVerticalScrollExtension::EaseInOutSine(float t) { return (1 - std::cos(t * 3.1416f)) * 0.5f; }

int UIRankVerticalScrollExtension::MaxStartIndex() const {
  const int max = TotalCount - _viewItemCount;
  if (max < 0) {
    throw std::invalid_argument("rank list: " + std::to_string(TotalCount) + " items cannot fill a window of " +
                                std::to_string(_viewItemCount));
  }
  return max;
}

void UIRankVerticalScrollExtension::UpdateCurrentIndex(int index) {
  index = std::clamp(index, 0, MaxStartIndex());
  if (index == _currentIndex) return;
  _currentIndex = index;
  // Moves rows from _previousIndex to the new index, so _previousIndex must still hold the old one
  // here.
  ResetItemList();
  _previousIndex = _currentIndex;
}

void UIRankVerticalScrollExtension::SetCurrentIndex(int index) {
  // Both -1 and -2 ask for the place one row above the first: a pitch of 100 and a top margin of
  // 20 give -80. The rows themselves still start at 0.
  const int positionIndex = index == -2 ? -1 : index;
  _currentIndex = _previousIndex = std::clamp(positionIndex, 0, MaxStartIndex());
  RefreshItemList();
  engine::RectTransform* content = Content.get();
  if (!content) return;
  const float limit = std::max(0.f, content->rect().height - (Viewport ? Viewport->rect().height : 0.f));
  const Vector2 target = CalculatePosByIndex(positionIndex);
  // Set after RefreshItemList, which scrolls to the clamped index itself. The limit is the
  // content's excess height over the viewport, so the last rows leave no gap below them.
  content->SetAnchoredPosition({target.x, std::min(target.y, limit)});
}

void UIRankVerticalScrollExtension::NotifyAnimUpdate(float progress) {
  if (!_animUpdateItem) return;
  for (auto& entity : _itemList) _animUpdateItem(entity->Item, progress, entity->Index);
}

// Calls the update callback on the rows in place; ResetItem would skip them, as their indices have
// not changed.
void UIRankVerticalScrollExtension::ForceUpdateAllListItem() {
  if (_viewItemCount <= 0 || !_onUpdateItem) return;
  for (auto& entity : _itemList) _onUpdateItem(entity->Index, entity->Item);
}

engine::Routine UIRankVerticalScrollExtension::RankChangeAnim(int startIndex, int endIndex, float duration,
                                                              engine::Ref<engine::Transform> animTrans,
                                                              std::function<void(float)> onAnimUpdate) {
  engine::Ref<UIRankVerticalScrollExtension> self(this);
  engine::Ref<engine::RectTransform> content = Content;
  if (!content) co_return;
  const Vector2 start = GetItemPos(startIndex);
  const Vector2 target = GetItemPos(endIndex);
  const Vector2 contentStart = content->anchoredPosition();
  // The scroll position that shows the end row third from the top: a pitch of 100, a top margin of
  // 20 and end row 10 give 1020 - 200 = 820. The scroll is held between this and where it began.
  const float e = CalculatePosByIndex(endIndex).y - 2 * Pitch();
  const float maxY = std::max(contentStart.y, e);
  const float minY = std::max(0.f, std::min(contentStart.y, e));
  auto place = [&](Vector2 local) {
    if (animTrans) animTrans->SetPosition(content->TransformPoint({local.x, local.y, 0}));
  };
  place(start);
  float t = 0;
  while (t < duration) {
    co_await engine::NextFrame();
    if (!self || !content) co_return;
    t = std::min(t + engine::Time::deltaTime(), duration);
    const float progress = (1 - std::cos(t / duration * 3.1416f)) * 0.5f;
    const Vector2 current = start + (target - start) * progress;
    // The content moves against the row, which so keeps its place on screen until a bound stops
    // the scroll.
    Vector2 position = contentStart + (start - current);
    if (position.y > maxY) position.y = maxY;
    if (position.y < minY) position.y = minY;
    UpdateCurrentIndex(CalculateIndexByPos(position));
    content->SetAnchoredPosition(position);
    // Done after the content has moved, since the row's world position is taken through the
    // content's transform.
    place(current);
    NotifyAnimUpdate(progress);
    if (onAnimUpdate) onAnimUpdate(progress);
  }
}

}  // namespace Brantle::GameUI
