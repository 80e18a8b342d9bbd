/*
 * Holds one device implementation, created by Init and dropped by the state reset, and answers the
 * device level from it. Language and country come straight from the SDK configuration, so they do
 * not need Init.
 */
#include "services/sdk/DeviceDefine.h"

#include "engine/core/Guard.h"
#include "engine/core/StateReset.h"
#include "services/sdk/ZelmoSdk.h"

namespace Zelmo::Device {

namespace {
using com::zelmo::sdk::ZelmoSdk;

const bool kRegistered = [] {
  engine::StateReset::Add("Zelmo.Device.DeviceDefine", [] { DeviceDefine::ResetForTests(); });
  return true;
}();

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}
}  // namespace

DeviceDefine::DeviceAndroid::DeviceAndroid() {
  InitDeviceLevel();
  InitLowAspectRatio();
  InitNotch();
  InitTablet();
  InitVibrate();
}

std::unique_ptr<DeviceDefine::IDeviceImpl>& DeviceDefine::Impl() {
  (void)kRegistered;
  // A function-local static is constructed on first use, whatever order the static initialisers
  // run in.
  static std::unique_ptr<IDeviceImpl> impl;
  return impl;
}

void DeviceDefine::Init() { Impl() = std::make_unique<DeviceAndroid>(); }

std::string DeviceDefine::GetDeviceLanguage() {
  std::string language = ZelmoSdk::Instance().GetConfig(ZelmoSdk::ConfigKeys::CONFIG_KEY_LANGUAGE);
  // An empty setting reads as "en", and "EN" becomes "en"; the country has no such default and can
  // come back empty.
  return language.empty() ? "en" : Lower(std::move(language));
}

std::string DeviceDefine::GetDeviceCountry() {
  return Lower(ZelmoSdk::Instance().GetConfig(ZelmoSdk::ConfigKeys::CONFIG_KEY_COUNTRY));
}

DeviceLevel DeviceDefine::GetDeviceLevel() {
  return engine::Require(Impl(), "DeviceDefine.GetDeviceLevel before DeviceDefine.Init").GetDeviceLevelImpl();
}

void DeviceDefine::ResetForTests() { Impl().reset(); }

}  // namespace Zelmo::Device
