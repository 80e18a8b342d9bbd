/*
 * Shows the reward an interstitial pays and grants it on the claim tap. Init copies the ad
 * settings from the hub, hooks the button and calls OnShow, which fills in the coin label through
 * RefreshUI. The tap sets claimed_, passes the rewards to the reward boxes and to the prop store,
 * then closes the window. Label and claim read the same _config copy, so it has to be filled
 * before OnShow runs.
 */
#include "screens/ads/AdFinishedPopUI.h"

#include <vector>

#include "core/message/MessageHandler.h"
#include "economy/PropManager.h"
#include "engine/core/Log.h"
#include "engine/object/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/ScreenData.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

void AdFinishedPopUI::Init() {
  // With no hub, _config keeps its default-constructed values, and those are what gets shown and
  // paid.
  if (auto* hub = screendata::Hub()) _config = hub->InterstitialAdBehaviorConfig;
  if (Btn_Claim) Btn_Claim->onClick.Add(this, &AdFinishedPopUI::OnClaimBtnClicked);
  OnShow();
}

void AdFinishedPopUI::ClearUIComponents() {
  Txt_ClaimCoinNumber = {};
  Btn_Claim = {};
}

void AdFinishedPopUI::OnShow() {
  UI_WindowBase::OnShow();
  RefreshUI();
}

void AdFinishedPopUI::RefreshUI() {
  const auto& rewards = _config.InterstitialAdFinishedConfig.Rewards();
  // Designer data gone wrong: show 0 rather than read past the end.
  if (rewards.empty()) engine::Debug::LogError("[AdFinishedPopUI] InterstitialAdFinishedConfig has no rewards");
  // The label takes the count of the first reward, while the claim grants the whole list: counts
  // of 100 and 5 show as 100.
  if (Txt_ClaimCoinNumber) Txt_ClaimCoinNumber->SetText(std::to_string(rewards.empty() ? 0 : rewards.front().Count));
}

void AdFinishedPopUI::OnClaimBtnClicked() {
  if (claimed_ || IsClosed()) return;
  // Set before anything is opened or granted, so a second tap while the window is closing returns
  // above and pays nothing.
  claimed_ = true;
  ScriptsCode::LogServer::TraceButtonClick("adRewardButton");
  const std::vector<ScriptsCode::PropData> rewards = _config.InterstitialAdFinishedConfig.Rewards();
  if (!rewards.empty()) {
    ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUIs(
        rewards,
        [] {
          // The coin displays catch up once the boxes are done.
          using ScriptsCode::Message::MessageHandler;
          using ScriptsCode::Message::MessageType;
          MessageHandler::Dispatch(MessageType::UpdateGameUICoinAndPropInfo);
          MessageHandler::Dispatch(MessageType::UpdateBgHomeCoinAndUnlimitedInfo);
          MessageHandler::Dispatch(MessageType::UpdateGameResultCoinInfo);
        },
        false);
    // The grant is made in this same tap and does not wait for the boxes; their callback just
    // tells the displays to read the new totals.
    screendata::Props().AddProps(rewards, ScriptsCode::GameEnum::EFromPlace::AdRewardCoin);
  }
  // Reached with an empty reward list as well, so the button still gets the player out.
  Close();
}

void AdFinishedPopUI::ShowLog(const std::string& content) { engine::Debug::Log("[ AdFinishedPopUI:]" + content); }

void AdFinishedPopUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        art::WindowRoot(root, 0.7f);
        auto* ui = root.AddComponent<AdFinishedPopUI>();
        auto* card = art::Card(&root, "Thanks for watching!", {820, 640});
        art::Icon(card, "Img_Coin", "icon_coin", {-90, 40}, {120, 120});
        ui->Txt_ClaimCoinNumber =
            art::Label(card, "Txt_ClaimCoinNumber", "0", 72, art::kInk, {70, 40}, {260, 120});
        ui->Btn_Claim = art::PillButton(card, "Btn_Claim", "btn_green", "Claim", {0, -200}, {420, 140});
      },
      true);
}

}  // namespace Zelmo
