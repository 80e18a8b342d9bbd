/*
 * Plays the points window from start to end. The bar stands at the points before the win while the
 * view flies the bottle in, then runs through the manager's segments one at a time, and the
 * rewards met on the way are shown before the multiplier animation. Control passes by callbacks:
 * from the view to PlayProgressAni, round the loop of PlayNextSegment and OnSegmentComplete, and
 * through OnSegmentsDone back to the view. _segmentIndex is the loop's position. InitWithData has
 * to come before Init, which hands the closing action to the view.
 */
#include "modes/winstreak/WinStreakPointsResultUI.h"

#include <cmath>

#include "core/extensions/EngineExten.h"
#include "core/time/DateTimeExtension.h"
#include "economy/PropManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WSPointResultView.h"
#include "services/analytics/LogServer.h"
#include "ui/popup/UIPopupManager.h"

namespace Zelmo {

using UI::Window::WinStreakUI::ProgressSegment;

void WinStreakPointsResultUI::Init() {
  UI_WindowBase::Init();
  manager_ = GameManager::Instance()->WinStreakManager.get();
  _rewards.clear();
  if (!manager_ || !wsPointResultView) {
    engine::Debug::LogError("[WinStreakPointsResultUI] no win streak or no view; the window leads on at once");
    // The window has no close button, so without this call it would stay open and hold up the win
    // queue.
    FinishFlow();
    return;
  }
  wsPointResultView->Init(this, _onClosedAction);
  RefreshTimer();
  // The bar must show the old points while the bottle is in the air; the gain is played only after
  // the flight.
  ShowStillBar(manager_->GetAniSourcePoint());
  engine::Ref<WinStreakPointsResultUI> self(this);
  wsPointResultView->PlayWSFlyAnimation_Curve([self] {
    if (self) self->PlayProgressAni();
  });
}

void WinStreakPointsResultUI::Update() {
  timeCounter += engine::Time::deltaTime();
  if (timeCounter < 1) return;
  // The part over one second is dropped. The text is made anew from the reset time, so the loss
  // does not add up.
  timeCounter = 0;
  RefreshTimer();
}

void WinStreakPointsResultUI::ClearUIComponents() {
  slider_WinStreak = {};
  txt_WinStreakStep = {};
  _timerText = {};
  _rewardImage = {};
  imageAutoSize_Icon = {};
  _rewardText = {};
  Btn_WinStreak = {};
  wsPointResultView = {};
}

void WinStreakPointsResultUI::RefreshTimer() {
  if (!_timerText || !manager_) return;
  _timerText->SetText(ScriptsCode::Extension::DateTimeExtension::GetCountTimeTextStr(manager_->GetRoundResetTime(), {},
                                                                                    false, "finished"));
}

void WinStreakPointsResultUI::SetBar(float visual, int points, int range) {
  if (slider_WinStreak) slider_WinStreak->SetValue(visual);
  if (txt_WinStreakStep) txt_WinStreakStep->SetText(engine::Format("{0} / {1}", points, range));
}

void WinStreakPointsResultUI::ShowReward(const ScriptsCode::PropData& reward) {
  auto& props = ScriptsCode::Manager::PropManager::Get();
  if (_rewardText) _rewardText->SetText(props.GetPropCountText(reward, "x"));
  if (_rewardImage) {
    _rewardImage->SetSprite(props.GetPropSprite(reward));
    EngineExten::SetFitSize(_rewardImage.get());
  }
}

void WinStreakPointsResultUI::ShowStillBar(int points) {
  // Points before the node are already taken off in FillTo: 5 points into a node of 20 give 0.25 *
  // 0.96 + 0.04 = 0.28 on the bar and "5 / 20" in the text. The 0.04 keeps a sliver of fill
  // visible at zero points.
  const std::optional<ProgressSegment> segment = manager_->GetCurSegmentByPoints(points);
  if (!segment || segment->NodeIndex < 0) return;
  const int range = segment->NodePointsEnd - segment->NodePointsStart;
  const float value = range <= 0 ? 0.04f : static_cast<float>(segment->FillTo) / static_cast<float>(range) * 0.96f + 0.04f;
  SetBar(value, segment->FillTo, range);
  if (segment->PropData.Type != ScriptsCode::PropType::None) ShowReward(segment->PropData);
}

void WinStreakPointsResultUI::PlayProgressAni() {
  // Two sequences at once would both write the bar and the counter.
  if (_curTweener) _curTweener->Kill();
  _segments = manager_ ? manager_->ComputeAniProgressSegments() : std::vector<ProgressSegment>{};
  _segmentIndex = 0;
  if (_segments.empty()) {
    // With nothing to fill, the flow must still go on to the view, or the window would never end.
    OnSegmentsDone();
    return;
  }
  PlayNextSegment();
}

void WinStreakPointsResultUI::PlayNextSegment() {
  if (_segmentIndex >= static_cast<int>(_segments.size())) {
    OnSegmentsDone();
    return;
  }
  const ProgressSegment& segment = _segments[static_cast<size_t>(_segmentIndex)];
  // Overwritten by each segment, so after the last one it holds the reward of the node where the
  // bar stops.
  _nextReward = segment.PropData;
  const int range = segment.NodePointsEnd - segment.NodePointsStart;
  // A node of no points (never shipped) reads as already full, not 0/0.
  const float span = range > 0 ? static_cast<float>(range) : 1.0f;
  const float realFrom = range > 0 ? static_cast<float>(segment.FillFrom) / span : 1;
  const float realTo = range > 0 ? static_cast<float>(segment.FillTo) / span : 1;
  const float visualFrom = realFrom * 0.95f + 0.05f;
  const float visualTo = realTo * 0.95f + 0.05f;
  // A gain too small to see is exaggerated: 100 to 101 of 1000 moves the bar only from 0.145 to
  // 0.146, so it ends at 0.146 to the power 0.9, about 0.177. A full bar stays at 1. The counter
  // keeps the true numbers.
  const float barTo = visualTo - visualFrom < 0.005f ? std::pow(visualTo, 0.9f) : visualTo;
  if (slider_WinStreak) slider_WinStreak->SetValue(visualFrom);
  engine::Slider* bar = slider_WinStreak.get();
  engine::Ref<WinStreakPointsResultUI> self(this);
  auto sequence = engine::TweenManager::CreateSequence();
  auto fill = engine::TweenManager::To<float>([bar] { return bar ? bar->value() : 0.0f; },
                                              [bar](float v) {
                                                if (bar) bar->SetValue(v);
                                              },
                                              barTo, duration);
  fill->SetEase(engine::Ease::OutQuad);
  // Both lambdas outlive this call and need the same float, hence the shared pointer.
  auto ratio = std::make_shared<float>(realFrom);
  auto count = engine::TweenManager::To<float>([ratio] { return *ratio; },
                                               [self, ratio, range](float v) {
                                                 *ratio = v;
                                                 if (self && self->txt_WinStreakStep) {
                                                   // Half to even, as the counter has always rounded.
                                                   const int shown = static_cast<int>(std::nearbyint(v * static_cast<float>(range)));
                                                   self->txt_WinStreakStep->SetText(engine::Format("{0} / {1}", shown, range));
                                                 }
                                               },
                                               realTo, duration);
  count->SetEase(engine::Ease::OutQuad);
  sequence->Append(fill);
  // Join runs the counter beside the fill; appended, it would start only once the bar had stopped.
  sequence->Join(count);
  sequence->AppendCallback([self] {
    if (self) self->OnSegmentComplete();
  });
  sequence->SetLink(gameObject());
  _curTweener = sequence;
}

void WinStreakPointsResultUI::OnSegmentComplete() {
  if (_segmentIndex >= static_cast<int>(_segments.size())) return;
  const ProgressSegment segment = _segments[static_cast<size_t>(_segmentIndex)];
  // Advanced before any way on to PlayNextSegment, which would otherwise replay this segment.
  ++_segmentIndex;
  if (!segment.WillUnlock) {
    PlayNextSegment();
    return;
  }
  if (auto reward = manager_ ? manager_->GetRewardByNodeIndex(segment.NodeIndex) : std::nullopt) {
    _rewards.push_back(*reward);
  }
  // Node indices start at 0, the traced numbers at 1.
  ScriptsCode::LogServer::WinStreak_GetRewardTrace(segment.NodeIndex + 1);
  if (segment.IsLastNodeOfRound) {
    canMoveToNextRound = true;
    PlayNextSegment();
    return;
  }
  engine::Ref<WinStreakPointsResultUI> self(this);
  // The zero delay leaves the start of the next segment to the tween manager instead of nesting it
  // in this sequence's callback.
  engine::TweenManager::DelayedCall(0, [self] {
    if (self) self->PlayNextSegment();
  })->SetLink(gameObject());
}

void WinStreakPointsResultUI::OnSegmentsDone() {
  engine::Ref<WinStreakPointsResultUI> self(this);
  auto flow = [self] {
    if (self && self->wsPointResultView) self->wsPointResultView->PlayRateAniFlow(self->canMoveToNextRound);
  };
  if (_rewards.empty()) {
    flow();
    return;
  }
  engine::TweenManager::DelayedCall(reweardPopDelay, [self, flow] {
    if (!self) return;
    // Granted at the win: the boxes only show them, with no advertisement double.
    ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropBoxUIs(self->_rewards, flow, false);
    // The reward picture has stayed on the starting node during the fill and changes only here.
    if (self->_nextReward) self->ShowReward(*self->_nextReward);
  })->SetLink(gameObject());
}

void WinStreakPointsResultUI::FinishFlow() {
  // Copied first, so that running it does not depend on this window after Close.
  std::function<void()> next = _onClosedAction;
  Close(true);
  if (next) next();
}

}  // namespace Zelmo
