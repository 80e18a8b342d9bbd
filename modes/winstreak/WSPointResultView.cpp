/*
 * Plays the points window in two steps: a bottle flies to the bar, then the multiplier panel shows
 * the change from the old rate to the new one. Init must run first, because it reads both rates
 * from the streak manager as slot indexes that the second step compares. PlayWSFlyAnimation_Curve
 * reports its end through endAction, and PlayRateAniFlow ends in PlayExit, which tells the window
 * to finish. Sequence callbacks hold a reference to the view and test it before touching its
 * members.
 */
#include "modes/winstreak/WSPointResultView.h"

#include <algorithm>
#include <exception>

#include "core/log/LogUtils.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "modes/winstreak/WinStreakManager.h"
#include "modes/winstreak/WinStreakPointsResultUI.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace Zelmo {

namespace {

UI::Window::WinStreakUI::WinStreakManager* Streak() { return GameManager::Instance()->WinStreakManager.get(); }

const ScriptsCode::SoundResourcesConfigs& Sounds() { return RewardFeedback::Sounds(); }

// Stopping and clearing first removes particles left from an earlier run, so each call starts the
// effect from empty.
void PlayParticles(engine::ParticleSystem* particles) {
  if (!particles) return;
  particles->Stop(true);
  particles->Clear(true);
  particles->Play();
}

// A tween of a rectangle's anchored X to x (or by x when relative).
std::shared_ptr<engine::Tweener<float>> SlideX(engine::RectTransform* rect, float x, float seconds, engine::Ease ease,
                                               bool relative = false) {
  // Y is read again on every step, so only X is driven and a vertical move made elsewhere is kept.
  // With relative set, an x of 100 on a rectangle at 200 ends at 300; without it the end is 100.
  auto tween = engine::TweenManager::To<float>([rect] { return rect->anchoredPosition().x; },
                                               [rect](float v) { rect->SetAnchoredPosition({v, rect->anchoredPosition().y}); },
                                               x, seconds);
  tween->SetEase(ease);
  tween->SetRelative(relative);
  return tween;
}

}  // namespace

// The indexes come from the rates of the latest win, so the win has to be counted before this
// call. The window opens on the old multiplier, with the bottle hidden until its flight begins.
void WSPointResultView::Init(WinStreakPointsResultUI* ui, std::function<void()> endCallBack) {
  ui_ = engine::Ref<WinStreakPointsResultUI>(ui);
  endCallBack_ = std::move(endCallBack);
  auto* streak = Streak();
  _sourceIndex = streak ? streak->GetRateIndex(streak->GetAniSourceRate()) : -1;
  _targetIndex = streak ? streak->GetRateIndex(streak->GetAniTargetRate()) : -1;
  _rateRectTransforms.clear();
  for (size_t i = 0; i < rateGroups.size(); ++i) _rateRectTransforms[static_cast<int>(i)] = rateGroups[i];
  if (bottleObject) bottleObject->SetActive(false);
  if (rateText && streak) rateText->SetText(streak->GetSourceRateText());
  // The points gained by a win equal the multiplier it was won at, so the source rate doubles as
  // the "+n" of the bottle.
  if (bottleText && streak) bottleText->SetText("+" + std::to_string(streak->GetAniSourceRate()));
}

void WSPointResultView::OnDestroy() { _rateRectTransforms.clear(); }

