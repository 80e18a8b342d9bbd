/*
 * Runs the journey window from opening to teardown and makes sure the reached node's reward goes
 * out. Init gives the panel two callbacks, one per reward kind, and the panel calls them with the
 * cell whose reward is due. Each of them sets a flag, frees the list and passes the work to
 * JourneyRewards. RewardOut sums up those flags, and both the close button and the teardown ask it
 * before acting. List scrolling is also passed on to the background panel so the two move
 * together.
 */
#include "screens/journey/JourneyUI.h"

#include "core/message/MessageHandler.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "modes/journey/JourneyManager.h"
#include "screens/GameUIHelper.h"
#include "screens/journey/BgPanel.h"
#include "screens/journey/JourneyItemComponent.h"
#include "screens/journey/JourneyPanel.h"
#include "screens/journey/JourneyRewards.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/components/NamedLoopListView.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::Manager::GameUIHelper;

// A big node counts as handed out only once its theme window has been seen open, so bigStarted_
// alone is not enough here. A false result also proves that the node's data exists, which
// HandOutOnDestroy relies on.
bool JourneyUI::RewardOut() const {
  if (smallOut_ || themeOut_ || JourneyRewards::IsOpen(JourneyRewards::kJourneyRewardUI)) return true;
  // No node to hand out: nothing holds the window.
  auto* jm = JourneyManager::Instance();
  return jm->GetDataByIndex(jm->playAniItemId) == nullptr;
}

void JourneyUI::Init() {
  UI_WindowBase::Init();
  if (Mask) Mask->SetActive(true);
  engine::Ref<JourneyUI> self(this);
  if (journeyPanel) {
    // Both steps are set before InitJourneyUI, so they are in place for whatever that call starts.
    // Each one tests self first, because the panel keeps the callback and may run it later.
    journeyPanel->smallRewardStep = [self](JourneyItemComponent& cell) {
      if (self) self->HandOutSmall(cell);
    };
    journeyPanel->bigRewardStep = [self](JourneyItemComponent& cell) {
      if (self) self->HandOutBig(cell);
    };
    journeyPanel->InitJourneyUI(ScriptsCode::UI::EUIPanelName::JourneyUI, nullptr);
    // The reached node plays in view: the list stays put until its reward is out.
    SetListScrolling(!journeyPanel->isPlayAni);
    if (auto* list = journeyPanel->loopListView.get()) {
      // The background is sized from the list's item count, so this has to follow InitJourneyUI,
      // which sets up the panel.
      if (bgPanel) bgPanel->Init(list->ItemTotalCount(), masterItemHeight, bgItemHeight);
      list->onValueChanged.Add(this, &JourneyUI::OnListScrolled);
      // Called once by hand to line the background up with the list's opening position, before any
      // scroll event arrives. The argument is ignored; the handler reads ScrollY itself.
      OnListScrolled({});
    }
  }
  if (Btn_Close) Btn_Close->onClick.Add(this, &JourneyUI::OnCloseClicked);
  MessageHandler::Add(MessageType::OnJourneyAniFinished, this, &JourneyUI::OnJourneyAniFinished);
  subscribed_ = true;
  OnShow();
}

void JourneyUI::Update() {
  // The theme's window may be collected and gone before this window closes.
  if (bigStarted_ && !themeOut_) themeOut_ = JourneyRewards::IsOpen(JourneyRewards::kJourneyRewardUI);
}

void JourneyUI::OnShow() {
  UI_WindowBase::OnShow();
  // Shown again when the theme's window over it closes: the sound is the opening's.
  if (shown_) return;
  shown_ = true;
  GameUIHelper::Instance()->PLayOpenUISound();
}

void JourneyUI::OnJourneyAniFinished() {}

void JourneyUI::OnListScrolled(engine::Vector2) {
  if (bgPanel && journeyPanel && journeyPanel->loopListView) bgPanel->SyncScroll(journeyPanel->loopListView->ScrollY());
}

void JourneyUI::SetListScrolling(bool on) {
  if (journeyPanel && journeyPanel->scrollRect) journeyPanel->scrollRect->vertical = on;
}

void JourneyUI::OnCloseClicked() {
  // Mid-animation the close waits for the node's reward.
  if (!RewardOut()) return;
  Close(true);
}

// The flag goes up before the hand-out, so a second call returns at once and the reward is not
// given twice.
void JourneyUI::HandOutSmall(JourneyItemComponent& cell) {
  if (smallOut_) return;
  smallOut_ = true;
  SetListScrolling(true);
  JourneyRewards::HandOutSmall(cell.data);
}

// Marks only the start. Until Update sees the theme window open, RewardOut stays false and the
// close button does nothing.
void JourneyUI::HandOutBig(JourneyItemComponent& cell) {
  if (bigStarted_) return;
  bigStarted_ = true;
  SetListScrolling(true);
  JourneyRewards::StartBig(cell);
}

// Makes up for a window that goes away too early. The node needs no null check, since RewardOut
// returns true when there is none.
void JourneyUI::HandOutOnDestroy() {
  if (RewardOut()) return;
  auto* jm = JourneyManager::Instance();
  const JourneyItemData* node = jm->GetDataByIndex(jm->playAniItemId);
  smallOut_ = true;
  if (node->config.jtype == EJourneyItemType::BgItem) {
    // The main screen is opened first if it is not up, so the theme window has it underneath.
    if (!JourneyRewards::IsOpen(CanvasPanel_Main::NAME)) GameUIHelper::Instance()->OpenMainUI();
    JourneyRewards::OpenThemeWindow();
  } else {
    JourneyRewards::PostArrived(node->config.propReward);
  }
}

void JourneyUI::OnClose() {
  if (_closeAction) _closeAction();
}

// The reward step is skipped when the UI manager no longer exists, because it may have to open
// windows. It runs before the base teardown, while this window's own state is still whole.
void JourneyUI::OnDestroy() {
  if (subscribed_) MessageHandler::Remove(MessageType::OnJourneyAniFinished, this, &JourneyUI::OnJourneyAniFinished);
  if (journeyPanel && journeyPanel->loopListView) {
    journeyPanel->loopListView->onValueChanged.Remove(this, &JourneyUI::OnListScrolled);
  }
  // Closed or torn down before the node's reward went out: it goes out now.
  if (ZelmoCoreEx::UI_Manager::IsInstantiated()) HandOutOnDestroy();
  UI_WindowBase::OnDestroy();
}

void JourneyUI::ClearUIComponents() {
  journeyPanel = {};
  bgPanel = {};
  Btn_Close = {};
  Mask = {};
}

}  // namespace Zelmo
