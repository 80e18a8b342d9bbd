#pragma once
// Questions about the device. The one the game relies on is the language
// (opponent names follow it); country, device level and the other queries
// are offered beside it. The language and country come from the SDK's
// configuration; the rest from the platform implementation Init installs.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/text/EnumTable.h"

namespace Zelmo::Device {

enum class DeviceLevel { None = 0, Low = 1, Height = 2 };
ENGINE_ENUM_NAMES(DeviceLevel, {DeviceLevel::None, "None"}, {DeviceLevel::Low, "Low"}, {DeviceLevel::Height, "Height"})

class DeviceDefine {
public:
  class IDeviceImpl {
  public:
    virtual ~IDeviceImpl() = default;
    virtual DeviceLevel GetDeviceLevelImpl() = 0;
    virtual int GetSDKVersionImpl() = 0;
    virtual bool IsLowAspectRatioImpl() = 0;
    virtual bool IsNotchScreenImpl() = 0;
    virtual int GetNotchHeightImpl() = 0;
    virtual bool IsAutoRotationImpl() = 0;
    virtual bool IsTabletImpl() = 0;
    virtual void QuitAppImpl() = 0;
    virtual void VibrateImpl(std::int64_t times, int amplitude) = 0;
    virtual void Vibrate2TimesImpl() = 0;
    virtual bool IsHarmony() = 0;
    virtual bool IsLowMemoryDevice() = 0;
  };

  class DeviceAndroid : public IDeviceImpl {
  public:
    static constexpr int MaxSdkVersion = 28;
    static constexpr float MaxAspectRatio = 1.58f;
    static constexpr float MinTabletSize = 7.0f;

    DeviceAndroid();
    DeviceLevel GetDeviceLevelImpl() override { return _isTablet ? DeviceLevel::Height : _level; }
    int GetSDKVersionImpl() override { return 0; }
    bool IsLowAspectRatioImpl() override { return false; }
    bool IsNotchScreenImpl() override { return false; }
    int GetNotchHeightImpl() override { return 0; }
    bool IsAutoRotationImpl() override { return false; }
    bool IsTabletImpl() override { return false; }
    void QuitAppImpl() override {}
    void VibrateImpl(std::int64_t, int) override {}
    void Vibrate2TimesImpl() override {}
    bool IsHarmony() override { return false; }
    bool IsLowMemoryDevice() override { return false; }

  private:
    void InitDeviceLevel() {
      _version = 0;
      _level = DeviceLevel::Low;
    }
    void InitLowAspectRatio() {}
    void InitNotch() {}
    void InitTablet() {}
    void InitVibrate() {}

    int _version = 0;
    DeviceLevel _level = DeviceLevel::Low;
    bool _isLowAspectRatio = false;
    bool _isNotch = false;
    int _notchHeight = 0;
    bool _isTablet = false;
  };

  // Installs the platform implementation.
  static void Init();
  // The SDK's language, lower case; "en" when it gives none.
  static std::string GetDeviceLanguage();
  // The SDK's country, lower case; empty when it gives none.
  static std::string GetDeviceCountry();
  static int GetSDKVersion() { return 0; }
  // Needs Init: before it there is no implementation to ask (a clear error).
  static DeviceLevel GetDeviceLevel();

  static void ResetForTests();

private:
  static std::unique_ptr<IDeviceImpl>& Impl();
};

}  // namespace Zelmo::Device
