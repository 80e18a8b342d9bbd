/*
 * Shows the dust shop and carries out its trades. Row i stands for exchange id i + 1 in the
 * button, price, icon and count lists alike, so their order must stay in step. The display is
 * rebuilt from the card manager on showing and again after an exchange; the window keeps no dust
 * total or price of its own. A tap on a live button asks the manager for the exchange and, if it
 * is granted, opens the pack window with the packs bought. A tap on a greyed button only brings up
 * a toast.
 */
#include "collections/card/ui/CardRedeem.h"

#include "collections/card/CardManager.h"
#include "collections/card/view/CardViewUtil.h"
#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/Text.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameLanguageConfigs.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/popup/UIPopupManager.h"
#include "ui/toast/ToastPanelUI.h"

namespace Zelmo {

namespace {

// Rows built by the template. Fewer configured offers leave the spare rows without contents; more
// than this are logged by Refresh and not shown.
constexpr int kOffers = 3;

}  // namespace

// Listeners are added here and not in OnShow, because a repeated showing would add them again and
// one tap would then run the handler twice.
void CardRedeem::Init() {
  UI_WindowBase::Init();
  engine::Ref<CardRedeem> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  for (size_t i = 0; i < _normalButtons.size(); ++i) {
    // Captured by value, so each button keeps its own id: the button at index 0 asks for exchange
    // 1, the one at index 2 for exchange 3.
    const int id = static_cast<int>(i) + 1;
    if (_normalButtons[i]) _normalButtons[i]->onClick.Add([self, id] {
      if (self) self->OnClickExchange(id);
    });
  }
  for (auto& button : _unUseButtons) {
    if (button) button->onClick.Add([self] {
      if (self) self->OnClickGreyed();
    });
  }
  OnShow();
}

void CardRedeem::OnShow() {
  UI_WindowBase::OnShow();
  Refresh();
}

// Without a card manager the window is left as it stands. Otherwise each row falls into one of
// three cases: live button, greyed button, or no offer. With two offers and three rows, i = 2 is
// not offered, so its price is empty and both buttons, the icon and the count are switched off.
void CardRedeem::Refresh() {
  Card::Logic::CardManager* cards = Card::View::Cards();
  if (!cards) return;
  const auto& offers = cards->GetDustPackExchangeConfigs();
  for (size_t i = 0; i < std::max(_normalButtons.size(), _unUseButtons.size()); ++i) {
    const int id = static_cast<int>(i) + 1;
    const bool offered = i < offers.size();
    const std::string price = offered ? std::to_string(cards->GetDustExchangeCount(id)) : std::string();
    if (i < _normalTexts.size() && _normalTexts[i]) _normalTexts[i]->SetText(price);
    if (i < _unUseTexts.size() && _unUseTexts[i]) _unUseTexts[i]->SetText(price);
    // The test on offered comes first, so the manager is not asked about an id that has no
    // configured offer. The two SetActive conditions below exclude each other, so a row never
    // shows both of its buttons.
    const bool affordable = offered && cards->IsExchangePack(id);
    if (i < _normalButtons.size() && _normalButtons[i]) _normalButtons[i]->gameObject()->SetActive(offered && affordable);
    if (i < _unUseButtons.size() && _unUseButtons[i]) _unUseButtons[i]->gameObject()->SetActive(offered && !affordable);
    if (offered) {
      const auto& offer = offers[i];
      ScriptsCode::PropData pack(ScriptsCode::PropType::CardPackage, offer.ExchangePackQuality(), offer.PackCount());
      if (i < _packIcons.size() && _packIcons[i]) {
        _packIcons[i]->SetSprite(ScriptsCode::Manager::PropManager::Get().GetPropSprite(pack));
      }
      if (i < _packCounts.size() && _packCounts[i]) {
        _packCounts[i]->SetText(ScriptsCode::Manager::PropManager::Get().GetPropCountText(pack, ""));
      }
    }
    if (i < _packIcons.size() && _packIcons[i]) _packIcons[i]->gameObject()->SetActive(offered);
    if (i < _packCounts.size() && _packCounts[i]) _packCounts[i]->gameObject()->SetActive(offered);
  }
  if (offers.size() > _normalButtons.size()) {
    engine::Debug::LogError(engine::Format("[CardRedeem] {0} offers for {1} buttons; the rest are not shown",
                                           offers.size(), _normalButtons.size()));
  }
  if (txt_haveDust) txt_haveDust->SetText(std::to_string(cards->GetRepeatStarCount()));
}

// The exchange comes first and a refusal ends the call, so the pack window opens only for packs
// that were granted. The config is needed just to tell that window which packs to show; if it is
// absent the window is skipped, but the refresh still runs.
void CardRedeem::OnClickExchange(int exchangeId) {
  Card::Logic::CardManager* cards = Card::View::Cards();
  if (!cards || !cards->DustExchange(exchangeId)) return;
  if (const auto* offer = cards->GetDustPackExchangeConfig(exchangeId)) {
    ScriptsCode::Manager::UIPopupManager::Instance()->OpenCardPackOpenUI(
        ScriptsCode::UI::EUILayer::PopupUI,
        {ScriptsCode::PropData(ScriptsCode::PropType::CardPackage, offer->ExchangePackQuality(), offer->PackCount())},
        {}, {}, nullptr);
  }
  // One purchase can put other offers out of reach too, so the rows are all worked out again, not
  // just the tapped one.
  Refresh();
}

void CardRedeem::OnClickGreyed() {
  // The configured text as it stands: this one is not translated.
  auto* hub = GameResourceManager::I();
  // If the resource manager or its common configs are absent, the text comes from a
  // default-constructed config.
  const std::string text = hub && hub->GameCommonConfigs
                               ? hub->GameCommonConfigs->GameLanguageConfigs.dontHaveEnoughtDustToExchange
                               : GameLanguageConfigs().dontHaveEnoughtDustToExchange;
  ToastPanelUI::Show(text, "");
}

void CardRedeem::OnHide() { UI_WindowBase::OnHide(); }
void CardRedeem::OnClose() { UI_WindowBase::OnClose(); }

void CardRedeem::ClearUIComponents() {
  _normalButtons.clear();
  _unUseButtons.clear();
  _normalTexts.clear();
  _unUseTexts.clear();
  _packIcons.clear();
  _packCounts.clear();
  Btn_Close = {};
  txt_haveDust = {};
}

void CardRedeem::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        using namespace art;
        WindowRoot(root, 0.7f, "PopupUI");
        auto* ui = root.AddComponent<CardRedeem>();
        auto* card = Card(&root, "Redeem Dust", {900, 1040});
        ui->Btn_Close = CloseButton(card, {400, 470});
        Label(card, "Hint", "Spare copies of your cards turn into dust: one dust for each star.", 36, kInk,
              {0, 330}, {780, 110})
            ->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
        auto* have = Node(card, "HaveDust", {0, 210}, {440, 100});
        Paint(have, "panel_dark", kWhite);
        Picture(have, "Dust", Card::View::CardSprite("icon_dust"), {-150, 0}, {80, 80});
        ui->txt_haveDust = Label(have, "txt_haveDust", "0", 54, kWhite, {40, 3}, {280, 80});
        for (int i = 0; i < kOffers; ++i) {
          // Rows are 190 high and 210 apart, which leaves a gap of 20: y is 40, -170 and -380.
          const float y = 40.f - 210.f * static_cast<float>(i);
          auto* row = Node(card, engine::Format("Offer{0}", i + 1), {0, y}, {800, 190});
          Paint(row, "card", kWhite);
          auto* icon = Icon(row, "Pack", "icon_card1", {-280, 6}, {130, 130});
          ui->_packIcons.emplace_back(icon);
          auto* count = Label(row, "PackCount", "x1", 44, kInk, {-150, 0}, {120, 70});
          ui->_packCounts.emplace_back(count);
          // Both buttons are built at the same spot, and Refresh picks the one to show. Each pass
          // adds one button and one caption, which keeps index i equal to the row in all four
          // lists.
          for (bool greyed : {false, true}) {
            engine::Text* caption = nullptr;
            auto* button = PillButton(row, greyed ? "Btn_Unuse" : "Btn_Exchange", greyed ? "btn_gray" : "btn_green", "",
                                      {170, 0}, {340, 130}, &caption, 52);
            caption->rectTransform()->SetAnchoredPosition({30, 4});
            Picture(button->gameObject(), "Dust", Card::View::CardSprite("icon_dust"), {-100, 4}, {72, 72});
            (greyed ? ui->_unUseButtons : ui->_normalButtons).emplace_back(button);
            (greyed ? ui->_unUseTexts : ui->_normalTexts).emplace_back(caption);
          }
        }
      },
      true);
}

}  // namespace Zelmo
