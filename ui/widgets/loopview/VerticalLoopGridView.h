#pragma once
// Placeholders of a grid form of the loop scroll: the grid view keeps its
// settings and clones its cell once; the cell keeps nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Brantle::GameUI {

class GridCellItem {
public:
  explicit GridCellItem(engine::RectTransform* /*itemRect*/) {}
  engine::Ref<engine::RectTransform> ItemRect;
  int X() const { return 0; }
  void SetX(int) {}
  int Y() const { return 0; }
  void SetY(int) {}
  int Index() const { return 0; }
  void SetIndex(int) {}
  void SetPos(int /*x*/, int /*y*/, int /*index*/) {}
  template <class T>
  T* GetItemView() const {
    return nullptr;
  }

private:
  engine::Ref<engine::GameObject> _itemView;
};

class VerticalLoopGridView : public engine::Component {
public:
  using CellAction = std::function<void(GridCellItem&)>;

  float xSpacing = 0, ySpacing = 0;
  engine::Ref<engine::GameObject> cell;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::GridLayoutGroup> _gridLayout;
  float _cellWidth = 0, _cellHeight = 0;
  int _totalCount = 0, _col = 0, _row = 0, _allRow = 0;
  float _top = 0, _bottom = 0;
  std::vector<std::shared_ptr<GridCellItem>> _cellList;
  CellAction _updateAction, _initAction;

  void Init(int count, CellAction updateAction, CellAction initAction);
  void InitCells() {}
  void CellsUpdate() {}
  void CellItemUpdate(GridCellItem&) {}
  void OnValueChanged(engine::Vector2) {}
};

}  // namespace Brantle::GameUI
