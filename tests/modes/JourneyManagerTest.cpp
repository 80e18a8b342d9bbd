// The journey track over a node list the tests write: the derived records and
// their bars, the search by level, the win hook's payment, the theme picture
// for home and the designers' generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/PropManager.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "modes/journey/JourneyManager.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/analytics/LogServer.h"
#include "tests/support/FreshGame.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using Zelmo::EJourneyItemState;
using Zelmo::EJourneyItemType;
using Zelmo::JourneyConfigs;
using Zelmo::JourneyItemConfig;
using Zelmo::JourneyManager;

// endLevel and the picture fields keep their defaults. Tests that care only about positions pass
// an empty reward list.
JourneyItemConfig Small(int target, std::vector<PropData> rewards) {
  JourneyItemConfig node;
  node.jtype = EJourneyItemType::PropItem;
  node.targetLevel = target;
  node.propReward = std::move(rewards);
  return node;
}

// The theme fields are derived from the target: Big(30, 39) carries the card picture theme_30 and
// the title Theme 30. The home picture stays empty unless a test passes one, which is how a theme
// without a picture is made.
JourneyItemConfig Big(int target, int end, std::string background = "") {
  JourneyItemConfig node;
  node.jtype = EJourneyItemType::BgItem;
  node.targetLevel = target;
  node.endLevel = end;
  node.bgSmallReward = "theme_" + std::to_string(target);
  node.bgBigReward = std::move(background);
  node.txtTheme = "Theme " + std::to_string(target);
  return node;
}

// Runs against a freshly booted game with a manager of its own, so each test starts with no
// records. The track and the open levels belong to the shared resource manager, so they are saved
// first and put back afterwards.
class JourneyTest : public ::testing::Test {
protected:
  JourneyTest() {
    root = testsupport::BootFreshGame(app, "JourneyTest");
    auto* resources = GameResourceManager::I();
    // Keeping the pointer is enough to restore the track, because Track installs a new object and
    // leaves this one unedited. The open levels below are edited in place, so they are saved as a
    // copy.
    savedConfigs = resources->journeyConfigs;
    savedOpen = resources->GameCommonConfigs->functionOpenConfigs;
    resources->GameCommonConfigs->functionOpenConfigs.JourneyOpenLevel = 5;
    // Each parameter becomes its own line, so a coin payment reads "coinget journeycoin=100". The
    // observer is set after the boot, so boot events do not reach traces.
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params& params) {
          for (const auto& [key, value] : params) traces.push_back(name + " " + key + "=" + value);
        });
  }
  ~JourneyTest() override {
    // The observer holds a pointer to this fixture, so it has to go before the fixture does.
    ScriptsCode::LogServer::SetObserverForTests({});
    auto* resources = GameResourceManager::I();
    resources->journeyConfigs = savedConfigs;
    resources->GameCommonConfigs->functionOpenConfigs = savedOpen;
    ScriptsCode::StoreDataControl::Instance.reset();
  }

  // Replaces the track only. The manager's records follow at the next RefreshItemsData, so a test
  // calls Finished or refreshes before it reads them.
  void Track(std::vector<JourneyItemConfig> nodes) {
    auto configs = std::make_shared<JourneyConfigs>();
    configs->jItemsConfig = std::move(nodes);
    GameResourceManager::I()->journeyConfigs = configs;
  }
  // The state after finishing `finished` (the game stands on the next level).
  void Finished(int finished) {
    // The finished level is the one below the current level: Finished(20) puts the game on 21. The
    // win hook is not run, so nothing is paid here.
    GameManager::Instance()->currentLevel = finished + 1;
    manager.RefreshItemsData();
  }
  // The win bookkeeping's order: level raised, records rebuilt, hook.
  void Win() {
    // Starting on level 20, this raises the game to 21, which makes 20 the finished level. The
    // refresh comes before the hook so that the records already describe that level when the
    // payment is decided.
    ++GameManager::Instance()->currentLevel;
    manager.RefreshItemsData();
    manager.TryGetJourneyReward();
  }
  // Tests compare this with a count taken beforehand, so they do not depend on what a fresh save
  // starts with.
  static int Count(PropType type) { return ScriptsCode::Manager::PropManager::Get().GetPropCount(type); }

  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  std::shared_ptr<JourneyConfigs> savedConfigs;
  Zelmo::FunctionOpenConfigs savedOpen;
  JourneyManager manager;
  std::vector<std::string> traces;
};

