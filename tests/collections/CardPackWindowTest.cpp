// The pack window from the reward box on: it takes the box's one pack
// entry and the box's pending continuation, plays the pack, and leads on
// once, after any completion popups, also when taken down unclosed.
#include <functional>

#include "collections/card/CardTemplates.h"
#include "collections/card/ui/CardComplete.h"
#include "collections/card/ui/CardPackOpenUI.h"
#include "economy/EconomyTemplates.h"
#include "economy/PropBoxUI.h"
#include "engine/object/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/Button.h"
#include "runtime/assets/GameResourceManager.h"
#include "tests/collections/CardTestSupport.h"
#include "ui/framework/UI_Manager.h"
#include "ui/popup/PopupContinuation.h"
#include "ui/popup/UIPopupManager.h"

namespace cardtest {
namespace {

using ScriptsCode::Manager::RunOnce;
using ScriptsCode::Manager::UIPopupManager;
using ZelmoCoreEx::UI_Manager;
using Zelmo::CardComplete;
using Zelmo::CardPackOpenUI;
using Zelmo::PropBoxUI;

// Runs the real pack window and reward box inside a booted headless scene. The manager under test
// lives in GameManager, not in the fixture's cards member, and continued counts how often the
// chain after the box has gone on.
class PackWindowTest : public CardFixture {
protected:
  PackWindowTest() {
    Zelmo::EconomyTemplates::Register();
    Card::View::CardTemplates::Register();
    // The scene name has to be registered before app.Boot starts it by that name a few lines down.
    engine::SceneManager::Register("CardTest", [](engine::Scene&) {});
    UI_Manager::RegisterEngineStartHook();
    app.Boot("CardTest");
    GameResourceManager::I()->Initialize();
    UsePacks(FixtureConfigs());
  }
  // The reward source is static and its lambda holds a raw manager pointer, so it is cleared here.
  // The base destructor then resets the prop links and the log observer.
  ~PackWindowTest() override { UIPopupManager::SetCardCompleteRewardSource({}); }

  // The game's manager over configs, plugged in as the start-up plugs it.
  void UsePacks(std::shared_ptr<CardConfigs> configs) {
    // Boot starts a fresh record and fills cards, which the next line moves out. After that cards
    // is null, and tests must reach the manager through Manager().
    Boot(configs);
    GameManager::Instance()->CardManager = std::move(cards);
    // Read back after the move because both lambdas below keep this raw pointer. They stay valid
    // while GameManager holds this manager, and another UsePacks call replaces them together with
    // it.
    auto* manager = GameManager::Instance()->CardManager.get();
    ScriptsCode::Manager::PropManager::GetLinks().DrawnMultiPack = [manager](ECardPackageQuality q, int n) {
      manager->DrawnMultiPack(q, n);
    };
    UIPopupManager::SetCardCompleteRewardSource([manager] { return manager->GetCardCompleteRewardInfo(); });
  }
  Card::Logic::CardManager& Manager() { return *GameManager::Instance()->CardManager; }

  // A reward box as the result screen opens it: its continuation tied to its
  // close and to its destruction.
  PropBoxUI* OpenBox(std::vector<PropData> rewards) {
    // The rewards are granted before the box opens, and before the list is moved into the box's
    // parameter below.
    ScriptsCode::Manager::PropManager::Get().AddProps(rewards, ScriptsCode::GameEnum::EFromPlace::LevelCoin);
    // The same continuation goes to the close action and to the destruction hook, so both may fire
    // for one box. The tests expect a count of 1, so its copies have to share the single run.
    next = RunOnce([this] { ++continued; });
    Zelmo::PropBoxUIParameter p;
    p.rewards = std::move(rewards);
    // A local copy, so that the close action does not depend on the member next, which a later
    // OpenBox would replace.
    auto step = next;
    p.closeAction = engine::Action<bool>([step](bool) { step(); });
    engine::GameObject* go = UIPopupManager::Instance()->OpenPropBoxUI(std::move(p), ScriptsCode::UI::EUILayer::TopUI);
    auto* box = go ? go->GetComponent<PropBoxUI>() : nullptr;
    ScriptsCode::Manager::RunWhenDestroyed(box, next);
    return box;
  }
  // Returns null if no pack window came up, so callers assert on the result first. The box may be
  // destroyed soon after this, so take a Ref before calling if its end matters.
  CardPackOpenUI* CollectIntoPackWindow(PropBoxUI* box) {
    app.RunFor(2.8);  // the box opens and shows its rewards
    box->Btn_GetReward->Press();
    app.Step(2);
    return UI_Manager::GetInstance()->GetWindow<CardPackOpenUI>();
  }
  // Looks at the whole parent chain, so a button under a hidden group does not count as shown. It
  // dereferences pack, which is why the waiting lambdas test their Ref first.
  bool ClaimShown(CardPackOpenUI* pack) { return pack->Btn_Claim->gameObject()->activeInHierarchy(); }

