/*
 * Runs the lives refill window and decides whether it should pop up by itself. Init wires the
 * buttons and fills the texts; from then on Refresh redraws the figures, called by Update about
 * once a second and again after a refill. Both refills first turn away a player whose lives are
 * full, then change the counts through the shared props manager, so the window keeps no count of
 * its own. What follows a coin purchase, or a lack of coins, depends on whether a level is being
 * played.
 */
#include "screens/lives/MoreLives.h"

#include "core/message/MessageHandler.h"
#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Image.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/GameConstConfigs.h"
#include "runtime/config/GameLanguageConfigs.h"
#include "ui/framework/EUIPanelName.h"
#include "screens/ScreenData.h"
#include "screens/shop/SimpleShopUI.h"
#include "screens/lives/LivesDisplay.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "ui/toast/ToastPanelUI.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/UIPopupManager.h"

using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ZelmoCoreEx::UI_Manager;

// The checks run from cheap to specific: an unlimited period or enough lives ends the matter
// before the test group is asked. With one life left, GameUI counts as short of lives and any
// other panel does not.
bool ScriptsCode::Manager::UIPopupManager::IsShowMoreLivesPopUI(ScriptsCode::UI::EUIPanelName fromUI) const {
  const long long now = Zelmo::screendata::NowTicks();
  if (Zelmo::LivesDisplay::IsUnlimited(now)) return false;
  auto& props = Zelmo::screendata::Props();
  const int lives = props.GetPropCount(PropType::Power);
  const bool short_ = fromUI == ScriptsCode::UI::EUIPanelName::GameUI ? lives <= 1 : lives <= 0;
  if (!short_) return false;
  // Group 2 gets the window even without the coins to pay; group 1 gets it only when the gold
  // covers the full refill price; any other value turns it off.
  switch (Brantle::GameABTestManager::Instance()->GetGameABLifeSystemConfig()) {
    case 2:
      return true;
    case 1:
      return props.GetPropCount(PropType::Gold) >= Zelmo::screendata::Consts().powerBuy_CoinPrice;
    default:
      return false;
  }
}

namespace Zelmo {

MoreLives* MoreLives::Open() {
  return UI_Manager::GetInstance()->CreateAndAddWindowByName<MoreLives>(NAME, "PopupUI",
                                                                         UI_Manager::UIAddType::eSuperposition);
}

void MoreLives::Init() {
  UI_WindowBase::Init();
  gm = GameManager::Instance();
  // The click handlers hold this Ref and test it before use, instead of relying on a bare this
  // pointer.
  engine::Ref<MoreLives> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_Refillcoin) Btn_Refillcoin->onClick.Add([self] {
    if (self) self->OnClickRefillCoin();
  });
  if (Btn_Refillad) Btn_Refillad->onClick.Add([self] {
    if (self) self->OnClickRefillAd();
  });
  // OnDestroy must remove this with the same type, object and method, or the handler list would
  // keep a pointer to a destroyed window.
  MessageHandler::Add(MessageType::PropChange, this, &MoreLives::OnPropChange);
  // Fills the prices and figures at once, without waiting a second for the first Update refresh.
  OnShow();
}

void MoreLives::OnShow() {
  UI_WindowBase::OnShow();
  const auto& consts = screendata::Consts();
  if (addLifeNumberText) addLifeNumberText->SetText(engine::Format("+{0}", consts.powerAd));
  if (Refillcoinnumber) Refillcoinnumber->SetText(engine::Format("{0}", consts.powerBuy_CoinPrice));
  Refresh();
}

void MoreLives::ClearUIComponents() {
  CoinUI = {};
  coinNumber = {};
  Btn_Close = {};
  lifetips = {};
  lifenumber = {};
  time = {};
  txt_LeftTime = {};
  Btn_Refillcoin = {};
  Refillcoinnumber = {};
  Btn_Refillad = {};
  addLifeNumberText = {};
}

