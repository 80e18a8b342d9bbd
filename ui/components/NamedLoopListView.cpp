/*
 * Keeps live items only for the rows near the viewport. Scroll events, SetScrollY and a per-frame
 * check in LateUpdate all lead to UpdateListView, which turns the scroll offset into an index
 * range, pools the items that left it and asks the caller's callback for the missing ones. The
 * callback normally takes its item from NewListViewItem, which reuses pooled items first. An item
 * moves between shown_ and pool_, and its ItemPrefabName decides which pool it returns to.
 * InitListView has to run first, since LateUpdate does nothing before it.
 */
#include "ui/components/NamedLoopListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/Templates.h"
#include "ui/components/LoopListLayout.h"

namespace Zelmo {

using UI::Window::WinStreakUI::LoopListLayout;

void HookedScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
  engine::ScrollRect::OnBeginDrag(eventData);
  if (onBeginDrag) onBeginDrag();
}

void HookedScrollRect::OnDrag(engine::PointerEventData& eventData) {
  engine::ScrollRect::OnDrag(eventData);
  if (onDrag) onDrag();
}

void HookedScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
  engine::ScrollRect::OnEndDrag(eventData);
  if (onEndDrag) onEndDrag();
}

engine::ScrollRect* NamedLoopListView::scrollRect() const { return gameObject()->GetComponent<engine::ScrollRect>(); }

engine::RectTransform* NamedLoopListView::Content() const {
  auto* scroll = scrollRect();
  return scroll ? scroll->content() : nullptr;
}

float NamedLoopListView::ViewportHeight() const {
  auto* scroll = scrollRect();
  if (!scroll) return 0;
  auto* view = scroll->viewport() ? scroll->viewport() : gameObject()->rectTransform();
  return view ? view->rect().height : 0;
}

float NamedLoopListView::ContentHeight() const {
  return LoopListLayout::ContentHeight(ViewportHeight(), itemPitch, count_, 0);
}

float NamedLoopListView::ScrollY() const {
  auto* content = Content();
  return content ? content->anchoredPosition().y : 0;
}

void NamedLoopListView::SetScrollY(float y) {
  auto* content = Content();
  if (!content) return;
  // The offset stays between 0 and the part of the content that overhangs the viewport: 4000 of
  // content in a viewport of 1600 gives 0 to 2400.
  const float range = std::max(0.0f, ContentHeight() - ViewportHeight());
  content->SetAnchoredPosition({content->anchoredPosition().x, std::clamp(y, 0.0f, range)});
  UpdateListView();
}

void NamedLoopListView::InitListView(int count, OnGetItemByIndex onGetItemByIndex) {
  // The callback is replaced on every call, while the scroll listener and drag hooks are attached
  // on the first call only.
  onGetItemByIndex_ = std::move(onGetItemByIndex);
  if (!isInit_) {
    isInit_ = true;
    if (auto* scroll = scrollRect()) {
      scroll->onValueChanged.Add(this, &NamedLoopListView::OnScrollChanged);
    } else {
      engine::Debug::LogError("[NamedLoopListView] no scroll area on " + gameObject()->name() + "; the list stays empty");
    }
    HookDrags();
  }
  SetListItemCount(count);
}

void NamedLoopListView::HookDrags() {
  auto* hooked = dynamic_cast<HookedScrollRect*>(scrollRect());
  if (!hooked) return;
  engine::Ref<NamedLoopListView> self(this);
  hooked->onBeginDrag = [self] {
    if (!self) return;
    self->dragging_ = true;
    // A drag drops a pending snap target, so mOnSnapItemFinished is not raised for it.
    self->snapTarget_ = -1;
    if (self->mOnBeginDragAction) self->mOnBeginDragAction();
  };
  hooked->onDrag = [self] {
    if (self && self->mOnDragingAction) self->mOnDragingAction();
  };
  hooked->onEndDrag = [self] {
    if (!self) return;
    self->dragging_ = false;
    if (self->mOnEndDragAction) self->mOnEndDragAction();
  };
}

void NamedLoopListView::SetListItemCount(int count) {
  count_ = std::max(0, count);
  if (auto* content = Content()) {
    // Anchors and pivot on the top edge make anchoredPosition.y the distance scrolled down, which
    // ScrollY and SetScrollY rely on.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({content->sizeDelta().x, ContentHeight()});
  }
  // Indices moved with the count: every item is asked for anew.
  ReleaseAllShown();
  // Setting the current offset again clamps it to the new range and, through UpdateListView, fills
  // the list that was just emptied.
  SetScrollY(ScrollY());
}

