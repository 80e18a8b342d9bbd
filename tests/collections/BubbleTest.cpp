// The reward bubble: where the day change moves it, what a page shows, the
// claim with and without the advertisement double, and the tab dots.
#include "QuestTestSupport.h"
#include "collections/bubble/BubbleControl.h"
#include "collections/card/CardManager.h"
#include "core/message/MessageHandler.h"
#include "economy/FlyAnimator.h"
#include "engine/anim/Animation.h"
#include "engine/object/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "game/save/BubbleLocalData.h"
#include "runtime/config/features/BubbleConfigsParameter.h"
#include "screens/GameUIHelper.h"
#include "screens/main/Bg_Card.h"
#include "screens/main/Bg_Home.h"
#include "screens/main/CanvasPanel_Main.h"
#include "screens/main/CanvasPanel_Navigation.h"
#include "screens/main/NavItemExtend.h"
#include "ui/art/Art.h"
#include "ui/popup/RewardAnimationPara.h"

namespace {

using namespace questtest;
using ScriptsCode::BubbleLocalData;
using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;
using ScriptsCode::UI::ENavigationType;
using Zelmo::BubbleControl;
using Zelmo::CanvasPanel_Navigation;

// Both lists live outside the fixture because the handlers are plain functions with no object to
// write to. They outlast a test, so the fixture has to empty them.
std::vector<std::vector<PropData>> flights;
std::vector<ENavigationType> dots;
void OnFlight(const Zelmo::RewardAnimationPara& para) { flights.push_back(para.propDatas); }
void OnDot(ENavigationType page) { dots.push_back(page); }

class BubbleTest : public QuestFixture {
protected:
  // The lists are cleared before the handlers are added, so nothing recorded by the previous test
  // is counted. Recording then runs for the whole test, including a launch or a page being built,
  // which is why the tests clear dots again just before the step they measure.
  BubbleTest() {
    flights.clear();
    dots.clear();
    MessageHandler::Add(MessageType::PlayGetRewardAnimation, &OnFlight);
    MessageHandler::Add(MessageType::UpdateMainUIRedTips, &OnDot);
  }
  // The handlers are registered through static calls and not tied to the fixture's lifetime, so
  // each Add in the constructor needs its Remove here with the same type and function.
  ~BubbleTest() override {
    MessageHandler::Remove(MessageType::PlayGetRewardAnimation, &OnFlight);
    MessageHandler::Remove(MessageType::UpdateMainUIRedTips, &OnDot);
  }
  // This hands out the live saved record, so a test that writes to it changes what the code under
  // test reads next.
  static BubbleLocalData& bubble() { return *store().BubbleLocalData; }
  static ScriptsCode::BubbleConfigsParameter& bubbles() { return hub().BubbleConfigs; }
  // A bubble on a page of its own (the shop's, until the shop page exists).
  BubbleControl* Page(ENavigationType type) {
    auto* canvas = engine::GameObject::CreateUI("BubblePage", nullptr);
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    canvas->rectTransform()->SetSizeDelta({1080, 1920});
    Zelmo::art::Paint(canvas, "", Zelmo::art::kSky);
    BubbleControl* control = BubbleControl::Create(canvas, {0, 0});
    // An ASSERT cannot be used in a function that returns a value, so a failed Create is only
    // recorded here and null is returned. Callers must assert the pointer themselves.
    EXPECT_TRUE(control);
    if (control) control->Init(type);
    // One frame runs after Init so that checks on the page see it settled into the scene.
    app.Step(1);
    return control;
  }
};

// The bubble goes round Shop, Rank, Card and back to Shop, and passes over a page whose feature is
// already open. From Shop with the leaderboard open and the cards closed it lands on Card; with
// both open it comes back to Shop. None, Home and Journey are not on the round, and from them it
// goes to Shop.
TEST_F(BubbleTest, TheDayChangeMovesTheBubbleAlongThePages) {
  using P = ENavigationType;
  struct Case {
    P from;
    bool rankOpen, cardOpen;
    P to;
  };
  for (Case c :
       {Case{P::Shop, false, false, P::Rank}, Case{P::Shop, false, true, P::Rank}, Case{P::Shop, true, false, P::Card},
        Case{P::Shop, true, true, P::Shop}, Case{P::Rank, false, false, P::Card}, Case{P::Rank, true, true, P::Shop},
        Case{P::Rank, false, true, P::Shop}, Case{P::Card, false, false, P::Shop}, Case{P::None, true, true, P::Shop},
        Case{P::Home, false, false, P::Shop}, Case{P::Journey, false, false, P::Shop}}) {
    // All rows share one expectation, so the trace is what tells which row failed.
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.from) << " R " << c.rankOpen << " C " << c.cardOpen);
    EXPECT_EQ(BubbleLocalData::NextPage(c.from, c.rankOpen, c.cardOpen), c.to);
  }
}

