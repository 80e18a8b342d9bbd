/*
 * Stores the count and both callbacks, then instantiates the cell once against the scroll content,
 * whatever the count.
 */
#include "ui/widgets/loopview/VerticalLoopGridView.h"

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/ScrollRect.h"

namespace Brantle::GameUI {

void VerticalLoopGridView::Init(int count, CellAction updateAction, CellAction initAction) {
  _totalCount = count;
  _updateAction = std::move(updateAction);
  _initAction = std::move(initAction);
  engine::GameObject* templateCell = cell.get();
  engine::ScrollRect* scroll = scrollRect.get();
  // Checked after the assignments, so a missing cell, scroll rect or content skips only the clone;
  // the settings stay stored.
  if (!templateCell || !scroll || !scroll->content()) return;
  engine::Instantiate(*templateCell, scroll->content()->gameObject());
}

}  // namespace Brantle::GameUI
