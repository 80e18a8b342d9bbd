/*
 * Ties the journey list to its scrolling background. Init sets up the panel first, then sizes the
 * background from the list's item count and listens to the list's scroll event; after that, a
 * change in the list passes its ScrollY on to the background.
 */
#include "screens/main/Bg_Journey.h"

#include "modes/journey/JourneyManager.h"
#include "screens/journey/BgPanel.h"
#include "screens/journey/JourneyPanel.h"
#include "screens/main/CanvasPanel_Main.h"
#include "ui/components/NamedLoopListView.h"
#include "ui/framework/UI_CanvasSortingLayerOption.h"

namespace Zelmo {

using ScriptsCode::UI::EUIPanelName;

void Bg_Journey::Init(CanvasPanel_Main* panelMain) {
  if (canvasLayer && panelMain) canvasLayer->mSrcCanvas_ = panelMain->SourceCanvas;
  if (!journeyPanel) return;
  // Made while a theme is on its way home, the page plays the reached node too.
  if (JourneyManager::Instance()->IsHaveBigRewardProgress) {
    journeyPanel->InitJourneyUI(EUIPanelName::GameresultUI, nullptr);
  } else {
    journeyPanel->InitJourneyUI(EUIPanelName::MainUI, this);
  }
  auto* list = journeyPanel->loopListView.get();
  if (!list) return;
  if (bgPanel) bgPanel->Init(list->ItemTotalCount(), masterItemHeight, bgItemHeight);
  // A repeated Init must not add the handler twice, and OnDestroy reads the same flag.
  if (!subscribed_) {
    list->onValueChanged.Add(this, &Bg_Journey::OnListScrolled);
    subscribed_ = true;
  }
  // Places the background now, without waiting for a first scroll; the handler ignores its
  // argument, so an empty vector will do.
  OnListScrolled({});
}

void Bg_Journey::OnListScrolled(engine::Vector2) {
  if (bgPanel && journeyPanel && journeyPanel->loopListView) bgPanel->SyncScroll(journeyPanel->loopListView->ScrollY());
}

void Bg_Journey::CleanData() {
  if (journeyPanel) journeyPanel->StopMove();
}

void Bg_Journey::OnDestroy() {
  if (subscribed_ && journeyPanel && journeyPanel->loopListView) {
    journeyPanel->loopListView->onValueChanged.Remove(this, &Bg_Journey::OnListScrolled);
  }
}

}  // namespace Zelmo
