/*
 * Keeps a sliding window of item objects over a long list and moves the content by drag, inertia
 * and spring. InitData must run first: it sizes the content, stores the callbacks and has
 * RefreshItemList build the window. From then on SetCurrentContentAnchoredPos turns a position
 * into _currentIndex, and ResetItemList moves items from end to end until _previousIndex catches
 * up. Drag events set the position while a drag lasts, and LateUpdate takes over once it ends. The
 * horizontal and vertical forms supply the geometry.
 */
#include "ui/widgets/loopview/UIScrollExtension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Smoothing.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"

namespace UI::Extension::LoopView {

using engine::Vector2;

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

LoopViewItem::LoopViewItem(engine::GameObject* obj, std::any param) : obj_(obj), param_(std::move(param)) {}

UIScrollExtension::ItemEntity::ItemEntity(LoopViewItemPtr item, int index) : Item(std::move(item)), Index(index) {
  if (Item && Item->Obj()) ObjRectTrans = engine::Ref<engine::RectTransform>(Item->Obj()->rectTransform());
}

// A ratio of 8.8 gives 9 and 8.6 gives 8. A zero pitch makes the ratio infinite or undefined,
// which must not reach the int conversion.
int UIScrollExtension::WindowCount(float length, float pitch) {
  const float q = length / pitch;
  if (!std::isfinite(q) || q <= 0) return 0;
  const int n = static_cast<int>(std::floor(q));
  return q - static_cast<float>(n) > 0.7f ? n + 1 : n;
}

bool UIScrollExtension::IsPrimary(const engine::PointerEventData& e) {
  return e.button == engine::PointerEventData::InputButton::Left;
}

void UIScrollExtension::InitData(int totalCount, int index, CreateItem create, DeleteItemCallback del,
                                 UpdateItem update, int viewCount, int viewCountOffset) {
  // Brings the layout up to date first, since the window size is read from rects below.
  if (engine::RectTransform* own = rectTransform()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
  engine::RectTransform* viewport = Viewport.get();
  if (!viewport) {
    engine::Debug::LogError("Viewport is null");
    return;
  }
  // Every position and count divides by the pitch: without one the view stays inert.
  if (!(Pitch() > 0)) {
    engine::Debug::LogError("The item pitch (ItemSize + ItemSpace) must be above 0, not " + std::to_string(Pitch()));
    return;
  }
  const engine::Rect view = viewport->rect();
  _viewBounds = {{view.x + view.width * 0.5f, view.y + view.height * 0.5f}, {view.width, view.height}};
  if (viewCount == -1) viewCount = CalculateItemCount() + viewCountOffset;
  _viewItemCount = viewCount;
  engine::RectTransform* content = Content.get();
  if (!content) {
    engine::Debug::LogError("Content is null");
    return;
  }
  content->SetSizeDelta(CalculateContentSize());
  _contentBounds = GetBoundsData();
  // A window larger than the data shrinks to it, or items would be made for rows that do not
  // exist.
  if (totalCount < _viewItemCount) _viewItemCount = totalCount;
  TotalCount = totalCount;
  content->SetSizeDelta(CalculateContentSize());
  // Items left from an earlier InitData are deleted by RefreshItemList below, and so through the
  // new delete callback.
  _onCreateItem = std::move(create);
  _onDeleteItem = std::move(del);
  _onUpdateItem = std::move(update);
  _dragging = false;
  // The last possible start keeps the window full: 20 rows, a window of 8 and index 15 give 12.
  _currentIndex = _previousIndex = totalCount - _viewItemCount < 0 ? 0 : std::min(index, totalCount - _viewItemCount);
  _prevPosition = {};
  _isInit = true;
  _velocity = {};
  RefreshItemList();
}

void UIScrollExtension::ResetInit() {
  if (!_isInit) return;
  _isInit = false;
  ClearList();
}

void UIScrollExtension::SetCurrentIndex(int index) {
  _currentIndex = _previousIndex = index < 0 ? 0 : std::min(index, TotalCount - _viewItemCount);
  RefreshItemList();
  if (_currentIndex + 3 < index) {
    engine::Debug::LogError("待测试。。。 SetContentAnchoredPosition");
    SetCurrentContentAnchoredPos({CalculatePosByIndex(_currentIndex).x, 0});
  }
}

// Deletes and remakes the whole window, then scrolls to it. An item that fails to build is
// skipped, so _itemList can be shorter than _viewItemCount.
void UIScrollExtension::RefreshItemList() {
  ClearList();
  for (int i = 0; i < _viewItemCount; ++i) {
    ItemEntityPtr entity = ProductItem(_currentIndex + i);
    if (!entity) continue;
    _itemList.push_back(entity);
    ResetItem(entity, _currentIndex + i);
  }
  SetCurrentContentAnchoredPos(CalculatePosByIndex(_currentIndex));
}

// An unchanged index does nothing, so new data behind the same row is not shown by this call.
void UIScrollExtension::ResetItem(const ItemEntityPtr& entity, int index) {
  if (!entity || entity->Index == index) return;
  entity->Index = index;
  if (engine::RectTransform* rt = entity->ObjRectTrans.get()) rt->SetAnchoredPosition(GetItemPos(index));
  if (_onUpdateItem) _onUpdateItem(index, entity->Item);
}

void UIScrollExtension::ClearList() {
  // The list is emptied before the callbacks run, so one that reaches back into this view neither
  // finds items being deleted nor disturbs the loop.
  auto items = std::move(_itemList);
  _itemList.clear();
  for (auto& entity : items) DeleteItem(entity);
}

void UIScrollExtension::ResetItemList() {
  // Past either end the window stays on the data while _currentIndex keeps the raw value; the
  // clamped index goes into _previousIndex.
  const int cur = std::clamp(_currentIndex, 0, std::max(0, TotalCount - _viewItemCount));
  if (cur == _previousIndex) return;
  const int steps = std::abs(cur - _previousIndex);
  const bool forward = cur > _previousIndex;
  // One item moves per step. With a window of 5 going from 2 to 4, the first item becomes row 7
  // and the next row 8; going back, the last becomes row 3 and the one before it row 2. A long
  // jump runs one update for each row passed.
  for (int k = 0; k < steps && !_itemList.empty(); ++k) {
    if (forward) {
      ItemEntityPtr entity = _itemList.front();
      _itemList.erase(_itemList.begin());
      _itemList.push_back(entity);
      ResetItem(entity, _previousIndex + k + _viewItemCount);
    } else {
      // The window's last slot (the list can be short when an item failed to build).
      const size_t last = std::min(_itemList.size(), static_cast<size_t>(std::max(1, _viewItemCount))) - 1;
      ItemEntityPtr entity = _itemList[last];
      _itemList.erase(_itemList.begin() + static_cast<std::ptrdiff_t>(last));
      _itemList.insert(_itemList.begin(), entity);
      ResetItem(entity, _previousIndex - (k + 1));
    }
  }
  _previousIndex = cur;
}

UIScrollExtension::Bounds UIScrollExtension::GetBoundsData(const std::array<engine::Vector3, 4>& corners,
                                                           const engine::Matrix2D& toView) {
  Vector2 lo = toView.MultiplyPoint({corners[0].x, corners[0].y});
  Vector2 hi = lo;
  for (const auto& c : corners) {
    const Vector2 p = toView.MultiplyPoint({c.x, c.y});
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

UIScrollExtension::Bounds UIScrollExtension::GetBoundsData() const {
  const engine::RectTransform* content = Content.get();
  const engine::RectTransform* viewport = Viewport.get();
  if (!content || !viewport) return {};
  return GetBoundsData(content->GetWorldCorners(), viewport->worldToLocalMatrix());
}

// Grows a content box smaller than the view to the view's size about its pivot, so short content
// rests against an edge. With a view of 600, content of 400 and pivot 1, the centre drops by 200 *
// 0.5 = 100 and the top stays put.
void UIScrollExtension::UpdateBounds(Bounds& viewBounds, Vector2& contentPivot, Vector2& contentSize,
                                     Vector2& contentPos) {
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(viewBounds.size, axis) - At(contentSize, axis);
    if (excess > 0) {
      At(contentPos, axis) -= excess * (At(contentPivot, axis) - 0.5f);
      At(contentSize, axis) = At(viewBounds.size, axis);
    }
  }
}

void UIScrollExtension::ResetBounds() {
  engine::RectTransform* viewport = Viewport.get();
  if (!viewport) return;
  const engine::Rect view = viewport->rect();
  _viewBounds = {{view.x + view.width * 0.5f, view.y + view.height * 0.5f}, {view.width, view.height}};
  _contentBounds = GetBoundsData();
  if (!Content) return;
  Vector2 pivot = Content->pivot();
  UpdateBounds(_viewBounds, pivot, _contentBounds.size, _contentBounds.center);
}

Vector2 UIScrollExtension::CalculateOffset(Vector2 delta) { return CalculateOffset(_viewBounds, _contentBounds, delta); }

void UIScrollExtension::SetCurrentContentAnchoredPos(Vector2 position) {
  engine::RectTransform* content = Content.get();
  SetContentAnchoredPos(position);
  if (!content) return;
  const Vector2 d = position - content->anchoredPosition();
  if (d.x * d.x + d.y * d.y < 1e-10f) return;
  content->SetAnchoredPosition(position);
  ResetBounds();
  _currentIndex = CalculateIndexByPos(position);
  ResetItemList();
}

bool UIScrollExtension::PointerInViewport(const engine::PointerEventData& e, Vector2& local) const {
  const engine::RectTransform* viewport = Viewport.get();
  return viewport &&
         engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(viewport, e.position, e.pressEventCamera(), local);
}

void UIScrollExtension::OnBeginDrag(engine::PointerEventData& e) {
  if (!IsPrimary(e) || !IsActive()) return;
  ResetBounds();
  _pointerStartLocalCursor = {};
  PointerInViewport(e, _pointerStartLocalCursor);
  if (engine::RectTransform* content = Content.get()) {
    _contentStartPosition = content->anchoredPosition();
    _dragging = true;
  }
}

void UIScrollExtension::OnDrag(engine::PointerEventData& e) {
  if (!IsPrimary(e) || !IsActive()) return;
  Vector2 local;
  if (!PointerInViewport(e, local)) return;
  ResetBounds();
  engine::RectTransform* content = Content.get();
  if (!content) return;
  Vector2 position = _contentStartPosition + (local - _pointerStartLocalCursor);
  // The correction that would bring the content back to its edge: a top 60 below the view's top
  // gives +60. The position is first put on the edge, then RubberDelta decides how far past it the
  // content shows.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (At(offset, axis) != 0) At(position, axis) -= engine::RubberDelta(At(offset, axis), At(_viewBounds.size, axis));
  }
  SetCurrentContentAnchoredPos(position);
}

void UIScrollExtension::OnEndDrag(engine::PointerEventData& e) {
  if (!IsPrimary(e)) {
    engine::Debug::LogWarning("Dragging with a button other than left mouse button.");
    return;
  }
  // Cleared without asking IsActive, so a drag that ends after ResetInit does not leave the flag
  // set.
  _dragging = false;
}

void UIScrollExtension::LateUpdate() {
  if (!IsActive()) return;
  engine::RectTransform* content = Content.get();
  if (!content) return;
  ResetBounds();
  const float dt = engine::Time::unscaledDeltaTime();
  Vector2 zero;
  Vector2 offset = CalculateOffset(_viewBounds, _contentBounds, zero);
  // A frame of no time would give an infinite or undefined speed.
  if (_dragging && _inertia && dt > 0) {
    const Vector2 moved = (content->anchoredPosition() - _prevPosition) / dt;
    // Blends toward the measured speed by dt / _speed: at 0.1, a frame of 0.02 seconds covers a
    // fifth of the difference. A larger _speed follows more slowly.
    _velocity += (moved - _velocity) * std::clamp(dt / _speed, 0.f, 1.f);
  }
  if (!_dragging && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (At(offset, axis) != 0) {
        float speed = At(_velocity, axis);
        // Past an edge, a spring pulls toward the corrected position. The speed goes in and is
        // stored back, so a fling runs on into the bounce.
        At(position, axis) = engine::SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed,
                                                Elasticity, dt);
        At(_velocity, axis) = speed;
      } else if (_inertia) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, a speed
        // of 1000 falls to 135 after a second. Below 1 it is set to 0, so that the motion comes to
        // an end.
        At(_velocity, axis) *= std::pow(_decelerationRate, dt);
        if (std::fabs(At(_velocity, axis)) < 1) {
          At(_velocity, axis) = 0;
        } else {
          At(position, axis) += At(_velocity, axis) * dt;
        }
      } else {
        At(_velocity, axis) = 0;
      }
    }
    SetCurrentContentAnchoredPos(position);
  }
  // Taken after this frame's own move, so the next speed measurement holds only what happened
  // since.
  _prevPosition = content->anchoredPosition();
}

