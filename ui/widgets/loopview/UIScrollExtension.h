#pragma once
// Self-contained scroll views that drag, fling and bounce on their own and
// keep only a window of item objects alive. The caller makes and deletes the
// items through callbacks; as the content moves, the item that leaves one end
// is handed to the other end with a new data index.
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace UI::Extension::LoopView {

// What the creation callback returns for one item: its object and any data.
class LoopViewItem {
public:
  LoopViewItem(engine::GameObject* obj, std::any param);
  engine::GameObject* Obj() const { return obj_.get(); }
  const std::any& Param() const { return param_; }

private:
  engine::Ref<engine::GameObject> obj_;
  std::any param_;
};
using LoopViewItemPtr = std::shared_ptr<LoopViewItem>;

class UIScrollExtension : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
  struct ItemEntity {
    ItemEntity(LoopViewItemPtr item, int index);
    LoopViewItemPtr Item;
    engine::Ref<engine::RectTransform> ObjRectTrans;
    int Index = -1;  // -1 until first placed, so the first placement always happens
  };
  using ItemEntityPtr = std::shared_ptr<ItemEntity>;
  using CreateItem = std::function<LoopViewItemPtr(int)>;
  using DeleteItemCallback = std::function<void(const LoopViewItemPtr&)>;
  using UpdateItem = std::function<void(int, const LoopViewItemPtr&)>;

  // A box in the viewport's local space.
  struct Bounds {
    engine::Vector2 center, size;
    engine::Vector2 min() const { return center - size * 0.5f; }
    engine::Vector2 max() const { return center + size * 0.5f; }
  };

  engine::Ref<engine::RectTransform> Viewport;
  engine::Ref<engine::RectTransform> Content;
  engine::Vector2 ItemSize;
  float ItemSpace = 0;
  float ItemOffset = 0;
  float Elasticity = 0.1f;
  int TotalCount = 0;
  bool _inertia = true;
  float _decelerationRate = 0.135f;
  int _viewItemCount = 0;
  Bounds _viewBounds, _contentBounds;
  std::array<engine::Vector3, 4> _corners{};
  engine::Vector2 _velocity, _pointerStartLocalCursor, _contentStartPosition;
  bool _dragging = false;
  engine::Vector2 _prevPosition;
  int _currentIndex = 0, _previousIndex = 0;
  bool _isInit = false;
  std::vector<ItemEntityPtr> _itemList;
  CreateItem _onCreateItem;
  DeleteItemCallback _onDeleteItem;
  UpdateItem _onUpdateItem;
  float _speed = 0.1f;

  // Reads 0; the live count is _viewItemCount.
  int ViewItemCount() const { return 0; }
  // Inert until InitData, and again after ResetInit.
  bool IsActive() const { return isActiveAndEnabled() && _isInit; }

  // viewCount -1 asks for a window computed from the view's size.
  void InitData(int totalCount, int index, CreateItem create, DeleteItemCallback del, UpdateItem update,
                int viewCount = -1, int viewCountOffset = 0);
  virtual void ResetInit();
  virtual void SetCurrentIndex(int index);
  virtual void RefreshItemList();
  virtual void ClearList();
  virtual void ResetItemList();
  void ResetItem(const ItemEntityPtr& entity, int index);

  void ResetBounds();
  Bounds GetBoundsData() const;
  static Bounds GetBoundsData(const std::array<engine::Vector3, 4>& corners, const engine::Matrix2D& viewWorldToLocal);
  static void UpdateBounds(Bounds& viewBounds, engine::Vector2& contentPivot, engine::Vector2& contentSize,
                           engine::Vector2& contentPos);

  virtual void SetCurrentContentAnchoredPos(engine::Vector2 position);
  engine::Vector2 CalculateOffset(engine::Vector2 delta);
  virtual engine::Vector2 CalculateOffset(Bounds& viewBounds, Bounds& contentBounds, engine::Vector2& delta) = 0;
  virtual void StopAnimator() { _velocity = {}; }
  void SetVelocityValue(engine::Vector2 velocity, float speed) {
    _velocity = velocity;
    _speed = speed;
  }
  void ResetSpeed() { _speed = 10; }
  void SetSpeed(float speed) { _speed = speed; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void LateUpdate() override;

  virtual engine::Vector2 CalculateContentSize() = 0;
  virtual ItemEntityPtr ProductItem(int index) = 0;
  virtual int CalculateItemCount() = 0;
  virtual engine::Vector2 GetItemPos(int index) = 0;
  virtual void DeleteItem(const ItemEntityPtr& entity) = 0;
  virtual void SetContentAnchoredPos(engine::Vector2& position) = 0;
  virtual int CalculateIndexByPos(engine::Vector2 position) = 0;
  virtual engine::Vector2 CalculatePosByIndex(int index) = 0;

protected:
  // The distance from one item to the next along the scrolling axis.
  virtual float Pitch() const = 0;
  // The shared creation steps: the caller's item parented under Content with
  // both anchors at anchor.
  ItemEntityPtr MakeItem(int index, engine::Vector2 anchor);
  // The pointer in the viewport's local space; false when it cannot be had.
  bool PointerInViewport(const engine::PointerEventData& eventData, engine::Vector2& local) const;
  static bool IsPrimary(const engine::PointerEventData& eventData);
  // n = floor(q), plus one when the rest is above 0.7.
  static int WindowCount(float length, float pitch);
};

class UIHorizontalScrollExtension : public UIScrollExtension {
public:
  int CalculateItemCount() override;
  engine::Vector2 CalculateContentSize() override;
  engine::Vector2 GetItemPos(int index) override;
  engine::Vector2 CalculatePosByIndex(int index) override;
  int CalculateIndexByPos(engine::Vector2 position) override;
  engine::Vector2 CalculateOffset(Bounds& viewBounds, Bounds& contentBounds, engine::Vector2& delta) override;
  void SetContentAnchoredPos(engine::Vector2& position) override;
  ItemEntityPtr ProductItem(int index) override { return MakeItem(index, {0, 0.5f}); }
  void DeleteItem(const ItemEntityPtr& entity) override;
  // Follows the finger directly: no resistance, no re-slotting while it moves.
  void OnDrag(engine::PointerEventData& eventData) override;

protected:
  float Pitch() const override { return ItemSize.x + ItemSpace; }
};

class UIVerticalScrollExtension : public UIScrollExtension {
public:
  int CalculateItemCount() override;
  engine::Vector2 CalculateContentSize() override;
  engine::Vector2 GetItemPos(int index) override;
  engine::Vector2 CalculatePosByIndex(int index) override;
  int CalculateIndexByPos(engine::Vector2 position) override;
  engine::Vector2 CalculateOffset(Bounds& viewBounds, Bounds& contentBounds, engine::Vector2& delta) override;
  void SetContentAnchoredPos(engine::Vector2& position) override;
  ItemEntityPtr ProductItem(int index) override { return MakeItem(index, {0.5f, 1}); }
  void DeleteItem(const ItemEntityPtr& entity) override;

protected:
  float Pitch() const override { return ItemSize.y + ItemSpace; }
};

// Puts a scroll of kind T on view (its viewport) with a new content child
// stretched along view's top edge, where the first item goes.
template <class T>
T* AddLoopScroll(engine::GameObject* view, engine::Vector2 itemSize, float itemSpace) {
  engine::GameObject* content = engine::GameObject::CreateUI("Content", view);
  content->rectTransform()->SetAnchors({0, 1}, {1, 1});
  content->rectTransform()->SetPivot({0.5f, 1});
  content->rectTransform()->SetSizeDelta({0, 0});
  T* scroll = view->AddComponent<T>();
  scroll->Viewport = engine::Ref<engine::RectTransform>(view->rectTransform());
  scroll->Content = engine::Ref<engine::RectTransform>(content->rectTransform());
  scroll->ItemSize = itemSize;
  scroll->ItemSpace = itemSpace;
  return scroll;
}

}  // namespace UI::Extension::LoopView
