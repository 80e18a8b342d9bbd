// The profile (owner, repairs, opponents' profiles, typed names) and the
// simulated leaderboard (making the boards, growth, re-ranking with joins,
// the catch-up, the re-link after a load), and the leaderboard panel's
// shown rows, on a fake clock with seeded draws.
#include <algorithm>
#include <set>

#include "collections/profile/ProfileManager.h"
#include "collections/profile/ProfileNameText.h"
#include "collections/profile/ProfileWindows.h"
#include "collections/rank/RankManager.h"
#include "collections/rank/RankNameFile.h"
#include "collections/rank/ui/RankViews.h"
#include "core/collections/ShuffleRandom.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/text/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/save/StoreDataControl.h"
#include "runtime/config/features/RankConfigs.h"
#include "tests/screens/ScreenTestSupport.h"

namespace {

using Brantle::GameUI::ERankType;
using UI::Window::Profile::ProfileManager;
using UI::Window::Profile::ProfileNameText;
using Zelmo::ERankPlayerType;
using Zelmo::RankItemPtr;
using Zelmo::RankManager;
using Zelmo::RankNameFile;

// Tests the player's profile and the simulated leaderboard with seeded random draws, small
// configured bands and made-up names. The fixture replaces the shared rank configuration, gives
// its RankManager the name and language sources, and only then initializes it on the save root. A
// test usually makes the boards with a win at the opening level, then changes rules, counters or
// levels, calls a growth or ranking method and compares the boards. Boards hold shared pointers,
// and the player must be the same object on each board and in the save, so several checks compare
// pointers and not values. The old configuration is put back afterwards.
RankGrowthProbability Rule(ERankPlayerType type, float chance, int crazeLevels = 10) {
  RankGrowthProbability rule;
  rule.rankPlayerType = type;
  rule.growtProbability = chance;
  rule.completedlevels = crazeLevels;
  return rule;
}

// Every temperament grows with the same chance; whole-board steps every `all` wins.
RankDetailData Rules(float chance, int all = 1000, int crazeLevels = 1000) {
  // The default thresholds of 1000 keep the whole-board and craze steps from coming due, so a test
  // that gives only a chance sees growth by chance alone.
  RankDetailData data;
  data.completedLevels = all;
  for (auto type : {ERankPlayerType::Lazy, ERankPlayerType::Common, ERankPlayerType::Craze})
    data.growthProbabilities.push_back(Rule(type, chance, crazeLevels));
  return data;
}

// Ranks include both ends: 1 to 401 makes 401 opponents. Levels are drawn from the start up to but
// not including the end, although the World climb also reaches the end level itself.
RankRuleInfo Band(int startRank, int endRank, int startLevel, int endLevel) {
  return {startRank, endRank, startLevel, endLevel};
}

// The index makes each name in a list different, and the prefix shows which language's list an
// entry's name came from.
RankNameFile::Languages Names(const std::string& code, int count, const std::string& prefix) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(engine::Format("{0}{1}", prefix, i));
  return {{code, names}};
}