// Each failure is logged and returns null, which RefreshItemList skips. The entity's index stays
// -1 until ResetItem places it.
UIScrollExtension::ItemEntityPtr UIScrollExtension::MakeItem(int index, Vector2 anchor) {
  if (!_onCreateItem) {
    engine::Debug::LogError("OnCreateItem delegate is not assigned.");
    return nullptr;
  }
  LoopViewItemPtr item = _onCreateItem(index);
  engine::GameObject* obj = item ? item->Obj() : nullptr;
  if (!obj) {
    engine::Debug::LogError("Failed to create item or item's GameObject is null.");
    return nullptr;
  }
  if (!obj->transform()) {
    engine::Debug::LogError("Item's Transform component is null.");
    return nullptr;
  }
  obj->transform()->SetParent(Content.get(), false);
  engine::RectTransform* rt = obj->rectTransform();
  if (!rt) {
    engine::Debug::LogError("Item's RectTransform component is null.");
    return nullptr;
  }
  // Both anchors on one point make the anchored position a plain distance from it, as GetItemPos
  // computes.
  rt->SetAnchors(anchor, anchor);
  return std::make_shared<ItemEntity>(item, -1);
}

// Horizontal form.

int UIHorizontalScrollExtension::CalculateItemCount() {
  if (!Viewport) {
    engine::Debug::LogError("Viewport RectTransform is not set.");
    return 0;
  }
  return WindowCount(Viewport->rect().width, Pitch());
}

