#include "ServicesTestSupport.h"
#include "engine/object/Scene.h"

namespace {

using namespace servicestest;
using Ad = com::zelmo::sdk::ZelmoSdk::FenwoEditorAd;

TEST_F(NoSdkFixture, TheEditorAdStandInIsMadeOnFirstUseWithItsDefaults) {
  Ad* ad = Ad::EditorAdInstance();
  ASSERT_NE(ad, nullptr);
  EXPECT_EQ(ad->gameObject()->name(), "FenwoEditorAd");
  EXPECT_TRUE(app.log().Contains("Need Call FenwoSdk.Instance.Init () First At Initialize Scene"));
  EXPECT_EQ(Ad::EditorAdInstance(), ad);
  EXPECT_EQ(ad->rewardAdId, -10);
  EXPECT_EQ(ad->rewardAdTag, "DEFAULT");
  EXPECT_EQ(ad->iconAdContent, "Icon Ad");
  // Portrait headless screen against the 480 x 854 reference.
  EXPECT_FLOAT_EQ(ad->originScreenWidth, 480);
  // Each axis has its own factor: 1080 / 480 is 2.25, 1920 / 854 is about 2.248.
  EXPECT_FLOAT_EQ(ad->scaleWidth, 1080.0f / 480);
  EXPECT_FLOAT_EQ(ad->scaleHeight, 1920.0f / 854);
  EXPECT_EQ(ad->toastStyle.fontSize, 30);

  app.log().Clear();
  bridge().Init();  // marks the stand-in as initialised, bound or not
  // Called only for what it logs.
  Ad::EditorAdInstance();
  EXPECT_FALSE(app.log().Contains("Need Call"));
}

TEST_F(NoSdkFixture, TheEditorAdDropsItsToastsOneByOne) {
  bridge().Init();
  Ad* ad = Ad::EditorAdInstance();
  ad->toastList = {"a", "b"};
  ad->timeCounting = true;
  ad->CheckToast(1);
  // After 1.1 seconds the first toast is gone and the second still waits. After 3.1 the list is
  // empty and the counting flag has gone back to false.
  app.RunFor(1.1);
  EXPECT_EQ(ad->toastList, std::vector<std::string>{"b"});
  app.RunFor(2);
  EXPECT_TRUE(ad->toastList.empty());
  EXPECT_FALSE(ad->timeCounting);
}

}  // namespace
