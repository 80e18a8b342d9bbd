#pragma once
// A vertical list that shows many rows with a few cell objects: just enough
// to cover the viewport plus four. As the list scrolls, a cell that left one
// end moves by the ring's height (pitch x cells) to the other end and takes
// a new row index, and the update callback redraws it. Cells are never made
// or destroyed while scrolling. Rows run top to bottom, or bottom to top
// when reversed; the list jumps to a row or scrolls to it along a curve.
// Derived lists make their cell records (CreateCell).
#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/extensions/GameObjectExtension.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/ui/ScrollRect.h"
#include "ui/components/ListViewCellBase.h"
#include "ui/components/LoopListLayout.h"

namespace UI::Window::WinStreakUI {

template <class T>
class LoopListView : public engine::Component {
  static_assert(std::is_base_of_v<ListViewCellBase, T>, "cells derive from ListViewCellBase");

public:
  // Makes the cell template, a new scene object the list clones and then destroys.
  using Loader = std::function<engine::GameObject*()>;
  using UpdateAction = std::function<void(T&)>;

  float _ySpacing = 0;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::AnimationCurve _animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  int _maxRowNum = 0;
  int _maxShowRowNum = 0;
  float _itemHeight = 0;
  bool _isInit = false;
  bool _reverseOrder = false;
  std::function<void(engine::Vector2)> _onValueChangedAction;
  std::vector<std::unique_ptr<T>> _cellList;
  UpdateAction _updateAction;

  LoopListView() = default;
  LoopListView(const LoopListView&) = delete;  // its cells are its own
  LoopListView& operator=(const LoopListView&) = delete;

  virtual std::unique_ptr<T> CreateCell(engine::RectTransform* rectTransform, int index) = 0;

  // One-time set-up; later calls do nothing.
  void InitScrollView(int maxRowNum, const Loader& loadRes, UpdateAction updateAction, bool reverseOrder) {
    if (_isInit) return;
    _maxRowNum = maxRowNum;
    _isInit = true;
    _updateAction = std::move(updateAction);
    _cellList.clear();
    _cellList.reserve(static_cast<size_t>(std::max(0, maxRowNum)));
    _reverseOrder = reverseOrder;
    engine::GameObject* cellTemplate = loadRes ? loadRes() : nullptr;
    engine::RectTransform* content = Content();
    if (!cellTemplate || !content) {
      engine::Debug::LogError("[LoopListView] no cell template or no scroll content; the list stays empty");
      if (cellTemplate) engine::GameObject::Destroy(cellTemplate);
      return;
    }
    _itemHeight = cellTemplate->rectTransform() ? cellTemplate->rectTransform()->rect().height : 0;
    _maxShowRowNum = LoopListLayout::MaxShowRowNum(ViewportHeight(), Pitch());
    if (_maxShowRowNum <= 0) {
      // A row pitch of 0 or less would place every cell on one spot.
      engine::Debug::LogError("[LoopListView] the row pitch is not positive; no cells are made");
      engine::GameObject::Destroy(cellTemplate);
      return;
    }
    SetContentHeight();
    _scrollRect->onValueChanged.Add(this, &LoopListView::OnValueChanged);
    for (int i = 0; i < _maxShowRowNum; ++i) {
      engine::GameObject* clone = engine::Instantiate(*cellTemplate, content->gameObject());
      ScriptsCode::Extension::GameObjectExtension::SetActiveSafe(clone, false);
      std::unique_ptr<T> cell = CreateCell(clone->rectTransform(), i);
      if (!cell) continue;
      ResetItemPosition(*cell);
      _cellList.push_back(std::move(cell));
      if (_updateAction) _updateAction(*_cellList.back());
    }
    engine::GameObject::Destroy(cellTemplate);
  }

  // Sizes the content for the rows, scrolls to the top and hands the cells
  // the rows 0, 1, 2 ... in list order.
  void ResetItemPosition() {
    if (_cellList.empty()) return;
    if (_cellList.front()->ItemRect) _itemHeight = _cellList.front()->ItemRect->rect().height;
    SetContentHeight();
    if (engine::RectTransform* content = Content()) {
      content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    }
    for (size_t i = 0; i < _cellList.size(); ++i) {
      T& cell = *_cellList[i];
      cell.Index = static_cast<int>(i);
      ResetItemPosition(cell);
      if (_updateAction) _updateAction(cell);
    }
  }

  // Places one cell for its row.
  void ResetItemPosition(T& item) {
    engine::RectTransform* rect = item.ItemRect.get();
    if (!rect) return;
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetLocalScale({1, 1, 1});
    const int row = LoopListLayout::VisualRow(item.Index, _maxRowNum, _reverseOrder);
    rect->SetAnchoredPosition({0, LoopListLayout::CellY(_itemHeight, Pitch(), row)});
    ScriptsCode::Extension::GameObjectExtension::SetActiveSafe(rect->gameObject(), item.Index < _maxRowNum);
  }

  // Puts a row in place at once; rows outside the data are ignored.
  void JumpToIndex(int index) {
    if (index < 0 || index >= _maxRowNum || !_scrollRect || !Content()) return;
    _scrollRect->StopMovement();
    Content()->SetAnchoredPosition({0, CalcTargetScrollY(index)});
    ForceUpdateItems();
  }

