/*
 * Checks how TrackEventManager turns configured events and caller values into a category, a
 * content text and a platform name. The fixture loads two events from JSON into the manager and
 * registers a callback that writes each sent event as "category / content / platform". Tests then
 * call TrackEvent with an index into that list, or build a custom event between Begin and End.
 */
#include "ServicesTestSupport.h"
#include "services/analytics/TrackEventManager.h"

namespace {

using namespace servicestest;
using namespace ZelmoCoreEx;

class TrackEventManagerTest : public NoSdkFixture {
protected:
  TrackEventManagerTest() {
    // Event 0: "cat_{0}" with one fill; "{0}|{1}|{2}" with a bind, then two fills.
    auto datas = std::make_shared<TrackEventConfigDatas>();
    std::string error;
    const char* json = R"({"mDatas_":[
      {"mCategoryStr_":"cat_{0}","mCategoryParametersList_":[{"type":2,"mCodeFillName_":"who"}],
       "mContentStr_":"{0}|{1}|{2}","mTargetPlatformName_":"firebase",
       "mContentParametersList_":[{"type":1,"mCodeBindName_":"uid"},{"type":2},{"type":0},{"type":3}]},
      {"mCategoryStr_":"fixed","mTargetPlatformName_":"appsflyer"}]})";
    EXPECT_TRUE(engine::json::FromText(json, *datas, &error)) << error;
    manager = TrackEventManager::GetInstance();
    manager->SetTrackEventConfigDatas(datas);
    // Registered for each test anew, since the callback writes into this fixture's own list.
    manager->RegisterTrackEventExecuteCallBack(
        [this](const std::string& c, const std::string& t, const std::string& p) { sent.push_back(c + " / " + t + " / " + p); });
  }
  TrackEventManager* manager = nullptr;
  std::vector<std::string> sent;
};

TEST_F(TrackEventManagerTest, FormatsAConfiguredEventFromProvidersAndValues) {
  manager->RegisterBindParameterCallBack("uid", [] { return std::string("U1"); });
  // Values are used up in order, category first: "me" fills cat_{0}, the uid provider supplies {0}
  // of the content, and "a" and "b" fill {1} and {2}.
  manager->TrackEvent(0, {"me", "a", "b"});
  EXPECT_EQ(sent, std::vector<std::string>{"cat_me / U1|a|b / firebase"});
}

TEST_F(TrackEventManagerTest, ABindWithoutProviderShiftsValuesLeftAndOldSlotsStay) {
  manager->RegisterBindParameterCallBack("uid", [] { return std::string("U1"); });
  manager->TrackEvent(0, {"me", "a", "b"});
  EXPECT_FALSE(manager->UnRegisterBindParameterCallBack("uid"));  // always false, yet removed
  manager->TrackEvent(0, {"me", "a", "b"});
  // a and b move one slot left; slot 2 still holds b from the first event.
  EXPECT_EQ(sent.back(), "cat_me / a|b|b / firebase");
  // This is the length of the reused slot array, not a count of values; the content format here
  // reads just three slots.
  EXPECT_EQ(manager->TempArraySize(), 10u);
}

TEST_F(TrackEventManagerTest, OutOfRangeIndexesSendNothing) {
  manager->TrackEvent(-1, {});
  // Two events are configured, so 2 is the first index past the end.
  manager->TrackEvent(2, {});
  EXPECT_TRUE(sent.empty());
}

TEST_F(TrackEventManagerTest, CustomEventsJoinTheirPairs) {
  // An empty name falls back to the configured category, "fixed", and no pairs give an empty
  // content.
  manager->BeginTrackCustomEvent(1, "");
  manager->EndTrackCustomEvent();
  manager->BeginTrackCustomEvent(1, "mine");
  manager->AddTrackCustomEventContentParameter("k1", "v1");
  manager->AddTrackCustomEventContentParameter("k2", "v2");
  manager->EndTrackCustomEvent();
  // With no event begun, this must add nothing to the two already sent.
  manager->EndTrackCustomEvent();  // the index went back to -1
  EXPECT_EQ(sent, (std::vector<std::string>{"fixed /  / appsflyer", "mine / k1,v1,k2,v2 / appsflyer"}));
}

TEST_F(TrackEventManagerTest, CloneCopiesAllButPlatformAndCustomFlag) {
  TrackEventConfigData d;
  d.mName_ = "n";
  d.mTargetPlatformName_ = "p";
  // Both fields left out of the copy get non-default values here, so an empty platform and a false
  // flag in the clone prove they were skipped.
  d.mGenerateCustomTrackInfoes_ = true;
  auto bind = std::make_shared<TrackEventParameterCodeBind>();
  bind->mCodeBindName_ = "uid";
  d.mContentParametersList_.push_back(bind);
  const auto copy = d.Clone();
  EXPECT_EQ(copy.mName_, "n");
  EXPECT_EQ(copy.mTargetPlatformName_, "");
  EXPECT_FALSE(copy.mGenerateCustomTrackInfoes_);
  ASSERT_EQ(copy.mContentParametersList_.size(), 1u);
  // The parameter is a new object with the same content, so the clone does not share it with the
  // source.
  EXPECT_NE(copy.mContentParametersList_[0].get(), bind.get());
  EXPECT_EQ(copy.mContentParametersList_[0]->GetValue(), "uid");
}

}  // namespace
