// The reward-multiplier pointer box with scripted advertisements: the
// counts follow the pointer's reports, the press stops it and lights its
// cell, the paid advertisement grants up to the multiple, and the box never
// leaves the touch shield on.
#include <functional>

#include "ScreenTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "runtime/config/GameCommonConfigs.h"
#include "screens/GameUIHelper.h"
#include "screens/pointerbox/PointerComponent.h"
#include "screens/pointerbox/PointerPanelControl.h"
#include "screens/pointerbox/PropBox_PointerUI.h"
#include "screens/pointerbox/PropPointerBoxPanel.h"
#include "tests/support/RecordingAds.h"
#include "ui/popup/UIPopupManager.h"

namespace {

using namespace screenstest;
using ScriptsCode::PropData;
using Zelmo::PropBox_PointerUI;
using Zelmo::PropBox_PointerUIParameter;

// Each test opens one or more boxes through Open, moves time on with app.RunFor, and plays the
// pointer's part with Report and the advertisement's part with ads. The box answers through its
// close callback, which fills closed and watched. Because the countdowns run on simulated time,
// the figures passed to RunFor are part of the checks.
class PointerBoxTest : public ScreenFixture {
protected:
  // An advertisement is ready by default, because a box decides early whether to offer one. A test
  // that wants none clears ads->ready before it calls Open.
  PointerBoxTest() {
    Zelmo::ScreenTemplates::LoadLocalization();
    Brantle::AdManager::Instance()->SetRewardBackend(ads);
    ads->ready = true;
  }
  // The ad manager is reached through a shared instance, so this test's recorder is taken out
  // again; otherwise a later test would still be talking to it.
  ~PointerBoxTest() override { Brantle::AdManager::Instance()->SetRewardBackend(nullptr); }

  // Opens the box through the popup manager and returns its component, or null when no window
  // object came back. The variant picks the layout: 1 shows the hint to stop the arrow, 2 writes
  // the multiple on the button.
  PropBox_PointerUI* Open(std::vector<PropData> rewards, int variant = 1,
                          ScriptsCode::UI::EBoxType boxType = ScriptsCode::UI::EBoxType::None) {
    PropBox_PointerUIParameter p;
    p.boxType = boxType;
    p.rewards = std::move(rewards);
    p.adRewardRate = 2;
    p.ui_gameend_box_type = variant;
    // closed adds up over the whole test, while watched keeps only what the latest close reported.
    // The callback holds this fixture, so it may run only while the test is alive.
    p.closeAction = engine::Action<bool>([this](bool w) {
      ++closed;
      watched = w;
    });
    engine::GameObject* go =
        ScriptsCode::Manager::UIPopupManager::Instance()->OpenPropPointerUI(std::move(p), ScriptsCode::UI::EUILayer::TopUI);
    return go ? go->GetComponent<PropBox_PointerUI>() : nullptr;
  }
  static Zelmo::PointerPanelControl& Panel(PropBox_PointerUI* box) { return *box->pointerPanelControl; }
  // Calls the handler that takes the pointer's cell reports, without waiting for the swing. Cells
  // count from 1. While the animation still runs its own reports can replace this one, so either
  // read the result before the next frame or call StopAnimator first.
  static void Report(PropBox_PointerUI* box, int cell) { Panel(box).pointerComponent->PointerIndex(cell); }
  static std::string SlotText(PropBox_PointerUI* box, int i) { return box->txt_PropCount[i]->text(); }
  // Looks at the whole hierarchy, so a button whose own flag is on still counts as hidden when a
  // parent is off.
  static bool AdShown(PropBox_PointerUI* box) { return box->Btn_AD->gameObject()->activeInHierarchy(); }
  static bool ShieldOn() { return ScriptsCode::Manager::GameUIHelper::Instance()->IsShieldingTouches(); }