// Reads the track and open level saved at boot, since the fixture has already overwritten the live
// open level with 5.
TEST_F(JourneyTest, TheShippedTrackKeepsTheContentRules) {
  ASSERT_TRUE(savedConfigs);
  const auto& nodes = savedConfigs->jItemsConfig;
  ASSERT_FALSE(nodes.empty());
  const int open = savedOpen.JourneyOpenLevel;
  int lastTarget = 0, lastEnd = 0, firstBig = 0;
  for (const auto& node : nodes) {
    SCOPED_TRACE(node.targetLevel);
    // The bar divides by next target - target - 1, so a gap of 1 would make the divisor 0. For the
    // first node lastTarget is still 0, which demands a target of at least 2.
    EXPECT_GE(node.targetLevel - lastTarget, 2);  // the fill divides by the gap
    // Level 1 shows no window; 20 and 21 belong to the daily-challenge unlock.
    EXPECT_TRUE(node.targetLevel != 1 && node.targetLevel != 20 && node.targetLevel != 21);
    if (node.jtype == EJourneyItemType::PropItem) {
      ASSERT_FALSE(node.propReward.empty());
      EXPECT_GT(node.propReward.front().Count, 0);
    } else {
      EXPECT_EQ(node.jtype, EJourneyItemType::BgItem);
      EXPECT_FALSE(node.txtTheme.empty());
      // Only the first theme sets firstBig, while lastEnd is overwritten by each theme and ends up
      // as the last one's.
      if (!firstBig) firstBig = node.targetLevel;
      lastEnd = node.endLevel;
      // Both pictures of the theme are drawn: its card's and home's.
      auto* resources = GameResourceManager::I();
      EXPECT_TRUE(resources->GetSpriteFromLocalSpriteAtlas("Atlas/Journey_Atlas", node.bgSmallReward));
      // The path splits at its last slash: "Atlas/Common_Atlas/btn_blue" gives the atlas
      // "Atlas/Common_Atlas" and the sprite "btn_blue". Without a slash, npos + 1 wraps to 0 and
      // both parts would be the whole text, so the assert comes first.
      const auto cut = node.bgBigReward.rfind('/');
      ASSERT_NE(cut, std::string::npos);
      EXPECT_TRUE(resources->GetSpriteFromLocalSpriteAtlas(node.bgBigReward.substr(0, cut), node.bgBigReward.substr(cut + 1)));
    }
    lastTarget = node.targetLevel;
  }
  // Zero would mean that no theme was found, which would leave the next two checks without a
  // meaning. They require the journey to open before its first theme and the last theme to reach
  // at least as far as the last node.
  EXPECT_GT(firstBig, 0);
  EXPECT_LT(open, firstBig);
  EXPECT_GE(lastEnd, lastTarget);
}

