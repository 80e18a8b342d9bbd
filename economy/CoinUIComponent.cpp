/*
 * Shows the gold count in a text and counts it up when coins are added. SetCoinCount changes the
 * stored count and the text together, while the tween in PlayCountAnimation moves only the text
 * and stores the total when it completes. PlayCoinAnimation hands that count to the fly animator
 * as a callback. PropChange messages are listened to from Start until OnDestroy, and they change
 * the number only when immediateUpdate_Change is set.
 */
#include "economy/CoinUIComponent.h"

#include <charconv>
#include <string>

#include "core/message/MessageHandler.h"
#include "economy/FlyAnimator.h"
#include "economy/FlyItemData.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManager.h"
#include "runtime/config/SoundResourcesConfigs.h"
#include "economy/FlyEffects.h"

namespace Zelmo {

using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// The number on screen, or 0 when the text is not a whole number.
int ShownNumber(const engine::Text* text) {
  if (!text) return 0;
  const std::string& s = text->text();
  int value = 0;
  // The whole text must be a number: "120" gives 120, while "1,200" stops at the comma and gives
  // 0, as does a value too large for int.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

}  // namespace

// Copies the settings and references but not the tween, the counts or the playing flag, so a copy
// does not share a running animation. A new setting has to be added to this list by hand.
CoinUIComponent::CoinUIComponent(const CoinUIComponent& other)
    : engine::Component(other),
      coinNumberText(other.coinNumberText),
      animationDuration(other.animationDuration),
      countAnimationCurve(other.countAnimationCurve),
      immediateUpdate(other.immediateUpdate),
      immediateUpdate_Change(other.immediateUpdate_Change),
      Particle_Coin(other.Particle_Coin),
      goldCoinImage(other.goldCoinImage) {}

void CoinUIComponent::Start() {
  if (immediateUpdate) RefreshCoinDisplay();
  MessageHandler::Add(MessageType::PropChange, this, &CoinUIComponent::OnPropChange);
}

void CoinUIComponent::OnDestroy() {
  MessageHandler::Remove(MessageType::PropChange, this, &CoinUIComponent::OnPropChange);
  KillCountTween();
}

// Ends the running count, if there is one, and forgets it, so calling it twice does no harm.
// Without it an old tween and a new one would both write the text.
void CoinUIComponent::KillCountTween() {
  if (countTween) countTween->Kill(false);
  countTween.reset();
}

void CoinUIComponent::SetCoinCount(int count) {
  // A negative count asks for the real amount from PropManager.
  if (count < 0) count = ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold);
  currentCoinCount = count;
  if (coinNumberText) coinNumberText->SetText(std::to_string(count));
}

void CoinUIComponent::RefreshCoinDisplay() {
  SetCoinCount(ScriptsCode::Manager::PropManager::Get().GetPropCount(PropType::Gold));
}

void CoinUIComponent::OnPropChange(PropType type, int count) {
  if (type == PropType::Gold && immediateUpdate_Change) SetCoinCount(count);
}

void CoinUIComponent::PlayCountAnimation(int addCount, engine::Action<> onComplete, float duration) {
  KillCountTween();
  int target = 0;
  // Coins added during a count extend its target. With 100 stored, adding 50 aims at 150; if 30
  // more come while 120 is on screen, the new tween runs from 120 to 180.
  if (isPlayingAnimation) {
    targetCount_PlayingAnimation += addCount;
    // The tween does not update currentCoinCount, so the number reached so far has to be read back
    // from the text.
    currentCoinCount = ShownNumber(coinNumberText.get());
    target = targetCount_PlayingAnimation;
  } else {
    isPlayingAnimation = true;
    target = currentCoinCount + addCount;
    targetCount_PlayingAnimation = target;
  }
  if (immediateUpdate_Change) {
    currentCoinCount = target;
    if (coinNumberText) coinNumberText->SetText(std::to_string(target));
    onComplete.Invoke();
    return;
  }
  if (!coinNumberText) {
    engine::Debug::LogError("CoinNumberText is not assigned!");
    onComplete.Invoke();
    return;
  }
  engine::Ref<CoinUIComponent> self(this);
  // A negative duration selects the component's own animationDuration.
  countTween = engine::TweenManager::Value(currentCoinCount, target, duration < 0 ? animationDuration : duration,
                                           [self](int value) {
                                             if (self && self->coinNumberText) {
                                               self->coinNumberText->SetText(std::to_string(value));
                                             }
                                           });
  if (countAnimationCurve.empty()) {
    countTween->SetEase(engine::Ease::Linear);
  } else {
    countTween->SetEase(countAnimationCurve);
  }
  countTween->SetLink(this);
  countTween->OnComplete([self, target, onComplete] {
    if (!self) return;
    // Stored before onComplete runs, so a callback that reads the count gets the final total.
    self->currentCoinCount = target;
    onComplete.Invoke();
    self->isPlayingAnimation = false;
  });
}

void CoinUIComponent::PlayCoinAnimation(FlyAnimator* flyAnimation, int goldCount, engine::Transform* flyTextParent,
                                        engine::Action<> endAction) {
  RewardFeedback::PlaySound(RewardFeedback::Sounds().Sound_CoinDisplay);
  // Callers wait on endAction, so a show that cannot run still ends.
  if (goldCount <= 0) {
    endAction.Invoke();
    return;
  }
  if (!flyAnimation) {
    engine::Debug::LogError("[CoinUIComponent] no fly animator; counting up at once");
    // The coins are still counted up here, but endAction runs without waiting for that count.
    PlayCountAnimation(goldCount, {});
    endAction.Invoke();
    return;
  }
  engine::Ref<CoinUIComponent> self(this);
  engine::Action<> onFirst([self, goldCount] {
    if (self) self->PlayCountAnimation(goldCount, {});
  });
  // endAction goes to the fly animator and not to the count, so it does not wait for the number to
  // finish. Both actions are moved from here and must not be used below.
  flyAnimation->PlayAnimation_Curve(FlyItemData(PropType::Gold), 0, std::move(onFirst), std::move(endAction), {});
  ScriptsCode::Manager::FlyEffects::PlayFlyText(engine::Format("+{0}", goldCount),
                                                              flyAnimation->transform()->position(), flyTextParent);
}

void CoinUIComponent::PlayCoinStartParticle_LoopTime(float time, float interval) {
  if (interval <= 0) {
    // The loop would never run out.
    engine::Debug::LogError(engine::Format("[CoinUIComponent] burst interval {0} refused", interval));
    return;
  }
  StartCoroutine(CoinStartParticleLoop(time, interval));
}

engine::Routine CoinUIComponent::CoinStartParticleLoop(float time, float interval) {
  // Time is taken off before each burst: a time of 1 with an interval of 0.4 leaves 0.6, 0.2 and
  // -0.2, which makes three bursts.
  while (time > 0) {
    time -= interval;
    // Tested on every pass, since the image may go away during a wait; the time runs on without
    // it.
    if (goldCoinImage) {
      engine::Transform* at = goldCoinImage->transform();
      ScriptsCode::Manager::FlyEffects::PlayFlyEndParticle(at->parent(), at->position(), false, true, -1,
                                                                         true);
    }
    co_await engine::WaitSeconds(interval);
  }
}

void CoinUIComponent::EndCoinAnimation() {
  // The tween ends first, so it cannot overwrite the number SetCoinCount puts up.
  KillCountTween();
  SetCoinCount(currentCoinCount);
}

}  // namespace Zelmo