void MoreLives::OnDestroy() {
  MessageHandler::Remove(MessageType::PropChange, this, &MoreLives::OnPropChange);
  UI_WindowBase::OnDestroy();
}

void MoreLives::Update() {
  timeCount += engine::Time::deltaTime();
  if (timeCount < 1) return;
  timeCount = 0;
  Refresh();
}

void MoreLives::Refresh() {
  const int lives = screendata::Props().GetPropCount(PropType::Power);
  if (lifenumber) lifenumber->SetText(std::to_string(lives));
  if (CoinUI) CoinUI->RefreshCoinDisplay();
  if (lives >= screendata::Consts().powerProp_MaxCount) {
    if (lifetips) lifetips->SetText(kLivesFullText);
    if (time) time->SetActive(false);
    // The early return leaves the old countdown text in place; it is not seen, since txt_LeftTime
    // sits under the node just hidden.
    islivesFull = true;
    return;
  }
  islivesFull = false;
  if (lifetips) lifetips->SetText(screendata::Text("lives_next_in"));
  if (time) time->SetActive(true);
  if (txt_LeftTime) txt_LeftTime->SetText(LivesDisplay::NextLifeText(screendata::NowTicks()));
}

void MoreLives::ShowLivesFullToast() {
  ToastPanelUI::Show(screendata::Text(screendata::Language().PowerFull), kLivesFullText);
}

// Sells a full refill at one flat price, however many lives are missing. With a maximum of 5, a
// player holding 2 gets 3 lives and one holding 4 gets 1, for the same coins.
void MoreLives::OnClickRefillCoin() {
  auto& props = screendata::Props();
  const auto& consts = screendata::Consts();
  const int lives = props.GetPropCount(PropType::Power);
  if (lives >= consts.powerProp_MaxCount) {
    ShowLivesFullToast();
    return;
  }
  const int price = consts.powerBuy_CoinPrice;
  // The gold is compared before UseProp because nothing checks the outcome of UseProp afterwards.
  if (props.GetPropCount(PropType::Gold) >= price) {
    const int added = consts.powerProp_MaxCount - lives;
    props.UseProp(PropType::Gold, price);
    props.AddProp(PropType::Power, added, ScriptsCode::GameEnum::EFromPlace::None);
    // The main page may not be open, in which case there are no counters to redraw.
    if (auto* main = UI_Manager::GetInstance()->GetWindow<CanvasPanel_Main>(CanvasPanel_Main::NAME)) {
      main->RefreshCoinCounters();
    }
    Refresh();
    // During a level the coins also show in the game's own display, which is told by message.
    if (gm && gm->GameState == GameStatus::Playing) {
      MessageHandler::Dispatch(MessageType::UpdateGameUICoinAndPropInfo);
    }
    ScriptsCode::LogServer::UseCoinForLifeOrPropTrace(PropType::Power, price);
    engine::Debug::Log(engine::Format("消耗{0}金币，获得{1}点体力", price, added));
    return;
  }
  if (gm && gm->GameState == GameStatus::Playing) {
    // The lives window stays open under the mini shop.
    auto refreshHud = [] { MessageHandler::Dispatch(MessageType::UpdateGameUICoinAndPropInfo); };
    // The same refresh is passed for both callbacks.
    SimpleShopUI::Open("PopupUI", refreshHud, refreshHud);
    return;
  }
  // Outside a level the player is sent to the shop page instead. Nothing after Close touches a
  // member of this window; keep it so, as the window may be gone by then.
  Close(true);
  if (auto* nav = UI_Manager::GetInstance()->GetWindow<CanvasPanel_Navigation>(CanvasPanel_Navigation::NAME)) {
    nav->GotoItem(ScriptsCode::UI::ENavigationType::Shop, false);
  }
}