// The item handed out is in neither pool_ nor shown_ until UpdateListView stores what the callback
// returns, so a callback should return the item it took.
LoopListItem* NamedLoopListView::NewListViewItem(const std::string& templateName) {
  auto& pooled = pool_[templateName];
  while (!pooled.empty()) {
    engine::Ref<LoopListItem> item = pooled.back();
    pooled.pop_back();
    // A pooled item may have been destroyed meanwhile; its dead reference is dropped and the next
    // one tried.
    if (!item) continue;
    item->gameObject()->SetActive(true);
    return item.get();
  }
  auto* content = Content();
  engine::GameObject* go = engine::Templates::Instantiate(templateName, content ? content->gameObject() : gameObject());
  if (!go) {
    engine::Debug::LogError("[NamedLoopListView] no item template \"" + templateName + "\"");
    return nullptr;
  }
  auto* item = go->GetComponent<LoopListItem>();
  if (!item) item = go->AddComponent<LoopListItem>();
  item->ItemPrefabName = templateName;
  go->SetActive(true);
  return item;
}

void NamedLoopListView::Release(LoopListItem* item) {
  if (!item) return;
  item->gameObject()->SetActive(false);
  item->ItemIndex = -1;
  pool_[item->ItemPrefabName].push_back(engine::Ref<LoopListItem>(item));
}

// With a pitch of 800 and 10 items arranged bottom to top, index 9 is in row 0 with its centre at
// 400, and index 0 is in row 9 at 7600.
float NamedLoopListView::ItemCentreY(int index) const {
  return itemPitch * (static_cast<float>(VisualRow(index)) + 0.5f);
}

void NamedLoopListView::Place(LoopListItem& item) const {
  auto* rect = item.gameObject()->rectTransform();
  if (!rect) return;
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, -ItemCentreY(item.ItemIndex)});
}

void NamedLoopListView::UpdateListView() {
  lastY_ = ScrollY();
  const auto rows = LoopListLayout::VisibleRows(lastY_, ViewportHeight(), itemPitch, count_, 1);
  // Bottom to top, rows and indices run in opposite directions, so the ends swap: with 10 items,
  // rows 2 to 4 become indices 5 to 7.
  int firstIndex = arrangeBottomToTop ? count_ - 1 - rows.last : rows.first;
  int lastIndex = arrangeBottomToTop ? count_ - 1 - rows.first : rows.last;
  // No visible rows becomes the range 0 to -1, which releases every shown item and skips the fill
  // loop.
  if (rows.last < rows.first) {
    firstIndex = 0;
    lastIndex = -1;
  }
  for (auto it = shown_.begin(); it != shown_.end();) {
    // An entry whose item was destroyed is removed, so its index counts as missing and is asked
    // for again below.
    if (!it->second) {
      it = shown_.erase(it);
    } else if (it->first < firstIndex || it->first > lastIndex) {
      LoopListItem* item = it->second.get();
      it = shown_.erase(it);
      Release(item);
    } else {
      ++it;
    }
  }
  if (!onGetItemByIndex_) return;
  for (int index = firstIndex; index <= lastIndex; ++index) {
    if (shown_.count(index)) continue;
    engine::Ref<NamedLoopListView> self(this);
    LoopListItem* item = onGetItemByIndex_(*this, index);
    if (!self) return;  // the callback took the list down
    // A row left empty is not recorded, so the callback is asked for it again on each later pass
    // while it is in range.
    if (!item) continue;
    item->ItemIndex = index;
    Place(*item);
    shown_[index] = engine::Ref<LoopListItem>(item);
  }
}

void NamedLoopListView::ReleaseAllShown() {
  std::vector<LoopListItem*> items;
  for (auto& [index, item] : shown_) {
    if (item) items.push_back(item.get());
  }
  // The map is cleared before any item is deactivated, so code that runs on deactivation finds no
  // half-released entries.
  shown_.clear();
  for (auto* item : items) Release(item);
}

void NamedLoopListView::RefreshAllShownItem() {
  ReleaseAllShown();
  UpdateListView();
}

LoopListItem* NamedLoopListView::GetShownItemByItemIndex(int index) const {
  auto it = shown_.find(index);
  return it != shown_.end() ? it->second.get() : nullptr;
}

