/*
 * Offers coins for a rewarded advertisement and a way on to the big shop. Open creates the window
 * from its registered template and then stores the two close callbacks; Init binds the buttons
 * that the template builder put in the fields. A watched advertisement credits the coins first and
 * animates them second. Going on to the big shop closes this window and passes the second callback
 * to the new one.
 */
#include "screens/shop/SimpleShopUI.h"

#include "core/rig/RigAnimExtension.h"
#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "economy/PropManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "runtime/config/GameConstConfigs.h"
#include "screens/ScreenData.h"
#include "screens/shop/ShopUI.h"
#include "services/ads/AdManager.h"
#include "ui/art/Art.h"
#include "ui/components/UIButton.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using ScriptsCode::PropType;
using ZelmoCoreEx::UI_Manager;

// The callbacks are stored only after creation returns, so code that runs during creation finds
// them empty. When creation fails, neither callback is kept or run.
SimpleShopUI* SimpleShopUI::Open(const std::string& layer, std::function<void()> selfCloseAction,
                                 std::function<void()> bigShopCloseAction) {
  auto* shop = UI_Manager::GetInstance()->CreateAndAddWindowByName<SimpleShopUI>(NAME, layer,
                                                                                UI_Manager::UIAddType::eSuperposition);
  if (shop) shop->InitData(std::move(selfCloseAction), std::move(bigShopCloseAction));
  return shop;
}

void SimpleShopUI::InitData(std::function<void()> selfClose, std::function<void()> bigShopClose) {
  selfCloseAction = std::move(selfClose);
  _bigShopCloseAction = std::move(bigShopClose);
}

void SimpleShopUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<SimpleShopUI> self(this);
  // Skips a button the template did not supply. The reference is tested again at each click,
  // because the window may have gone by then.
  auto bind = [self](engine::Button* button, void (SimpleShopUI::*handler)()) {
    if (button) button->onClick.Add([self, handler] {
      if (self) (self.get()->*handler)();
    });
  };
  bind(Btn_Close.get(), &SimpleShopUI::OnClickClose);
  bind(Btn_WatchAD.get(), &SimpleShopUI::OnClickWatchAD);
  bind(Btn_OpenBigShop.get(), &SimpleShopUI::OnClickOpenBigShop);
  // Init shows the window itself, so the appear animation starts here; the counter is refreshed
  // after that.
  OnShow();
  if (CoinUI) CoinUI->RefreshCoinDisplay();
}

void SimpleShopUI::OnShow() {
  if (AppearPlayable) ScriptsCode::Extension::RigAnimExtension::Play(AppearPlayable.get(), {});
  UI_WindowBase::OnShow();
}

// Drops the component references but leaves the two close callbacks. A reward that arrives later
// finds coinUIManager empty and skips the animation.
void SimpleShopUI::ClearUIComponents() {
  coinUIManager = {};
  CoinUI = {};
  FlyAnimation_Icon = {};
  Btn_Close = {};
  Btn_WatchAD = {};
  Btn_OpenBigShop = {};
  AppearPlayable = {};
}

void SimpleShopUI::OnClickWatchAD() {
  engine::Ref<SimpleShopUI> self(this);
  Brantle::AdManager::Instance()->ShowRewardVideo(
      Brantle::RewardAdPosition::GetGold,
      [self] {
        // Read when the reward arrives, from the same constant that the Amount label shows.
        const int coins = screendata::Consts().GetGoldCount_WatchAD;
        // The coins are the player's even when the window is gone.
        screendata::Props().AddProp(PropType::Gold, coins, ScriptsCode::GameEnum::EFromPlace::LevelIn_NotEnoughGold);
        if (!self || !self->coinUIManager) return;
        self->coinUIManager->PlayCoinAnimation(self->FlyAnimation_Icon.get(), coins, self->transform(), {});
      },
      {});
}

void SimpleShopUI::OnClickClose() {
  if (selfCloseAction) selfCloseAction();
  Close(true);
}

void SimpleShopUI::OnClickOpenBigShop() {
  // Closing comes first, so this window's own close callback runs before the big shop is created.
  OnClickClose();
  engine::Ref<SimpleShopUI> self(this);
  // Copied by value into the closure below, so the callback does not depend on this window still
  // being there when the big shop closes.
  auto bigShopClose = _bigShopCloseAction;
  auto* big = UI_Manager::GetInstance()->CreateAndAddWindowByName<ShopUI>(ShopUI::NAME, "TopUI",
                                                                         UI_Manager::UIAddType::eSuperposition);
  if (!big) return;
  big->InitData([self, bigShopClose] {
    // The mini shop has closed by now: its counter is gone, so only the callback runs.
    if (self && self->CoinUI) self->CoinUI->RefreshCoinDisplay();
    if (bigShopClose) bigShopClose();
  });
}

void SimpleShopUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<SimpleShopUI>();
        auto* card = art::Card(&root, screendata::Text("simple_shop_title"), {920, 1060});
        ui->Btn_Close = art::CloseButton(card, {400, 470});
        ui->CoinUI = EconomyTemplates::CoinCounter(&root, "CoinUI", {0, 650});
        // Both fields hold the same counter: one is used to refresh the number, the other to play
        // the flying coins.
        ui->coinUIManager = ui->CoinUI;

        art::Icon(card, "Glow", "glow", {0, 190}, {440, 440}, {1, 0.86f, 0.4f, 0.8f});
        art::Icon(card, "Coins", "icon_coin", {0, 190}, {260, 260});
        art::Label(card, "Amount", engine::Format("x{0}", screendata::Consts().GetGoldCount_WatchAD), 64, art::kInk,
                   {0, -20}, {600, 90});
        art::Label(card, "Text", screendata::Text("simple_shop_text"), 40, art::kInk, {0, -110}, {800, 60});

        engine::Text* adCaption = nullptr;
        ui->Btn_WatchAD = art::PillButton(card, "Btn_WatchAD", "btn_orange", screendata::Text("btn_watch_ad"),
                                          {-200, -320}, {360, 150}, &adCaption);
        art::Icon(ui->Btn_WatchAD->gameObject(), "Video", "icon_video", {-105, 4}, {76, 76});
        // Moves the caption right to make room for the icon, which spans -143 to -67 inside a
        // button reaching from -180 to 180.
        if (adCaption) adCaption->rectTransform()->SetAnchoredPosition({36, 0});
        engine::Text* shopCaption = nullptr;
        ui->Btn_OpenBigShop = art::PillButton(card, "Btn_OpenBigShop", "btn_blue", screendata::Text("simple_shop_more"),
                                              {200, -320}, {360, 150}, &shopCaption);
        art::Icon(ui->Btn_OpenBigShop->gameObject(), "Bag", "icon_shop", {-105, 4}, {76, 76});
        if (shopCaption) shopCaption->rectTransform()->SetAnchoredPosition({36, 0});

        // Sits at the same point as the coin picture, so the coins seem to leave it for the
        // counter.
        auto* from = art::Node(card, "FlyStart", {0, 190}, {10, 10});
        ui->FlyAnimation_Icon = EconomyTemplates::Flyer(&root, "FlyAnimation_Icon", from, ui->CoinUI->gameObject());
        ui->AppearPlayable = art::Director(&root, "AppearPlayable", 0.3);
      },
      true);
}

}  // namespace Zelmo
