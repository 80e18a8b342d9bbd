#include "screens/ads/AdPreviewPopUI.h"

#include "services/ads/AdPopups.h"
#include "ui/popup/PopupWindowParams.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/ScreenData.h"
#include "ui/art/Art.h"

namespace Zelmo {

namespace {

int ConfiguredCountdown() {
  auto* hub = screendata::Hub();
  return hub ? hub->InterstitialAdBehaviorConfig.InterstitialAdPreviewConfig.Countdown()
             : InterstitialAdPreviewConfig{}.Countdown();
}

}  // namespace

void AdPreviewPopUI::Init() {
  _countdown = ConfiguredCountdown();
  if (Txt_tips) _template = Txt_tips->text();
  OnShow();
}

void AdPreviewPopUI::OnShow() {
  UI_WindowBase::OnShow();
  ShowCount();
}

void AdPreviewPopUI::OnClose() {
  UI_WindowBase::OnClose();
  // Taken out first: the action runs once even if it closes something again.
  std::function<void()> action = std::move(_closeAction);
  _closeAction = nullptr;
  if (action) action();
}

void AdPreviewPopUI::Update() {
  if (IsClosed()) return;
  timeCount += engine::Time::deltaTime();
  if (timeCount < 1) return;
  // The remainder is dropped, so every tick takes at least a second.
  timeCount = 0;
  --_countdown;
  ShowCount();
  if (_countdown <= 0) Close();
}

void AdPreviewPopUI::ShowCount() {
  if (!Txt_tips) return;
  try {
    Txt_tips->SetText(engine::Format(_template, _countdown));
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("[AdPreviewPopUI] bad tips text \"") + _template + "\": " + e.what());
    Txt_tips->SetText(std::to_string(_countdown));
  }
}

void AdPreviewPopUI::RegisterTemplate() {
  engine::Templates::Register(
      NAME,
      [](engine::GameObject& root) {
        // The backdrop swallows taps while the countdown runs.
        art::WindowRoot(root, 0.6f);
        auto* ui = root.AddComponent<AdPreviewPopUI>();
        auto* card = art::Card(&root, "Advertisement", {820, 420});
        ui->Txt_tips = art::Label(card, "Txt_tips", "Advertisement in {0}", 56, art::kInk, {0, -40},
                                        {760, 200});
      },
      true);
  // The ad manager opens it by name and hands it what runs on close.
  ScriptsCode::Manager::WindowParamSetter<Brantle::AdPreviewParam>::Set(
      [](engine::GameObject* go, const Brantle::AdPreviewParam& param) {
        if (auto* ui = go->GetComponent<AdPreviewPopUI>()) ui->InitWithData(param.closeAction);
      });
}

}  // namespace Zelmo