  // Scrolls to a row along the curve, then runs endAction. A negative row
  // ends at once without it; a duration of 0 or less lands at once.
  engine::Routine SmoothScrollTo(int index, float duration, std::function<void()> endAction) {
    if (index < 0 || !_scrollRect || !Content()) co_return;
    const float start = Content()->anchoredPosition().y;
    const float end = CalcTargetScrollY(index);
    _scrollRect->StopMovement();
    co_await engine::NextFrame();
    if (!Content()) co_return;
    for (float t = 0;; t += engine::Time::deltaTime()) {
      if (!(duration > 0) || t > duration) {
        Content()->SetAnchoredPosition({0, end});
        if (endAction) endAction();
        co_return;
      }
      Content()->SetAnchoredPosition({0, start + Progress(t / duration) * (end - start)});
      co_await engine::NextFrame();
      if (!Content()) co_return;
    }
  }

  // The same scroll without the first frame's wait and without an end
  // action, re-slotting the cells after every step.
  engine::Routine SmoothScrollTo2(int index, float duration) {
    if (index < 0 || !_scrollRect || !Content()) co_return;
    const float start = Content()->anchoredPosition().y;
    const float end = CalcTargetScrollY(index);
    _scrollRect->StopMovement();
    for (float t = 0;; t += engine::Time::deltaTime()) {
      if (!(duration > 0) || t > duration) {
        Content()->SetAnchoredPosition({0, end});
        co_return;
      }
      Content()->SetAnchoredPosition({0, start + Progress(t / duration) * (end - start)});
      ForceUpdateItems();
      co_await engine::NextFrame();
      if (!Content()) co_return;
    }
  }

  // Reaches a far row in hops of refreshItemCount rows, so the cells keep up.
  engine::Routine RepeatedlyScrollTo(int targetIndex, float time, int refreshItemCount,
                                     std::function<void()> endAction) {
    std::vector<std::unique_ptr<T>>* cells = GetAllShowItem();
    if (!cells || cells->empty()) {
      co_await engine::NextFrame();
      cells = GetAllShowItem();
    }
    if (!cells || cells->empty()) {
      // Nothing to scroll: lead on rather than wait for cells that never come.
      if (endAction) endAction();
      co_return;
    }
    int next = cells->back()->Index;
    if (std::abs(targetIndex - next) < 100) {
      StartCoroutine(SmoothScrollTo(targetIndex, 0.2f, std::move(endAction)));
      co_return;
    }
    // A hop of 0 rows would never arrive: go straight to the target.
    const int hop = refreshItemCount > 0 ? refreshItemCount : std::abs(targetIndex - next);
    const int step = targetIndex < next ? -hop : hop;
    while (next != targetIndex) {
      next += step;
      if ((step > 0 && next >= targetIndex) || (step < 0 && next <= targetIndex)) next = targetIndex;
      co_await SmoothScrollTo2(next, time);
    }
    if (endAction) endAction();
  }

  // The offset that brings a row one row below the top edge.
  float CalcTargetScrollY(int index) const {
    const int row = LoopListLayout::VisualRow(index, _maxRowNum, _reverseOrder);
    return LoopListLayout::TargetScrollY(Pitch(), row, ContentHeight(), ViewportHeight());
  }

  void OnValueChanged(engine::Vector2 pos) {
    Recycle();
    if (_onValueChangedAction) _onValueChangedAction(pos);
  }

  // One recycling pass without a scroll event.
  void ForceUpdateItems() { Recycle(); }

  void RefreshItem() {
    if (!_updateAction) return;
    for (auto& cell : _cellList) _updateAction(*cell);
  }

  // The cells sorted by row, in place; null before InitScrollView.
  std::vector<std::unique_ptr<T>>* GetAllShowItem() {
    if (!_isInit) return nullptr;
    std::sort(_cellList.begin(), _cellList.end(), [](const auto& a, const auto& b) { return a->Index < b->Index; });
    return &_cellList;
  }

  void SetMaxNum(int maxNum) { _maxRowNum = maxNum; }
  void SetOnValueChangedAction(std::function<void(engine::Vector2)> action) { _onValueChangedAction = std::move(action); }
  engine::ScrollRect* GetScrollRect() const { return _scrollRect.get(); }

private:
  float Pitch() const { return _itemHeight + _ySpacing; }
  engine::RectTransform* Content() const { return _scrollRect ? _scrollRect->content() : nullptr; }
  float ViewportHeight() const {
    engine::RectTransform* view = _scrollRect ? _scrollRect->viewRect() : nullptr;
    return view ? view->rect().height : 0;
  }
  float ContentHeight() const { return Content() ? Content()->rect().height : 0; }
  void SetContentHeight() {
    if (engine::RectTransform* content = Content()) {
      content->SetSizeWithCurrentAnchors(
          engine::RectTransform::Axis::Vertical,
          LoopListLayout::ContentHeight(ViewportHeight(), Pitch(), _maxRowNum, _ySpacing));
    }
  }
  float Progress(float t) const { return std::clamp(_animationCurve.Evaluate(t), 0.0f, 1.0f); }

  void Recycle() {
    engine::RectTransform* content = Content();
    if (!content) return;
    const int n = _maxShowRowNum;
    const float ring = Pitch() * static_cast<float>(n);
    const float top = content->anchoredPosition().y;
    for (auto& owned : _cellList) {
      T& cell = *owned;
      engine::RectTransform* rect = cell.ItemRect.get();
      if (!rect) continue;
      const engine::Vector2 at = rect->anchoredPosition();
      const int direction = LoopListLayout::RecycleDirection(top + at.y, _itemHeight, Pitch(), n, _ySpacing);
      if (direction == 0) continue;
      const int next = cell.Index + (_reverseOrder ? -direction : direction) * n;
      if (next < 0 || next >= _maxRowNum) continue;
      rect->SetAnchoredPosition({at.x, at.y - static_cast<float>(direction) * ring});
      cell.Index = next;
      if (_updateAction) _updateAction(cell);
    }
  }
};

}  // namespace UI::Window::WinStreakUI