// State 0 means the bubble is waiting and 1 that it was taken. A tab's dot needs the bubble to be
// on that page and still waiting, so the test moves the record and reads the dots of both the old
// and the new page.
TEST_F(BubbleTest, ANewPlayersBubbleSitsOnTheShopAndAnUntakenOneIsReplacedNextDay) {
  LaunchSavedAt(5, "BubbleLaunchScene");
  EXPECT_EQ(bubble().uiType, ENavigationType::Shop);
  EXPECT_EQ(bubble().state, 0);
  // The reward itself is not pinned; the saved id only has to be found in the configuration.
  EXPECT_TRUE(bubbles().GetBubbleData(bubble().id));
  EXPECT_TRUE(CanvasPanel_Navigation::IsRedTipsShown(ENavigationType::Shop));
  EXPECT_FALSE(CanvasPanel_Navigation::IsRedTipsShown(ENavigationType::Rank));
  // Midnight while running: the untaken bubble moves on (the leaderboard is locked) and tells its tab.
  dots.clear();
  ScriptsCode::Manager::GameUIHelper::Instance()->UpdateBubbleData();
  EXPECT_EQ(bubble().uiType, ENavigationType::Rank);
  EXPECT_EQ(bubble().state, 0);
  // One message goes out, for the page the bubble arrives on. The page it left gets none, although
  // its dot is gone too.
  EXPECT_EQ(dots, (std::vector<ENavigationType>{ENavigationType::Rank}));
  EXPECT_TRUE(CanvasPanel_Navigation::IsRedTipsShown(ENavigationType::Rank));
  EXPECT_FALSE(CanvasPanel_Navigation::IsRedTipsShown(ENavigationType::Shop));
  bubble().state = 1;  // taken: no dot
  EXPECT_FALSE(CanvasPanel_Navigation::IsRedTipsShown(ENavigationType::Rank));
  // This time the bubble was taken before the day changed. It still moves on, from Rank to Card,
  // and its state goes back to 0 so that a new reward waits there.
  ScriptsCode::Manager::GameUIHelper::Instance()->UpdateBubbleData();
  EXPECT_EQ(bubble().uiType, ENavigationType::Card);
  EXPECT_EQ(bubble().state, 0);
}

TEST_F(BubbleTest, WithoutARewardToShowThereIsNoBubbleAndNoDot) {
  // An emptied list: the bubble stays where it is, taken.
  bubble().uiType = ENavigationType::Shop;
  // Any id would do here; it is set so the check below can tell that a failed update leaves it
  // alone.
  bubble().id = 3;
  bubbles().bubbleDatas.clear();
  BubbleControl::UpdateRecord();
  EXPECT_EQ(bubble().state, 1);
  EXPECT_EQ(bubble().id, 3);
  EXPECT_TRUE(app.log().Contains("no bubble rewards are configured"));
  EXPECT_FALSE(CanvasPanel_Navigation::IsRedTipsShown(ENavigationType::Shop));
  // A saved id the list no longer has counts as taken.
  bubbles().bubbleDatas = {{7, PropData(PropType::Gold, 50)}};
  // The state is put back to waiting by hand. Id 3 is missing from a list that now holds only id
  // 7, so the missing id alone keeps the dot dark.
  bubble().state = 0;
  EXPECT_FALSE(CanvasPanel_Navigation::IsRedTipsShown(ENavigationType::Shop));
  BubbleControl* control = Page(ENavigationType::Shop);
  ASSERT_TRUE(control);
  // The control is still created and returned, but it is inactive, and the record now says taken.
  EXPECT_FALSE(control->gameObject()->activeSelf());
  EXPECT_EQ(bubble().state, 1);
}

TEST_F(BubbleTest, RewardsAClaimCannotPayAreDroppedWhenTheConfigurationIsRead) {
  ScriptsCode::BubbleConfigsParameter config;
  // Entries 2, 3 and 4 each break one rule: a card pack without a grade, a count of zero and a
  // prop without a type. Entries 1 and 5 are payable and must keep their order.
  config.bubbleDatas = {{1, PropData(PropType::Gold, 100)},
                        {2, PropData(PropType::CardPackage, Card::Data::ECardPackageQuality::None, 1)},
                        {3, PropData(PropType::Tap, 0)},
                        {4, PropData(PropType::None, 2)},
                        {5, PropData(PropType::UnlimitPower, 1)}};
  // The list is filled in code and not read from a file, so the check is called directly.
  config.DropUnpayable();
  ASSERT_EQ(config.bubbleDatas.size(), 2u);
  EXPECT_EQ(config.bubbleDatas[0].id, 1);
  EXPECT_EQ(config.bubbleDatas[1].id, 5);
  EXPECT_EQ(app.log().Count("cannot be paid; it is left out"), 3);
}

