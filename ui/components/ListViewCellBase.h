#pragma once
// The record of one cell of a recycling list: which data row it shows now
// and its scene object. Lists derive their own cell records from it.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"

namespace UI::Window::WinStreakUI {

class ListViewCellBase {
public:
  ListViewCellBase(engine::RectTransform* rectTransform, int index) : Index(index), ItemRect(rectTransform) {}
  virtual ~ListViewCellBase() = default;

  int Index = 0;
  engine::Ref<engine::RectTransform> ItemRect;

  // The view component on the cell's object, looked up once: a miss is
  // remembered as well, so a cell without that view never searches again.
  template <class T>
  T* GetItemView() {
    if (!_looked) {
      _looked = true;
      if (ItemRect) _itemView = engine::Ref<engine::Component>(ItemRect->gameObject()->GetComponent<T>());
    }
    return dynamic_cast<T*>(_itemView.get());
  }

protected:
  engine::Ref<engine::Component> _itemView;

private:
  bool _looked = false;
};

}  // namespace UI::Window::WinStreakUI