// A bar starts at a fixed value for its kind and reaches 1 on the level before the next target:
// start + (finished - target) / (next - target - 1) * (1 - start). For the small node at 20 with
// the next at 30, finishing 25 gives 0.73 + 5/9 * 0.27 = 0.88. The last node measures against a
// next target of 1000000, hence the divisor 1000000 - 40 - 1 = 999959.
TEST_F(JourneyTest, RecordsFollowTheFinishedLevel) {
  // Small at 20, big at 30 (next 40), small at 40 (the last: next target far away).
  Track({Small(20, {PropData(PropType::Gold, 100)}), Big(30, 39), Small(40, {PropData(PropType::Tap, 1)})});
  struct Case {
    int finished;
    int node;
    EJourneyItemState state;
    bool point;
    float fill;
  };
  // The start values of the bars: a theme node begins at 0.7 and a prop node at 0.73.
  const float big = 0.7f, small = 0.73f;
  const Case cases[] = {
      {10, 0, EJourneyItemState::NotArrived, false, 0.f},                     // below the first target
      {20, 0, EJourneyItemState::Arrived, true, small},                       // on the node's own level
      {25, 0, EJourneyItemState::Arrived, true, small + 5.f / 9.f * (1 - small)},  // between
      {29, 0, EJourneyItemState::Arrived, true, 1.f},                         // the level before the next
      {30, 0, EJourneyItemState::Arrived, false, 1.f},                        // passed
      {30, 1, EJourneyItemState::Arrived, true, big},
      {39, 1, EJourneyItemState::Arrived, true, 1.f},
      {29, 1, EJourneyItemState::NotArrived, false, 0.f},
      {60, 2, EJourneyItemState::Arrived, true, small + 20.f / 999959.f * (1 - small)},  // past the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("finished " + std::to_string(c.finished) + " node " + std::to_string(c.node));
    Finished(c.finished);
    const auto* data = manager.GetDataByIndex(c.node);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->state, c.state);
    // The point marks the node whose stretch holds the finished level. At 30 it leaves node 0,
    // whose bar stays full, and moves to node 1.
    EXPECT_EQ(data->isShowPonit, c.point);
    EXPECT_NEAR(data->fillamount, c.fill, 1e-5);
    // The label is compared only where the point shows; for the other records the test makes no
    // demand on it.
    if (c.point) {
      EXPECT_EQ(data->pointTxt, std::to_string(c.finished));
    }
  }
}

// Targets 20 and 21 make the divisor 21 - 20 - 1 = 0, and finishing 20 makes the dividend 0 as
// well. In floating point 0/0 is NaN, so the bar has to fall back to its start value.
TEST_F(JourneyTest, AdjacentTargetsFillAtTheStartValue) {
  Track({Small(20, {PropData(PropType::Gold, 10)}), Small(21, {PropData(PropType::Gold, 10)}), Big(30, 40)});
  Finished(20);
  const auto* data = manager.GetDataByIndex(0);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->isShowPonit);
  EXPECT_FALSE(std::isnan(data->fillamount));
  EXPECT_NEAR(data->fillamount, 0.73f, 1e-6);
}

TEST_F(JourneyTest, AMissingOrEmptyTrackLogsAndKeepsTheRecords) {
  Track({Small(20, {PropData(PropType::Gold, 10)}), Big(30, 40)});
  // Two records are built from a good track first, so the loop can show that a refresh without
  // nodes leaves them in place.
  Finished(25);
  ASSERT_EQ(manager.GetTotalItemCount(), 2);
  // The first pass installs an empty list and the second removes the configuration object. Each
  // pass has its own log capture, so the message must come from that pass.
  for (bool missing : {false, true}) {
    engine::testing::LogCapture log;
    if (missing) {
      GameResourceManager::I()->journeyConfigs.reset();
    } else {
      Track({});
    }
    manager.RefreshItemsData();
    EXPECT_TRUE(log.Contains("旅途配置文件或配置列表为空为空"));
    EXPECT_EQ(manager.GetTotalItemCount(), 2);
  }
  // The configuration is still missing here while two old records remain. Both queries must answer
  // with nothing.
  EXPECT_EQ(manager.CheckItemUnlocked(), EJourneyItemType::None);
  EXPECT_EQ(manager.GetHomeBgSprite(), nullptr);
}

