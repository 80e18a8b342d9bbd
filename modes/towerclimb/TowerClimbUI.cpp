/*
 * Drives the tower window from the manager's old and new snapshots. Init binds the buttons and
 * then calls OnShow itself, so InitWithData has to come first for its values to count. OnShow
 * turns the snapshots into node lists, draws one of them at once and hands the newer one to
 * PlaySequence. From there control passes through callbacks: node tween, cat, AfterCatAni, an
 * optional box, CloseAfterDelay and Close. Callbacks that use the window hold a Ref and test it
 * first, because they can run after the window is gone.
 */
#include "modes/towerclimb/TowerClimbUI.h"

#include "core/time/DateTimeExtension.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/towerclimb/TowerClimbParts.h"
#include "modes/towerclimb/TowerClimbTip.h"
#include "modes/towerclimb/TowerNodeControl.h"
#include "modes/towerclimb/TowerNodeView.h"
#include "services/ads/AdManager.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/PropBoxUIParameter.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using ScriptsCode::UI::EUIPanelName;

namespace {

// Can return null, so OnShow and RefreshCountdown test the result before they use it.
TowerClimbManager* Tower() { return GameManager::Instance()->TowerClimbManager.get(); }

}  // namespace

void TowerClimbUI::InitWithData(EUIPanelName panelName, bool haveAni, std::function<void()> closeAction) {
  _fromPanel = panelName;
  _haveAni = haveAni;
  _closeAction = std::move(closeAction);
}

void TowerClimbUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<TowerClimbUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_PlayInfo) Btn_PlayInfo->onClick.Add([] {
    ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(
        TowerClimbTip::NAME, "TopUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  });
  OnShow();
}

void TowerClimbUI::OnShow() {
  UI_WindowBase::OnShow();
  Brantle::AdManager::Instance()->HideBanner();
  TowerClimbManager* tower = Tower();
  std::vector<TowerNodeData> from;
  std::vector<TowerNodeData> to;
  // Without a manager both lists stay empty, and the controls below receive no node data.
  if (tower) {
    from = tower->BuildViewDataList(&tower->OldSnapshot());
    to = tower->BuildViewDataList(&tower->NewSnapshot());
  }
  InitControls(from);
  RefreshCountdown();
  // An animated show starts from the old state so that the sequence has a distance to climb;
  // otherwise the new state appears straight away.
  ApplyViewImmediately(_haveAni ? from : to);
  SetWindowStyle();
  if (_fromPanel == EUIPanelName::GameUI || _haveAni) PlaySequence(to);
}

void TowerClimbUI::InitControls(const std::vector<TowerNodeData>& from) {
  if (_towerBgControl) _towerBgControl->Init(_bgCount);
  if (_towerNodeControl) _towerNodeControl->Init(from, _bottomSpacing);
  if (_cloudControl) _cloudControl->Init();
  if (towerTipsRewardControl) {
    towerTipsRewardControl->Init();
    towerTipsRewardControl->HideTips();
  }
}

void TowerClimbUI::RefreshCountdown() {
  TowerClimbManager* tower = Tower();
  if (!txt_LeftTime || !tower) return;
  txt_LeftTime->SetText(ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(tower->GetActivityEndTime(), {},
                                                                                      false, "finished"));
}

// Needs the node views made in InitControls, since the cat's height is summed over them. The
// clouds come last, after the jump has moved the content.
void TowerClimbUI::ApplyViewImmediately(const std::vector<TowerNodeData>& list) {
  if (_towerNodeControl) _towerNodeControl->RefreshImmediately(list);
  if (_towerCatControl && _towerNodeControl) {
    _towerCatControl->SetCatPos(static_cast<float>(_towerNodeControl->CalcProgressY(list)), true, {});
  }
  if (_towerNodeControl) _towerNodeControl->JumpToIndex(TowerClimbManager::GetVisualNodeIndex(list));
  if (_cloudControl) _cloudControl->UpdateCloudPos();
}

void TowerClimbUI::SetWindowStyle() {
  const bool fromLevel = _fromPanel == EUIPanelName::GameUI;
  if (fromLevel && Btn_Close) Btn_Close->gameObject()->SetActive(false);
  if (TouchBlock) TouchBlock->SetActive(fromLevel);
}

void TowerClimbUI::PlaySequence(const std::vector<TowerNodeData>& to) {
  // A repeated show must not inherit these flags: with _waitingBoxClose still true, AfterCatAni
  // would return at once and neither open a box nor start the closing delay.
  _catAnimDone = false;
  _waitingBoxClose = false;
  if (_seq) _seq->Kill();
  _seq = engine::TweenManager::CreateSequence();
  _seq->SetLink(gameObject());
  if (!_haveAni) return;
  // Worked out before the sequence runs and captured by value, so the callback does not need the
  // node list, which belongs to the caller.
  const float catY = _towerNodeControl ? static_cast<float>(_towerNodeControl->CalcProgressY(to)) : 0;
  engine::Ref<TowerClimbUI> self(this);
  _seq->AppendInterval(_raiseDelay);
  if (_towerNodeControl) _seq->Append(_towerNodeControl->BuildRefreshTween(to));
  // Appended behind the node tween, so the cat sets off only when the nodes have finished filling.
  // The arrival handler tests IsClosed as well, because the window can be closed while the cat is
  // moving.
  _seq->AppendCallback([self, catY] {
    if (!self) return;
    auto arrived = [self] {
      if (!self || self->IsClosed()) return;
      self->_catAnimDone = true;
      self->AfterCatAni();
    };
    // Without a cat there is nothing to wait for: the climb has ended.
    if (!self->_towerCatControl) {
      arrived();
      return;
    }
    self->_towerCatControl->SetCatPos(catY, false, arrived);
  });
}

void TowerClimbUI::AfterCatAni() {
  // Once a box has been opened, its own end leads to the closing delay; a second arrival must not
  // open another box or start a second delay.
  if (_waitingBoxClose) return;
  TowerNodeView* view = _towerNodeControl ? _towerNodeControl->GetLastReachedNeedBoxNode() : nullptr;
  if (view) {
    _waitingBoxClose = true;
    OpenBoxFlow(view);
    return;
  }
  CloseAfterDelay();
}

void TowerClimbUI::OpenBoxFlow(TowerNodeView* view) {
  engine::Ref<TowerClimbUI> self(this);
  // The box leads on once: by its close, its destruction without a close,
  // or at once when it cannot be made, so the window always closes.
  auto boxDone = ScriptsCode::Manager::RunOnce([self] {
    if (self) self->CloseAfterDelay();
  });
  Zelmo::PropBoxUIParameter parameter;
  // Box1 gives the blue skin and any other kind the purple one. Without node data the parameter
  // keeps its default rewards and skin.
  if (view->_data) {
    parameter.rewards = view->_data->Rewards;
    parameter.boxType = view->_data->BoxKind == TowerBoxKind::Box1 ? ScriptsCode::UI::EBoxType::BoxSkin_Blue
                                                                   : ScriptsCode::UI::EBoxType::BoxSkin_Purple;
  }
  parameter.isShowDoubleAD = false;
  // The box window calls back later, when the node may be gone, so the raw pointer is wrapped and
  // tested again before its sprite is changed.
  engine::Ref<TowerNodeView> node(view);
  parameter.openBoxAction = engine::Action<>([node] {
    if (node && node->_data) node->ChangeBoxSprite(node->_data->BoxSprite);
  });
  // Closing the box and destroying its window can both happen for one box. Both paths share
  // boxDone, so only the first starts the delay.
  parameter.closeAction = engine::Action<bool>([boxDone](bool) { boxDone(); });
  engine::GameObject* box =
      ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUI(parameter, ScriptsCode::UI::EUILayer::TopUI);
  auto* window = box ? box->GetComponent<ZelmoCoreEx::UI_WindowBase>() : nullptr;
  // A missing object and an object without a window component end up here alike, and the tower
  // window still waits _autoCloseDelay before it closes.
  if (!window) {
    engine::Debug::LogError("[TowerClimbUI] the node's box window could not be opened; the window closes as after it");
    boxDone();
    return;
  }
  ScriptsCode::Manager::RunWhenDestroyed(window, boxDone);
}

void TowerClimbUI::CloseAfterDelay() {
  engine::Ref<TowerClimbUI> self(this);
  engine::TweenManager::DelayedCall(_autoCloseDelay, [self] {
    if (self) self->Close(true);
  })->SetLink(gameObject());
}

void TowerClimbUI::Update() {
  // Adds up frame times and refreshes the text at most once a second. Two frames of 0.6 s make
  // 1.2, which triggers a refresh; the counter then restarts at 0 and the extra 0.2 is dropped.
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  timeCounter = 0;
  RefreshCountdown();
}

void TowerClimbUI::ShowRewardTips(const std::vector<ScriptsCode::PropData>& rewards, engine::RectTransform* at) {
  if (towerTipsRewardControl) towerTipsRewardControl->ShowTips(rewards, at);
}

void TowerClimbUI::OnClose() {
  // Killed before the close action runs, so no pending step of the climb can start while the
  // window is being closed.
  if (_seq) {
    _seq->Kill();
    _seq.reset();
  }
  // Moved out and the member emptied before the call, so the action runs once even if it leads
  // back into OnClose. The explicit reset is needed because a moved-from std::function has an
  // unspecified state.
  std::function<void()> action = std::move(_closeAction);
  _closeAction = {};
  if (action) action();
  UI_WindowBase::OnClose();
}

void TowerClimbUI::ClearUIComponents() {
  _towerBgControl = {};
  _towerNodeControl = {};
  _towerCatControl = {};
  _cloudControl = {};
  towerTipsRewardControl = {};
  Btn_PlayInfo = {};
  txt_LeftTime = {};
  Btn_Close = {};
  TouchBlock = {};
}

}  // namespace Zelmo
