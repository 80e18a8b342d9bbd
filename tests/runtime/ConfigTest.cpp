// The configuration hub and the constants: defaults of new assets, the
// shipped JSON, and what a broken or missing file falls back to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeTestSupport.h"
#include "engine/io/Resources.h"
#include "runtime/config/GameCommonConfigs.h"

namespace {

using ScriptsCode::PropType;

// Runs on the root the base fixture sets up, so the shipped files can be loaded; the tests on
// constructed records read no file.
class ConfigTest : public runtime_test::RuntimeTest {};

// Pins the values a constants record has before any file is read. Files that leave a key out fall
// back to these, so changing a default in the record means changing it here as well.
TEST_F(ConfigTest, NewConstantsGiveTheDocumentedGame) {
  GameConstConfigs c;
  EXPECT_EQ(c.GoldRewardCount_Common, 100);  // a normal win
  EXPECT_EQ(c.powerProp_MaxCount, 5);        // five lives at most
  EXPECT_EQ(c.powerProp_RecoveryInterval, 30);
  // Difficulty levels 15, 20, 25 ...
  EXPECT_EQ(c.DifficultStartLevel, 15);
  EXPECT_EQ(c.DifficultInterval, 5);
  EXPECT_EQ(c.appPipeProp_Price1, 900);
  EXPECT_EQ(c.appPipeProp_Price2, 1800);
  EXPECT_EQ(c.appPipeProp_Price3, 2700);
  EXPECT_FLOAT_EQ(c.ServerDataTimeOut, 20);
  EXPECT_EQ(c.Level_Cheer, 6);
  EXPECT_FALSE(c.IsUseSpecialLevel_Level1);
  EXPECT_FLOAT_EQ(c.UnlimiteTime, 0.5f);
}

TEST_F(ConfigTest, DefaultCountsAreReadByKind) {
  GameConstConfigs c;
  // Five different numbers, so that a kind reading its neighbour's field shows up as a wrong
  // count.
  c.rollBackProp_DefaultCount = 10;
  c.tapProp_DefaultCount = 11;
  c.appPipeProp_DefaultCount = 12;
  c.goldProp_DefaultCount = 13;
  c.powerProp_DefaultCount = 14;
  const struct {
    PropType type;
    int count;
  } cases[] = {{PropType::RollBack, 10}, {PropType::Tap, 11},         {PropType::AddPipe, 12},
               {PropType::Gold, 13},     {PropType::Power, 14},       {PropType::UnlimitPower, 0},
               {PropType::NoAd, 0},      {PropType::CardPackage, 0},  {PropType::None, 0}};
  // Kinds without a default field, such as UnlimitPower and NoAd, must give 0. The kind's name is
  // printed on failure, since the loop shares one line for all cases.
  for (auto& c2 : cases) EXPECT_EQ(c.DefaultCountOf(c2.type), c2.count) << engine::EnumToString(c2.type);
}

TEST_F(ConfigTest, NewHubHoldsItsStartingRecords) {
  GameCommonConfigs hub;
  EXPECT_TRUE(hub.NotchScreenDebug);
  EXPECT_TRUE(hub.giveGiftDatas.empty());
  EXPECT_EQ(hub.soundResourcesConfigs.Sound_Short, "Sound/p_short_");
  EXPECT_EQ(hub.soundResourcesConfigs.Sound_OpenUIPanel, "Sound/game_win");
  EXPECT_EQ(hub.soundResourcesConfigs.Sound_CoinGet, "Sound/pingzi_up");
  EXPECT_EQ(hub.soundResourcesConfigs.Sound_BG, "Sound/mainbg");
  EXPECT_TRUE(hub.soundResourcesConfigs.Sound_CardPackOpen.empty());
  EXPECT_EQ(hub.LevelResultConfig.startLevel, 0);
  EXPECT_TRUE(hub.LevelResultConfig.rewardInterval.empty());
  EXPECT_EQ(hub.LevelResultConfig.ResultAdRate(), 2);
  EXPECT_EQ(hub.functionOpenConfigs.DaliyTaskOpenData, "8_10");
  EXPECT_EQ(hub.functionOpenConfigs.DaliyChallengeOpenData, "18_20");
  EXPECT_EQ(hub.functionOpenConfigs.RankOpenLevel, 30);
  EXPECT_EQ(hub.GameLanguageConfigs.PowerFull, "LifeFull");
  EXPECT_EQ(hub.GameLanguageConfigs.cantGetEndlessGiftNotice, "Claim previous offer to unlock");
  // An unresolved link reads as the linked record's defaults, never as null.
  EXPECT_EQ(hub.GameConstConfigs->GoldRewardCount_Common, 100);
}

// With {3, 7, 12} the first interval is 3 and the last is 12; the middle value plays no part. An
// empty list gives 0 for both.
TEST_F(ConfigTest, RewardIntervalsReadFirstAndLast) {
  LevelResultConfig r;
  EXPECT_EQ(r.GetFirstLevelInterval(), 0);  // empty: no read past the end
  EXPECT_EQ(r.GetLastLevelInterval(), 0);
  r.rewardInterval = {3, 7, 12};
  EXPECT_EQ(r.GetFirstLevelInterval(), 3);
  EXPECT_EQ(r.GetLastLevelInterval(), 12);
}

TEST_F(ConfigTest, ShippedHubLoadsWithItsLinks) {
  auto hub = runtime::LoadConfigOrDefault<GameCommonConfigs>("Configs/GameCommonConfigs");
  // Loading alone is not enough for the links: they are resolved in this separate step, and the
  // checks on resolved() below depend on it. Problems are reported afterwards, so that errors from
  // all three calls are caught together.
  hub->ResolveLinks();
  hub->ReportProblems();
  // The message after << is evaluated just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
  EXPECT_TRUE(hub->GameConstConfigs.resolved());
  EXPECT_EQ(hub->GameConstConfigs->powerProp_MaxCount, 5);
  EXPECT_EQ(hub->soundResourcesConfigs.Sound_pingzi_up, "Sound/pingzi_up{0}_{1}");
  EXPECT_FALSE(hub->LevelResultConfig.rewardInterval.empty());
  // Every sound path the hub names without a placeholder has its file.
  engine::json::OrderedJson sounds = engine::json::ToJson(hub->soundResourcesConfigs);
  for (auto it = sounds.begin(); it != sounds.end(); ++it) {
    // Reads each value as a string, so this loop relies on the sound record holding nothing but
    // strings.
    std::string path = it.value().get<std::string>();
    // An empty path means no sound is set. A brace marks a pattern such as
    // "Sound/pingzi_up{0}_{1}", which is not a file name until its numbers are filled in.
    if (path.empty() || path.find('{') != std::string::npos) continue;
    // These four are exempt by key, whatever their path looks like, and are not looked up as a
    // single file.
    if (it.key() == "Sound_Short" || it.key() == "Sound_mid" || it.key() == "Sound_long" || it.key() == "Sound_BG") continue;
    // Paths are stored without root or extension: "Sound/game_win" is looked up as
    // Sound/game_win.wav under the resource root.
    EXPECT_TRUE(std::filesystem::exists(engine::Resources::Root() + "/" + path + ".wav")) << it.key() << " " << path;
  }
}

// Points the resource root at an empty folder of its own, so each test decides which configuration
// files exist and what they hold.
class ConfigFilesTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    root_ = app().dataDir() / "assets";
    std::filesystem::create_directories(root_ / "Configs");
    engine::Resources::SetRoot(root_.string());
  }
  // Takes the bare name, without folder or extension. The stream is a temporary, so the file is
  // flushed and closed when the statement ends, and a load right after it sees the full text.
  void Write(const std::string& name, const std::string& json) { std::ofstream(root_ / "Configs" / (name + ".json")) << json; }
  std::filesystem::path root_;
};