class RankProfileTest : public screenstest::ScreenFixture {
protected:
  // The copies are taken in the initializer list, before the body below overwrites the live
  // configuration.
  RankProfileTest() : savedRanks_(*hub().RankConfigs), savedOpen_(hub().functionOpenConfigs) {
    // Both generators get a fixed seed, so the boards and draws repeat from run to run.
    engine::Random::InitState(7);
    core::ShuffleRandom::InitState(7);
    // A board of 400 opponents per side by default: 300 shown, 100 below.
    config().rankRuleInfos_World = {Band(1, 401, 100, 200)};
    config().rankRuleInfos_Area = {Band(1, 401, 10, 60)};
    // A chance of 0 stops growth by chance, so opponents' levels stay put unless a test sets other
    // rules.
    config().worldData_OutRank = config().worldData_OnRank = Rules(0);
    config().areaData_OutRank = config().areaData_OnRank = Rules(0);
    // The 500 English names cover a board of 401 opponents alone; the 300 German or French ones do
    // not.
    ranks.nameSource = [] {
      auto names = Names("en", 500, "En");
      auto de = Names("de", 300, "De");
      auto fr = Names("fr", 300, "Fr");
      names.insert(names.end(), de.begin(), de.end());
      names.insert(names.end(), fr.begin(), fr.end());
      return names;
    };
    ranks.languageSource = [this] { return language; };
    // Initialize can make the boards at once if the level is high enough, so both sources must be
    // set before it.
    ranks.Initialize(root);
  }
  ~RankProfileTest() override {
    *hub().RankConfigs = savedRanks_;
    hub().functionOpenConfigs = savedOpen_;
  }
  static GameCommonConfigs& hub() { return *GameResourceManager::I()->GameCommonConfigs; }
  static RankConfigs& config() { return *hub().RankConfigs; }
  // Looked up at each call, so it follows the record after a test resets or replaces it.
  Zelmo::RankData& data() { return *root->rankData; }
  Zelmo::ProfileLocalData& profile() { return *root->profileLocalData; }
  // The boards made by a win at the opening level.
  void OpenByWin(int level = 31) {
    game()->currentLevel = level;
    ranks.UpdateData();
    // In a helper, ASSERT_TRUE leaves only the helper; the calling test goes on.
    ASSERT_TRUE(data().IsInit);
  }
  // Leaves the player out, so the difference of two sums is exactly the levels the opponents
  // gained: one step for everybody adds 401.
  static int Sum(const std::vector<RankItemPtr>& board) {
    int sum = 0;
    for (const auto& e : board)
      if (!e->IsOwner) sum += e->level;
    return sum;
  }

  RankManager ranks;
  std::string language = "en";

private:
  RankConfigs savedRanks_;
  Zelmo::FunctionOpenConfigs savedOpen_;
};

// ---- the profile ----------------------------------------------------------------------

TEST_F(RankProfileTest, ANewPlayerHasHeadOneAndAGeneratedNameAndTheRepairsHold) {
  EXPECT_EQ(profile().id, 1);
  // Seven characters of "player_" and seven random ones, each a digit or a small letter.
  ASSERT_EQ(profile().name.size(), 14u);
  EXPECT_EQ(profile().name.substr(0, 7), "player_");
  for (char c : profile().name.substr(7)) EXPECT_TRUE(std::isdigit(c) || (c >= 'a' && c <= 'z')) << profile().name;
  EXPECT_EQ(profile().journeyFinishedLevel, 1);
  auto* pm = ProfileManager::Instance();
  profile().name.clear();
  profile().id = -3;
  const std::string made = pm->GetOwnerName();
  EXPECT_EQ(made.substr(0, 7), "player_");
  // The getter does more than return a name: it writes the new one into the save, so later calls
  // agree. The head id below is repaired the same way, from -3 to 1.
  EXPECT_EQ(profile().name, made);
  EXPECT_EQ(pm->GetOwnerHeadId(), 1);
  EXPECT_EQ(profile().id, 1);
  profile().oneLifePassLevel = -5;
  EXPECT_EQ(pm->GetOneLifePassLevel(), 0);
  EXPECT_EQ(pm->GetAllHeadsCount(), 12);
  EXPECT_NE(pm->GetOwnerHead(), nullptr);
  profile().id = 99;  // no such head
  // Only the low end of the id is repaired. An id of 99 with 12 heads finds no picture, so callers
  // must expect null.
  EXPECT_EQ(pm->GetOwnerHead(), nullptr);
}

TEST_F(RankProfileTest, OnePassesCountOnTheNormalTrackOnly) {
  auto* pm = ProfileManager::Instance();
  game()->gameMode = GameMode::Normal;
  pm->AddOneLifePassCount();
  EXPECT_EQ(profile().oneLifePassLevel, 1);
  game()->gameMode = GameMode::SpecialLevel_Gold;
  pm->AddOneLifePassCount();
  EXPECT_EQ(profile().oneLifePassLevel, 1);
}