// Fullness is checked before the video starts, so nobody watches one for lives they have no room
// for.
void MoreLives::OnClickRefillAd() {
  auto& props = screendata::Props();
  if (props.GetPropCount(PropType::Power) >= screendata::Consts().powerProp_MaxCount) {
    ShowLivesFullToast();
    return;
  }
  engine::Ref<MoreLives> self(this);
  Brantle::AdManager::Instance()->ShowRewardVideo(
      Brantle::RewardAdPosition::GetPower,
      [self] {
        const int add = screendata::Consts().powerAd;
        // The reward does not depend on the window: the lives are added even if it was closed
        // during the video, and only the redraw needs it.
        screendata::Props().AddProp(PropType::Power, add, ScriptsCode::GameEnum::EFromPlace::None);
        if (self) self->Refresh();
        engine::Debug::Log(engine::Format("观看视频成功，获得{0}点体力", add));
      },
      [] { engine::Debug::Log("观看视频失败,无法获得体力"); });
}

void MoreLives::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.6f, "PopupUI");
        auto* ui = root.AddComponent<MoreLives>();
        auto* card = art::Card(&root, screendata::Text("lives_title"), {880, 1000});
        ui->Btn_Close = art::IconButton(card, "Btn_Close", "btn_red", "icon_close", {380, 440}, 110);
        // The coins the refill would spend, on the card above its price: the
        // window's own counter, not a second one under the page's top bar.
        ui->CoinUI = EconomyTemplates::CoinCounter(card, "CoinUI", {0, -165});
        // Points at the counter's own label, so both references lead to the same text.
        ui->coinNumber = ui->CoinUI->coinNumberText;

        art::Icon(card, "Heart", "icon_heart", {0, 210}, {260, 260}, art::kRed);
        ui->lifenumber = art::Label(card, "lifenumber", "5", 96, art::kWhite, {0, 214}, {240, 140});
        ui->lifetips = art::Label(card, "lifetips", "", 46, art::kInk, {0, 20}, {760, 70});
        // Holds bar and countdown together, so Refresh can show or hide both with one SetActive.
        auto* timeRoot = art::Node(card, "time", {0, -50}, {360, 80});
        art::Paint(timeRoot, "bar_bg", art::kWhite);
        ui->time = timeRoot;
        ui->txt_LeftTime = art::Label(timeRoot, "txt_LeftTime", "00:00", 46, art::kWhite, {0, 2}, {340, 70});

        engine::Text* coinCaption = nullptr;
        // The caption starts empty because OnShow writes the configured price into it.
        ui->Btn_Refillcoin = art::PillButton(card, "Btn_Refillcoin", "btn_green", "", {-200, -330},
                                                   {360, 150}, &coinCaption);
        art::Icon(ui->Btn_Refillcoin->gameObject(), "Coin", "icon_coin", {-110, 4}, {80, 80});
        // Moves the price right of centre to leave room for the coin at -110.
        coinCaption->rectTransform()->SetAnchoredPosition({30, 4});
        ui->Refillcoinnumber = coinCaption;
        // The video refill: the advertisement mark, its caption, and the lives it gives on a heart badge.
        engine::Text* freeCaption = nullptr;
        ui->Btn_Refillad = art::PillButton(card, "Btn_Refillad", "btn_orange", screendata::Text("btn_watch_ad"),
                                                 {200, -330}, {360, 150}, &freeCaption, 48);
        art::Icon(ui->Btn_Refillad->gameObject(), "AdIcon", "icon_video", {-110, 4}, {84, 84});
        freeCaption->rectTransform()->SetAnchoredPosition({30, 4});
        auto* badge = art::Icon(ui->Btn_Refillad->gameObject(), "LifeBadge", "icon_heart", {160, 62}, {96, 96},
                                art::kRed);
        ui->addLifeNumberText = art::Label(badge->gameObject(), "addLifeNumberText", "+1", 34, art::kWhite, {0, 2},
                                           {90, 50});
      },
      true);
}

}  // namespace Zelmo