Vector2 UIHorizontalScrollExtension::CalculateContentSize() {
  return {ItemOffset + Pitch() * static_cast<float>(TotalCount), 0};
}

// The item's centre: offset 10, width 80 and space 20 put item 2 at 10 + 40 + 200 = 250.
Vector2 UIHorizontalScrollExtension::GetItemPos(int i) {
  return {ItemOffset + ItemSize.x * 0.5f + Pitch() * static_cast<float>(i), 0};
}

Vector2 UIHorizontalScrollExtension::CalculatePosByIndex(int i) { return {-Pitch() * static_cast<float>(i), 0}; }

int UIHorizontalScrollExtension::CalculateIndexByPos(Vector2 p) {
  return static_cast<int>(std::floor((-p.x - ItemOffset) / Pitch()));
}

// The shift that closes a gap between content and view: with the view's left at -200 and the
// content's at -150, it is -50. ResetBounds makes the content box at least as wide as the view, so
// at most one side is open.
Vector2 UIHorizontalScrollExtension::CalculateOffset(Bounds& view, Bounds& content, Vector2& delta) {
  const float left = content.min().x + delta.x;
  const float right = content.max().x + delta.x;
  if (left > view.min().x) return {view.min().x - left, 0};
  if (right < view.max().x) return {view.max().x - right, 0};
  return {};
}

