// The home page's win-streak panel: it turns the round clock, shows the
// countdown, the bar of the current node with its reward and the next
// multiplier, and opens the ladder.
#include "core/extensions/EngineExten.h"
#include "core/extensions/UIImageAutoSize.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakManager.h"
#include "modes/winstreak/WinStreakTemplates.h"
#include "screens/ScreenData.h"
#include "screens/main/Bg_Home.h"
#include "services/analytics/LogServer.h"
#include "ui/art/Art.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

namespace {

constexpr const char* kWinStreakUI = "WinStreakUI";

UI::Window::WinStreakUI::WinStreakManager* Streak() { return GameManager::Instance()->WinStreakManager.get(); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

std::string Countdown(UI::Window::WinStreakUI::WinStreakManager& streak) {
  return ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(streak.GetRoundResetTime(), {}, false,
                                                                       "finished");
}

}  // namespace

void Bg_Home::RefreshWinStreakUIImmediate() {
  auto* streak = Streak();
  if (!streak) {
    SetShown(WinStreakButton, false);
    SetShown(Logo, true);
    return;
  }
  streak->CheckTimeToNextRound();
  const bool canShow = streak->CanShowWinStreakUI();
  SetShown(WinStreakButton, canShow);
  SetShown(Logo, !canShow);
  if (canShow && txt_LeftTime) txt_LeftTime->SetText(Countdown(*streak));
  const auto segment = streak->GetCurSegmentByPoints(streak->GetCurPoints());
  // Without a segment the bar, rate and reward keep what they showed.
  if (!segment || segment->NodeIndex < 0) return;
  const int range = segment->NodePointsEnd - segment->NodePointsStart;
  const float value = range <= 0 ? 0.04f : static_cast<float>(segment->FillTo) / static_cast<float>(range) * 0.96f + 0.04f;
  if (slider_WinStreak) slider_WinStreak->SetValue(value);
  if (txt_NextRate) txt_NextRate->SetText("x" + std::to_string(streak->GetAniTargetRate()));
  auto& props = screendata::Props();
  if (txt_RewardNum) txt_RewardNum->SetText(props.GetPropCountText(segment->PropData, "x"));
  if (Rewardicon) {
    Rewardicon->SetSprite(props.GetPropSprite(segment->PropData));
    if (WSRewardAutoSize_Icon) EngineExten::SetFitSize(Rewardicon.get());
  }
  if (txt_WinStreakStep) txt_WinStreakStep->SetText(engine::Format("{0} / {1}", segment->FillTo, range));
}

void Bg_Home::RefreshWinStreakCountdown() {
  auto* streak = Streak();
  if (!streak) return;
  const int64_t end = streak->GetRoundResetTime();
  streak->CheckTimeToNextRound();
  const bool canShow = streak->CanShowWinStreakUI();
  // A round that just ended (or a panel whose state changed) is redrawn
  // whole: the countdown alone would leave the old bar, or a hidden button.
  if (end != streak->GetRoundResetTime() || (WinStreakButton && WinStreakButton->activeSelf() != canShow)) {
    RefreshWinStreakUIImmediate();
    return;
  }
  if (canShow && txt_LeftTime) txt_LeftTime->SetText(Countdown(*streak));
}

void Bg_Home::OnClickWinStreak() {
  ScriptsCode::LogServer::TraceButtonClick("winStreak");
  ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(
      kWinStreakUI, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
}

void Bg_Home::BuildWinStreakPanel(Bg_Home* home, engine::GameObject* root) {
  using namespace art;
  // Left of the settings and quest buttons, which hold the right edge.
  auto* panel = Node(root, "WinStreakButton", {-70, 470}, {760, 250});
  Paint(panel, "panel_dark", {1, 1, 1, 0.94f}, true);
  home->WinStreakButton = panel;
  Label(panel, "Title", screendata::Text("ws_title"), 46, kGold, {-130, 78}, {440, 70});
  home->txt_LeftTime = Label(panel, "txt_LeftTime", "", 38, kWhite, {230, 78}, {280, 60});
  auto* badge = Node(panel, "Rate", {-290, -22}, {130, 130});
  Paint(badge, "btn_orange", kWhite);
  home->txt_NextRate = Label(badge, "txt_NextRate", "x1", 56, kWhite, {0, 6}, {130, 100});
  engine::Text* step = nullptr;
  home->slider_WinStreak = winstreak::Bar(panel, "slider_WinStreak", 400, &step);
  home->slider_WinStreak->rectTransform()->SetAnchoredPosition({-15, -30});
  home->txt_WinStreakStep = step;
  home->Rewardicon = Icon(panel, "Rewardicon", "icon_coin", {280, -12}, {100, 100});
  home->txt_RewardNum = Label(panel, "txt_RewardNum", "", 36, kWhite, {280, -88}, {160, 50});
  // The whole panel takes the tap.
  auto* tap = Stretch(panel, "Btn_WinStreak");
  Fill(tap, {1, 1, 1, 0})->SetRaycastTarget(true);
  home->Btn_WinStreak = tap->AddComponent<engine::Button>();
  panel->SetActive(false);
}

}  // namespace Zelmo