TEST_F(JourneyTest, IndexByLevel) {
  // Index 0 is returned even with no records, so a caller cannot take the result as proof that a
  // node exists.
  EXPECT_EQ(manager.GetIndexByLevel(50), 0);  // no nodes
  Track({Small(20, {}), Big(30, 39), Small(40, {}), Small(50, {})});
  Finished(1);
  // The answer is the last node whose target is at or below the level: 35 lies between 30 and 40
  // and gives index 1. Levels before the first target give 0, and levels past the last target stay
  // on the last node.
  const std::pair<int, int> cases[] = {{1, 0}, {19, 0}, {20, 0}, {29, 0}, {30, 1}, {35, 1},
                                       {40, 2}, {49, 2}, {50, 3}, {500, 3}};
  for (const auto& [level, index] : cases) EXPECT_EQ(manager.GetIndexByLevel(level), index) << "level " << level;
  EXPECT_EQ(manager.GetDataByLevel(45)->config.targetLevel, 40);
  // With four nodes the valid indexes are 0 to 3, so -1 and 4 are the nearest misses on either
  // side.
  EXPECT_EQ(manager.GetDataByIndex(-1), nullptr);
  EXPECT_EQ(manager.GetDataByIndex(4), nullptr);
}

// All entries are paid, so the two coin entries add 100 + 150 = 250, while the cached amount holds
// a single entry. Code that needs the full sum cannot take it from cachedGoldReward.
TEST_F(JourneyTest, ASmallNodePaysOnceOnTheWinThatFinishesIt) {
  Track({Small(20, {PropData(PropType::Gold, 100), PropData(PropType::Tap, 2), PropData(PropType::Gold, 150)}),
         Big(30, 40)});
  // Standing on 20 means that only 19 is finished, so the node is still unpaid when the counts are
  // taken.
  GameManager::Instance()->currentLevel = 20;
  manager.RefreshItemsData();
  const int coins = Count(PropType::Gold), taps = Count(PropType::Tap);
  Win();  // finishes 20
  EXPECT_EQ(Count(PropType::Gold), coins + 250);
  EXPECT_EQ(Count(PropType::Tap), taps + 2);
  EXPECT_EQ(manager.cachedGoldReward, 150);  // the last coin entry
  EXPECT_EQ(manager.GetGoldRewardCount(), 150);
  EXPECT_EQ(manager.playAniItemId, 0);
  EXPECT_EQ(manager.GetDataByIndex(0)->state, EJourneyItemState::Arrived);
  EXPECT_EQ(manager.CheckItemUnlocked(), EJourneyItemType::PropItem);
  // One trace is written for each coin entry, not one for the sum, and the Tap entry adds none.
  EXPECT_EQ(traces, (std::vector<std::string>{"coinget journeycoin=100", "coinget journeycoin=150"}));

  Win();  // finishes 21: no node there
  EXPECT_EQ(Count(PropType::Gold), coins + 250);
  EXPECT_EQ(manager.cachedGoldReward, 0);
  // A win without a node clears the cached coins but leaves playAniItemId as it was, so the index
  // alone does not say that the latest win reached a node.
  EXPECT_EQ(manager.playAniItemId, 0);
  EXPECT_EQ(manager.CheckItemUnlocked(), EJourneyItemType::None);
}

TEST_F(JourneyTest, ABigNodeOnlyMarksItsAnimationAndALevelReachedWithoutAWinPaysNothing) {
  Track({Small(20, {PropData(PropType::Gold, 100)}), Big(30, 40)});
  Finished(20);  // restored past the node, no win
  const int coins = Count(PropType::Gold);
  // Reset by hand so that the 1 expected below can only come from the win on the theme node.
  manager.playAniItemId = -1;
  // Jumps from 21 to 30 with a refresh and no hook, as a restored save would. Only the following
  // win, which finishes 30, runs the hook.
  GameManager::Instance()->currentLevel = 30;
  manager.RefreshItemsData();
  Win();  // finishes 30
  EXPECT_EQ(Count(PropType::Gold), coins);
  EXPECT_EQ(manager.cachedGoldReward, 0);
  EXPECT_EQ(manager.playAniItemId, 1);
  EXPECT_EQ(manager.CheckItemUnlocked(), EJourneyItemType::BgItem);
  EXPECT_EQ(manager.GetBGItemIndex(manager.GetDataByIndex(1)->config), 1);
  // A theme that is not on the track also gives 1, so the result does not tell whether the theme
  // was found.
  EXPECT_EQ(manager.GetBGItemIndex(Big(99, 100)), 1);  // not on the track
}

