#pragma once
// The tower's node list inside the tower window's scroll view: one node view
// per node, stacked from the bottom up. It shows a state at once, builds the
// one tween that animates every node to a new state, tells the cat's height
// for a state, jumps the view to a node and names the node whose box was
// just earned. It never reads the saved record: states come from the
// manager's view records.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "modes/towerclimb/TowerClimbManager.h"

namespace engine {
class GameObject;
class RectTransform;
class Sequence;
class Transform;
}  // namespace engine

namespace Zelmo {

class TowerNodeView;

class TowerNodeControl : public engine::Component {
public:
  engine::Ref<engine::Transform> _root;
  engine::Ref<engine::GameObject> _nodeSelf;
  engine::Ref<engine::RectTransform> _contentRect;
  float _offsetY = 700;
  float _spacing = 30;

  int _bottomSpacing = 0;
  std::vector<engine::Ref<TowerNodeView>> _nodeViews;
  bool _isInit = false;

  void Init(const std::vector<TowerNodeData>& list, int bottomSpacing);
  void RefreshImmediately(const std::vector<TowerNodeData>& list);
  std::shared_ptr<engine::Sequence> BuildRefreshTween(const std::vector<TowerNodeData>& list);
  int CalcProgressY(const std::vector<TowerNodeData>& list) const;
  void JumpToIndex(int index);
  TowerNodeView* GetLastReachedNeedBoxNode() const;

  void OnDestroy() override;

private:
  void CreateNodeItems(const std::vector<TowerNodeData>& list);
};

}  // namespace Zelmo