TEST_F(RankProfileTest, AnOpponentsProfileRepeatsAndFollowsItsLevel) {
  auto* pm = ProfileManager::Instance();
  Zelmo::RankItemData entry;
  entry.playerId = 42;
  entry.Name = "Otter";
  entry.IconId = 3;
  struct Case {
    int level;
    int cardsLo, cardsHi;  // [lo, hi)
  };
  // The upper bounds are exclusive: level 40 must give exactly 0 cards, level 100 gives 1 to 29,
  // and level 300 gives 30 to 59.
  for (const Case c : {Case{40, 0, 1}, Case{100, 1, 30}, Case{300, 30, 60}, Case{401, 30, 81}}) {
    entry.level = c.level;
    auto a = pm->GetRandomProfileDataByRankItemData(&entry);
    auto b = pm->GetRandomProfileDataByRankItemData(&entry);
    ASSERT_TRUE(a && b);
    // Comparing the JSON text covers every saved field at once. An opponent opened twice must look
    // the same, so the profile cannot depend on how far the shared random stream has run.
    EXPECT_EQ(engine::json::ToText(*a), engine::json::ToText(*b)) << c.level;
    EXPECT_EQ(a->id, 3);
    EXPECT_EQ(a->curLevel, c.level);
    EXPECT_GE(a->collectionCardCount, c.cardsLo) << c.level;
    EXPECT_LT(a->collectionCardCount, c.cardsHi) << c.level;
    EXPECT_EQ(a->journeyFinishedLevel, 1);
  }
  entry.level = 401;
  EXPECT_EQ(pm->GetRandomProfileDataByRankItemData(&entry)->registerDate, "2/2026");
  // Each field starts its own generator: the first draw is the same for all.
  entry.level = 100;
  auto p = *pm->GetRandomProfileDataByRankItemData(&entry);
  // Because the first draws agree, a low result in one field means a low one in the others: at
  // most 80 passes goes with at most 5 challenges and at most 15 tasks.
  const bool low = p.oneLifePassLevel <= 80;
  EXPECT_EQ(low, p.completedChallengeCount <= 5);
  EXPECT_EQ(low, p.completedTaskCount <= 15);
  // A missing entry gives no profile instead of a default one.
  EXPECT_EQ(pm->GetRandomProfileDataByRankItemData(nullptr), std::nullopt);
  // The fake clock stands in March: a month in [2, 5) of 2026.
  entry.level = 50;
  const std::string date = pm->GetRandomProfileDataByRankItemData(&entry)->registerDate;
  EXPECT_TRUE(date == "2/2026" || date == "3/2026" || date == "4/2026") << date;
}

TEST_F(RankProfileTest, AchievementRowsFollowTheConfiguredFields) {
  profile().oneLifePassLevel = 7;
  profile().cupCount = 9;
  // The profile is passed in, so the rows are built from whichever one the caller hands over.
  const auto rows = ProfileManager::Instance()->GetAchievementDatas(profile());
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].count, 7);
  EXPECT_EQ(rows[5].count, 0);  // cups are never counted
  EXPECT_NE(rows[0].achievementIcon, nullptr);
}

