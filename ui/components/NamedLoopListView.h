#pragma once
// A vertical recycling list whose items come from several named templates,
// chosen per index by the caller. Only the items of the visible rows, plus
// one row each way, are alive; an item that leaves goes back, inactive, to
// the pool of its template and is handed out again for the next index that
// asks for that template. Rows are one uniform pitch apart, item 0 at the
// top or at the bottom. The list can be moved to an item with an offset,
// snap to the nearest item and report drags; its scroll area's own
// scrolling can be switched off so another list drives it.
// (LoopListView clones one cell template into a fixed ring; this one makes
// items on demand from many templates, so it keeps its own item set.)
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Delegate.h"
#include "engine/ui/ScrollRect.h"

namespace Zelmo {

// Marks an item of the list: its index, its template and the caller's view.
class LoopListItem : public engine::Component {
public:
  int ItemIndex = -1;
  std::string ItemPrefabName;
  engine::Ref<engine::Component> UserObjectData;
};

// A scroll area that tells its list about drags.
class HookedScrollRect : public engine::ScrollRect {
public:
  std::function<void()> onBeginDrag;
  std::function<void()> onDrag;
  std::function<void()> onEndDrag;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
};

class NamedLoopListView : public engine::Component {
public:
  // Makes (through NewListViewItem) and fills the item of an index; none leaves the row empty.
  using OnGetItemByIndex = std::function<LoopListItem*(NamedLoopListView&, int index)>;

  float itemPitch = 800;
  bool arrangeBottomToTop = true;
  bool ItemSnapEnable = false;
  // Snapping brings the nearest item's centre to the viewport's centre at this rate per second.
  float snapSpeed = 12;
  engine::Event<int> mOnSnapNearestChanged;
  engine::Event<int> mOnSnapItemFinished;
  std::function<void()> mOnBeginDragAction;
  std::function<void()> mOnDragingAction;
  std::function<void()> mOnEndDragAction;
  // Forwarded from the scroll area.
  engine::Event<engine::Vector2> onValueChanged;

  // The scroll area on this object and the item count; later calls only reset the count.
  void InitListView(int count, OnGetItemByIndex onGetItemByIndex);
  void SetListItemCount(int count);
  int ItemTotalCount() const { return count_; }
  // An item from the named template: a pooled one, else a new instance under the content.
  LoopListItem* NewListViewItem(const std::string& templateName);
  // Puts the item's near edge (the bottom one when arranged bottom to top)
  // offset from the viewport's start, within the scroll range.
  void MovePanelToItemIndex(int index, float offset);
  // Asks the callback again for every shown item.
  void RefreshAllShownItem();
  int ShownItemCount() const { return static_cast<int>(shown_.size()); }
  LoopListItem* GetShownItemByItemIndex(int index) const;
  // How many items are pooled (inactive) for a template.
  int PooledCount(const std::string& templateName) const;

  void SetSnapTargetItemIndex(int index);
  void ClearSnapData();
  int CurSnapNearestItemIndex() const { return snapNearest_; }

  engine::ScrollRect* scrollRect() const;
  engine::RectTransform* Content() const;
  float ViewportHeight() const;
  float ContentHeight() const;
  // The content's scroll offset: 0 at the top, larger scrolled down.
  float ScrollY() const;
  void SetScrollY(float y);
  // Re-lays the items for the current scroll offset (the list does it each frame as well).
  void UpdateListView();

  void LateUpdate() override;
  void OnDestroy() override;

private:
  int VisualRow(int index) const { return arrangeBottomToTop ? count_ - 1 - index : index; }
  float ItemCentreY(int index) const;  // below the content's top
  void Release(LoopListItem* item);
  void ReleaseAllShown();
  void Place(LoopListItem& item) const;
  void HookDrags();
  void OnScrollChanged(engine::Vector2 position);
  void RunSnap();

  OnGetItemByIndex onGetItemByIndex_;
  int count_ = 0;
  bool isInit_ = false;
  bool dragging_ = false;
  float lastY_ = -1;
  int snapTarget_ = -1;
  int snapNearest_ = -1;
  std::map<int, engine::Ref<LoopListItem>> shown_;
  std::map<std::string, std::vector<engine::Ref<LoopListItem>>> pool_;
};

}  // namespace Zelmo
