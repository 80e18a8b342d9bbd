// Haptics: the setting, the A/B strength and the reward impact.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "core/message/MessageHandler.h"
#include "engine/audio/Haptics.h"
#include "runtime/audio/VibrateManager.h"

namespace {

using engine::HapticImpact;
using Vibrate::VibrateManager;
using Vibrate::VibrateType;

class VibrateManagerTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    sink_ = &engine::Haptics::UseRecording();
  }
  // The sink is set for the whole engine and not for one manager, so it is taken out again before
  // the app goes. After that sink_ must not be used.
  void TearDown() override {
    engine::Haptics::SetSink(nullptr);
    RuntimeTest::TearDown();
  }
  // The values are static and passed as functions, so a test may set them before or after a
  // manager is initialized. The lambdas copy the numbers, because they are called after SetAB has
  // returned.
  void SetAB(int level, int reward) {
    VibrateManager::SetABValues({[level] { return level; }, [reward] { return reward; }});
  }
  engine::RecordingHapticSink* sink_ = nullptr;
};

TEST_F(VibrateManagerTest, OffGivesNothingAndOnAgainWorksAtTheNextCall) {
  SetAB(2, 1);
  VibrateManager vm;
  vm.Initialize(false);
  vm.PlayVibrate(VibrateType::Heavy);
  vm.PlayVibrateDefault();
  vm.PlayVibrateReward();
  EXPECT_TRUE(sink_->impacts.empty());
  // The message carries the new setting. The three calls made while off are not made up for, so
  // the single Heavy comes from the next call at level 2.
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::VibrateSetChange, true);
  vm.PlayVibrateDefault();
  EXPECT_EQ(sink_->impacts, std::vector<HapticImpact>{HapticImpact::Heavy});
}

TEST_F(VibrateManagerTest, TypesMapToTheirImpactsAndOthersToNothing) {
  VibrateManager vm;
  vm.Initialize(true);
  vm.PlayVibrate(VibrateType::Light);
  vm.PlayVibrate(VibrateType::Middle);
  vm.PlayVibrate(VibrateType::Heavy);
  // 3 and -1 match none of the three types played above; they are ignored instead of falling back
  // to a default impact, so the list ends at three.
  vm.PlayVibrate(static_cast<VibrateType>(3));
  vm.PlayVibrate(static_cast<VibrateType>(-1));
  EXPECT_EQ(sink_->impacts, (std::vector<HapticImpact>{HapticImpact::Light, HapticImpact::Medium, HapticImpact::Heavy}));
}

TEST_F(VibrateManagerTest, DefaultStrengthFollowsTheABLevel) {
  const struct {
    int level;
    // Only level 2 is strong; 0, 1 and the out-of-range 3 all give Medium.
    HapticImpact impact;
  } cases[] = {{0, HapticImpact::Medium}, {1, HapticImpact::Medium}, {2, HapticImpact::Heavy}, {3, HapticImpact::Medium}};
  VibrateManager vm;
  vm.Initialize(true);
  for (auto& c : cases) {
    sink_->impacts.clear();
    // The level changes after Initialize and still counts, so it is read when the vibration is
    // played. Clearing the list first leaves one impact to compare for each level.
    SetAB(c.level, 0);
    vm.PlayVibrateDefault();
    EXPECT_EQ(sink_->impacts, std::vector<HapticImpact>{c.impact}) << "level " << c.level;
  }
}

TEST_F(VibrateManagerTest, RewardImpactOnlyForRewardTypeOne) {
  VibrateManager vm;
  vm.Initialize(true);
  // None of these types gives an impact, not even a weaker one, so the Medium expected at the end
  // can only come from type 1.
  for (int type : {0, 2, -1}) {
    SetAB(0, type);
    vm.PlayVibrateReward();
  }
  EXPECT_TRUE(sink_->impacts.empty());
  SetAB(0, 1);
  vm.PlayVibrateReward();
  EXPECT_EQ(sink_->impacts, std::vector<HapticImpact>{HapticImpact::Medium});
}

TEST_F(VibrateManagerTest, WithoutABValuesTheDefaultIsMediumAndNoReward) {
  VibrateManager vm;
  vm.Initialize(true);
  vm.PlayVibrateDefault();
  // This call must add nothing: the one Medium in the list belongs to the default call before it.
  vm.PlayVibrateReward();
  EXPECT_EQ(sink_->impacts, std::vector<HapticImpact>{HapticImpact::Medium});
}

// A destroyed manager is off the bus: a later one hears the setting alone.
TEST_F(VibrateManagerTest, ADestroyedManagerHearsNoMoreMessages) {
  using ScriptsCode::Message::MessageHandler;
  using ScriptsCode::Message::MessageType;
  // Counts are compared with this starting value, so the test holds even if something else already
  // listens.
  const int before = MessageHandler::SubscriberCount(MessageType::VibrateSetChange);
  {
    VibrateManager gone;
    gone.Initialize(true);
    // A second Initialize must not subscribe again, or a single message would reach the manager
    // twice. The end of the block destroys the manager, and the count must fall back to its start.
    gone.Initialize(true);
    EXPECT_EQ(MessageHandler::SubscriberCount(MessageType::VibrateSetChange), before + 1) << "subscribed once";
  }
  EXPECT_EQ(MessageHandler::SubscriberCount(MessageType::VibrateSetChange), before);
  VibrateManager vm;
  // Starting switched off means the Medium below can only follow from the message having reached
  // this manager.
  vm.Initialize(false);
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::VibrateSetChange, true);
  vm.PlayVibrateDefault();
  EXPECT_EQ(sink_->impacts, std::vector<HapticImpact>{HapticImpact::Medium}) << "one manager, one impact";
  ScriptsCode::Message::MessageHandler::Dispatch(ScriptsCode::Message::MessageType::VibrateSetChange, false);
  vm.PlayVibrateDefault();
  EXPECT_EQ(sink_->impacts.size(), 1u) << "switched off again";
}

}  // namespace
