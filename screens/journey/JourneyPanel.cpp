/*
 * Runs the journey list: it serves the cells, moves the view and keeps the draw order.
 * InitJourneyUI sets up the list once, and the list then asks OnGetItemByIndex for cells, which
 * mark the order as dirty. LateUpdate does the per-frame work: fast scrolling, then sorting, then
 * hiding the scroll buttons after a quiet spell. Dragging, the buttons and snapping steer it
 * through the shared flags isScrolling and isFastMoving. Animated cells report back through
 * OnSmallNodeReady and OnBigNodeReady.
 */
#include "screens/journey/JourneyPanel.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/state/GameManager.h"
#include "modes/journey/JourneyManager.h"
#include "screens/journey/JourneyEndCells.h"
#include "screens/main/Bg_Journey.h"
#include "screens/journey/JourneyItemComponent.h"
#include "screens/journey/JourneyRewards.h"
#include "screens/journey/JourneyViewRules.h"
#include "ui/components/NamedLoopListView.h"

namespace Zelmo {

using ScriptsCode::UI::EUIPanelName;

void JourneyPanel::KillMoveTween() {
  if (moveTween) moveTween->Kill();
  moveTween.reset();
}

void JourneyPanel::ShowButtons(bool top, bool bottom) {
  if (btnScrollToTop) btnScrollToTop->gameObject()->SetActive(top);
  if (btnScrollToBottom) btnScrollToBottom->gameObject()->SetActive(bottom);
}

bool JourneyPanel::ButtonsShown() const {
  return (btnScrollToTop && btnScrollToTop->gameObject()->activeSelf()) ||
         (btnScrollToBottom && btnScrollToBottom->gameObject()->activeSelf());
}

void JourneyPanel::InitJourneyUI(EUIPanelName fromPanel, Bg_Journey* bg) {
  jm = JourneyManager::Instance();
  bg_Journey = bg;
  ShowButtons(false, false);
  KillMoveTween();
  // A later call only refreshes the references, hides the buttons and stops the move tween.
  // Passing this point twice would add the click listeners again.
  if (isInit) return;
  // Must be set before InitListView and the move below, because the cells read it while they are
  // drawn to choose between a still and an animated bar.
  isPlayAni = fromPanel == EUIPanelName::GameresultUI || fromPanel == EUIPanelName::JourneyUI;
  // Leaves isInit false, so a later call can still complete the set-up.
  if (!loopListView) return;
  if (!scrollRect) scrollRect = loopListView->scrollRect();
  engine::Ref<JourneyPanel> self(this);
  loopListView->mOnBeginDragAction = [self] {
    if (self) self->OnBeginDrag();
  };
  loopListView->mOnEndDragAction = [self] {
    if (self) self->OnEndDrag();
  };
  // Two rows more than the nodes, for the end cells. With 10 nodes, row 0 is the bottom cell, rows
  // 1 to 10 are the nodes and row 11 is the top cell.
  loopListView->InitListView(jm->GetTotalItemCount() + 2, [self](NamedLoopListView& list, int index) {
    return self ? self->OnGetItemByIndex(list, index) : nullptr;
  });
  // Turns a node index into a list row by skipping the bottom cell: node 4 is row 5.
  const int current = jm->GetIndexByLevel(GameManager::Instance()->currentLevel) + 1;
  // The current node's cell hangs from the middle of the view, its stretch of
  // bar (and the marker on it) just below the centre.
  loopListView->MovePanelToItemIndex(current, loopListView->ViewportHeight() * 0.5f - loopListView->itemPitch);
  if (btnScrollToTop) btnScrollToTop->onClick.Add(this, &JourneyPanel::ScrollToTop);
  if (btnScrollToBottom) btnScrollToBottom->onClick.Add(this, &JourneyPanel::ScrollToBottom);
  isInit = true;
  if (ScrollBG) {
    // Hidden by a zero-delay call instead of at once, so the cover is still up while the list is
    // being placed.
    engine::Ref<engine::GameObject> cover = ScrollBG;
    engine::TweenManager::DelayedCall(0, [cover] {
      if (cover) cover->SetActive(false);
    })->SetLink(gameObject());
  }
}

LoopListItem* JourneyPanel::OnGetItemByIndex(NamedLoopListView& list, int index) {
  // Only marks the order; LateUpdate then sorts once, however many cells were served in the frame.
  MarkOrderDirty();
  const int count = jm ? jm->GetTotalItemCount() : 0;
  if (index == 0 || index == count + 1) {
    LoopListItem* item = list.NewListViewItem(index == 0 ? kBottomItem : kTopItem);
    if (!item) return nullptr;
    item->transform()->SetAsFirstSibling();
    if (index == 0) {
      if (auto* bottom = item->gameObject()->GetComponent<JourneyBottomItemController>()) bottom->Init();
    } else if (auto* top = item->gameObject()->GetComponent<JourneyTopItemController>()) {
      top->Init(this);
    }
    return item;
  }
  // The reverse of the row shift: row 5 reads node 4. With no record the list gets null and no
  // cell is taken.
  const JourneyItemData* data = jm ? jm->GetDataByIndex(index - 1) : nullptr;
  if (!data) return nullptr;
  LoopListItem* item = list.NewListViewItem(data->config.jtype == EJourneyItemType::BgItem ? kBigItem : kPropItem);
  if (!item) return nullptr;
  if (auto* cell = item->gameObject()->GetComponent<JourneyItemComponent>()) {
    item->UserObjectData = cell;
    cell->Init(index - 1, data, this);
  }
  return item;
}

void JourneyPanel::OnBeginDrag() {
  // The player's drag overrides a running move or fast scroll. Elastic is restored here because
  // StartFastScroll leaves the view Clamped.
  KillMoveTween();
  ShowButtons(true, true);
  timeCounter = 0;
  isScrolling = true;
  isFastMoving = false;
  if (scrollRect) scrollRect->movementType = engine::ScrollRect::MovementType::Elastic;
}

// The quiet time starts counting from here, since LateUpdate does not count while isScrolling is
// set.
void JourneyPanel::OnEndDrag() { isScrolling = false; }

// A direction of -1 moves towards scroll position 0 and 1 towards the far end. LateUpdate does the
// moving; StopMovement drops leftover drag speed that would add to it.
void JourneyPanel::StartFastScroll(int newDirection) {
  direction = newDirection;
  isFastMoving = true;
  isScrolling = true;
  timeCounter = 0;
  if (scrollRect) {
    scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
    scrollRect->StopMovement();
  }
}

void JourneyPanel::ScrollToTop() {
  StartFastScroll(-1);
  // Only the button for the opposite way stays, so the player can turn back during the scroll.
  ShowButtons(false, true);
}

void JourneyPanel::ScrollToBottom() {
  StartFastScroll(1);
  ShowButtons(true, false);
}

// Leaves the buttons as they are; with both flags down, LateUpdate hides them after the quiet
// time.
void JourneyPanel::StopMove() {
  if (!isInit) return;
  isFastMoving = false;
  isScrolling = false;
}

void JourneyPanel::MoveScrollView(int index) {
  if (!loopListView) return;
  loopListView->ItemSnapEnable = true;
  loopListView->SetSnapTargetItemIndex(index);
  engine::Ref<JourneyPanel> self(this);
  // The listener stays added after it has fired, so this shared flag limits it to one run. Without
  // it, an old listener would also clear the snap data of later snaps.
  auto done = std::make_shared<bool>(false);
  loopListView->mOnSnapItemFinished.Add([self, done](int) {
    if (*done || !self || !self->loopListView) return;
    *done = true;
    self->loopListView->ClearSnapData();
    self->isScrolling = false;
  });
}

void JourneyPanel::UpdatePosition() {
  engine::Ref<JourneyPanel> self(this);
  engine::TweenManager::DelayedCall(0, [self] {
    if (!self || !self->isFastMoving || !self->loopListView) return;
    auto* list = self->loopListView.get();
    list->SetScrollY(list->ScrollY() + self->scrollSpeed * static_cast<float>(self->direction) * engine::Time::deltaTime());
  })->SetLink(gameObject());
}

void JourneyPanel::OnSmallNodeReady(JourneyItemComponent& cell) {
  // A set smallRewardStep replaces the default hand-out entirely; the two never both run for one
  // call.
  if (smallRewardStep) {
    smallRewardStep(cell);
  } else {
    JourneyRewards::HandOutSmall(cell.data);
  }
}

void JourneyPanel::OnBigNodeReady(JourneyItemComponent& cell) {
  if (bigRewardStep) {
    bigRewardStep(cell);
  } else {
    JourneyRewards::StartBig(cell);
  }
}

void JourneyPanel::SortLayers() {
  layerOrderDirty = false;
  auto* content = loopListView ? loopListView->Content() : nullptr;
  if (!content) return;
  // The two buffers run in parallel: entry i of one is the tier of the child at entry i of the
  // other. Children are gathered first and moved afterwards, because moving them during the loop
  // would shift the indexes it walks.
  layerChildBuffer.clear();
  layerTierBuffer.clear();
  auto* parent = content->transform();
  for (size_t i = 0; i < parent->childCount(); ++i) {
    engine::Transform* child = parent->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    using JourneyViewRules::CellKind;
    CellKind kind = CellKind::Other;
    bool marker = false;
    if (child->gameObject()->GetComponent<LoopListItem>()) {
      if (auto* cell = child->gameObject()->GetComponent<JourneyItemComponent>()) {
        // A cell without data falls to Other, since its node type cannot be relied on.
        kind = cell->IsBigNode() ? CellKind::BigNode : (cell->hasData ? CellKind::SmallNode : CellKind::Other);
        marker = cell->hasData && cell->data.isShowPonit;
      } else {
        kind = CellKind::EndCell;
      }
    }
    layerChildBuffer.push_back(child);
    layerTierBuffer.push_back(JourneyViewRules::DrawTier(kind, marker));
  }
  // Sending each child to the end in turn leaves them in exactly this order, later siblings being
  // drawn on top. An order of 2, 0, 1 ends with child 1 in front.
  for (int index : JourneyViewRules::OrderByTier(layerTierBuffer)) layerChildBuffer[index]->SetAsLastSibling();
  // Drops the raw child pointers, so none is kept past this call.
  layerChildBuffer.clear();
}

void JourneyPanel::LateUpdate() {
  if (!isInit || !loopListView) return;
  const float dt = engine::Time::deltaTime();
  if (isFastMoving) {
    auto* list = loopListView.get();
    // Zero when the content is shorter than the view, so a fast scroll either way ends at once.
    const float range = std::max(0.0f, list->ContentHeight() - list->ViewportHeight());
    list->SetScrollY(list->ScrollY() + JourneyViewRules::FastScrollStep(dt, scrollSpeed, direction));
    // Read back from the list after the step, so the end test uses the position the list really
    // took.
    const float y = list->ScrollY();
    if ((direction < 0 && y <= 0) || (direction > 0 && y >= range)) {
      isFastMoving = false;
      isScrolling = false;
    }
  }
  // Runs after the scroll step, which may bring in new cells, so they are sorted in the same
  // frame.
  if (layerOrderDirty) SortLayers();
  if (!isScrolling && !isFastMoving) {
    // Counts only quiet time; a drag or a fast scroll sets the counter back to zero. Once the
    // limit is reached the count starts over, and hiding the buttons again changes nothing.
    timeCounter += dt;
    if (timeCounter >= time_NoTouch) {
      timeCounter = 0;
      ShowButtons(false, false);
    }
  }
}

void JourneyPanel::OnDestroy() {
  // Undoes the click listeners InitJourneyUI added. The list's callbacks hold a reference they
  // test before use, so they are not removed here.
  if (btnScrollToTop) btnScrollToTop->onClick.Remove(this, &JourneyPanel::ScrollToTop);
  if (btnScrollToBottom) btnScrollToBottom->onClick.Remove(this, &JourneyPanel::ScrollToBottom);
}

}  // namespace Zelmo