// Announcement and payment are decided separately: finishing level 1 pays the 40 coins, yet
// CheckItemUnlocked reports None.
TEST_F(JourneyTest, NothingIsAnnouncedAfterTheFirstLevel) {
  Track({Small(1, {PropData(PropType::Gold, 40)}), Big(30, 40)});
  GameManager::Instance()->currentLevel = 1;
  manager.RefreshItemsData();
  const int coins = Count(PropType::Gold);
  Win();
  EXPECT_EQ(manager.CheckItemUnlocked(), EJourneyItemType::None);
  EXPECT_EQ(Count(PropType::Gold), coins + 40);  // still paid
}

TEST_F(JourneyTest, HomeBackgroundIsTheLastBigNodePassed) {
  Track({Big(10, 69, "Atlas/Common_Atlas/btn_green"), Small(20, {PropData(PropType::Gold, 10)}),
         Big(70, 100, "Atlas/Common_Atlas/btn_blue")});
  // Both themes are passed at 75, and the later one, at 70, supplies the picture. The small node
  // between them plays no part.
  Finished(75);
  const auto sprite = manager.GetHomeBgSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite, GameResourceManager::I()->GetSpriteFromLocalSpriteAtlas("Atlas/Common_Atlas", "btn_blue"));
  Finished(9);  // before the first big node
  EXPECT_EQ(manager.GetHomeBgSprite(), nullptr);
  Track({Big(10, 69, "Atlas/Common_Atlas/btn_green"), Big(70, 100)});  // the last theme has no picture
  Finished(75);
  // There is no falling back to the picture of the theme at 10: the last theme passed decides,
  // even when it has none.
  EXPECT_EQ(manager.GetHomeBgSprite(), nullptr);
  Track({Big(10, 69, "Atlas/Common_Atlas/btn_green"), Small(20, {PropData(PropType::Gold, 10)}),
         Big(70, 100, "Atlas/Common_Atlas/btn_blue")});
  // The game stands on 76, below the open level of 100. The track has its pictures back, so the
  // null result can only come from the journey being closed.
  GameResourceManager::I()->GameCommonConfigs->functionOpenConfigs.JourneyOpenLevel = 100;  // closed
  Finished(75);
  EXPECT_EQ(manager.GetHomeBgSprite(), nullptr);
}

TEST_F(JourneyTest, MaxLevelIsTheLastThemeEnd) {
  Track({Big(10, 69), Small(20, {}), Big(70, 100)});
  Finished(1);
  manager.InitData();
  EXPECT_EQ(manager.maxLevel, 100);
  Track({Big(10, 300)});
  // The new track ends at 300, but the stored 100 is returned and the checks below still use it.
  EXPECT_EQ(manager.SetMaxLevel(), 100);  // computed once
  Finished(99);  // standing on 100, the theme's last level
  EXPECT_FALSE(manager.IsMaxLevel());
  Finished(100);
  // The game now stands on 101: the limit counts as reached only once the current level is past
  // maxLevel.
  EXPECT_TRUE(manager.IsMaxLevel());
}