// With the default delays the bottle appears at 0.3 s, its particles start at 0.5 s, the flight
// runs from 0.8 s to 1.6 s, and endAction is called at 2.1 s.
void WSPointResultView::PlayWSFlyAnimation_Curve(std::function<void()> endAction) {
  const auto logCurves = [this](const std::string& extra) {
    LogUtils::Log(engine::Format("positionAnimationCurve.keys.Length== {0}", positionAnimationCurve.length()) +
                               engine::Format(" scaleAnimationCurve.keys.Length ==  {0}", scaleAnimationCurve.length()) +
                               extra);
  };
  if (positionAnimationCurve.length() == 0 || scaleAnimationCurve.length() == 0) {
    logCurves("");
    // The window has no close button: without a flight it goes straight on to the bar.
    if (endAction) endAction();
    return;
  }
  try {
    engine::RectTransform* target = &engine::Require(targetObject, "targetObject");
    engine::GameObject* bottle = &engine::Require(bottleObject, "bottleObject");
    // Both ends are converted by targetObject and then used as local positions of the bottle, so
    // the bottle's parent has to share that space. Z is dropped to keep the flight flat.
    const engine::Vector3 from = target->InverseTransformPoint(engine::Require(iconStart, "iconStart").position());
    const engine::Vector3 to = target->InverseTransformPoint(engine::Require(iconFinish, "iconFinish").position());
    engine::Vector3 start{from.x, from.y, 0};
    const engine::Vector3 end{to.x, to.y, 0};
    // Both fields start with the same far-off value, so a difference between them means that a
    // spawn point was set, and it replaces the icon's position.
    if (engine::Vector3::Distance(spawnPosition, defaultPosition) > 1e-5f) start = spawnPosition;
    engine::Transform* fly = bottle->transform();
    fly->SetLocalPosition(start);
    // The flight scales the bottle down to scaleFinishSize, so a replay needs the full size back
    // first.
    fly->SetLocalScale({1, 1, 1});
    engine::Ref<WSPointResultView> self(this);
    auto sequence = engine::TweenManager::CreateSequence();
    sequence->AppendInterval(bottleSpawnAniDelay);
    sequence->AppendCallback([self] {
      if (!self || !self->bottleObject) return;
      self->bottleObject->SetActive(true);
      winstreak::PlayClip(self->appearAni.get(), self->appearAniName);
    });
    sequence->AppendInterval(effectDelay);
    sequence->AppendCallback([self] {
      if (!self) return;
      PlayParticles(self->bottleParticle.get());
      winstreak::PlaySound(Sounds().Sound_WinStreakBottleSpawn);
    });
    sequence->AppendInterval(time_StartAwait);
    auto move = engine::Tweens::LocalMove(fly, end, AnimationDuration_2);
    move->SetEase(positionAnimationCurve);
    auto scale = engine::Tweens::Scale(fly, scaleFinishSize, AnimationDuration_2);
    scale->SetEase(scaleAnimationCurve);
    sequence->Append(move);
    // Joined rather than appended, so the bottle shrinks while it moves.
    sequence->Join(scale);
    sequence->AppendCallback([self] {
      if (!self) return;
      if (self->bottleObject) self->bottleObject->SetActive(false);
      winstreak::PlaySound(Sounds().Sound_WinStreakBottleDisappear);
      PlayParticles(self->targetPosParticle.get());
    });
    sequence->AppendInterval(progressIncreaseDelay);
    sequence->AppendCallback([endAction] {
      if (endAction) endAction();
    });
    sequence->SetLink(gameObject());
  } catch (const std::exception& error) {
    // An exception while the flight is being built is logged with the curve sizes, and endAction
    // still runs so the window does not stall.
    logCurves(std::string(" ") + error.what());
    if (endAction) endAction();
  }
}

bool WSPointResultView::SlotX(int slot, float* x) const {
  if (slot < 0 || slot >= static_cast<int>(rateRoots.size()) || !rateRoots[static_cast<size_t>(slot)]) {
    engine::Debug::LogError(engine::Format("[WSPointResultView] no multiplier slot {0}; the block stays", slot));
    return false;
  }
  *x = rateRoots[static_cast<size_t>(slot)]->anchoredPosition().x;
  return true;
}

// When the slot cannot be found the block keeps its place. Without a block SlotX is not asked, so
// nothing is logged either.
void WSPointResultView::PlaceBlock(int slot) {
  float x = 0;
  if (rateSliderObj && SlotX(slot, &x)) {
    rateSliderObj->SetAnchoredPosition({x, rateSliderObj->anchoredPosition().y});
  }
}

void WSPointResultView::SetRateTexts(const std::string& text) {
  if (rateSliderText) rateSliderText->SetText(text);
  if (rateText) rateText->SetText(text);
}