  std::function<void()> next;
  int continued = 0;
};

TEST_F(PackWindowTest, ABoxOfCoinsAndAPackHandsOnItsPackAndItsContinuation) {
  PropBoxUI* box = OpenBox({PropData(PropType::Gold, 100), PropData(PropType::CardPackage, ECardPackageQuality::Green, 1)});
  // Taken while the box still exists; it turns false once the box is destroyed, whereas the raw
  // pointer would dangle.
  engine::Ref<PropBoxUI> boxAlive(box);
  CardPackOpenUI* pack = CollectIntoPackWindow(box);
  ASSERT_NE(pack, nullptr);
  ASSERT_TRUE(pack->_cardPackData);
  EXPECT_EQ(pack->_cardPackData->Type, PropType::CardPackage);
  // One result for the one pack asked for: the 100 coins in the box take no part in the window's
  // draw.
  EXPECT_EQ(pack->_preFetchedResults.size(), 1u);
  app.Step(3);
  EXPECT_FALSE(boxAlive) << "the box closes as the pack window shows";
  EXPECT_EQ(continued, 0) << "the box's end must not lead on while the pack opens";

  // Taken down unclosed, the pack window still leads on, once.
  UI_Manager::GetInstance()->RemoveAllWindowByLayerName("TopUI");
  app.Step(3);
  EXPECT_EQ(continued, 1);
  // The count was already 1, so a further second of frames would expose a late second call from
  // the close or destruction path.
  app.RunFor(1);
  EXPECT_EQ(continued, 1);
}

TEST_F(PackWindowTest, ThePackPlaysInItsGradesSkinAndClaimLeadsOnOnce) {
  PropBoxUI* box = OpenBox({PropData(PropType::CardPackage, ECardPackageQuality::Green, 1)});
  CardPackOpenUI* pack = CollectIntoPackWindow(box);
  ASSERT_NE(pack, nullptr);
  engine::Ref<CardPackOpenUI> alive(pack);
  // Waits up to 6 seconds for the claim button instead of a fixed time. The Ref comes first in the
  // condition so that a window destroyed early fails the test instead of being read.
  ASSERT_TRUE(app.RunUntil([&] { return alive && ClaimShown(pack); }, 6));
  EXPECT_EQ(pack->cardPackRig->skeleton()->skin()->name(), "lv");
  for (const char* line : {"[CardPackOpenUI] play YourCards", "[CardPackOpenUI] play show",
                           "[CardPackOpenUI] play open3", "[CardPackOpenUI] play stand3"}) {
    EXPECT_TRUE(app.log().Contains(line)) << line;
  }
  // The claim button being visible is not enough to lead on; the press below has to come first.
  EXPECT_EQ(continued, 0);
  pack->Btn_Claim->Press();
  ASSERT_TRUE(app.RunUntil([&] { return !alive; }, 5));
  EXPECT_TRUE(app.log().Contains("[CardPackOpenUI] play stand3_1"));
  app.Step(2);
  EXPECT_EQ(continued, 1);
  app.RunFor(1);
  EXPECT_EQ(continued, 1);
}

TEST_F(PackWindowTest, APackCompletingAThemeShowsItsRewardBeforeTheChainGoesOn) {
  auto c = std::make_shared<CardConfigs>();
  // Two cards make up the whole theme. In the pack of 2, card 1 has weight 1 and card 2 weight 0,
  // so a weighted pick gives card 1 and the guarantee has to bring the 2-star card 2, which
  // completes the theme.
  c->_cardItemConfigs = {Item(1, 1), Item(2, 2)};
  c->_allThemeConfigs = {Theme(1, {1, 2}, {PropData(PropType::Gold, 300)})};
  c->_cardPackageConfigs = {Pack(ECardPackageQuality::Green, 2, {{1, 1}, {2, 0}})};
  // Replaces the manager the constructor installed. It has to come before OpenBox so that the
  // props are granted against this configuration.
  UsePacks(c);
  PropBoxUI* box = OpenBox({PropData(PropType::CardPackage, ECardPackageQuality::Green, 1)});
  CardPackOpenUI* pack = CollectIntoPackWindow(box);
  ASSERT_NE(pack, nullptr);
  engine::Ref<CardPackOpenUI> alive(pack);
  ASSERT_TRUE(app.RunUntil([&] { return alive && ClaimShown(pack); }, 6));
  pack->Btn_Claim->Press();
  ASSERT_TRUE(app.RunUntil([&] { return UI_Manager::GetInstance()->GetWindow<CardComplete>() != nullptr; }, 5));
  // Gives a continuation that does not wait for the popup a full second to show itself before the
  // count is checked.
  app.RunFor(1);
  EXPECT_EQ(continued, 0) << "the next result waits for the completion popup";
  auto* complete = UI_Manager::GetInstance()->GetWindow<CardComplete>();
  ASSERT_TRUE(complete->_data);
  EXPECT_TRUE(complete->_data->isThemeReward);
  EXPECT_TRUE(complete->SmallThemeItem->activeSelf());
  complete->Btn_Claim->Press();
  app.Step(3);
  EXPECT_EQ(continued, 1);
  EXPECT_EQ(UI_Manager::GetInstance()->GetWindow<CardComplete>(), nullptr);
}

TEST_F(PackWindowTest, AListThatIsNotOnePackClosesTheWindowAndAnswersOnce) {
  int closed = 0;
  // Two packs of different grades break the window's one-entry rule. An object still comes back,
  // and the window takes itself down within the next frames.
  engine::GameObject* go = UIPopupManager::Instance()->OpenCardPackOpenUI(
      ScriptsCode::UI::EUILayer::PopupUI,
      {PropData(PropType::CardPackage, ECardPackageQuality::Green, 1),
       PropData(PropType::CardPackage, ECardPackageQuality::Blue, 1)},
      [&] { ++closed; }, {}, nullptr);
  ASSERT_NE(go, nullptr);
  engine::Ref<engine::GameObject> alive(go);
  app.Step(3);
  EXPECT_FALSE(alive);
  // Two frames after the window is gone, the callback must still have run exactly once, not again
  // on destruction.
  app.Step(2);
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace cardtest
