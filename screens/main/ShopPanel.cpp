/*
 * Runs the shop page: coin counter, reward bubble and sign-in view. Init may be called repeatedly:
 * the displays refresh on each call, while the message subscription and the bubble's setup happen
 * once, behind separate flags. A coin message later reaches SetCoinCount, and OnDestroy ends the
 * subscription. BuildContent holds the layout shared by this page's template and the big shop.
 */
#include "screens/main/ShopPanel.h"

#include "collections/bubble/BubbleControl.h"
#include "core/message/MessageHandler.h"
#include "economy/CoinUIComponent.h"
#include "economy/EconomyTemplates.h"
#include "economy/FlyAnimator.h"
#include "economy/shop/ShopManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "screens/ScreenData.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/ShopSignInView.h"
#include "ui/art/Art.h"
#include "ui/framework/EUIPanelName.h"

namespace Zelmo {

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

void ShopPanel::Init(CanvasPanel_Main* panelMain) {
  if (Btn_test) Btn_test->onClick.Add([] {});
  // Guarded so that repeated Init calls do not register the handler twice.
  if (!subscribed_) {
    MessageHandler::Add(MessageType::UpdateMainShopCoinInfo, this, &ShopPanel::SetCoinCount);
    subscribed_ = true;
  }
  if (CoinUI) CoinUI->RefreshCoinDisplay();
  if (shopSignInView) {
    // info lives only in this block, which is enough because SetView copies what it is given.
    const auto info = ScriptsCode::Manager::ShopManager::Instance()->GetSignInInfo();
    shopSignInView->SetView(&info);
  }
  // The refreshes stand above this line so that later calls still update coins and ladder; what
  // follows is set up once.
  if (isInit) return;
  if (BubbleControl) BubbleControl->Init(ScriptsCode::UI::ENavigationType::Shop);
  mainPanel = panelMain;
  isInit = true;
}

void ShopPanel::SetCoinCount() {
  if (CoinUI) CoinUI->RefreshCoinDisplay();
}

void ShopPanel::OnDestroy() {
  // Remove names the same message, object and method as Add in Init. Without it the handler would
  // still be registered for a destroyed panel.
  if (subscribed_) MessageHandler::Remove(MessageType::UpdateMainShopCoinInfo, this, &ShopPanel::SetCoinCount);
  subscribed_ = false;
}

engine::GameObject* ShopPanel::BuildContent(engine::GameObject* parent, bool withView) {
  using namespace art;
  auto* page = Stretch(parent, "ShopContent");
  Paint(Stretch(page, "Bg"), "", {0.47f, 0.4f, 0.86f, 1});
  auto* effects = Stretch(page, "BgEffect");
  const engine::Vector2 spots[] = {{-400, 560}, {380, 300}, {-360, -520}, {420, -700}};
  const float sizes[] = {200, 130, 150, 100};
  for (int i = 0; i < 4; ++i) {
    Icon(effects, engine::Format("Spot{0}", i), "circle", spots[i], {sizes[i], sizes[i]}, {1, 1, 1, 0.12f});
  }
  Icon(page, "ShopIcon", "icon_shop", {0, 760}, {130, 130});
  Label(page, "Title", screendata::Text("shop_title"), 96, kWhite, {0, 640}, {900, 130});
  // With the ladder wanted, the caller adds it over this bare page; otherwise a fixed offer card
  // fills the space.
  if (withView) return page;
  // The big shop shows the page as it stands: the steps' rewards without the ladder's state.
  auto* card = Card(Node(page, "Offer", {0, -20}, {960, 600}), screendata::Text("shop_offer_title"), {960, 600});
  Label(card, "Text", screendata::Text("shop_offer_text"), 44, kInk, {0, 80}, {860, 160});
  Icon(card, "Coins", "icon_coin", {-120, -120}, {150, 150});
  Icon(card, "Star", "icon_star", {120, -120}, {150, 150});
  return page;
}

void ShopPanel::RegisterTemplate() {
  engine::Templates::Register(
      kTemplate,
      [](engine::GameObject& root) {
        root.rectTransform()->SetSizeDelta({1080, 1920});
        auto* panel = root.AddComponent<ShopPanel>();
        auto* page = BuildContent(&root, true);
        panel->SrcType = page;
        auto* coin = EconomyTemplates::CoinCounter(&root, "CoinUI", {-310, 820});
        panel->CoinUI = coin;
        panel->shopSignInView = ShopSignInView::Build(&root);
        panel->BubbleControl = BubbleControl::Create(&root, {380, 640});
        panel->Btn_test = art::PillButton(&root, "Btn_test", "btn_gray", "Test", {400, 820}, {200, 100});
        panel->Btn_test->gameObject()->SetActive(false);
        // Built last because it needs the objects of both the sign-in view and the coin counter.
        panel->FlyAnimation_Shop =
            EconomyTemplates::Flyer(&root, "FlyAnimation_Shop", panel->shopSignInView->gameObject(), coin->gameObject());
      },
      true);
}

}  // namespace Zelmo
