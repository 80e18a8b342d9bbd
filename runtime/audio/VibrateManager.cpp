/*
 * Turns a vibration request into one haptic impact when the player's setting allows it. The
 * default and reward calls first read an A/B value shared by all managers, then go through
 * PlayVibrate, where the setting is tested. Initialize subscribes to setting changes and the
 * destructor ends that subscription.
 */
#include "runtime/audio/VibrateManager.h"

#include "core/message/MessageHandler.h"
#include "engine/audio/Haptics.h"
#include "engine/core/StateReset.h"

namespace Vibrate {

namespace {
// The static flag registers the reset once, on first use. The reset empties both getters, so Read
// gives 0 again.
VibrateManager::ABValues& AB() {
  static VibrateManager::ABValues values;
  static const bool registered = [] {
    engine::StateReset::Add("Vibrate.VibrateManager.AB", [] { AB() = {}; });
    return true;
  }();
  (void)registered;
  return values;
}
// An empty std::function would throw when called, so a missing getter reads as 0.
int Read(const std::function<int()>& getter) { return getter ? getter() : 0; }
}  // namespace

void VibrateManager::SetABValues(ABValues values) { AB() = std::move(values); }

VibrateManager::~VibrateManager() {
  // The handler was added with this, so it must be removed before the object goes away.
  if (subscribed_) {
    ScriptsCode::Message::MessageHandler::Remove(ScriptsCode::Message::MessageType::VibrateSetChange, this,
                                                 &VibrateManager::OnVibrateSetChange);
  }
}

void VibrateManager::Initialize(bool _isOn) {
  isOn = _isOn;
  // Calling Initialize again updates the setting without adding a second handler.
  if (!subscribed_) {
    ScriptsCode::Message::MessageHandler::Add(ScriptsCode::Message::MessageType::VibrateSetChange, this,
                                              &VibrateManager::OnVibrateSetChange);
    subscribed_ = true;
  }
}

void VibrateManager::PlayVibrate(VibrateType type) {
  if (!isOn) return;
  switch (type) {
    case VibrateType::Light: engine::Haptics::Play(engine::HapticImpact::Light); break;
    case VibrateType::Middle: engine::Haptics::Play(engine::HapticImpact::Medium); break;
    case VibrateType::Heavy: engine::Haptics::Play(engine::HapticImpact::Heavy); break;
    default: break;
  }
}

void VibrateManager::PlayVibrateDefault() {
  PlayVibrate(Read(AB().GetVibrationLevel) == 2 ? VibrateType::Heavy : VibrateType::Middle);
}

// A reward type of 1 is not enough by itself, as PlayVibrate still tests the setting.
void VibrateManager::PlayVibrateReward() {
  if (Read(AB().Get_VibrationType_GetReward) == 1) PlayVibrate(VibrateType::Middle);
}

}  // namespace Vibrate
