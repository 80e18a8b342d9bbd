/*
 * Keeps one view per node, in list order from the bottom up, and pairs list entries with views by
 * index. Init has to run first, since the other methods work on the views it creates. Heights are
 * summed from the views themselves, so layout, cat position and scroll jump share the same node
 * heights and _spacing.
 */
#include "modes/towerclimb/TowerNodeControl.h"

#include <algorithm>
#include <cmath>

#include "core/log/LogUtils.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "modes/towerclimb/TowerNodeView.h"

namespace Zelmo {

void TowerNodeControl::Init(const std::vector<TowerNodeData>& list, int bottomSpacing) {
  // The window calls this on every show; the guard keeps a second show from stacking another set
  // of nodes on the first.
  if (_isInit) return;
  _isInit = true;
  _bottomSpacing = bottomSpacing;
  CreateNodeItems(list);
}

void TowerNodeControl::CreateNodeItems(const std::vector<TowerNodeData>& list) {
  if (!_nodeSelf || !_root) {
    engine::Debug::LogError("TowerNodeControl 参数缺失!");
    return;
  }
  // Height is the bottom edge of the next node. With a bottom spacing of 100, nodes 200 high and a
  // spacing of 30, the nodes land at 100, 330 and 560.
  float height = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(*_nodeSelf, _root->gameObject());
    if (i == 0) height += static_cast<float>(_bottomSpacing);
    auto* view = go ? go->GetComponent<TowerNodeView>() : nullptr;
    if (!view) {
      engine::Debug::LogError("node 创建失败为: null");
      if (go) engine::GameObject::Destroy(go);
      continue;
    }
    // Each new node goes in front of the earlier ones, so sibling order is the reverse of list
    // order.
    go->transform()->SetAsFirstSibling();
    _nodeViews.emplace_back(view);
    if (auto* rect = go->rectTransform()) rect->SetAnchoredPosition({0, height});
    go->SetActive(true);
    height += view->GetNodeHeight() + _spacing;
  }
  _nodeSelf->SetActive(false);
}

void TowerNodeControl::OnDestroy() {
  _nodeViews.clear();
  _isInit = false;
  engine::Component::OnDestroy();
}

void TowerNodeControl::RefreshImmediately(const std::vector<TowerNodeData>& list) {
  if (list.empty() || _nodeViews.empty()) {
    engine::Debug::LogError("节点数据为空");
    return;
  }
  const size_t count = std::min(list.size(), _nodeViews.size());
  for (size_t i = 0; i < count; ++i) {
    TowerNodeView* view = _nodeViews[i].get();
    if (!view) {
      engine::Debug::LogError("nodeData is null");
      continue;
    }
    view->CreateProgressSplit(list[i]);
    view->InitNodeView(list[i]);
  }
}

std::shared_ptr<engine::Sequence> TowerNodeControl::BuildRefreshTween(const std::vector<TowerNodeData>& list) {
  auto sequence = engine::TweenManager::CreateSequence();
  // Returned paused for the caller to append to its own sequence. Empty input still yields a
  // valid, empty sequence, so the caller needs no null check.
  sequence->Pause();
  if (list.empty() || _nodeViews.empty()) {
    engine::Debug::LogError("BuildRefreshTween 失败, 数据或节点为空");
    return sequence;
  }
  const size_t count = std::min(list.size(), _nodeViews.size());
  for (size_t i = 0; i < count; ++i) {
    TowerNodeView* view = _nodeViews[i].get();
    if (!view) {
      engine::Debug::LogError("TowerNodeData is null");
      break;
    }
    if (auto tween = view->RefreshProgress(list[i])) sequence->Append(tween);
  }
  return sequence;
}

// A completed node also adds the gap above it. With a bottom spacing of 0, a full node of 200 and
// 50 of progress in the next, the result is 200 + 30 + 50 = 280.
int TowerNodeControl::CalcProgressY(const std::vector<TowerNodeData>& list) const {
  int y = 0;
  const size_t count = std::min(list.size(), _nodeViews.size());
  for (size_t i = 0; i < count; ++i) {
    const TowerNodeView* view = _nodeViews[i].get();
    if (!view) continue;
    y += view->CalcProgressHeight(list[i]);
    if (list[i].CurLevel >= list[i].EndLevel) y += static_cast<int>(std::floor(_spacing));
  }
  return y + _bottomSpacing;
}

void TowerNodeControl::JumpToIndex(int index) {
  if (index < 0) {
    LogUtils::LogError(engine::Format("非法跳转! index: {0}", index));
    return;
  }
  if (!_contentRect || _nodeViews.empty()) return;
  // An index past the end falls back to the last node. Index 0 stays at y 0, without _offsetY or
  // the bottom spacing.
  const int a = std::min(index, static_cast<int>(_nodeViews.size()) - 1);
  float y = 0;
  if (a > 0) {
    for (int i = 0; i < a; ++i) {
      const TowerNodeView* view = _nodeViews[static_cast<size_t>(i)].get();
      if (view) y += view->GetNodeHeight() + _spacing;
    }
    y += _offsetY + static_cast<float>(_bottomSpacing);
  }
  // For index 2, nodes 200 high and no bottom spacing, y is 460 + 700 = 1160; a content height of
  // 1000 limits it to 1000, applied as -1000. The inner max keeps the upper bound from falling
  // below 0, which std::clamp requires.
  y = std::clamp(y, 0.0f, std::max(0.0f, _contentRect->rect().height));
  const engine::Vector2 at = _contentRect->anchoredPosition();
  _contentRect->SetAnchoredPosition({at.x, -y});
}

// Searches from the top down, so the highest match wins. With nodes at 5 of 5 already reached, 5
// of 5 not yet reached and 2 of 5, the second is returned; null means no box is due.
TowerNodeView* TowerNodeControl::GetLastReachedNeedBoxNode() const {
  for (auto it = _nodeViews.rbegin(); it != _nodeViews.rend(); ++it) {
    TowerNodeView* view = it->get();
    if (view && view->_data && view->_data->CurLevel == view->_data->EndLevel && !view->_isReached) return view;
  }
  return nullptr;
}

}  // namespace Zelmo