int NamedLoopListView::PooledCount(const std::string& templateName) const {
  auto it = pool_.find(templateName);
  if (it == pool_.end()) return 0;
  // Destroyed items keep their slot in the pool until NewListViewItem pops them, so only live
  // references count.
  return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto& item) { return !!item; }));
}

void NamedLoopListView::MovePanelToItemIndex(int index, float offset) {
  if (count_ <= 0) return;
  index = std::clamp(index, 0, count_ - 1);
  // Leftover scroll speed would carry the list away from the position set here.
  if (auto* scroll = scrollRect()) scroll->StopMovement();
  const float row = static_cast<float>(VisualRow(index));
  // Index 3 of 10, pitch 800, viewport 1600 and offset 100: bottom to top it is row 6, so y is
  // 5600 + 100 - 1600 = 4100; top to bottom it is row 3, so y is 2400 - 100 = 2300.
  const float y = arrangeBottomToTop ? (row + 1) * itemPitch + offset - ViewportHeight() : row * itemPitch - offset;
  SetScrollY(y);
}

void NamedLoopListView::SetSnapTargetItemIndex(int index) {
  // The target is only stored here; RunSnap moves to it, and only while ItemSnapEnable is set. An
  // empty list leaves no target.
  snapTarget_ = count_ > 0 ? std::clamp(index, 0, count_ - 1) : -1;
}

void NamedLoopListView::ClearSnapData() {
  snapTarget_ = -1;
  // Forgetting the nearest item makes the next snapping pass report it again, even if it has not
  // changed.
  snapNearest_ = -1;
  ItemSnapEnable = false;
}

void NamedLoopListView::OnScrollChanged(engine::Vector2 position) {
  // Listeners run before the items are laid out again, so they still see the items of the previous
  // pass.
  onValueChanged.Invoke(position);
  UpdateListView();
}

void NamedLoopListView::RunSnap() {
  if (!ItemSnapEnable || dragging_ || count_ <= 0) return;
  const float viewCentre = ScrollY() + ViewportHeight() * 0.5f;
  // At offset 1000 with a viewport of 1600 the centre is 1800; a pitch of 800 gives row 2, which
  // is index 7 of 10 when arranged bottom to top.
  int nearest = std::clamp(static_cast<int>(std::floor(viewCentre / itemPitch)), 0, count_ - 1);
  if (arrangeBottomToTop) nearest = count_ - 1 - nearest;
  if (nearest != snapNearest_) {
    snapNearest_ = nearest;
    // The event comes before snapTarget_ is read, so a target set by a listener takes effect in
    // this same pass.
    mOnSnapNearestChanged.Invoke(nearest);
  }
  auto* scroll = scrollRect();
  // A flung list settles first; a set target is taken at once.
  if (snapTarget_ < 0 && scroll && std::abs(scroll->velocity().y) > 200) return;
  const int target = snapTarget_ >= 0 ? snapTarget_ : nearest;
  const float range = std::max(0.0f, ContentHeight() - ViewportHeight());
  // Items near the ends cannot reach the viewport's centre. Without the clamp the goal would lie
  // outside what SetScrollY allows, and the snap would never finish.
  const float goal = std::clamp(ItemCentreY(target) - ViewportHeight() * 0.5f, 0.0f, range);
  const float y = ScrollY();
  if (std::abs(goal - y) < 0.5f) {
    if (y != goal) SetScrollY(goal);
    if (scroll) scroll->StopMovement();
    if (snapTarget_ >= 0) {
      // The target is cleared before the event, so a listener can set the next one without it
      // being wiped.
      snapTarget_ = -1;
      mOnSnapItemFinished.Invoke(target);
    }
    return;
  }
  if (scroll) scroll->StopMovement();
  // Moves a share of the remaining distance: at speed 12 and 1/60 s that is a fifth, so 40 of 200
  // units. The cap of 1 prevents overshooting on a long frame.
  SetScrollY(y + (goal - y) * std::min(1.0f, snapSpeed * engine::Time::deltaTime()));
}

void NamedLoopListView::LateUpdate() {
  if (!isInit_) return;
  RunSnap();
  // Catches content that was moved without a scroll event; a move made by RunSnap has already been
  // laid out.
  if (ScrollY() != lastY_) UpdateListView();
}

void NamedLoopListView::OnDestroy() {
  if (auto* scroll = scrollRect()) scroll->onValueChanged.Remove(this, &NamedLoopListView::OnScrollChanged);
}

}  // namespace Zelmo