// With the default times a change of multiplier takes 0.6 s out, 1 s for the block, 0.5 s of rest
// and 0.6 s back, so the exit starts after 2.7 s.
void WSPointResultView::PlayRateAniFlow(bool /*canMoveToNextRound*/) {
  auto* streak = Streak();
  engine::Ref<WSPointResultView> self(this);
  auto sequence = engine::TweenManager::CreateSequence();
  // At the highest multiplier the current and the next rate are the same, which leads here. Two
  // indexes of -1 are equal as well, so a view without rates also goes straight to its exit.
  if (_targetIndex == _sourceIndex) {
    // The multiplier stays: only its text sparkles.
    PlayParticles(rateTxtPartical.get());
    winstreak::PlaySound(Sounds().Sound_WinStreakTextRateInCrease);
    sequence->AppendInterval(rateTxtPartical ? rateTxtPartical->main.duration : 0);
  } else {
    const std::string source = streak ? streak->GetSourceRateText() : std::string();
    const std::string target = streak ? streak->GetTagetRateText() : std::string();
    if (scoreBg2) {
      auto out = SlideX(scoreBg2.get(), expendEndValueX, scoreExpendAniTime, scoreExpendAniEase);
      // The old multiplier and the block's old place are set as the panel starts to slide. The
      // block's own move is relative, so it has to begin from the source slot.
      out->OnStart([self, source] {
        if (!self) return;
        winstreak::PlaySound(Sounds().Sound_WinStreakRateExpend);
        if (self->rateSliderText) self->rateSliderText->SetText(source);
        self->PlaceBlock(self->_sourceIndex);
      });
      sequence->Append(out);
    }
    float targetX = 0;
    const bool haveTarget = SlotX(_targetIndex, &targetX);
    const bool haveGroup = _targetIndex >= 0 && _targetIndex < static_cast<int>(rateGroups.size()) &&
                           rateGroups[static_cast<size_t>(_targetIndex)];
    // The width of the target's group is the distance the block travels, which lands on the next
    // slot only when neighbouring slots are that far apart.
    const float width = haveGroup ? rateGroups[static_cast<size_t>(_targetIndex)]->rect().width : 0;
    if (rateSliderObj && haveTarget) {
      engine::RectTransform* block = rateSliderObj.get();
      auto switched = std::make_shared<bool>(false);
      auto move = SlideX(block, width, sliderBlockDuation, aniEase, true);
      move->OnUpdate([self, block, switched, targetX, width, target] {
        // The texts change once the block is half a slot from its target. For a target at 300 and
        // a width of 100 that is at 250, and the flag keeps later updates from repeating the
        // effects.
        if (!self || *switched || block->anchoredPosition().x < targetX - width * 0.5f) return;
        *switched = true;
        self->SetRateTexts(target);
        winstreak::PlayClip(self->rateTextAni.get(), "WinStreaktopNumberChange");
        PlayParticles(self->rateTxtPartical.get());
        winstreak::PlaySound(Sounds().Sound_WinStreakTextRateInCrease);
      });
      sequence->Append(move);
    } else {
      // No slot to move to: the texts still take the new multiplier.
      sequence->AppendCallback([self, target] {
        if (self) self->SetRateTexts(target);
      });
      // Waits as long as the block would have moved, so the panel keeps its timing.
      sequence->AppendInterval(sliderBlockDuation);
    }
    sequence->AppendInterval(backDelay);
    if (scoreBg2) {
      auto back = SlideX(scoreBg2.get(), backEndValue, scoreBackAniTime, scoreBackAniEase);
      // The next rate is the slot after the source, and 4 is the last of the five slots: source 2
      // gives 3, source 3 gives 4. Placing the block there at the start of the slide back replaces
      // the result of the relative move with the slot's exact position.
      const int after = std::min(_sourceIndex + 1, 4);
      back->OnStart([self, target, after] {
        if (!self) return;
        winstreak::PlaySound(Sounds().Sound_WinStreakRateRetract);
        if (self->rateSliderText) self->rateSliderText->SetText(target);
        self->PlaceBlock(after);
      });
      sequence->Append(back);
    }
  }
  sequence->AppendCallback([self] {
    if (self) self->PlayExit();
  });
  sequence->SetLink(gameObject());
}

// A missing exit clip has length 0, so the window is then finished after a zero delay instead of
// waiting for an animation that never runs.
void WSPointResultView::PlayExit() {
  const float length = winstreak::PlayClip(exitAni.get(), exitAniName);
  engine::Ref<WSPointResultView> self(this);
  engine::TweenManager::DelayedCall(length, [self] {
    if (self && self->ui_) self->ui_->FinishFlow();
  })->SetLink(gameObject());
}

}  // namespace Zelmo
