/*
 * Shows the round's rewards as a ladder. OnShow takes a snapshot of the nodes from the potion
 * manager, starts the list at the last node and, after a delay, scrolls to the player's place
 * while TouchBlock is active. The list calls back into CreateNode and UpdateNodeView, which hands
 * each cell its node and the chest callback. A chest click goes from the cell to ShowTips, which
 * first brings the last node into view if needed. The snapshot is not refreshed while the window
 * stays open.
 */
#include "collections/magicpotion/MagicPotionRewardUI.h"

#include <algorithm>

#include "collections/magicpotion/MagicPotionManager.h"
#include "collections/magicpotion/MagicPotionRewardListView.h"
#include "core/extensions/EngineExten.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/art/Art.h"

namespace MagicPotion {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void MPRewardCellView::UpdateUI(const MPRewardNodeData& node) {
  // Bound on the shown copy, never on the template it was made from.
  if (_btnBoxTips && !_boxTipsBound) {
    // Bound once, though UpdateUI runs again for the same view; a second listener would toggle the
    // tip twice per click. It reads onBoxTips at click time, so the callback may be replaced
    // later.
    engine::Ref<MPRewardCellView> self(this);
    _btnBoxTips->onClick.Add([self] {
      if (self && self->onBoxTips) self->onBoxTips();
    });
    _boxTipsBound = true;
  }
  // A view can be filled again for another node, so a case has to hide parts as well as show them,
  // or the previous node's look would remain.
  switch (node.Pos) {
    case EMPRewardNodePos::Top:
      SetShown(_topLink, false);
      SetShown(_bottomLink, true);
      if (_btnBoxTips) _btnBoxTips->gameObject()->SetActive(true);
      break;
    case EMPRewardNodePos::Middle:
      SetShown(_topLink, true);
      SetShown(_bottomLink, true);
      if (_btnBoxTips) _btnBoxTips->gameObject()->SetActive(false);
      break;
    case EMPRewardNodePos::Bottom:
      SetShown(_bottomLink, false);
      SetShown(_topLink, true);
      if (_btnBoxTips) _btnBoxTips->gameObject()->SetActive(false);
      break;
    case EMPRewardNodePos::None: break;
  }
  if (node.State == EMPRewardState::PRE_UNLOCK) {
    SetShown(_lockState, true);
    SetShown(_unlockState, false);
    if (_preUnLockAni) {
      _preUnLockAni->gameObject()->SetActive(true);
      Zelmo::winstreak::PlayClip(_preUnLockAni.get(), "guang");
    }
  } else {
    SetShown(_lockState, node.State == EMPRewardState::LOCK);
    SetShown(_unlockState, node.State == EMPRewardState::UNLOCK);
    if (_preUnLockAni) {
      _preUnLockAni->Stop();
      // A passed node keeps the object visible with its clip stopped; a locked node hides it.
      _preUnLockAni->gameObject()->SetActive(node.State == EMPRewardState::UNLOCK);
    }
  }
  const std::string level = engine::Format("{0}", node.Level);
  if (_finishedLevelText) _finishedLevelText->SetText(level);
  if (_unfinishedLevelText) _unfinishedLevelText->SetText(level);
  auto& props = ScriptsCode::Manager::PropManager::Get();
  if (_rewardText) _rewardText->SetText(props.GetPropCountText(node.PropData, "x"));
  // The last node shows a chest in place of its prop, whose icon and count appear in the tip
  // instead.
  if (node.IsFinnalReward) {
    if (_icon) _icon->gameObject()->SetActive(false);
    SetShown(_rewardIconTop, false);
    if (_rewardText) _rewardText->gameObject()->SetActive(false);
    if (_boxIcon) {
      _boxIcon->gameObject()->SetActive(true);
      _boxIcon->SetSprite(Zelmo::art::AtlasSprite("Atlas/Task", "Task_box1"));
      EngineExten::SetFitSize(_boxIcon.get());
    }
  } else {
    if (_icon) {
      _icon->gameObject()->SetActive(true);
      _icon->SetSprite(props.GetPropSprite(node.PropData));
      EngineExten::SetFitSize(_icon.get());
    }
    SetShown(_rewardIconTop, true);
    if (_rewardText) _rewardText->gameObject()->SetActive(true);
    if (_boxIcon) _boxIcon->gameObject()->SetActive(false);
  }
}

}  // namespace MagicPotion

namespace Zelmo {

using UI::Window::MagicPotion::MagicPotionManager;
using UI::Window::MagicPotionUI::MPRewardCell;

namespace {
MagicPotionManager* Potions() {
  auto* game = GameManager::Instance();
  return game ? game->MagicPotionManager.get() : nullptr;
}
}  // namespace

void MagicPotionRewardUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<MagicPotionRewardUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  OnShow();
}

