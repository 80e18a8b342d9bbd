#pragma once
// The vertical loop scroll with top and bottom margins, and its leaderboard
// form, which can move one row from one rank to another while the list
// scrolls under it.
#include <functional>

#include "engine/routine/Routine.h"
#include "ui/widgets/loopview/UIScrollExtension.h"

namespace engine {
class Transform;
}

namespace Brantle::GameUI {

using UI::Extension::LoopView::LoopViewItemPtr;

class UIPaddingVerticalScrollExtension : public UI::Extension::LoopView::UIVerticalScrollExtension {
public:
  int TopPadding = 0;
  int BottomPadding = 0;

  void Init(int totalCount, int index, CreateItem create, DeleteItemCallback del, UpdateItem update, int topPadding,
            int bottomPadding, int viewCount = -1, int viewCountOffset = 0);

  engine::Vector2 CalculatePosByIndex(int index) override;
  engine::Vector2 CalculateContentSize() override;
  int CalculateIndexByPos(engine::Vector2 position) override;
  engine::Vector2 GetItemPos(int index) override;
};

class UIRankVerticalScrollExtension : public UIPaddingVerticalScrollExtension {
public:
  using AnimUpdateItem = std::function<void(const LoopViewItemPtr&, float progress, int index)>;
  AnimUpdateItem _animUpdateItem;

  void Init(int totalCount, int index, CreateItem create, DeleteItemCallback del, UpdateItem update,
            AnimUpdateItem animUpdateItem, int topPadding, int bottomPadding, int viewCount = -1,
            int viewCountOffset = 0);

  static float EaseInOutSine(float t);
  // Moves animTrans from one rank's row to another's on game time while the
  // list scrolls the other way under it.
  engine::Routine RankChangeAnim(int startIndex, int endIndex, float duration, engine::Ref<engine::Transform> animTrans,
                                 std::function<void(float)> onAnimUpdate);
  void NotifyAnimUpdate(float progress);
  void UpdateCurrentIndex(int index);
  // -2 shows the list one row above its first (the bounce brings it back).
  void SetCurrentIndex(int index) override;
  engine::Vector2 GetCurItemPos(int index) { return GetItemPos(index); }
  void ForceUpdateAllListItem();

private:
  // The highest first index; throws std::invalid_argument when the window is
  // larger than the data (a reversed clamp range).
  int MaxStartIndex() const;
};

}  // namespace Brantle::GameUI
