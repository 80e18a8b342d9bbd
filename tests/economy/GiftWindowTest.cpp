// The returning-player and one-time gift windows: their own box animations
// without a skin change, every count shown, the window's multiplier on every
// entry, buttons that always end up enabled, and "backgift" on collect.
#include <string>

#include "RewardScreenSupport.h"
#include "economy/gift/PlayerReturnUI.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/popup/UIPopupManager.h"

namespace {

using namespace economytest;
using ScriptsCode::Manager::UIPopupManager;
using ScriptsCode::UI::EBoxType;
using Zelmo::PlayerReturnUI;

class GiftWindowTest : public RewardScreenFixture {
protected:
  // The ads member has its own initializer, so it exists before this body runs. The manager is a
  // singleton that outlives the test, hence the null in the destructor.
  GiftWindowTest() { Brantle::AdManager::Instance()->SetRewardBackend(ads); }
  ~GiftWindowTest() override { Brantle::AdManager::Instance()->SetRewardBackend(nullptr); }

  // Runs two frames before looking up the component, so callers find the slots already filled.
  // Gives null when no window was opened. The pointer must not be used once the window has closed
  // and frames have run.
  PlayerReturnUI* Open(Zelmo::PlayerReturnUIParameter parameter) {
    engine::GameObject* go = UIPopupManager::Instance()->OpenPlayerReturnUI(std::move(parameter),
                                                                           ScriptsCode::UI::EUILayer::TopUI);
    app.Step(2);
    return go ? go->GetComponent<PlayerReturnUI>() : nullptr;
  }
  static std::string SlotText(const PlayerReturnUI* w, int i) { return w->txt_PropCount[i]->text(); }

  std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
};

// The shown counts are multiplied by two but only the difference is granted: 50 gold shows 100 and
// adds 50 * (2 - 1) = 50. One unit of unlimited lives is half an hour, so 2 reads 1h and the
// doubled 4 reads 2h.
TEST_F(GiftWindowTest, TheDoubleGivesEveryEntryTheWindowsMultiple) {
  ads->ready = true;
  Zelmo::PlayerReturnUIParameter p;
  p.rewards = {PropData(PropType::Gold, 50), PropData(PropType::NoAd, 1), PropData(PropType::UnlimitPower, 2)};
  bool watched = false;
  p.closeAction = engine::Action<bool>([&watched](bool w) { watched = w; });
  PlayerReturnUI* window = Open(std::move(p));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetWindowName(), "PlayerReturnUI");
  EXPECT_EQ(SlotText(window, 0), "50");
  EXPECT_EQ(SlotText(window, 1), "1") << "the no-ads item shows its count here";
  EXPECT_EQ(SlotText(window, 2), "1h");
  // Lets the appear timeline end, after which the buttons take a press.
  app.RunFor(0.6);
  window->Btn_AD->Press();
  ads->Reward();
  EXPECT_EQ(ads->shown.back(), Brantle::RewardAdPosition::LevelFinishBoxReward);
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 50) << "only the extra share is granted here";
  EXPECT_EQ(props.GetPropCount(PropType::NoAd), 1);
  EXPECT_EQ(SlotText(window, 0), "100");
  EXPECT_EQ(SlotText(window, 1), "2");
  EXPECT_EQ(SlotText(window, 2), "2h");
  window->Btn_GetReward->Press();
  app.RunFor(0.5);
  // The local starts false, so true can only come from closeAction reporting the watched
  // advertisement.
  EXPECT_TRUE(watched);
  // Btn_AD was pressed as well, so a count of 1 shows that only the collect button is traced.
  EXPECT_EQ(TraceCount("button_click"), 1);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "button_click button_name=backgift"), traces.end());
}

// Five entries have no appear timeline whose end could enable the buttons. There is no RunFor
// here: the two frames in Open must be enough.
TEST_F(GiftWindowTest, WithoutATimelineForTheCountTheButtonsAreEnabledAnyway) {
  Zelmo::PlayerReturnUIParameter p;
  for (int i = 0; i < 5; ++i) p.rewards.push_back(PropData(PropType::Tap, 1));
  PlayerReturnUI* window = Open(std::move(p));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Btn_GetReward->interactable()) << "no close button: never stuck";
}

TEST_F(GiftWindowTest, BoxTypesPickTheirAnimationAndKeepTheSkin) {
  struct Case {
    EBoxType type;
    const char* animation;  // null: standing still
  };
  for (const Case c : {Case{EBoxType::BoxSkin_Red, "box2"}, Case{EBoxType::BoxSkin_Purple, "box1"},
                       Case{EBoxType::BoxSkin_Blue, nullptr}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Zelmo::PlayerReturnUIParameter p;
    p.rewards = {PropData(PropType::Gold, 10)};
    p.boxType = c.type;
    // openBoxAction holds a reference to this local, so the window has to be gone before the
    // iteration ends.
    int opened = 0;
    p.openBoxAction = engine::Action<>([&opened] { ++opened; });
    PlayerReturnUI* window = Open(std::move(p));
    ASSERT_NE(window, nullptr);
    auto* rig = window->OpenBoxRigAnim.get();
    engine::TrackEntry* track = rig->state()->GetCurrent(0);
    if (c.animation) {
      ASSERT_NE(track, nullptr);
      EXPECT_EQ(track->Animation()->name(), c.animation);
    } else {
      // An absent track and an empty one both count as standing still.
      EXPECT_TRUE(track == nullptr || track->IsEmptyAnimation());
    }
    EXPECT_EQ(rig->skeleton()->skin(), nullptr) << "no skin change";
    // 1.7 s stays short of the 1.8 s delay and 1.9 s is past it, with room for the two frames that
    // Open has already run.
    app.RunFor(1.7);
    EXPECT_EQ(opened, 0);
    app.RunFor(0.2);
    EXPECT_EQ(opened, 1) << "the rewards come 1.8 s after the box";
    window->Close(true);
    app.Step(2);
  }
}

}  // namespace

namespace {

// Close and two frames remove the window before the result arrives, so the grant cannot depend on
// it. The 50 is the extra share of a doubled 50, and the empty error list shows that nothing tried
// to update the lost slots with an error.
TEST_F(GiftWindowTest, ALateAdvertisementResultStillGrantsWithTheWindowGone) {
  ads->ready = true;
  Zelmo::PlayerReturnUIParameter p;
  p.rewards = {PropData(PropType::Gold, 50)};
  PlayerReturnUI* window = Open(std::move(p));
  ASSERT_NE(window, nullptr);
  app.RunFor(0.6);
  window->Btn_AD->Press();
  window->Close(true);
  app.Step(2);
  ads->Reward();
  EXPECT_EQ(props.GetPropCount(PropType::Gold), 50);
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

}  // namespace