void MagicPotionRewardUI::OnShow() {
  UI_WindowBase::OnShow();
  if (TouchBlock) TouchBlock->SetActive(true);
  MagicPotionManager* potions = Potions();
  _allNodeData = potions ? potions->GetAllRewardNodeData() : std::vector<::MagicPotion::MPRewardNodeData>{};
  const int n = static_cast<int>(_allNodeData.size());
  const int next = potions ? potions->GetFirstLockNodeIndex() : 0;
  // The scroll aims one node past the current recipe, held inside the list. With 10 nodes and
  // recipe index 3 the target is 4 and the mark 3; at index 9 both are 9.
  _target = std::clamp(next + 1, 0, std::max(0, n - 1));
  _mark = std::clamp(next, 0, std::max(0, n - 1));

  // The chest tip: the last node's reward, hidden until asked for.
  if (RewardBoxTips) RewardBoxTips->SetActive(false);
  if (n > 0) {
    const auto& last = _allNodeData.back().PropData;
    auto& props = ScriptsCode::Manager::PropManager::Get();
    if (Icon_BoxTipsReward) {
      Icon_BoxTipsReward->SetSprite(props.GetPropSprite(last));
      EngineExten::SetFitSize(Icon_BoxTipsReward.get());
    }
    if (Txt_BoxTipsReward) Txt_BoxTipsReward->SetText(props.GetPropCountText(last, "x"));
  }

  engine::Ref<MagicPotionRewardUI> self(this);
  if (NodeListView && n > 0) {
    NodeListView->InitScrollView(
        n, [self]() -> engine::GameObject* { return self ? self->CreateNode() : nullptr; },
        [self](MPRewardCell& cell) {
          if (self) self->UpdateNodeView(cell);
        },
        true);
    NodeListView->ResetItemPosition();
    // Starts at the final reward so that the delayed scroll below travels down to the player's
    // place.
    NodeListView->JumpToIndex(n - 1);
  }
  // Copied into the callback, so the delayed scroll uses the values of the showing that scheduled
  // it.
  const int target = _target, mark = _mark;
  engine::TweenManager::DelayedCall(showScrollDelay, [self, target, mark, n] {
    if (!self) return;
    if (self->RewardBoxTips) self->RewardBoxTips->SetActive(false);
    if (self->NodeListView && n > 0) {
      self->NodeListView->StartCoroutine(self->NodeListView->SmoothScrollTo(target, self->scrollDuration, {}));
      // No sound when the mark is among the last three nodes: with 10 nodes, 6 plays it and 7 does
      // not.
      if (mark < n - 3) winstreak::PlaySound(RewardFeedback::Sounds().Sound_WinStreakListScroll);
    }
    if (self->TouchBlock) self->TouchBlock->SetActive(false);
  })->SetLink(gameObject());
}

engine::GameObject* MagicPotionRewardUI::CreateNode() const { return engine::Templates::Instantiate(kNodeTemplate); }

void MagicPotionRewardUI::UpdateNodeView(MPRewardCell& cell) {
  // OnClose empties the node list, so a cell updated after that ends here and does not read past
  // the end.
  if (cell.Index < 0 || cell.Index >= static_cast<int>(_allNodeData.size())) return;
  auto* view = cell.GetItemView<::MagicPotion::MPRewardCellView>();
  if (!view) return;
  engine::Ref<MagicPotionRewardUI> self(this);
  view->onBoxTips = [self] {
    if (self) self->ShowTips();
  };
  view->UpdateUI(_allNodeData[static_cast<size_t>(cell.Index)]);
}

void MagicPotionRewardUI::ToggleTips() {
  if (RewardBoxTips) RewardBoxTips->SetActive(!RewardBoxTips->activeSelf());
}

void MagicPotionRewardUI::ShowTips() {
  const int n = static_cast<int>(_allNodeData.size());
  auto* scroll = NodeListView ? NodeListView->_scrollRect.get() : nullptr;
  // With the list within a hundredth of its top, or with nothing to scroll, the tip toggles at
  // once. Otherwise the list first scrolls to the last node, and the toggle waits for the same
  // duration so that the tip appears when the chest has arrived.
  if (!scroll || scroll->verticalNormalizedPosition() > 0.99f || n == 0) {
    ToggleTips();
    return;
  }
  NodeListView->StartCoroutine(NodeListView->SmoothScrollTo(n - 1, scrollTopDuration, {}));
  engine::Ref<MagicPotionRewardUI> self(this);
  engine::TweenManager::DelayedCall(scrollTopDuration, [self] {
    if (self) self->ToggleTips();
  })->SetLink(gameObject());
}

void MagicPotionRewardUI::Update() {
  // The press hides the tip; the chest button's click comes on release and shows it again.
  if (engine::Input::GetMouseButtonDown(0) && RewardBoxTips) RewardBoxTips->SetActive(false);
}

void MagicPotionRewardUI::OnClose() {
  UI_WindowBase::OnClose();
  _allNodeData.clear();
}

void MagicPotionRewardUI::ClearUIComponents() {
  RewardBoxTips = {};
  Icon_BoxTipsReward = {};
  Txt_BoxTipsReward = {};
  NodeListView = {};
  TouchBlock = {};
  Btn_Close = {};
  openFrame = {};
}

void MagicPotionRewardUI::ShowLog(const std::string& text) const { engine::Debug::Log("[ MagicPotionRewardUI:]" + text); }

}  // namespace Zelmo