  std::shared_ptr<testsupport::RecordingAds> ads = std::make_shared<testsupport::RecordingAds>();
  int closed = 0;
  bool watched = false;
};

// Covers three phases: before the start a report changes nothing, afterwards each known cell
// rescales the base counts, and an unknown cell is logged and ignored. The counts are always
// worked out from the base: 100 becomes 500 at cell 3 and then 300 at cell 2, not a multiple of
// 500.
TEST_F(PointerBoxTest, TheShownCountsFollowThePointersReportsOnceItRuns) {
  PropBox_PointerUI* box = Open({PropData(PropType::Gold, 100), PropData(PropType::Tap, 1)});
  ASSERT_NE(box, nullptr);
  app.Step(3);
  EXPECT_TRUE(AdShown(box));
  EXPECT_EQ(SlotText(box, 0), "100");
  Report(box, 3);
  EXPECT_EQ(SlotText(box, 0), "100") << "the pointer has not started";
  // The pointer starts a little under 2.45 seconds after opening, so this wait lands just after
  // the start. Other tests here use the same figure.
  app.RunFor(2.45);
  EXPECT_TRUE(Panel(box).isShowPointer);
  EXPECT_TRUE(Panel(box).pointerComponent->animation->isPlaying());
  Report(box, 3);
  EXPECT_EQ(Panel(box).GetRewardMultiple(), 5);
  EXPECT_EQ(SlotText(box, 0), "500");
  EXPECT_EQ(SlotText(box, 1), "5");
  Report(box, 2);
  EXPECT_EQ(SlotText(box, 0), "300");
  Report(box, 9);
  // The logged text says "configuration error" followed by the index. Cell 9 has no entry, so the
  // multiple stays at the 3 that cell 2 set.
  EXPECT_EQ(app.log().Count("配置错误 index= 9"), 1);
  EXPECT_EQ(Panel(box).GetRewardMultiple(), 3) << "an unknown cell keeps the multiple";
}

TEST_F(PointerBoxTest, TheSwingClipReportsItsFirstCellAtTheStart) {
  PropBox_PointerUI* box = Open({PropData(PropType::Gold, 100)});
  ASSERT_NE(box, nullptr);
  // Shorter than the usual 2.45 on purpose: the swing has to be caught while it is still on its
  // first cell. The 0.4 seconds further down are enough for it to move past that cell.
  app.RunFor(2.42);
  EXPECT_EQ(Panel(box).currentSelectIndex, 1) << "a report from time 0 on";
  EXPECT_EQ(Panel(box).GetRewardMultiple(), 2);
  app.RunFor(0.4);
  EXPECT_GT(Panel(box).currentSelectIndex, 1) << "the pointer moves on over the cells";
}

// One press of the advertisement button: where the pointer stood, the multiple expected from the
// panel, the coins paid on top of the base reward, and the text left in the slot.
struct PaidCase {
  int cell;  // 0: pressed before the pointer has started
  int multiple;
  int extraCoins;
  const char* shown;
};

// The advertisement pays only the difference to the base reward. With 50 coins stopped at cell 2
// the multiple is 3, so 50 * (3 - 1) = 100 are granted and the slot shows 150. Pressed before the
// start, the multiple is -1: nothing is granted and the slot stays at 50, yet the advertisement is
// still shown and counted as watched.
TEST_F(PointerBoxTest, APaidAdvertisementGrantsUpToTheStoppedCellsMultiple) {
  const PaidCase cases[] = {{2, 3, 100, "150"}, {0, -1, 0, "50"}};
  for (const PaidCase& c : cases) {
    SCOPED_TRACE(c.cell);
    // Set back on each pass, so that the coins paid in the first case don't show up in the second
    // one's count.
    Hold(PropType::Gold, 0);
    PropBox_PointerUI* box = Open({PropData(PropType::Gold, 50)});
    ASSERT_NE(box, nullptr);
    if (c.cell > 0) {
      app.RunFor(2.45);
      Panel(box).pointerComponent->StopAnimator();  // the test reports by hand
      Report(box, c.cell);
    } else {
      // One second is well short of the pointer's start, so the press below comes while no cell
      // has been reported yet.
      app.RunFor(1);
    }
    // The press acts in two steps: at once it raises the touch shield, hides the button and lights
    // the cell; about half a second later it asks for the advertisement and drops the shield.
    box->Btn_AD->Press();
    EXPECT_TRUE(ShieldOn());
    EXPECT_FALSE(AdShown(box));
    for (size_t i = 0; i < Panel(box).selectBGs.size(); ++i) {
      // The backgrounds count from 0 and the cells from 1. With cell 0 the comparison matches no
      // index, so every background has to be dark.
      EXPECT_EQ(Panel(box).selectBGs[i]->activeSelf(), static_cast<int>(i) + 1 == c.cell) << i;
    }
    // The trace count runs on over both passes: 1 after the first press, 2 after the second, which
    // is the case with cell 0.
    EXPECT_EQ(TraceCount("button_click button_name=PropPointerBoxRewardButton"), c.cell == 0 ? 2 : 1);
    app.RunFor(0.3);
    // One entry is accepted because the list can still hold the advertisement of the first pass;
    // in that case a request made too early in the second pass would bring it to two.
    EXPECT_TRUE(ads->shown.empty() || ads->shown.size() == 1u);
    app.RunFor(0.3);
    EXPECT_FALSE(ShieldOn());
    ASSERT_FALSE(ads->shown.empty());
    EXPECT_EQ(ads->shown.back(), Brantle::RewardAdPosition::LevelFinishPointerReward);
    EXPECT_EQ(Panel(box).GetRewardMultiple(), c.multiple);
    ads->Reward();
    EXPECT_EQ(Count(PropType::Gold), c.extraCoins);
    EXPECT_EQ(SlotText(box, 0), c.shown) << "the counts as granted";
    EXPECT_EQ(TraceCount("coinget"), 0) << "the extra part has no source";
    EXPECT_TRUE(box->isWatchedAd);
    // In the second case this wait carries the clock past the moment the pointer would have
    // started, which shows that the early press cancelled the pending start too.
    app.RunFor(2);
    EXPECT_FALSE(Panel(box).pointerComponent->animation->isPlaying()) << "a stopped pointer stays stopped";
    box->Btn_GetReward->Press();
    app.RunFor(0.5);
    EXPECT_FALSE(IsOpen(PropBox_PointerUI::kWindowName));
  }
  EXPECT_EQ(closed, 2);
  EXPECT_TRUE(watched);
}

// The extra part is count * (multiple - 1), here 2 * 0, so a fully watched advertisement adds
// nothing and the slot keeps its 2.
TEST_F(PointerBoxTest, AMultipleOfOneGrantsNothingExtra) {
  auto* hub = GameManager::GameCommonConfigs();
  ASSERT_NE(hub, nullptr);
  // The configuration is shared with other tests, so it is saved before the single cell with
  // multiple 1 replaces it. The checks in between are EXPECTs, which don't leave the test, so the
  // restore on the last line is reached.
  const auto saved = hub->gameResultPointerData.ItemDatas;
  hub->gameResultPointerData.ItemDatas = {{1, 1}};
  Hold(PropType::Tap, 0);
  PropBox_PointerUI* box = Open({PropData(PropType::Tap, 2)});
  app.RunFor(2.45);
  Panel(box).pointerComponent->StopAnimator();
  Report(box, 1);
  box->Btn_AD->Press();
  app.RunFor(0.6);
  ads->Reward();
  EXPECT_EQ(Count(PropType::Tap), 0);
  EXPECT_EQ(SlotText(box, 0), "2");
  hub->gameResultPointerData.ItemDatas = saved;
}

TEST_F(PointerBoxTest, WithoutAnAdvertisementAtTheStartTheBoxIsAPlainClaimBox) {
  ads->ready = false;
  // A box opens first: the slots fill two seconds later, when a video is ready.
  PropBox_PointerUI* box = Open({PropData(PropType::Gold, 50)}, 1, ScriptsCode::UI::EBoxType::BoxSkin_Red);
  ASSERT_NE(box, nullptr);
  app.Step();  // the window's first frame: the panel sees no advertisement
  // Turning ready on after the first frame proves that the decision is made once: an advertisement
  // that arrives before the slots fill must not bring the strip back.
  ads->ready = true;
  app.RunFor(2.1);
  EXPECT_FALSE(Panel(box).IsSetUp());
  EXPECT_FALSE(AdShown(box)) << "a panel that was never set up offers no advertisement";
  EXPECT_FALSE(Panel(box).pointerComponent->gameObject()->activeSelf());
  EXPECT_FALSE(box->AB_1[0]->activeSelf()) << "no hint to stop an arrow that is not there";
  // The card closes up over the empty strip, its title and the Claim button still on it.
  const auto card = box->card->GetWorldCorners();
  const auto claim = box->Btn_GetReward->rectTransform()->GetWorldCorners();
  const auto title = box->card->gameObject()->Find("Title")->GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Layout 1 with its arrow keeps a card 1000 high, so a height under 700 shows that the strip's
  // space was really taken out.
  EXPECT_LT(box->card->sizeDelta().y, 700);
  // Corner 0 serves as the lower edge and corner 1 as the upper one. Both the button and the title
  // must lie between the card's two edges after it has shrunk.
  for (const auto& corners : {claim, title}) {
    EXPECT_GE(corners[0].y, card[0].y);
    EXPECT_LE(corners[1].y, card[1].y);
  }
  EXPECT_LT(claim[0].y - card[0].y, 100) << "no empty band under the button";
  // Together with the earlier wait this goes well past the usual start at about 2.4 seconds, so a
  // start timer left running would show here.
  app.RunFor(3);
  EXPECT_FALSE(Panel(box).isShowPointer);
  EXPECT_TRUE(box->Btn_GetReward->interactable());
  box->Btn_GetReward->Press();
  app.RunFor(0.5);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(watched);
}

TEST_F(PointerBoxTest, LayoutTwoShowsTheMultipleOnTheButton) {
  PropBox_PointerUI* box = Open({PropData(PropType::Gold, 10)}, 2);
  app.Step(3);
  EXPECT_TRUE(box->AB_2[0]->activeSelf());
  EXPECT_FALSE(box->AB_1[0]->activeSelf());
  EXPECT_EQ(Panel(box).rewardCountAB->text(), "x2");
  app.RunFor(2.45);
  // Read back without stopping the animation: no frame passes between the report and the two
  // checks, so the swing can't replace cell 3.
  Report(box, 3);
  EXPECT_EQ(Panel(box).rewardCountAB->text(), "x5");
  EXPECT_EQ(SlotText(box, 0), "50");

  PropBox_PointerUI* first = Open({PropData(PropType::Gold, 10)}, 1);
  app.RunFor(2.45);
  Report(first, 3);
  EXPECT_EQ(Panel(first).rewardCountAB->text(), "x2") << "layout 1 keeps the caption";
  EXPECT_FALSE(first->AB_2[0]->activeSelf());
  EXPECT_TRUE(first->AB_1[0]->activeSelf()) << "the hint shows while the arrow swings";
  EXPECT_EQ(first->card->sizeDelta().y, 1000);
}

TEST_F(PointerBoxTest, ThreeRewardsPlayTheThirdAppearTimeline) {
  PropBox_PointerUI* box =
      Open({PropData(PropType::Gold, 10), PropData(PropType::Tap, 1), PropData(PropType::RollBack, 1)});
  // Only a couple of frames in, the appear timeline still holds the Claim button disabled; by 0.6
  // seconds it has been released. The slots count from 0, so three rewards light index 2 and leave
  // index 3 dark.
  app.Step(2);
  EXPECT_EQ(sounds.back(), "Sound/game_win");
  EXPECT_FALSE(box->Btn_GetReward->interactable());
  app.RunFor(0.6);
  EXPECT_TRUE(box->Btn_GetReward->interactable());
  EXPECT_TRUE(box->propRoots[2]->activeSelf());
  EXPECT_FALSE(box->propRoots[3]->activeSelf());
}

TEST_F(PointerBoxTest, ABoxRemovedInsideTheHalfSecondReleasesTheShield) {
  PropBox_PointerUI* box = Open({PropData(PropType::Gold, 10)});
  app.RunFor(2.6);
  box->Btn_AD->Press();
  EXPECT_TRUE(ShieldOn());
  // Closed straight after the press, while the request is still waiting. The shield was raised by
  // the box, so nothing else would lower it and the whole game would stay untouchable.
  box->Close(true);
  app.Step(2);
  EXPECT_FALSE(IsOpen(PropBox_PointerUI::kWindowName));
  EXPECT_FALSE(ShieldOn());
  app.RunFor(1);
  EXPECT_TRUE(ads->shown.empty()) << "the box's timers went with it";
}

TEST_F(PointerBoxTest, ALateAdvertisementStillPaysAfterTheBoxHasGone) {
  PropBox_PointerUI* box = Open({PropData(PropType::Gold, 10)});
  app.RunFor(2.45);
  Panel(box).pointerComponent->StopAnimator();
  Report(box, 3);
  box->Btn_AD->Press();
  app.RunFor(0.6);
  box->Close(true);
  app.Step(2);
  // The box is gone by now, so the payment can't rely on its window: 10 coins at cell 3 give 10 *
  // (5 - 1) = 40, and no error may be logged on the way. From here on the test doesn't touch the
  // box pointer either.
  ads->Reward();
  EXPECT_EQ(Count(PropType::Gold), 40);
  EXPECT_EQ(app.log().Errors(), std::vector<std::string>{});
}

// The cells are drawn with the multiples the configuration pays.
TEST_F(PointerBoxTest, TheCellsShowTheConfiguredMultiples) {
  PropBox_PointerUI* box =
      Open({PropData(PropType::Gold, 100), PropData(PropType::Tap, 1)}, 1, ScriptsCode::UI::EBoxType::BoxSkin_Red);
  const auto& cells = GameManager::GameCommonConfigs()->gameResultPointerData.ItemDatas;
  ASSERT_EQ(cells.size(), Panel(box).selectText.size());
  for (const auto& cell : cells) {
    // The configured index counts from 1 and the labels from 0, hence the minus one.
    EXPECT_EQ(Panel(box).selectText[static_cast<size_t>(cell.index - 1)]->text(), "x" + std::to_string(cell.count));
  }
  app.RunFor(0.6);
  Shot("pointer_box_1_open");
  app.RunFor(2.6);
  Shot("pointer_box_2_swing");
}

// ---- the gift dialog ---------------------------------------------------------------------------

class GiftDialogTest : public PointerBoxTest {
protected:
  // Creates the window first and hands over its data afterwards, so InitData has to come before
  // any frame is stepped. Closing and collecting are counted apart, because the advertisement path
  // reports a collect while the dialog is still open.
  Zelmo::PropPointerBoxPanel* OpenGifts(std::vector<PropData> gifts, int variant = 1) {
    auto* panel = ui()->CreateAndAddWindowByName<Zelmo::PropPointerBoxPanel>(
        Zelmo::PropPointerBoxPanel::NAME, "PopupUI", UI_Manager::UIAddType::eSuperposition);
    if (!panel) return nullptr;
    Zelmo::PropPointerBoxDialogParam p;
    p.Title = "Level Reward";
    p.Gifts = std::move(gifts);
    p.ui_gameend_box_type = variant;
    p.CloseAction = [this] { ++closed; };
    p.CollectAction = [this] { ++collected; };
    panel->InitData(p);
    return panel;
  }
  int collected = 0;
};

// Follows the dialog along its timeline: the box drops, the gifts appear after two seconds, then
// the button area grows in and the pointer starts, at about 3.4 seconds in all. Coins move only on
// the press of Collect, which also closes the dialog.
TEST_F(GiftDialogTest, CollectGrantsTheGiftsAfterTheBoxHasDroppedThemOut) {
  Hold(PropType::Gold, 0);
  auto* panel = OpenGifts({PropData(PropType::Gold, 100), PropData(PropType::Tap, 1)});
  ASSERT_NE(panel, nullptr);
  app.Step(2);
  app.RunFor(0.3);
  Shot("gift_dialog_1_drop");
  EXPECT_FALSE(panel->twoGifts->activeSelf());
  EXPECT_FALSE(panel->btnArea->activeSelf());
  EXPECT_TRUE(panel->RewardBtnBtn->gameObject()->activeSelf());
  EXPECT_FALSE(panel->rewardBtn_AB->gameObject()->activeSelf());
  app.RunFor(1.85);
  EXPECT_TRUE(panel->twoGifts->activeSelf()) << "the gifts fly out after two seconds";
  app.RunFor(0.05);
  Shot("gift_dialog_2_fly");
  app.RunFor(0.37);
  Shot("gift_dialog_3_buttons");
  app.RunFor(0.8);
  EXPECT_TRUE(panel->btnArea->activeSelf());
  EXPECT_TRUE(panel->isShowPointer) << "the pointer swings once it has grown in";
  Shot("gift_dialog");
  EXPECT_EQ(Count(PropType::Gold), 0) << "nothing is granted before the collect";
  panel->Btn_Collect->Press();
  EXPECT_EQ(Count(PropType::Gold), 100);
  EXPECT_EQ(TraceCount("coinget levelcoin=100"), 1);
  EXPECT_EQ(collected, 1);
  app.RunFor(0.6);
  EXPECT_FALSE(IsOpen(Zelmo::PropPointerBoxPanel::NAME));
  EXPECT_EQ(closed, 1);
}

// Two gifts at multiple 5 show as 10, of which the advertisement pays 2 * (5 - 1) = 8. It also
// reports the collect and swaps the Collect button for Continue, so the same gifts can't be
// collected again by hand.
TEST_F(GiftDialogTest, TheAdvertisementMultipliesTheGiftsAndLeavesOnlyContinue) {
  Hold(PropType::Tap, 0);
  auto* panel = OpenGifts({PropData(PropType::Tap, 2)}, 2);
  ASSERT_NE(panel, nullptr);
  app.RunFor(3.3);
  EXPECT_TRUE(panel->rewardBtn_AB->gameObject()->activeSelf());
  panel->pointerComponent->StopAnimator();
  panel->pointerComponent->PointerIndex(3);
  EXPECT_EQ(panel->multipleCountText[0]->text(), "x5");
  panel->rewardBtn_AB->Press();
  EXPECT_TRUE(ShieldOn());
  app.RunFor(0.6);
  EXPECT_FALSE(ShieldOn());
  ASSERT_EQ(ads->shown.size(), 1u);
  ads->Reward();
  EXPECT_EQ(Count(PropType::Tap), 8) << "the extra four times two; the collect would grant the rest";
  EXPECT_EQ(collected, 1);
  EXPECT_TRUE(panel->Btn_Continue->gameObject()->activeSelf());
  EXPECT_FALSE(panel->Btn_Collect->gameObject()->activeSelf());
  EXPECT_EQ(panel->singleGiftCount->text(), "10");
  panel->Btn_Continue->Press();
  app.RunFor(0.6);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(app.log().Count("currentSelectIndex== 3"), 1);
}

TEST_F(GiftDialogTest, TheEarnedSourceNamesTheBoxKind) {
  auto* panel = OpenGifts({PropData(PropType::Gold, 1)});
  ASSERT_NE(panel, nullptr);
  const std::pair<Zelmo::PropBoxType, const char*> words[] = {
      {Zelmo::PropBoxType::LevelBox, "levelbox"},         {Zelmo::PropBoxType::RankBox, "rankbox"},
      {Zelmo::PropBoxType::DailyTaskBox1, "dailytaskbox1"}, {Zelmo::PropBoxType::DailyTaskBox2, "dailytaskbox2"},
      {Zelmo::PropBoxType::DailyTaskBox3, "dailytaskbox3"}, {Zelmo::PropBoxType::JourneyBox, "journeybox"},
      {Zelmo::PropBoxType::DiePropBox, "diepropbox"}};
  for (const auto& [type, word] : words) {
    // A single open panel serves for the whole table: the source is worked out from the parameter
    // on each call, so changing the kind is enough.
    panel->param.PropBoxType = type;
    EXPECT_EQ(panel->GetPropEarnedSource(false), word);
    EXPECT_EQ(panel->GetPropEarnedSource(true), std::string(word) + "ad");
  }
  // A kind outside the table gives an empty source even for the advertisement, not a bare "ad".
  panel->param.PropBoxType = static_cast<Zelmo::PropBoxType>(9);
  EXPECT_EQ(panel->GetPropEarnedSource(true), "");
}

TEST_F(GiftDialogTest, ADialogRemovedInsideTheHalfSecondReleasesTheShield) {
  auto* panel = OpenGifts({PropData(PropType::Gold, 1)});
  app.RunFor(3.3);
  panel->RewardBtnBtn->Press();
  EXPECT_TRUE(ShieldOn());
  // As with the pointer box, the dialog goes away between the press and the request, and has to
  // lower the shield it raised.
  panel->Close(true);
  app.Step(2);
  EXPECT_FALSE(ShieldOn());
}

}  // namespace