void UIHorizontalScrollExtension::SetContentAnchoredPos(Vector2& p) {
  if (!Content) {
    engine::Debug::LogError("Content RectTransform is not set.");
    return;
  }
  p.y = Content->anchoredPosition().y;
}

void UIHorizontalScrollExtension::DeleteItem(const ItemEntityPtr& entity) {
  if (!_onDeleteItem) return;
  if (!entity) {
    engine::Debug::LogError("ItemEntity is null.");
    return;
  }
  _onDeleteItem(entity->Item);
}

// Sets the content directly; the item window catches up when LateUpdate moves the content after
// release.
void UIHorizontalScrollExtension::OnDrag(engine::PointerEventData& e) {
  if (!IsPrimary(e) || !IsActive()) return;
  Vector2 local;
  if (!PointerInViewport(e, local)) return;
  ResetBounds();
  if (engine::RectTransform* content = Content.get()) {
    content->SetAnchoredPosition(
        {_contentStartPosition.x + local.x - _pointerStartLocalCursor.x, content->anchoredPosition().y});
  }
}

// Vertical form.

int UIVerticalScrollExtension::CalculateItemCount() {
  // Measures this component's own rect, not Viewport's; with AddLoopScroll the two are the same.
  const engine::RectTransform* own = rectTransform();
  const int n = own ? WindowCount(own->rect().height, Pitch()) : 0;
  engine::Debug::LogError("Calculated item count: " + std::to_string(n));
  return n;
}

Vector2 UIVerticalScrollExtension::CalculateContentSize() { return {0, Pitch() * static_cast<float>(TotalCount)}; }

Vector2 UIVerticalScrollExtension::GetItemPos(int i) {
  return {0, -Pitch() * static_cast<float>(i) - ItemSize.y * 0.5f - ItemOffset};
}

Vector2 UIVerticalScrollExtension::CalculatePosByIndex(int i) { return {0, Pitch() * static_cast<float>(i)}; }

// With no offset and a pitch of 100, 250 gives row 2 and -30 gives -1, which ResetItemList clamps
// to 0.
int UIVerticalScrollExtension::CalculateIndexByPos(Vector2 p) {
  return static_cast<int>(std::floor((p.y + ItemOffset) / Pitch()));
}

Vector2 UIVerticalScrollExtension::CalculateOffset(Bounds& view, Bounds& content, Vector2& delta) {
  const float bottom = content.min().y + delta.y;
  const float top = content.max().y + delta.y;
  if (top < view.max().y) return {0, view.max().y - top};
  if (bottom > view.min().y) return {0, view.min().y - bottom};
  return {};
}

void UIVerticalScrollExtension::SetContentAnchoredPos(Vector2& p) {
  if (!Content) {
    engine::Debug::LogError("Content RectTransform is not set.");
    return;
  }
  // Keeps the content's own x whatever the caller passes, even the 0 from CalculatePosByIndex.
  p.x = Content->anchoredPosition().x;
}

void UIVerticalScrollExtension::DeleteItem(const ItemEntityPtr& entity) {
  if (!_onDeleteItem) {
    engine::Debug::LogError("OnDeleteItem delegate is not assigned.");
    return;
  }
  if (!entity) {
    engine::Debug::LogError("Entity is null.");
    return;
  }
  _onDeleteItem(entity->Item);
}

}  // namespace UI::Extension::LoopView
