/*
 * Runs the swap window, from choosing a card to showing the one received. The Choose button opens
 * CardChooseUI with the current offers, and its callback comes back to OnChosen, which stores the
 * id and shows the card on the left. The Swap button passes that id to CardManager and shows the
 * result on the right. Each card view lies over a slot with a question mark, so hiding the view
 * brings the question mark back.
 */
#include "collections/card/ui/CardExchangeUI.h"

#include "collections/card/CardManager.h"
#include "collections/card/ui/CardChooseUI.h"
#include "collections/card/view/CardItemView.h"
#include "collections/card/view/CardViewUtil.h"
#include "core/log/LogUtils.h"
#include "core/message/MessageHandler.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using Card::Data::ECardShowType;
using ZelmoCoreEx::UI_Manager;

void CardExchangeUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<CardExchangeUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_Choose) Btn_Choose->onClick.Add([self] {
    if (self) self->OnClickChoose();
  });
  if (Btn_Exchange) Btn_Exchange->onClick.Add([self] {
    if (self) self->OnClickExchange();
  });
  OnShow();
}

void CardExchangeUI::OnShow() {
  UI_WindowBase::OnShow();
  // Both sides start on their question marks until a card is chosen or received.
  if (_sourceCardView) _sourceCardView->gameObject()->SetActive(false);
  if (_targetCardView) _targetCardView->gameObject()->SetActive(false);
}

void CardExchangeUI::OnClickChoose() {
  Card::Logic::CardManager* cards = Card::View::Cards();
  std::vector<Card::Data::CardItemDisplayData> offers = cards ? cards->GetAllExchangeCardData()
                                                              : std::vector<Card::Data::CardItemDisplayData>{};
  // Covers both an absent CardManager and a day with nothing to swap; in either case no picker
  // opens.
  if (offers.empty()) {
    LogUtils::LogError("没有卡牌可供选择");
    return;
  }
  auto* choose = UI_Manager::GetInstance()->CreateAndAddWindowByName<CardChooseUI>(CardChooseUI::NAME, "PopupUI",
                                                                                 UI_Manager::UIAddType::eSuperposition);
  if (!choose) return;
  engine::Ref<CardExchangeUI> self(this);
  // The answer comes later, when this window may already be gone, hence the Ref and the test
  // inside.
  choose->InitWithData(std::move(offers), [self](int cardId) {
    if (self) self->OnChosen(cardId);
  });
  // Takes away the card received in an earlier swap once a new choice begins. The early returns
  // above leave it in view.
  if (_targetCardView) _targetCardView->gameObject()->SetActive(false);
}

void CardExchangeUI::OnChosen(int cardId) {
  // Stored even when it is 0, so confirming without a tap also drops an earlier choice and
  // OnClickExchange then refuses.
  _chosenCardId = cardId;
  Card::Logic::CardManager* cards = Card::View::Cards();
  // With id 0 there is no lookup and source is nullopt, so the view below is switched off and the
  // question mark shows.
  auto source = cards && cardId > 0 ? cards->GetCardItemDisplayData(cardId, ECardShowType::ShowSourceExchange, false)
                                    : std::nullopt;
  if (!_sourceCardView) return;
  _sourceCardView->gameObject()->SetActive(source.has_value());
  if (source) _sourceCardView->SetItem(*source, {});
}

void CardExchangeUI::OnClickExchange() {
  if (_chosenCardId <= 0) {
    engine::Debug::LogError(engine::Format("chosenCard Id非法 : {0}", _chosenCardId));
    return;
  }
  Card::Logic::CardManager* cards = Card::View::Cards();
  if (!cards) return;
  const int got = cards->ExchangeCard(_chosenCardId);
  // ExchangeCard answers -1 when no swap took place; both sides then stay as they are.
  if (got == -1) return;
  _targetCardData = cards->GetCardItemDisplayData(got, ECardShowType::ShowTargetExchange, false);
  if (!_targetCardData) return;
  // The card just received may have completed something. The popups get nullptr because nothing
  // here has to wait for them, unlike in CardPackOpenUI::OnClose.
  if (cards->IsHaveRewards()) ScriptsCode::Manager::UIPopupManager::Instance()->OpenCardCompletePopUIs(nullptr);
  if (_targetCardView) {
    _targetCardView->gameObject()->SetActive(true);
    _targetCardView->SetItem(*_targetCardData, {});
  }
  if (_sourceCardView) _sourceCardView->gameObject()->SetActive(false);
}

void CardExchangeUI::OnHide() { UI_WindowBase::OnHide(); }

void CardExchangeUI::OnClose() {
  UI_WindowBase::OnClose();
  // Sent on every close, whether or not a swap took place, so listeners can refresh their card
  // display.
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::UpdateCardUIInfo);
}

void CardExchangeUI::ClearUIComponents() {
  _sourceCardView = {};
  _targetCardView = {};
  TargetRoot = {};
  SourceRoot = {};
  Btn_Choose = {};
  Btn_Exchange = {};
  Btn_Close = {};
}

void CardExchangeUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.7f, "PopupUI");
        auto* ui = root.AddComponent<CardExchangeUI>();
        auto* card = Card(&root, "Daily Swap", {900, 1000});
        ui->Btn_Close = CloseButton(card, {400, 450});
        Label(card, "Hint", "Swap a spare 4 or 5-star card for a random card of the same stars.", 36, kInk,
              {0, 330}, {780, 110})
            ->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        // The backs share their centres with the two roots below. At 290 by 370 around 260 by 340
        // they leave a rim of 15 on each side.
        for (float x : {-210.f, 210.f}) Paint(Node(card, "SlotBack", {x, 20}, {290, 370}), "panel_dark", kWhite);
        auto* source = Node(card, "SourceRoot", {-210, 20}, {260, 340});
        Picture(source, "Slot", Card::View::CardSprite("card_lock"), {0, 0}, {240, 320});
        Label(source, "Plus", "?", 110, {1, 1, 1, 0.8f}, {0, 10}, {200, 150});
        ui->SourceRoot = source;
        auto* target = Node(card, "TargetRoot", {210, 20}, {260, 340});
        Picture(target, "Slot", Card::View::CardSprite("card_lock"), {0, 0}, {240, 320});
        Label(target, "Unknown", "?", 110, {1, 1, 1, 0.8f}, {0, 10}, {200, 150});
        ui->TargetRoot = target;
        Picture(card, "Arrow", Card::View::CardSprite("icon_card_swap"), {0, 20}, {110, 110}, kSky);
        // The second half of each pair points at the member to fill, so one loop serves both
        // sides. The views are created after the slot picture and the question mark and therefore
        // draw over them. If Instantiate gives nothing, that member stays empty, which is why the
        // other methods test it.
        for (auto [parent, slot] : {std::pair{source, &ui->_sourceCardView}, std::pair{target, &ui->_targetCardView}}) {
          auto* go = engine::Templates::Instantiate(Card::View::CardItemView::kTemplate, parent);
          if (!go) continue;
          go->SetActive(false);
          *slot = go->GetComponent<Card::View::CardItemView>();
        }
        ui->Btn_Choose = PillButton(card, "Btn_Choose", "btn_blue", "Choose", {-210, -300}, {300, 120}, nullptr, 46);
        ui->Btn_Exchange = PillButton(card, "Btn_Exchange", "btn_green", "Swap", {210, -300}, {300, 120}, nullptr, 46);
      },
      true);
}

}  // namespace Zelmo
