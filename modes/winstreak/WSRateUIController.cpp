/*
 * Shows the current multiplier on a slider and plays its fall back to x1. Init places the block
 * and records the rate, LoseRateAni keeps the closing action and starts the fall, and
 * RatePosChange builds the sequence. The action is run through RunClose at the end of the
 * sequence, or at once when there is nothing to move.
 */
#include "modes/winstreak/WSRateUIController.h"

#include "economy/RewardFeedback.h"
#include "engine/anim/Animation.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "modes/winstreak/WinStreakClips.h"
#include "modes/winstreak/WinStreakManager.h"
#include "runtime/config/SoundResourcesConfigs.h"

namespace Zelmo {

namespace {

// The multiplier text grows and settles back.
void Pulse(engine::Sequence& sequence, engine::Text* text, float scale, float seconds) {
  // Each half lasts the given seconds, so a pulse of 0.2 takes 0.4 s of the sequence. It settles
  // at scale 1, whatever scale the text had before.
  if (!text) return;
  auto grow = engine::Tweens::Scale(text->transform(), scale, seconds);
  grow->SetEase(engine::Ease::OutQuad);
  auto settle = engine::Tweens::Scale(text->transform(), 1.0f, seconds);
  settle->SetEase(engine::Ease::InQuad);
  sequence.Append(grow);
  sequence.Append(settle);
}

}  // namespace

// Turns a rate such as x3 into its place in the configured list and reads that slot's X. An
// unknown rate gives -1 and fails the range test, leaving the output untouched.
bool WSRateUIController::SlotX(int rate, float* x) const {
  auto* streak = GameManager::Instance()->WinStreakManager.get();
  const int slot = streak ? streak->GetRateIndex(rate) : -1;
  if (slot < 0 || slot >= static_cast<int>(rateGroup.size()) || !rateGroup[static_cast<size_t>(slot)]) {
    engine::Debug::LogError(engine::Format("[WSRateUIController] no slot for x{0}", rate));
    return false;
  }
  *x = rateGroup[static_cast<size_t>(slot)]->anchoredPosition().x;
  return true;
}

// Must run before LoseRateAni, which starts from the rate kept here. The text is set even when the
// rate has no slot and the block stays where it was.
void WSRateUIController::Init(int nowRate) {
  _nowRate = nowRate;
  float x = 0;
  if (sliderBlock && SlotX(nowRate, &x)) sliderBlock->SetAnchoredPosition({x, sliderBlock->anchoredPosition().y});
  if (sText) sText->SetText(engine::Format("x{0}", nowRate));
}

void WSRateUIController::RunClose() {
  // The action is taken out and the member cleared before the call, so it runs at most once, and
  // an action that stores a new one does not have it wiped afterwards.
  std::function<void()> action = std::move(_closeAction);
  _closeAction = nullptr;
  if (action) action();
}

void WSRateUIController::LoseRateAni(std::function<void()> closeAction) {
  if (_nowRate == 1) return;
  // Stored before the fall is started, because RatePosChange may run it immediately.
  _closeAction = std::move(closeAction);
  RatePosChange(_nowRate, 1);
}

void WSRateUIController::RatePosChange(int sourceRate, int targetRate) {
  // Used only to confirm that the source rate has a slot; the move itself starts from wherever the
  // block stands.
  float from = 0;
  float to = 0;
  if (!SlotX(sourceRate, &from) || !SlotX(targetRate, &to) || !sliderBlock) {
    // Nothing to animate, but the dialog's later panels still play.
    RunClose();
    return;
  }
  engine::Ref<WSRateUIController> self(this);
  engine::RectTransform* block = sliderBlock.get();
  // With the default times the highlight shows from 0.7 s to 1.2 s, the text pulses until 1.6 s,
  // and the block arrives at 2.6 s, when the closing action runs.
  auto sequence = engine::TweenManager::CreateSequence();
  sequence->AppendInterval(showDelay);
  sequence->AppendCallback([self] {
    if (self && !self->rateGroup.empty() && self->rateGroup[0]) self->rateGroup[0]->gameObject()->SetActive(true);
  });
  sequence->AppendInterval(tRateBgInterval);
  sequence->AppendCallback([self] {
    if (self && !self->rateGroup.empty() && self->rateGroup[0]) self->rateGroup[0]->gameObject()->SetActive(false);
  });
  Pulse(*sequence, sText.get(), sliderTextScale, sliderTextScaleTime);
  sequence->AppendCallback([self] {
    if (self) winstreak::PlayClip(self->bottleAni.get(), "WinStreakpingzi");
  });
  const float width = block->rect().width;
  auto dropped = std::make_shared<bool>(false);
  auto move = engine::TweenManager::To<float>([block] { return block->anchoredPosition().x; },
                                              [block](float x) { block->SetAnchoredPosition({x, block->anchoredPosition().y}); },
                                              to, sliderMoveTime);
  move->SetEase(aniEase);
  move->OnStart([] { winstreak::PlaySound(RewardFeedback::Sounds().Sound_RateBack); });
  move->OnUpdate([self, block, dropped, to, width] {
    // The block moves towards smaller X, so the text changes when it comes within half its width
    // of the target: for a target of -200 and a width of 100, at -150. The flag lets this happen
    // once.
    if (!self || *dropped || block->anchoredPosition().x > to + width * 0.5f) return;
    *dropped = true;
    if (self->sText) self->sText->SetText("x1");
    // A sequence of its own lets this pulse run beside the rest of the move, not after it.
    auto again = engine::TweenManager::CreateSequence();
    Pulse(*again, self->sText.get(), self->sliderTextScale, self->sliderTextScaleTime);
    again->SetLink(self->gameObject());
  });
  sequence->Append(move);
  sequence->AppendCallback([self] {
    if (self) self->RunClose();
  });
  sequence->SetLink(gameObject());
  (void)from;
}

}  // namespace Zelmo