TEST_F(RankProfileTest, ATypedNameIsCleanedAndStaysValidTextInTheSave) {
  struct Case {
    std::string typed, stored;
  };
  const std::string four = "\xF0\x9F\x90\x99";  // a 4-byte character
  for (const Case& c : {Case{"  Pip\nthe\tBrave  ", "PiptheBrave"}, Case{"\r\n \n", ""},
                        Case{"Ann" + four, "Ann" + four}, Case{"bad\xC3", "bad"}}) {
    // Line breaks and tabs are removed without leaving a space, the ends are trimmed, and a lone
    // lead byte such as C3 is dropped because it starts a character that never ends.
    EXPECT_EQ(ProfileNameText::Clean(c.typed), c.stored) << c.typed;
  }
  // The input's limit cuts between characters: a 4-byte character at the limit stays whole.
  ui()->CreateAndAddWindowObject(UI::Window::Profile::ChangeNameUI::NAME, "PopupUI",
                                 ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  app.Step(2);
  auto* window = Window<UI::Window::Profile::ChangeNameUI>(UI::Window::Profile::ChangeNameUI::NAME);
  ASSERT_NE(window, nullptr);
  auto* field = window->InputField_InputName.get();
  const int limit = field->characterLimit();
  // The text below repeats a letter limit - 2 times; a limit of 1 would turn that into a huge
  // unsigned length.
  ASSERT_GT(limit, 1);
  // One space, limit - 2 letters and the 4-byte character make exactly the limit in characters but
  // three more in bytes. A cut by bytes would split the last character; a cut by characters drops
  // just "xyz".
  field->SetText(" " + std::string(static_cast<size_t>(limit - 2), 'a') + four + "xyz");
  EXPECT_EQ(ProfileNameText::CharCount(field->text()), limit);
  window->OnClickContinue();
  // Cleaning removes the leading space after the field has applied its limit, so the stored name
  // is one character shorter than the limit.
  EXPECT_EQ(profile().name, std::string(static_cast<size_t>(limit - 2), 'a') + four);
  // The save writes and reads back: its text is valid UTF-8 throughout.
  const std::string saved = engine::json::ToText(*root);
  EXPECT_TRUE(engine::json::Json::accept(saved));
  ScriptsCode::StoreDataControl back;
  ASSERT_TRUE(engine::json::FromText(saved, back));
  EXPECT_EQ(back.profileLocalData->name, profile().name);
}

TEST_F(RankProfileTest, ANameEmptyAfterCleaningShowsTheInactiveButton) {
  ui()->CreateAndAddWindowObject(UI::Window::Profile::ChangeNameUI::NAME, "PopupUI",
                                 ZelmoCoreEx::UI_Manager::UIAddType::eSuperposition, "");
  app.Step(2);
  auto* window = Window<UI::Window::Profile::ChangeNameUI>(UI::Window::Profile::ChangeNameUI::NAME);
  ASSERT_NE(window, nullptr);
  window->InputField_InputName->SetText(" \n ");
  // The two buttons stand in for each other: this one is shown while there is no usable name, the
  // other one hides.
  EXPECT_TRUE(window->Btn_Continue->gameObject()->activeSelf());
  EXPECT_FALSE(window->Btn_Continuesure->gameObject()->activeSelf());
  const std::string before = profile().name;
  // Calls the handler directly to show that an empty name is also refused there, not just by the
  // choice of button.
  window->OnClickContinue();
  EXPECT_EQ(profile().name, before);
}

// ---- making the boards ------------------------------------------------------------------

TEST_F(RankProfileTest, TheOpeningWinMakesTheBoardsWithThePlayerLastAndNoGrowth) {
  // One level short of opening: the win is handled but no boards are made.
  game()->currentLevel = 30;
  ranks.UpdateData();
  EXPECT_FALSE(data().IsInit);
  // With a certain chance and a threshold of one win, growth on the opening win could not go
  // unnoticed: an opponent at 59 would reach 60 and leave the range checked below.
  config().areaData_OutRank = config().areaData_OnRank = Rules(100, 1);
  OpenByWin(31);
  EXPECT_TRUE(data().isHaveRed);
  auto& area = ranks.GetAreaRankData();
  // The 401 opponents of the band and the player.
  ASSERT_EQ(area.size(), 402u);
  // Compares pointers, so the last entry must be the save's own player object and not an equal
  // copy.
  EXPECT_EQ(area.back(), data().UserData);
  EXPECT_EQ(data().UserData->Rank_Area, 400);
  EXPECT_EQ(data().UserData->level, 31);
  EXPECT_EQ(data().UserData->playerId, RankManager::kOwnerId);
  for (const auto& e : area) {
    if (!e->IsOwner) {
      EXPECT_TRUE(e->level >= 10 && e->level < 60) << e->level;
    }
  }
  const auto& stage = data().StageLevelData();
  // The win that makes the boards is not counted towards the growth thresholds either.
  EXPECT_EQ(stage.area_LevelCount_All + stage.world_LevelCount_All, 0);
  std::set<std::string> names;
  for (const auto& e : ranks.GetAllWorldData()) names.insert(e->Name);
  // The player is not on World yet, so 401 different names means that no two opponents share one.
  EXPECT_EQ(names.size(), 401u);
}

TEST_F(RankProfileTest, BandsMoveForALateOpenerAndWorldLevelsClimbThroughTheBand) {
  config().rankRuleInfos_World = {Band(1, 5, 50, 52), Band(6, 401, 10, 20)};
  OpenByWin(31);
  std::vector<int> first;
  for (const auto& e : ranks.GetAllWorldData())
    if (e->playerId <= 5) first.push_back(e->level);
  std::sort(first.begin(), first.end());
  ASSERT_EQ(first.size(), 5u);
  // The steps 50, 51, 52, then two draws in [50, 52).
  EXPECT_EQ(std::count(first.begin(), first.end(), 52), 1);
  // The draws leave out 52, so it appears once, while 50 and 51 can each turn up again in the two
  // draws.
  EXPECT_GE(std::count(first.begin(), first.end(), 51), 1);
  EXPECT_GE(std::count(first.begin(), first.end(), 50), 1);
  EXPECT_TRUE(first.front() >= 50 && first.back() == 52);

  // Without the reset the boards would already exist, and the next win would not make new ones
  // from the moved bands.
  root->rankData->Reset();
  OpenByWin(300);  // 270 past the opening level
  for (const auto& e : ranks.GetAreaRankData()) {
    if (!e->IsOwner) {
      // The Area band of 10 to 60 has moved up by 200, not by the full 270.
      EXPECT_TRUE(e->level >= 210 && e->level < 260) << e->level;
    }
  }
}

TEST_F(RankProfileTest, AShortNameListAndEachDeviceLanguageStillNameEveryEntry) {
  struct Case {
    std::string device;
    RankNameFile::Languages names;
    const char* areaPrefix;  // every Area name starts so ("" when mixed)
  };
  auto mixed = [] {
    auto n = Names("en", 500, "En");
    auto de = Names("de", 300, "De");
    n.insert(n.end(), de.begin(), de.end());
    return n;
  };
  // Three shortages: a device language with no list falls back to English, 300 German names cannot
  // fill 401 places alone, and 50 English names are far too few for either board.
  for (const Case& c : {Case{"xx", mixed(), "En"}, Case{"de", mixed(), ""}, Case{"en", Names("en", 50, "En"), ""}}) {
    RankManager fresh;
    fresh.nameSource = [&c] { return c.names; };
    fresh.languageSource = [&c] { return c.device; };
    root->rankData->Reset();
    game()->currentLevel = 31;
    // The level is already 31 and the record is empty, so Initialize makes the boards itself,
    // without a call to UpdateData.
    fresh.Initialize(root);
    ASSERT_TRUE(data().IsInit) << c.device;
    for (const auto* board : {&fresh.GetAreaRankData(), &fresh.GetAllWorldData()}) {
      for (const auto& e : *board) EXPECT_FALSE(e->Name.empty()) << c.device;
    }
    if (*c.areaPrefix) {
      for (const auto& e : fresh.GetAreaRankData()) {
        if (!e->IsOwner) {
          EXPECT_EQ(e->Name.substr(0, 2), c.areaPrefix) << c.device;
        }
      }
    }
    if (c.device == "de") {
      int german = 0;
      for (const auto& e : fresh.GetAreaRankData()) german += e->Name.rfind("De", 0) == 0;
      // About three fifths of the 401 opponents, although the German list has 300 names to give.
      // The player's own name starts with "player_" and is not counted.
      EXPECT_EQ(german, 241);  // the Area's own-language share
    }
  }
}

// ---- growth and ranking --------------------------------------------------------------------

TEST_F(RankProfileTest, ChancesThresholdsAndTheRandomTenGrowTheBoards) {
  OpenByWin(31);
  auto& area = ranks.GetAreaRankData();
  // 100 % grows every opponent once; 0 % none (r is drawn from 0 to 100).
  config().areaData_OutRank = config().areaData_OnRank = Rules(100);
  int before = Sum(area);
  ranks.UpdateNpcRankLevelData(ERankType::Area);
  EXPECT_EQ(Sum(area), before + 401);
  // The whole-board threshold: exactly ten opponents step, and the counter restarts.
  config().areaData_OutRank = config().areaData_OnRank = Rules(-1, 3);
  // The counter is put at its threshold directly instead of playing three wins. A chance of -1
  // lies below the lowest draw of 0, so the ten steps can only come from the threshold.
  data().StageLevelData().area_LevelCount_All = 3;
  before = Sum(area);
  ranks.UpdateNpcRankLevelData(ERankType::Area);
  EXPECT_EQ(Sum(area), before + 10);
  EXPECT_EQ(data().StageLevelData().area_LevelCount_All, 0);
  // Craze opponents step once more when their counter is due; World steps all at its threshold.
  auto& world = ranks.GetAllWorldData();
  config().worldData_OutRank = config().worldData_OnRank = Rules(-1, 2, 4);
  data().StageLevelData().world_LevelCount_Crazy = 4;
  data().StageLevelData().world_LevelCount_All = 2;
  int crazes = 0;
  // Temperaments are drawn at random, so the number of craze opponents has to be counted on the
  // board.
  for (const auto& e : world) crazes += e->PlayerType == ERankPlayerType::Craze;
  before = Sum(world);
  ranks.UpdateNpcRankLevelData(ERankType::World);
  // A craze opponent gains two levels here, one from each counter, and the others gain one. Unlike
  // Area, World moves all 401 at its threshold and not just ten.
  EXPECT_EQ(Sum(world), before + crazes + 401);
  EXPECT_EQ(data().StageLevelData().world_LevelCount_Crazy, 0);
  EXPECT_EQ(data().StageLevelData().world_LevelCount_All, 0);
}

TEST_F(RankProfileTest, NobodyJoinsWorldAtThreeHundredEntriesAndAJoinKeepsOneObject) {
  // Exactly 300 entries, one too few for the player to join however high the level.
  config().rankRuleInfos_World = {Band(1, 300, 100, 101)};
  OpenByWin(31);
  auto& world = ranks.GetAllWorldData();
  data().UserData->level = 500;
  ranks.RefreshRankOrder();
  EXPECT_EQ(world.size(), 300u);
  // -1 marks a player who is not on the World board.
  EXPECT_EQ(data().UserData->Rank_World, -1);

  root->rankData->Reset();
  config().rankRuleInfos_World = {Band(1, 301, 100, 101)};
  OpenByWin(31);
  data().UserData->level = 100;  // ties the 300th entry: the player ranks first among equals
  ranks.RefreshRankOrder();
  // The 301 opponents and the player: joining adds an entry and pushes nobody out.
  ASSERT_EQ(ranks.GetAllWorldData().size(), 302u);
  EXPECT_EQ(data().UserData->inRankType, ERankType::Both);
  // Levels drawn from 100 up to 101 can only be 100, and the climb puts one entry at 101. The
  // player at 100 comes after that one and before the 300 equals.
  EXPECT_EQ(data().UserData->Rank_World, 2);  // behind the band's one step to 101
  EXPECT_GE(data().UserData->Rank_Area, 1);
}

TEST_F(RankProfileTest, AfterAReloadThePlayerIsOneObjectOnBothBoardsAndMovesOnAWin) {
  config().rankRuleInfos_World = {Band(1, 301, 30, 31)};
  OpenByWin(31);
  ranks.RefreshRankOrder();  // the player (31) reaches the 300th entry's 30
  // The rest needs the player on both boards, otherwise there would be no second copy to join up
  // again.
  ASSERT_EQ(data().UserData->inRankType, ERankType::Both);
  // The file holds a copy in each list.
  Zelmo::RankData loaded;
  // Going through text breaks the sharing: the player is written once for each place that holds it
  // and comes back as separate objects.
  ASSERT_TRUE(engine::json::FromText(engine::json::ToText(data()), loaded));
  root->rankData = loaded;
  RankManager next;
  next.nameSource = ranks.nameSource;
  next.languageSource = ranks.languageSource;
  // A new manager on the loaded record stands for a restart. Initialize has to replace the copies
  // on both boards with the save's own player object.
  next.Initialize(root);
  auto owner = [](const std::vector<RankItemPtr>& board) {
    // The result of the search is used unchecked, so this may only be called on a board that holds
    // the player.
    return *std::find_if(board.begin(), board.end(), [](const RankItemPtr& e) { return e->IsOwner; });
  };
  EXPECT_EQ(owner(next.GetAreaRankData()), data().UserData);
  EXPECT_EQ(owner(next.GetAllWorldData()), data().UserData);
  next.UpdateData();
  EXPECT_EQ(owner(next.GetAllWorldData())->level, 32);
  // One win moves the player from 31 to 32 on both boards. If the copies had stayed apart, one of
  // them would still say 31.
  EXPECT_EQ(owner(next.GetAreaRankData())->level, 32);
}

TEST_F(RankProfileTest, TheCatchUpGrantsPassesByTimeAway) {
  struct Case {
    double minutes;
    int passes;
  };
  // Longer absences earn less per minute: 10 minutes give 3 passes, but 60 give 10 and 600 give
  // 30. Under three minutes gives none, and so does a negative time, as when the clock was set
  // back.
  for (const Case c : {Case{2.9, 0}, Case{10, 3}, Case{60, 10}, Case{600, 30}, Case{-5, 0}}) {
    EXPECT_EQ(RankManager::CatchUpPasses(c.minutes, config()), c.passes) << c.minutes;
  }
  OpenByWin(31);
  // With a certain chance each pass adds one level to each of the 401 opponents, so the growth
  // divided by 401 is the number of passes.
  config().areaData_OutRank = config().areaData_OnRank = Rules(100);
  auto& area = ranks.GetAreaRankData();
  struct Away {
    std::string quit;
    int growth;
  };
  const int64_t now = engine::Clock::Now().Ticks();
  // The quit time is saved as text in ticks. Ten minutes ago gives 3 passes, an empty text gives
  // 30, as many as ten hours away, and text that is no number gives none.
  for (const Away& a : {Away{std::to_string(now - 10 * engine::TimeSpan::TicksPerMinute), 3}, Away{"", 30},
                        Away{"not ticks", 0}}) {
    game()->lastQuitTime = a.quit;
    // Read again for each case, since the board keeps the growth of the cases before it.
    const int before = Sum(area);
    ranks.UpdateRankData_ReLogin();
    EXPECT_EQ(Sum(area) - before, a.growth * 401) << a.quit;
  }
}

// ---- the panel -------------------------------------------------------------------------------

TEST_F(RankProfileTest, ThePanelShowsAShortBoardWithoutReadingPastIt) {
  config().rankRuleInfos_Area = {Band(1, 249, 10, 60)};
  OpenByWin(31);
  ranks.RefreshRankOrder();
  // 249 opponents and the player, fewer than the 300 rows a full board shows.
  ASSERT_EQ(ranks.GetAreaRankData().size(), 250u);
  // The panel uses the game's own manager, not the fixture's, so a second one is set up on the
  // same save, where the boards already exist.
  game()->RankManager = std::make_unique<RankManager>();
  game()->RankManager->nameSource = ranks.nameSource;
  game()->RankManager->Initialize(root);
  auto* holder = engine::GameObject::Create("PanelHolder");
  // The panel takes its room from its holder, so the holder gets a full portrait screen's size
  // before the panel is built.
  holder->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
  auto* panel = Zelmo::RankPanel::Build(holder);
  app.Step(1);
  panel->Init(nullptr);
  app.Step(2);
  EXPECT_EQ(panel->rankDataList_Area.size(), 250u);
  // Making the boards raised this mark; opening the panel clears it.
  EXPECT_FALSE(data().isHaveRed);
  EXPECT_TRUE(panel->IsPinnedShown());  // ranked near the foot, far below the first cells
  // Takes the manager away from the game again, so that teardown does not find the one made here.
  game()->RankManager.reset();
}

}  // namespace