TEST_F(ConfigFilesTest, UnknownKeysAreIgnoredAndAbsentKeysKeepDefaults) {
  // One known key with a new value, and one unknown key holding a whole object. The unknown one
  // must be passed over without an error, and the other fields keep their defaults.
  Write("GameConstConfigs", R"({"powerProp_MaxCount": 7, "SomeLaterFeature": {"x": 1}})");
  auto c = runtime::LoadConfigOrDefault<GameConstConfigs>("Configs/GameConstConfigs");
  EXPECT_EQ(c->powerProp_MaxCount, 7);
  EXPECT_EQ(c->powerProp_DefaultCount, 5);
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(ConfigFilesTest, BrokenOrMissingFilesFallBackToDefaultsWithAnError) {
  // Four ways to fail: text that does not parse, a string where a number belongs, an array where
  // an object belongs, and no file at all.
  const struct {
    const char* text;  // null: no file
  } cases[] = {{"{not json"}, {R"({"powerProp_MaxCount": "many"})"}, {R"([1, 2])"}, {nullptr}};
  for (auto& c : cases) {
    // Each round starts without the previous round's file, which the null case needs, and without
    // its cached copy, which could otherwise answer the next load.
    std::filesystem::remove(root_ / "Configs" / "GameConstConfigs.json");
    engine::Resources::Release("Configs/GameConstConfigs");
    if (c.text) Write("GameConstConfigs", c.text);
    // Clears the errors of earlier rounds, so that each case has to log its own.
    log().Clear();
    auto loaded = runtime::LoadConfigOrDefault<GameConstConfigs>("Configs/GameConstConfigs");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->powerProp_MaxCount, 5);
    // The null case gets a text of its own, because a null char pointer must not be streamed.
    EXPECT_FALSE(log().Errors().empty()) << (c.text ? c.text : "(missing)");
  }
}

TEST_F(ConfigFilesTest, HubLinksToMissingAssetsReadAsDefaults) {
  Write("GameCommonConfigs", R"({"GameConstConfigs": "Configs/Nowhere", "LevelResultConfig": {"rewardInterval": []}})");
  auto hub = runtime::LoadConfigOrDefault<GameCommonConfigs>("Configs/GameCommonConfigs");
  hub->ResolveLinks();
  // The link could not be resolved, yet it can still be read through and gives the default of 5.
  EXPECT_EQ(hub->GameConstConfigs->DifficultInterval, 5);
  EXPECT_TRUE(log().Contains("Configs/Nowhere"));
  // Cleared so that the next message can come from ReportProblems alone.
  log().Clear();
  hub->ReportProblems();
  EXPECT_TRUE(log().Contains("rewardInterval is empty"));
}

// Kinds and qualities are stored as numbers: Type 3 reads as Gold, Type 7 as CardPackage and
// quality 2 as Blue. Renumbering those enums would change what existing files mean.
TEST_F(ConfigFilesTest, PropDataListsReadTheirKinds) {
  Write("GameCommonConfigs",
        R"({"giveGiftDatas": [{"Type": 3, "Count": 200}, {"Type": 7, "Count": 1, "CardPackageQuality": 2}]})");
  auto hub = runtime::LoadConfigOrDefault<GameCommonConfigs>("Configs/GameCommonConfigs");
  ASSERT_EQ(hub->giveGiftDatas.size(), 2u);
  EXPECT_EQ(hub->giveGiftDatas[0], ScriptsCode::PropData(PropType::Gold, 200));
  EXPECT_EQ(hub->giveGiftDatas[1],
            ScriptsCode::PropData(PropType::CardPackage, Card::Data::ECardPackageQuality::Blue, 1));
}

}  // namespace