TEST_F(BubbleTest, APageShowsItsBubbleOnlyWhenItWaitsThere) {
  // The whole record is replaced by its defaults. The state is not set again afterwards, so the
  // default state has to be waiting for the shop's bubble to show.
  bubble() = {};
  bubble().uiType = ENavigationType::Shop;
  bubble().id = 5;  // 30 minutes of unlimited lives
  BubbleControl* shop = Page(ENavigationType::Shop);
  // Both pages read the same record, and only the one named by uiType may show the bubble.
  BubbleControl* card = Page(ENavigationType::Card);
  ASSERT_TRUE(shop && card);
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  EXPECT_FALSE(card->gameObject()->activeSelf());
  EXPECT_EQ(shop->data, PropData(PropType::UnlimitPower, 1));
  // The label gives the time the reward lasts and not its count: a count of 1 reads as 30 minutes.
  EXPECT_EQ(shop->Txt_RewardNumber->text(), "30m");
  EXPECT_TRUE(shop->animation->isPlaying());
}

// The paid field is the final balance, which starts from 0, and flown is the amount in the reward
// flight. They are kept apart because the payment and the flight happen at different moments.
struct ClaimCase {
  bool watchAd;
  int paid, flown;
};

class BubbleClaimTest : public BubbleTest, public testing::WithParamInterface<ClaimCase> {};

// The claim runs in two stages. The tap pays, hides the bubble and saves the state; the box that
// opens afterwards can add the advertisement's share, and collecting it starts the flight.
TEST_P(BubbleClaimTest, AClaimPaysAtOnceAndFliesWhatThePlayerGot) {
  const ClaimCase c = GetParam();
  bubble().uiType = ENavigationType::Shop;
  bubble().id = 1;  // 100 coins
  bubble().state = 0;
  Hold(PropType::Gold, 0);
  BubbleControl* control = Page(ENavigationType::Shop);
  ASSERT_TRUE(control && control->gameObject()->activeSelf());
  Shot("bubble_shop");
  dots.clear();
  control->btn_Get->onClick.Invoke();
  // No frame runs between the tap and these checks, so the coins and the taken state are in place
  // before the reward box opens.
  EXPECT_FALSE(control->gameObject()->activeSelf());
  EXPECT_EQ(bubble().state, 1);
  EXPECT_EQ(dots, (std::vector<ENavigationType>{ENavigationType::Shop}));
  EXPECT_EQ(Count(PropType::Gold), 100);
  EXPECT_EQ(TraceCount("button_click button_name=bubble"), 1);
  EXPECT_EQ(TraceCount("coinget bubblecoin=100"), 1);
  ASSERT_TRUE(app.RunUntil([] { return IsOpen("PropBoxUI"); }, 2));
  EXPECT_EQ(OpenCount("PropBoxUI", "TopUI"), 1);
  if (c.watchAd) {
    // Watching the advertisement adds a second 100 on top of the 100 already paid, which makes
    // 200.
    CollectBox("BtnRoot/ADRoot/Btn_AD");
    app.RunFor(0.5);
  }
  // Nothing may fly while the box is still open, with or without the advertisement.
  EXPECT_TRUE(flights.empty());
  CollectBox();
  ASSERT_TRUE(app.RunUntil([] { return !flights.empty(); }, 3));
  EXPECT_EQ(Count(PropType::Gold), c.paid);
  // There is one flight with one entry. After the advertisement it carries 200 and is not split
  // into two flights of 100.
  EXPECT_EQ(flights, (std::vector<std::vector<PropData>>{{PropData(PropType::Gold, c.flown)}}));
  // A second tap pays nothing more.
  control->OnClickGetButton();
  // The bubble is hidden and could not be tapped, so its handler was called directly. The balance
  // must stay as it was.
  EXPECT_EQ(Count(PropType::Gold), c.paid);
}

INSTANTIATE_TEST_SUITE_P(Box, BubbleClaimTest, testing::Values(ClaimCase{false, 100, 100}, ClaimCase{true, 200, 200}));

TEST_F(BubbleTest, TheHomePageFliesAClaimedBubbleHome) {
  LaunchSavedAt(5, "BubbleHomeScene");
  auto* pages = Window<Zelmo::CanvasPanel_Main>("CanvasPanel_Main");
  ASSERT_TRUE(pages && pages->Bg_Home);
  Zelmo::Bg_Home& home = *pages->Bg_Home;
  Zelmo::RewardAnimationPara para;
  para.propDatas = {PropData(PropType::Gold, 100), PropData(PropType::Tap, 7)};
  // The message is sent by hand, so this covers the home page's answer to it without any bubble
  // being claimed.
  MessageHandler::Dispatch(MessageType::PlayGetRewardAnimation, para);
  app.RunFor(1.0);
  // The coins are checked while they are still under way, one second in.
  EXPECT_FALSE(home.FlyAnimation_Icon_Home->itemObjects.empty());
  app.RunFor(3);
  // Seven taps fly as many icons as the animator holds, not seven.
  EXPECT_EQ(home.FlyAnimation_Prop_Home->itemObjects.size(),
            static_cast<std::size_t>(home.FlyAnimation_Prop_Home->itemCount));
}

