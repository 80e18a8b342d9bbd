/*
 * Runs the streak ladder window on a snapshot of the manager's reward nodes. Init wires the
 * buttons, takes the snapshot, fills the bar and starts the list, which opens at its last node and
 * scrolls to the player's place after a delay. Update then refreshes the countdown about once a
 * second, and that refresh also closes the window when the round runs out or its end time changes.
 * OnClose drops the snapshot, saves the day and runs the caller's close action last.
 */
#include "modes/winstreak/WinStreakUI.h"

#include <algorithm>

#include "core/extensions/EngineExten.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/save/StoreDataControl.h"
#include "game/save/UserStoreData.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "modes/winstreak/WinStreakListView.h"
#include "modes/winstreak/WinStreakTip.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "ui/framework/UI_Manager.h"

namespace Zelmo {

using UI::Window::WinStreakUI::EWSRewardNodePos;
using UI::Window::WinStreakUI::EWSRewardState;
using UI::Window::WinStreakUI::WinStreakManager;
using UI::Window::WinStreakUI::WSRewardCell;
using UI::Window::WinStreakUI::WSRewardNodeData;

namespace {

WinStreakManager* Streak() { return GameManager::Instance()->WinStreakManager.get(); }

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void ShowReward(engine::Text* text, engine::Image* icon, const ScriptsCode::PropData& reward) {
  auto& props = ScriptsCode::Manager::PropManager::Get();
  if (text) text->SetText(props.GetPropCountText(reward, "x"));
  if (icon) {
    icon->SetSprite(props.GetPropSprite(reward));
    EngineExten::SetFitSize(icon);
  }
}

}  // namespace

void WinStreakUI::Init() {
  UI_WindowBase::Init();
  engine::Ref<WinStreakUI> self(this);
  if (Btn_Close) Btn_Close->onClick.Add([self] {
    if (self) self->Close(true);
  });
  if (Btn_Info) Btn_Info->onClick.Add([] {
    ZelmoCoreEx::UI_Manager::GetInstance()->CreateAndAddWindowObject(
        WinStreakTip::NAME, "PopupUI", ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  });
  WinStreakManager* streak = Streak();
  if (!streak) return;
  _allNodeData = streak->GetAllRewardNodeData();
  const int n = static_cast<int>(_allNodeData.size());
  const int k = streak->GetFirstLockNodeIndex(streak->GetCurPoints());
  // One node past the first locked one, clamped to the list: with n = 10, k = 3 ends the scroll at
  // 4 and k = 9 ends it at 9. The inner max keeps the upper bound at 0 for an empty list, since
  // std::clamp needs low <= high.
  const int target = std::clamp(k + 1, 0, std::max(0, n - 1));
  const int sound = std::clamp(k, 0, std::max(0, n - 1));
  RefreshUIImmediate();
  if (!NodeListView || n == 0) return;
  NodeListView->InitScrollView(
      n, [] { return engine::Templates::Instantiate(kRowTemplate); },
      [self](WSRewardCell& cell) {
        // OnClose empties _allNodeData, so a row asked for after that has an index past its end
        // and is skipped.
        if (!self || cell.Index >= static_cast<int>(self->_allNodeData.size())) return;
        if (auto* view = cell.GetItemView<WSRewardCellView>()) {
          view->UpdateUI(self->_allNodeData[static_cast<size_t>(cell.Index)]);
        }
      },
      true);
  NodeListView->ResetItemPosition();
  NodeListView->JumpToIndex(n - 1);
  // The window may be gone when the delay ends, hence the test of self; the link ties the tween to
  // the window's object.
  engine::TweenManager::DelayedCall(showScrollDelay, [self, target, sound, n] {
    if (!self || !self->NodeListView) return;
    self->NodeListView->StartCoroutine(self->NodeListView->SmoothScrollTo(target, self->scrollDuration, {}));
    // Silent for a short trip: with n = 10 the sound plays for a first locked node of 0 to 6.
    if (sound < n - 3) winstreak::PlaySound(RewardFeedback::Sounds().Sound_WinStreakListScroll);
  })->SetLink(gameObject());
}

void WinStreakUI::RefreshUIImmediate() {
  WinStreakManager* streak = Streak();
  if (!streak) return;
  const auto segment = streak->GetCurSegmentByPoints(streak->GetCurPoints());
  if (segment && segment->NodeIndex >= 0) {
    const int range = segment->NodePointsEnd - segment->NodePointsStart;
    // Maps the fill onto 0.04 to 1, so an empty bar still shows a sliver: 3 of 10 gives 0.3 * 0.96
    // + 0.04 = 0.328. An empty range takes 0.04 and avoids dividing by zero.
    const float value =
        range <= 0 ? 0.04f : static_cast<float>(segment->FillTo) / static_cast<float>(range) * 0.96f + 0.04f;
    if (Slider_Point) Slider_Point->SetValue(value);
    ShowReward(_rewardText.get(), _rewardImage.get(), segment->PropData);
    if (Txt_Progress) Txt_Progress->SetText(engine::Format("{0} / {1}", segment->FillTo, range));
  }
  RefreshCountdown();
}

void WinStreakUI::Update() {
  _timeCounter += engine::Time::deltaTime();
  if (_timeCounter < 1) return;
  _timeCounter = 0;
  RefreshCountdown();
}

void WinStreakUI::RefreshCountdown() {
  WinStreakManager* streak = Streak();
  if (!streak || IsClosed()) return;
  if (!streak->IsOpen()) {
    if (txt_LeftTime) txt_LeftTime->SetText("finished");
    return;
  }
  const int64_t end = streak->GetRoundResetTime();
  // -1 means no end has been seen yet; the first one read is kept and compared with later ones
  // below.
  if (firstEnd_ < 0) firstEnd_ = end;
  engine::Ref<WinStreakUI> self(this);
  const std::string text = ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(
      end,
      engine::Action<>([self] {
        if (self) self->Close(true);
      }),
      false, "finished");
  // The callback above may have closed the window during the call, so the closed state is tested
  // again before the text is touched.
  if (txt_LeftTime && !IsClosed()) txt_LeftTime->SetText(text);
  // Over the home page its own clock may move the round on first: the
  // ladder of the ended round closes all the same.
  if (!IsClosed() && end != firstEnd_) Close(true);
}

void WinStreakUI::OnClose() {
  _allNodeData.clear();
  if (auto& root = ScriptsCode::StoreDataControl::Instance; root && root->userStoreData) {
    root->userStoreData->SetWinStreakLastShowDate(
        ScriptsCode::Extension::DateTimeExtension::TotalDaysFromStart(engine::Clock::Now()));
  }
  // Moved out and cleared before the call, so the action runs at most once even if it leads back
  // here.
  std::function<void()> action = std::move(_closeAction);
  _closeAction = nullptr;
  if (action) action();
}

void WinStreakUI::ClearUIComponents() {
  Btn_Close = {};
  Btn_Info = {};
  Slider_Point = {};
  Txt_Progress = {};
  txt_LeftTime = {};
  _rewardImage = {};
  imageAutoSize_Icon = {};
  _rewardText = {};
  Txt_Rewardnumber = {};
  NodeListView = {};
}

// Rows are recycled, so the parts are set for both outcomes rather than left as the last node had
// them. PRE_UNLOCK keeps the locked disc and plays the glow; UNLOCK shows the reached disc with
// the glow object on and its clip stopped.
void WSRewardCellView::UpdateUI(const WSRewardNodeData& nodeData) {
  SetShown(_topLink, nodeData.Pos != EWSRewardNodePos::Top);
  SetShown(_bottomLink, nodeData.Pos != EWSRewardNodePos::Bottom);
  const bool pre = nodeData.State == EWSRewardState::PRE_UNLOCK;
  const bool reached = nodeData.State == EWSRewardState::UNLOCK;
  SetShown(_lockState, !reached);
  SetShown(_unlockState, reached);
  if (_preUnLockAni) {
    _preUnLockAni->gameObject()->SetActive(pre || reached);
    if (pre) winstreak::PlayClip(_preUnLockAni.get(), "guang");
    else _preUnLockAni->Stop();
  }
  const std::string level = std::to_string(nodeData.Level);
  if (_finishedLevelText) _finishedLevelText->SetText(level);
  if (_unfinishedLevelText) _unfinishedLevelText->SetText(level);
  ShowReward(_rewardText.get(), _icon.get(), nodeData.PropData);
}

}  // namespace Zelmo