// Only the prop pool is set, so the remaining values are the generator's own: ten nodes, ten
// levels apart, with themes at 10 and 70.
TEST_F(JourneyTest, TheGeneratorsDefaults) {
  JourneyConfigs configs;
  configs.propPool = {PropData(PropType::Gold, 50), PropData(PropType::Tap, 1)};
  engine::testing::LogCapture log;
  configs.SimpleBatchGenerate();
  EXPECT_TRUE(log.Contains("批量生成完成：本次生成 10 个节点。"));
  ASSERT_EQ(configs.jItemsConfig.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    const auto& node = configs.jItemsConfig[i];
    SCOPED_TRACE(node.targetLevel);
    EXPECT_EQ(node.targetLevel, static_cast<int>(i + 1) * 10);
    const bool big = node.targetLevel == 10 || node.targetLevel == 70;
    EXPECT_EQ(node.jtype, big ? EJourneyItemType::BgItem : EJourneyItemType::PropItem);
    // A theme ends on the level before the next theme, so the one at 10 ends at 69. The last theme
    // ends on the last node's target, 100. Prop nodes keep 0.
    EXPECT_EQ(node.endLevel, node.targetLevel == 10 ? 69 : node.targetLevel == 70 ? 100 : 0);
    EXPECT_EQ(node.GetNodeColor(), big ? engine::Color(0.4f, 0.9f, 1.f, 1.f) : engine::Color::white());
  }
  // Small nodes take the pool in turn.
  EXPECT_EQ(configs.jItemsConfig[1].propReward, std::vector<PropData>{PropData(PropType::Gold, 50)});
  // Theme nodes take nothing from the pool: the node at 20 gets the first entry although it is
  // second on the track, and the node at 30 gets the next.
  EXPECT_EQ(configs.jItemsConfig[2].propReward, std::vector<PropData>{PropData(PropType::Tap, 1)});
  EXPECT_TRUE(JourneyConfigs::ValidateOrder(configs.jItemsConfig));
  // Swaps the nodes at 10 and 40, giving the order 40, 20, 30, 10, which the check must reject
  // until the list is sorted again.
  std::swap(configs.jItemsConfig[0], configs.jItemsConfig[3]);
  EXPECT_FALSE(JourneyConfigs::ValidateOrder(configs.jItemsConfig));
  configs.SortConfigs();
  EXPECT_TRUE(JourneyConfigs::ValidateOrder(configs.jItemsConfig));
}

// Finishing 31 passes the prop nodes at 20 and 25 but not the one at 35. Gold is merged into one
// entry, 100 + 50 = 150, ahead of the single Tap.
TEST_F(JourneyTest, CatchUpPaysPassedNodesSummedPerKind) {
  Track({Small(20, {PropData(PropType::Gold, 100)}), Small(25, {PropData(PropType::Tap, 1), PropData(PropType::Gold, 50)}),
         Big(30, 40), Small(35, {PropData(PropType::Gold, 500)})});
  Finished(31);
  const int coins = Count(PropType::Gold);
  // A node counts from its own target level on, so 19 finds nothing and 20 finds the first node.
  EXPECT_FALSE(manager.IsHavePropRewardByCurFinishedLevel(19));
  EXPECT_TRUE(manager.IsHavePropRewardByCurFinishedLevel(20));
  const auto granted = manager.TryGetAllRewardBeforeCurFinishedLevel(31);
  EXPECT_EQ(granted, (std::vector<PropData>{PropData(PropType::Gold, 150), PropData(PropType::Tap, 1)}));
  EXPECT_EQ(Count(PropType::Gold), coins + 150);

  auto& user = *root->userStoreData;
  // The limit lies between these two versions: 1.0.4 still counts as an old player and 1.0.5 does
  // not.
  user.installVersion = "1.0.4";
  EXPECT_TRUE(manager.CheckIsOldPlayerGetJourneyReward());
  user.installVersion = "1.0.5";
  EXPECT_FALSE(manager.CheckIsOldPlayerGetJourneyReward());
  user.installVersion = "x.1";  // damaged: not an old player
  EXPECT_FALSE(manager.CheckIsOldPlayerGetJourneyReward());
  // An old version again, so the flag is what turns the answer to false and keeps the catch-up
  // from being paid twice.
  user.installVersion = "1.0.0";
  user.isGetOldPlayerAllJourneyReward = true;
  EXPECT_FALSE(manager.CheckIsOldPlayerGetJourneyReward());
}

}  // namespace
