/*
 * Lays pages out in a row and shows one by moving their container: page i sits at i widths, so the
 * container goes to minus i widths. Each jump or slide first tries LayoutPages, which waits until
 * the window has a width. During a drag the container trails the pointer from its recorded start,
 * and GetAdjacentIndex then tells which page is nearest.
 */
#include "screens/navigation/NavigationPageBase.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"
#include "screens/navigation/UIDragManager.h"

namespace ZelmoUITemplate {

// Keeps the first positive width and reads again while it is still 0; later size changes are not
// picked up.
float NavigationPageBase::BgWidth() {
  if (_bgWidth <= 0) {
    if (auto* rt = gameObject()->rectTransform()) _bgWidth = rt->rect().width;
  }
  return _bgWidth;
}

void NavigationPageBase::LayoutPages() {
  // Runs its work once, on the first call that finds a width.
  if (laidOut_ || BgWidth() <= 0) return;
  laidOut_ = true;
  // Without an explicit order, the container's children are taken in sibling order.
  if (pageOrderList.empty() && pageContainer) {
    for (std::size_t i = 0; i < pageContainer->childCount(); ++i) pageOrderList.emplace_back(pageContainer->GetChild(i));
  }
  for (std::size_t i = 0; i < pageOrderList.size(); ++i) {
    if (auto* page = pageOrderList[i].get()) page->SetLocalPosition({static_cast<float>(i) * _bgWidth, 0, 0});
  }
  if (pendingIndex_ >= 0 && pageContainer) {
    // At a width of 1080, a pending index of 2 puts the container at -2160, where page 2 (at 2160)
    // fills the window.
    pageContainer->SetLocalPosition({-static_cast<float>(pendingIndex_) * _bgWidth, 0, 0});
  }
  pendingIndex_ = -1;
}

void NavigationPageBase::Init() {
  UI_WindowBase::Init();
  LayoutPages();
  // Handlers are attached only here, so dragManager has to be set before Init runs.
  if (dragManager) {
    dragManager->onSlowDragEvent.Remove(this, &NavigationPageBase::OnSlowDrag);
    dragManager->onSlowDragEvent.Add(this, &NavigationPageBase::OnSlowDrag);
    dragManager->onDragStartEvent.Remove(this, &NavigationPageBase::OnDragStart);
    dragManager->onDragStartEvent.Add(this, &NavigationPageBase::OnDragStart);
  }
}

void NavigationPageBase::OnPageSwitchToTarget(int index) {
  LayoutPages();
  if (!pageContainer) return;
  if (!laidOut_) {
    // The bar selects its default page before the container has its size.
    pendingIndex_ = index;
    return;
  }
  // A running slide would move the container away again after the jump.
  engine::TweenManager::KillTarget(pageContainer.get());
  pageContainer->SetLocalPosition({-static_cast<float>(index) * BgWidth(), 0, 0});
}

void NavigationPageBase::DoPageMoveAnimation(int index) {
  LayoutPages();
  if (!pageContainer) return;
  // A slide still running from a quick earlier tap would fight this one.
  engine::TweenManager::KillTarget(pageContainer.get());
  auto tween = engine::Tweens::LocalMoveAxis(pageContainer.get(), engine::Tweens::Axis::X,
                                             -static_cast<float>(index) * BgWidth(), pageMoveTimer);
  if (useCustomCurve) {
    tween->SetEase(pageMoveCurve);
  } else {
    tween->SetEase(pageEase);
  }
  // Tags the slide with the container so that the KillTarget calls can find it.
  tween->SetTarget(pageContainer.get());
}

// Compares the container with each page's resting place. At a width of 1080 and x = -700 the
// distances are 700, 380 and 1460, so page 1 wins. The strict comparison gives a tie to the lower
// index: x = -540 stays on page 0.
int NavigationPageBase::GetAdjacentIndex() const {
  if (_pageNum <= 0 || !pageContainer) return 0;
  const float x = pageContainer->localPosition().x;
  int best = 0;
  float bestDistance = std::fabs(x);
  for (int i = 1; i < _pageNum; ++i) {
    const float d = std::fabs(x + static_cast<float>(i) * _bgWidth);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void NavigationPageBase::OnDragStart() {
  if (pageContainer) _pageContainerStartPos = pageContainer->localPosition();
}

void NavigationPageBase::OnSlowDrag(float distance) {
  if (!pageContainer) return;
  engine::TweenManager::KillTarget(pageContainer.get());
  // Measured from the drag's start, not the current place, so repeated calls with the same
  // distance do not add up.
  float target = _pageContainerStartPos.x + dragMoveCoefficient * (isFollowReverse ? -distance : distance);
  if (isLimitBothEnds) {
    // Three pages of 1080 with a limit of 100 allow -2260 to 100.
    target = std::clamp(target, -(dragLimitBothEnds + _bgWidth * static_cast<float>(_pageNum - 1)), dragLimitBothEnds);
  }
  const engine::Vector3 current = pageContainer->localPosition();
  // Moves a tenth of the remaining way per call, which smooths the motion.
  pageContainer->SetLocalPosition({current.x + (target - current.x) * 0.1f,
                                   current.y + (_pageContainerStartPos.y - current.y) * 0.1f,
                                   current.z + (_pageContainerStartPos.z - current.z) * 0.1f});
}

void NavigationPageBase::EnableDragMode() {
  if (dragManager) return;
  auto* manager = gameObject()->GetComponent<UIDragManager>();
  // Reuses a manager already on the object, so there are not two.
  if (!manager) manager = gameObject()->AddComponent<UIDragManager>();
  dragManager = manager;
}

void NavigationPageBase::DisableDragMode() {
  if (dragManager) engine::Component::DestroyImmediate(dragManager.get());
  // Cleared so that EnableDragMode does not take the destroyed manager for a live one.
  dragManager = {};
}

void NavigationPageBase::OnUseDragModeChanged() {
  if (useDragMoveMode) {
    EnableDragMode();
  } else {
    DisableDragMode();
  }
}

}  // namespace ZelmoUITemplate
