/*
 * Checks the device queries and the strategy record that the remote config helper hands out.
 * Device language and country are both derived from one bridge answer, while the device level
 * needs an Init first. The strategy tests script one remote text, fetch the record and look either
 * at its members or at its address, since falling back means getting the asset's own default
 * object.
 */
#include "ServicesTestSupport.h"
#include "engine/core/Guard.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/sdk/DeviceDefine.h"
#include "services/sdk/RemoteConfigHelper.h"

namespace {

using namespace servicestest;
using Zelmo::Device::DeviceDefine;
using Zelmo::Device::DeviceLevel;
using Zelmo::RemoteConfigs::RemoteConfigHelper;

TEST_F(FakeSdkFixture, LanguageAndCountryComeLowerCased) {
  struct Case {
    const char* config;
    const char* language;
    const char* country;
  };
  // Both getters lower-case the whole answer, so pt-BR is not split at the hyphen. They differ on
  // an empty answer: the language falls back to en, the country stays empty.
  for (const Case& c : {Case{"EN", "en", "en"}, Case{"pt-BR", "pt-br", "pt-br"}, Case{"", "en", ""}}) {
    fake->SetAnswer("getConfig", Value(c.config));
    EXPECT_EQ(DeviceDefine::GetDeviceLanguage(), c.language) << c.config;
    EXPECT_EQ(DeviceDefine::GetDeviceCountry(), c.country) << c.config;
  }
  fake->SetAnswer("getConfig", Value());  // Java null
  EXPECT_EQ(DeviceDefine::GetDeviceLanguage(), "en");
  EXPECT_EQ(fake->CallsTo("getConfig").front().args, std::vector<Value>{Value(6)});
}

TEST_F(NoSdkFixture, DeviceLevelNeedsInit) {
  EXPECT_EQ(DeviceDefine::GetDeviceLanguage(), "en");
  EXPECT_EQ(DeviceDefine::GetDeviceCountry(), "");
  // Unlike the two getters above, this one has no fallback: it throws until Init has run.
  EXPECT_THROW(DeviceDefine::GetDeviceLevel(), engine::RequireError);
  DeviceDefine::Init();
  EXPECT_EQ(DeviceDefine::GetDeviceLevel(), DeviceLevel::Low);
  EXPECT_EQ(DeviceDefine::GetSDKVersion(), 0);
}

class StrategyTest : public FakeSdkFixture {
protected:
  RemoteConfigHelper& helper() { return *RemoteConfigHelper::Instance(); }
  void Remote(const char* text) { fake->SetAnswer("getZelmoRemoteConfigString", Value(text)); }
};

TEST_F(StrategyTest, NoRemoteTextGivesTheAssetsOwnDefaultRecord) {
  Remote("");
  auto first = helper().GetStrategyConfig();
  auto second = helper().GetStrategyConfig();
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first.get(), &helper()._remoteConfig().Default_StrategyConfig);
  // The resource manager's asset, not a copy of its own.
  EXPECT_EQ(&helper()._remoteConfig(), GameResourceManager::I()->remoteConfig.get());
  EXPECT_EQ(first->IsShowSkip(), 0);
  EXPECT_EQ(fake->CallsTo("getZelmoRemoteConfigString").front().args, std::vector<Value>{Value("StrategyConfig")});
  EXPECT_TRUE(app.log().Contains("远端获取的key_StrategyConfig为: StrategyConfig"));
}

TEST_F(StrategyTest, ARemoteRecordIsReadMemberByMember) {
  // The unknown member "extra" is ignored, and the absent isShowSkip reads as 0.
  Remote(R"({"url":"https://example.com/skip","extra":1})");
  auto onlyUrl = helper().GetStrategyConfig();
  EXPECT_EQ(onlyUrl->IsShowSkip(), 0);
  EXPECT_EQ(onlyUrl->Url(), std::optional<std::string>("https://example.com/skip"));
  // The url of the record read before must not linger here: an absent url is nullopt, not an empty
  // string.
  Remote(R"({"isShowSkip":1})");
  auto onlySkip = helper().GetStrategyConfig();
  EXPECT_EQ(onlySkip->IsShowSkip(), 1);
  EXPECT_EQ(onlySkip->Url(), std::nullopt);
}

TEST_F(StrategyTest, AnInvalidRemoteTextLogsTheKeyAndGivesTheDefault) {
  // Broken syntax, a string for an integer member and an array for an object. One wrong member
  // discards the whole record, so no half-filled one is returned.
  for (const char* bad : {"{not json", R"({"isShowSkip":"1"})", "[1]"}) {
    app.log().Clear();
    Remote(bad);
    EXPECT_EQ(helper().GetStrategyConfig().get(), &helper()._remoteConfig().Default_StrategyConfig) << bad;
    const auto errors = app.log().Errors();
    ASSERT_EQ(errors.size(), 1u) << bad;
    EXPECT_NE(errors[0].find("StrategyConfig"), std::string::npos) << bad;
  }
}

}  // namespace
