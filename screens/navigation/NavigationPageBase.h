#pragma once
// The paged window above the bottom bar: pages side by side, moved as one
// container; jumps, slides and follows a slow drag of the page's drag manager.
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "ui/framework/UI_WindowBase.h"

namespace engine {
class Transform;
}

namespace ZelmoUITemplate {

class UIDragManager;

class NavigationPageBase : public ZelmoCoreEx::UI_WindowBase {
public:
  std::vector<engine::Ref<engine::Transform>> pageOrderList;
  float pageMoveTimer = 0.4f;
  bool useCustomCurve = false;
  engine::Ease pageEase = engine::Ease::OutSine;
  engine::AnimationCurve pageMoveCurve;
  engine::Ref<engine::Transform> pageContainer;
  bool useDragMoveMode = false;
  engine::Ref<UIDragManager> dragManager;
  float dragMoveCoefficient = 2;
  bool isFollowReverse = false;
  bool isLimitBothEnds = false;
  float dragLimitBothEnds = 0;

  void Init() override;
  void OnPageSwitchToTarget(int index);
  void DoPageMoveAnimation(int index);
  int GetAdjacentIndex() const;
  void SetPageNumber(int num) { _pageNum = num; }
  int PageNumber() const { return _pageNum; }
  void OnDragStart();
  void OnSlowDrag(float distance);
  void EnableDragMode();
  void DisableDragMode();
  void OnUseDragModeChanged();

  float BgWidth();

protected:
  // Places the pages one width apart (once the window knows its width).
  void LayoutPages();

  float _bgWidth = 0;
  int _pageNum = 0;
  engine::Vector3 _pageContainerStartPos{};
  bool laidOut_ = false;
  // A default selection made before the container knew its width: applied once it does.
  int pendingIndex_ = -1;
};

}  // namespace ZelmoUITemplate