TEST_F(BubbleTest, TheCardPageCarriesTheBubbleAndItsTabTheDotUntilACardIsOwned) {
  LaunchSavedAt(5, "BubbleCardScene");
  auto* pages = Window<Zelmo::CanvasPanel_Main>("CanvasPanel_Main");
  auto* nav = Window<CanvasPanel_Navigation>("CanvasPanel_Navigation");
  ASSERT_TRUE(pages && nav);
  Zelmo::NavItemExtend* tab = nav->GetNavItem(ENavigationType::Card);
  // The check for an empty list protects the redTips[0] access in the lambda below.
  ASSERT_TRUE(tab && !tab->redTips.empty());
  auto dotShown = [tab] { return tab->redTips[0]->activeSelf(); };
  bubble() = {};
  bubble().uiType = ENavigationType::Card;
  bubble().id = 1;  // 100 coins
  // The record was edited directly, which sends no message, so the tab has to be told to look
  // again.
  nav->UpdateRedTips(ENavigationType::Card);
  EXPECT_TRUE(dotShown());

  Hold(PropType::Gold, 0);
  Tap("NavItems/Cards");
  app.RunFor(1.5);
  ASSERT_TRUE(pages->Bg_Card);
  Zelmo::Bg_Card& page = *pages->Bg_Card;
  ASSERT_TRUE(page.Bubble_Card);
  // No card is owned yet, so the page shows its locked state, and the bubble has to show there as
  // well.
  EXPECT_TRUE(page.lockStates[0]->activeSelf());
  EXPECT_TRUE(page.Bubble_Card->gameObject()->activeSelf());
  EXPECT_EQ(page.Bubble_Card->data, PropData(PropType::Gold, 100));
  EXPECT_EQ(page.Bubble_Card->Txt_RewardNumber->text(), "100");
  Shot("bubble_card_locked");

  // A tap on the bubble pays, hides it and takes the tab's dot away.
  Tap("Bg_Card/Bubble_Card/Body");
  EXPECT_FALSE(page.Bubble_Card->gameObject()->activeSelf());
  EXPECT_EQ(bubble().state, 1);
  EXPECT_EQ(Count(PropType::Gold), 100);
  // Nobody calls UpdateRedTips here; the claim itself has to bring the tab up to date.
  EXPECT_FALSE(dotShown());
  CollectBox();
  ASSERT_TRUE(app.RunUntil([] { return !flights.empty(); }, 3));
  EXPECT_EQ(flights, (std::vector<std::vector<PropData>>{{PropData(PropType::Gold, 100)}}));

  // Once a card is owned the tab is red for new cards only, whatever the bubble's record says.
  auto& cards = *game()->CardManager;
  // Owning a card opens the feature. From here on the tab's dot follows the unseen cards.
  cards.DrawSinglePack(Card::Data::ECardPackageQuality::Green);
  ASSERT_TRUE(cards.IsFunctionOpen());
  bubble().state = 0;
  nav->UpdateRedTips(ENavigationType::Card);
  EXPECT_TRUE(dotShown()) << "new cards";
  // The same day's bubble on the opened page (a page shows it when it is built).
  page.Bubble_Card->Init(ENavigationType::Card);
  // Init has read the waiting record into the existing bubble again, and this message makes the
  // page leave its locked state.
  MessageHandler::Dispatch(MessageType::UpdateCardUIInfo);
  app.RunFor(3);  // the claim's flight took the bar home
  Tap("NavItems/Cards");
  app.RunFor(1.5);
  EXPECT_TRUE(page.unlockStates[0]->activeSelf());
  EXPECT_TRUE(page.Bubble_Card->gameObject()->activeSelf());
  Shot("bubble_card_open");
  // The loop runs over a copy because clearing a mark takes its id out of the saved list, which
  // would upset a loop over the list itself.
  for (int id : std::vector<int>(store().CardLocalData->UnCheckCardIdList)) cards.ClearCardRedDot(id);
  nav->UpdateRedTips(ENavigationType::Card);
  // The record still says a bubble waits on the Card page, so a lit dot here could only come from
  // it.
  EXPECT_FALSE(dotShown()) << "the bubble's record no longer lights the Card tab";
}

}  // namespace
