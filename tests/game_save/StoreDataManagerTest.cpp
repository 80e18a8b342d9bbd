/*
 * Checks how the save record is written, loaded, repaired and rejected. Tests plant main and
 * backup copies on disk, let Init choose between them, then look at the record, the log, the
 * traces and the files left behind. Damage to the core player data rejects a copy, while damage
 * elsewhere costs only the entry concerned. Init also publishes the record as the shared Instance,
 * so tests that launch more than once reset it in between. Planted levels that must come back
 * unchanged are above 3, because Init starts lower ones again at level 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "game/save/StoreDataManager.h"
#include "game/save/StoreFile.h"
#include "game/state/GameManager.h"
#include "SaveTestSupport.h"

namespace {

using nlohmann::json;
using ScriptsCode::StoreDataControl;
using ScriptsCode::StoreDataManager;
using savetest::Exists;
using savetest::ReadRaw;
using savetest::WriteRaw;

// From the source tree, whatever the test's working directory (__FILE__ may
// be relative to the build directory).
std::string Golden(const std::string& name) {
  // A golden file that is missing reads as empty text, so a comparison with it fails and
  // json::parse throws.
  return ReadRaw((std::filesystem::path(POURWELL_ASSET_ROOT) / ".." / "tests" / "game_save" / "golden" / name).string());
}

// Plain JSON on disk (an empty key), unless a test asks for the build's key.
class StoreDataManagerTest : public savetest::SaveFixture {
protected:
  StoreDataManager manager{""};

  // A whole valid save at the given level.
  static json SaveAt(int level) {
    // Only the level differs from the golden fresh player. This json type sorts its keys, so
    // dump() does not keep the order in which the game writes them; loading does not depend on
    // that order.
    json save = json::parse(Golden("FreshPlayer.json"));
    save["PlayData"]["Level"] = level;
    return save;
  }

  // A fresh launch on this main copy, with a backup at level 9.
  std::shared_ptr<StoreDataControl> LaunchOn(const json& main) {
    // Removing the whole directory clears copies set aside by an earlier case, so the caller can
    // count those of this launch alone. The log is cleared for the same reason. The two levels
    // tell the copies apart: a result of 9 can only come from the backup.
    StoreDataControl::Instance.reset();
    std::filesystem::remove_all(Dir());
    WriteRaw(MainPath(), main.dump());
    WriteRaw(BackupPath(), SaveAt(9).dump());
    app.log().Clear();
    StoreDataManager store("");
    return store.Init();
  }
};

// Saving a new record must give the golden bytes, including the order of keys. The fixture's
// pinned version is part of that, since a new record stores it as installVersion. The empty trace
// list shows that a first launch without files is not reported as a failed load.
TEST_F(StoreDataManagerTest, AFreshPlayerIsWrittenExactly) {
  auto record = manager.Init();
  ASSERT_TRUE(record);
  EXPECT_EQ(StoreDataControl::Instance, record);
  ASSERT_TRUE(manager.Save());
  const std::string written = ReadRaw(MainPath());
  EXPECT_EQ(written, Golden("FreshPlayer.json"));
  EXPECT_EQ(written.find("null"), std::string::npos);
  EXPECT_EQ(written.find("Instance"), std::string::npos);
  EXPECT_TRUE(traces.empty());
}

TEST_F(StoreDataManagerTest, TheBuildKeyScramblesTheFileAndReadsItBack) {
  StoreDataManager scrambled;
  // The pointer Init returns is dropped at once, but the record lives on in Instance and is the
  // one Save writes.
  scrambled.Init()->PlayData->Level = 7;
  ASSERT_TRUE(scrambled.Save());
  const std::string raw = ReadRaw(MainPath());
  EXPECT_EQ(raw.find("PlayData"), std::string::npos);
  // Decoding the raw bytes with the build's key shows that the file holds the usual JSON
  // underneath, without going through a second manager.
  ScriptsCode::StoreFile file("LocalStoreData", StoreDataManager::BuildObfuscationKey());
  EXPECT_EQ(json::parse(*file.Deobfuscate(raw))["PlayData"]["Level"], 7);

  // Without this reset the level 7 could come from memory instead of the file.
  StoreDataControl::Instance.reset();
  StoreDataManager again;
  EXPECT_EQ(again.Init()->PlayData->Level, 7);
}

// Each case is a main copy whose core player data is unusable: it is
// rejected and the backup (level 9) loads.
TEST_F(StoreDataManagerTest, TheValidityTestRejectsTheCopy) {
  // The first message stands for JSON that parses but lacks usable core data, the second for a
  // text whose outermost value has the wrong type.
  const std::string missingCore = "[StoreDataManager] 保存的数据是有效的 JSON，但缺少核心玩家数据。";
  const std::string typeError = "[StoreDataManager] 本地数据反序列化失败：: ";
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string log;
  };
  // Level must be a whole number of at least 1: 2.0 and the text "2" are refused, not converted.
  // The last case puts 65 nested lists under rankData, inside the save's own object, which passes
  // the limit of 64 even though the game ignores that key.
  const Case cases[] = {
      {"level 0", [](json& s) { s["PlayData"]["Level"] = 0; }, missingCore},
      {"level -1", [](json& s) { s["PlayData"]["Level"] = -1; }, missingCore},
      {"level as text", [](json& s) { s["PlayData"]["Level"] = "2"; }, missingCore},
      {"level real", [](json& s) { s["PlayData"]["Level"] = 2.0; }, missingCore},
      {"level missing", [](json& s) { s["PlayData"].erase("Level"); }, missingCore},
      {"user record missing", [](json& s) { s.erase("UserStoreData"); }, missingCore},
      {"user record null", [](json& s) { s["UserStoreData"] = nullptr; }, missingCore},
      {"play record a list", [](json& s) { s["PlayData"] = json::array(); }, missingCore},
      {"not an object", [](json& s) { s = json::array({1}); }, typeError},
      {"nested too deep", [](json& s) { s["rankData"] = json::parse(std::string(65, '[') + std::string(65, ']')); },
       "nested deeper than 64 levels"},
  };
  for (const auto& c : cases) {
    json main = SaveAt(5);
    c.change(main);
    auto record = LaunchOn(main);
    ASSERT_TRUE(record) << c.what;
    // 9 is the backup's level; 5 would mean that the damaged main had been accepted.
    EXPECT_EQ(record->PlayData->Level, 9) << c.what;
    EXPECT_TRUE(app.log().Contains(c.log)) << c.what;
    EXPECT_TRUE(app.log().Contains("[StoreDataManager] Main save is invalid; backup save was loaded.")) << c.what;
    // Only the main was rejected, so only one file is set aside; the backup stays in use.
    EXPECT_EQ(AsideFiles().size(), 1u) << c.what;
  }
}

// One bad entry costs that entry, not the save: it is logged under its key
// and clamped, dropped or left at its default, and the rest of the copy
// loads (the backup is not needed). A save at level 2147483647 once became
// a fresh profile after one win; a count of 2^31 or one unknown prop name
// threw the whole save away.
TEST_F(StoreDataManagerTest, ABadEntryIsRepairedAndTheRestOfTheCopyLoads) {
  using ScriptsCode::PropType;
  // A valid entry that the cases damage or copy under a wrong name. Its Type 3 is the number of
  // Gold.
  const json gold = {{"Type", 3}, {"Count", 120}, {"CardPackageQuality", 0}};
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    std::string key;  // named in the logged repair
    std::function<void(const StoreDataControl&)> check;
  };
  // at() throws when the Gold entry is gone, so a check through coins also proves that the entry
  // survived.
  const auto coins = [](const StoreDataControl& r) { return r.PropStore->PropDataDict.at(PropType::Gold).Count; };
  // Numbers out of range go to the nearest limit: 1LL << 31 is 2147483648, one more than an int
  // holds, and becomes 2147483647, while -5 becomes 0. Values of the wrong kind are not converted:
  // 1.5 leaves installDays at 0, not 1. Prop names must match exactly, so "gold" and "3" are
  // dropped although Gold is kind 3. When an entry's Type disagrees with its key, the key wins and
  // the count is kept.
  const Case cases[] = {
      {"level past the last", [](json& s) { s["PlayData"]["Level"] = 2147483647; }, "PlayData.Level",
       [](const StoreDataControl& r) { EXPECT_EQ(r.PlayData->Level, ScriptsCode::PlayData::kMaxLevel); }},
      {"level past int", [](json& s) { s["PlayData"]["Level"] = 3000000000u; }, "PlayData.Level",
       [](const StoreDataControl& r) { EXPECT_EQ(r.PlayData->Level, ScriptsCode::PlayData::kMaxLevel); }},
      {"negative coins", [](json& s) { s["PropStore"]["PropDataDict"]["Gold"]["Count"] = -5; },
       "PropStore.PropDataDict.Gold.Count", [&](const StoreDataControl& r) { EXPECT_EQ(coins(r), 0); }},
      {"coins past int", [](json& s) { s["PropStore"]["PropDataDict"]["Gold"]["Count"] = 1LL << 31; },
       "PropStore.PropDataDict.Gold.Count", [&](const StoreDataControl& r) { EXPECT_EQ(coins(r), 2147483647); }},
      {"unknown prop name", [&](json& s) { s["PropStore"]["PropDataDict"]["Coins"] = gold; },
       "PropStore.PropDataDict.Coins", [&](const StoreDataControl& r) { EXPECT_EQ(coins(r), 120); }},
      {"prop name in another case", [&](json& s) { s["PropStore"]["PropDataDict"]["gold"] = gold; },
       "PropStore.PropDataDict.gold", [&](const StoreDataControl& r) { EXPECT_EQ(coins(r), 120); }},
      {"prop kind as a number", [&](json& s) { s["PropStore"]["PropDataDict"]["3"] = gold; },
       "PropStore.PropDataDict.3", [&](const StoreDataControl& r) { EXPECT_EQ(r.PropStore->PropDataDict.size(), 1u); }},
      {"prop type unlike its key", [](json& s) { s["PropStore"]["PropDataDict"]["Gold"]["Type"] = 99; },
       "PropStore.PropDataDict.Gold.Type",
       [&](const StoreDataControl& r) {
         EXPECT_EQ(r.PropStore->PropDataDict.at(PropType::Gold).Type, PropType::Gold);
         EXPECT_EQ(coins(r), 120);
       }},
      {"a list for the prop table", [](json& s) { s["PropStore"]["PropDataDict"] = json::array(); },
       "PropStore.PropDataDict", [](const StoreDataControl& r) { EXPECT_TRUE(r.PropStore->PropDataDict.empty()); }},
      {"text for a number", [](json& s) { s["Settings"]["IsVibrate"] = "1"; }, "Settings.IsVibrate",
       [](const StoreDataControl& r) {
         EXPECT_EQ(r.Settings->IsVibrate, ScriptsCode::SettingStatus::Closed);
         EXPECT_EQ(r.Settings->IsSoundOn, ScriptsCode::SettingStatus::Open);
       }},
      {"fraction for an int", [](json& s) { s["UserStoreData"]["installDays"] = 1.5; }, "UserStoreData.installDays",
       [](const StoreDataControl& r) { EXPECT_EQ(r.UserStoreData().installDays, 0); }},
      {"int out of range", [](json& s) { s["UserStoreData"]["liveDays"] = 1LL << 40; }, "UserStoreData.liveDays",
       [](const StoreDataControl& r) { EXPECT_EQ(r.UserStoreData().liveDays, 2147483647); }},
      {"negative count", [](json& s) { s["UserStoreData"]["interAdShowCount"] = -3; },
       "UserStoreData.interAdShowCount", [](const StoreDataControl& r) { EXPECT_EQ(r.UserStoreData().interAdShowCount, 0); }},
      {"bool as number", [](json& s) { s["UserStoreData"]["IsReviewed"] = 1; }, "UserStoreData.IsReviewed",
       [](const StoreDataControl& r) { EXPECT_FALSE(r.UserStoreData().IsReviewed); }},
      {"date with a blank", [](json& s) { s["UserStoreData"]["InstallTime"] = "2026-03-02 10:00:00"; },
       "UserStoreData.InstallTime", [](const StoreDataControl& r) { EXPECT_EQ(r.UserStoreData().installVersion, "1.2.3"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json main = SaveAt(5);
    // The good entry goes in before the change, so a case can damage it or add a bad one beside
    // it.
    main["PropStore"]["PropDataDict"]["Gold"] = gold;
    c.change(main);
    auto record = LaunchOn(main);
    ASSERT_TRUE(record);
    // The level cases are clamped to kMaxLevel and check the level themselves; in the others 5
    // must survive, which also rules out the backup's 9.
    if (std::string(c.key) != "PlayData.Level") {
      EXPECT_EQ(record->PlayData->Level, 5);
    }
    c.check(*record);
    EXPECT_FALSE(app.log().Contains("backup save was loaded"));
    const auto errors = app.log().Errors();
    // Exactly one error: the repair is logged once, and nothing else in the copy was touched.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    // The colon after the key matters: without it, a repair logged under
    // PropStore.PropDataDict.Gold would also match PropStore.PropDataDict.
    EXPECT_NE(errors[0].find("[StoreDataManager] The save was repaired: " + c.key + ":"), std::string::npos)
        << errors[0];
    // A repaired main stays the main; only rejected copies are set aside.
    EXPECT_TRUE(AsideFiles().empty());
  }
}

TEST_F(StoreDataManagerTest, ACorruptedMainLoadsFromTheBackupAndIsKeptAside) {
  // The text breaks off after a key, as a half-written file would, so it does not even parse.
  WriteRaw(MainPath(), "{\"UserStoreData\":");
  WriteRaw(BackupPath(), SaveAt(5).dump());
  auto record = manager.Init();
  EXPECT_EQ(record->PlayData->Level, 5);
  // The backup was copied back over the main; the broken main sits aside.
  EXPECT_EQ(ReadRaw(MainPath()), ReadRaw(BackupPath()));
  auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  // The copy set aside keeps the broken bytes exactly, so the player's data can still be examined.
  EXPECT_EQ(ReadRaw(Dir() + "/" + aside[0]), "{\"UserStoreData\":");
  // A load rescued by the backup is not reported as a failed launch.
  EXPECT_TRUE(traces.empty());
}

TEST_F(StoreDataManagerTest, WhenNeitherCopyLoadsBothAreKeptAsideAndAFreshRecordStarts) {
  // The two copies fail in different ways: this one parses but has level 0, the backup is not JSON
  // at all.
  WriteRaw(MainPath(), SaveAt(0).dump());
  WriteRaw(BackupPath(), "not json");
  auto record = manager.Init();
  EXPECT_EQ(record->PlayData->Level, 1);
  EXPECT_EQ(record->UserStoreData().installVersion, "1.2.3");
  EXPECT_EQ(traces, std::vector<std::string>{"game_launch_fail_step FailStep=LoadMainStoreDataFailed"});
  // Both files were moved, not copied, which is why neither original name exists any more.
  EXPECT_EQ(AsideFiles().size(), 2u);
  EXPECT_FALSE(Exists(MainPath()));
  EXPECT_FALSE(Exists(BackupPath()));

  // The next save starts over without overwriting anything worth keeping.
  ASSERT_TRUE(manager.Save());
  EXPECT_TRUE(Exists(MainPath()));
  // The first save after the loss writes only the main; no backup appears yet.
  EXPECT_FALSE(Exists(BackupPath()));
  EXPECT_EQ(AsideFiles().size(), 2u);
}

TEST_F(StoreDataManagerTest, MissingMembersTakeTheirDefaultsAndUnknownKeysAreIgnored) {
  json save = SaveAt(5);
  save["Settings"].erase("IsVibrate");
  save["Settings"].erase("IsMusicOn");
  save.erase("PropStore");
  save["UserStoreData"]["LastDayData"] = nullptr;
  // rankData and someday are keys the game does not know; they must neither fail the load nor
  // count as damage.
  save["rankData"] = {{"score", 3}};
  save["PlayData"]["someday"] = true;
  WriteRaw(MainPath(), save.dump());

  auto record = manager.Init();
  EXPECT_EQ(record->Settings->IsVibrate, ScriptsCode::SettingStatus::Closed);  // the constructor's value
  EXPECT_EQ(record->Settings->IsMusicOn, ScriptsCode::SettingStatus::Default);
  ASSERT_TRUE(record->PropStore);
  EXPECT_TRUE(record->PropStore->PropDataDict.empty());
  // The order of these checks matters: a stored null stays null on load, and the getter below
  // creates the missing record as a side effect.
  EXPECT_FALSE(record->UserStoreData().LastDayData);
  EXPECT_EQ(record->UserStoreData().LastDayRewardAdShowCount(), 0);  // creates it again
  EXPECT_TRUE(record->UserStoreData().LastDayData);

  // A record without settings gets a brand-new one: vibration follows the A/B default.
  save.erase("Settings");
  // A missing key and a missing section differ: without IsVibrate the value is Closed, without the
  // whole Settings section it is Default.
  EXPECT_EQ(StoreDataManager::Deserialize(save.dump())->Settings->IsVibrate, ScriptsCode::SettingStatus::Default);
}

TEST_F(StoreDataManagerTest, InstallTimeRoundTripsToTheTick) {
  auto record = manager.Init();
  auto& user = record->UserStoreData();
  const int64_t ticks = engine::DateTime::FromParts(2025, 12, 31, 23, 59, 58).Ticks();
  struct Case {
    int64_t fraction;
    const char* text;
  };
  // A second has ten million ticks, so 1234567 extra ticks are .1234567 s. Zeros at the end are
  // not written: 1230000 gives .123, and 0 gives no fraction at all. Each form must load back to
  // the same tick.
  for (const Case& c : {Case{1234567, "2025-12-31T23:59:58.1234567"}, Case{1230000, "2025-12-31T23:59:58.123"},
                        Case{0, "2025-12-31T23:59:58"}}) {
    user.installTime = engine::DateTime(ticks + c.fraction);
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(json::parse(ReadRaw(MainPath()))["UserStoreData"]["InstallTime"], c.text);
    auto back = StoreDataManager::Deserialize(ReadRaw(MainPath()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UserStoreData().AppInstallTime(), ticks + c.fraction);
  }
}

TEST_F(StoreDataManagerTest, ThePotionRecordRoundTripsWithColoursAsNumbers) {
  using UI::Window::MagicPotion::EPotionType;
  auto record = manager.Init();
  // A reference into the live record, which stays valid while record is held, so it serves as the
  // expected value after the file is read back.
  auto& potion = *record->MagicPotionLocalData;
  potion.ActivityOpenTime = 1772445600;
  potion.PotionRoundIndex = 2;
  potion.PotionCount = 7;
  potion.PotionRecipeIndex = 3;
  potion.CanGetRoundFinalReward = true;
  potion.LastOnTheWallPotionDataList = {{false, true, EPotionType::SkyBlue}, {true, false, EPotionType::None}};
  // One wall holding two potions: the outer braces are the list, the wall and its PotionsDatas.
  // The JSON path below, wall 0 and potion 1, reaches RedPotion.
  potion.WallHistoryDataList = {{{{false, true, EPotionType::SkyBlue}, {true, false, EPotionType::RedPotion}}}};
  potion.IsShowedGuide = true;
  potion.HasCompletedFirstPotionKeyLevel = true;
  ASSERT_TRUE(manager.Save());
  const json written = json::parse(ReadRaw(MainPath()))["MagicPotionLocalData"];
  // The numbers are spelled out because they are the stored format: a change in the enum's
  // numbering would give existing saves other colours.
  EXPECT_EQ(written["LastOnTheWallPotionDataList"][0]["PotionType"], 10);
  EXPECT_EQ(written["WallHistoryDataList"][0]["PotionsDatas"][1]["PotionType"], 9);
  auto back = StoreDataManager::Deserialize(ReadRaw(MainPath()));
  ASSERT_TRUE(back && back->MagicPotionLocalData);
  const auto& read = *back->MagicPotionLocalData;
  EXPECT_EQ(read.ActivityOpenTime, potion.ActivityOpenTime);
  EXPECT_EQ(read.PotionRoundIndex, 2);
  EXPECT_EQ(read.PotionCount, 7);
  EXPECT_EQ(read.PotionRecipeIndex, 3);
  EXPECT_TRUE(read.CanGetRoundFinalReward);
  EXPECT_EQ(read.LastOnTheWallPotionDataList, potion.LastOnTheWallPotionDataList);
  EXPECT_EQ(read.WallHistoryDataList, potion.WallHistoryDataList);
  EXPECT_TRUE(read.IsShowedGuide);
  EXPECT_TRUE(read.HasCompletedFirstPotionKeyLevel);

  // A save from before the feature gets a reset record.
  json old = SaveAt(30);
  // The load must create the record, not leave the pointer null.
  old.erase("MagicPotionLocalData");
  auto fresh = StoreDataManager::Deserialize(old.dump());
  ASSERT_TRUE(fresh && fresh->MagicPotionLocalData);
  EXPECT_EQ(fresh->MagicPotionLocalData->ActivityOpenTime, 0);
  EXPECT_TRUE(fresh->MagicPotionLocalData->LastOnTheWallPotionDataList.empty());
}

TEST_F(StoreDataManagerTest, ThePropTableIsWrittenByNameInAFixedOrder) {
  auto record = manager.Init();
  auto& props = record->PropStore->PropDataDict;
  // Power goes in before Gold on purpose: the file must list them by kind, 3, 4, 7, whatever the
  // order of insertion.
  props[ScriptsCode::PropType::Power] = {ScriptsCode::PropType::Power, 5};
  props[ScriptsCode::PropType::Gold] = {ScriptsCode::PropType::Gold, 120};
  // With three values the quality comes before the count, while the file has Count first: this
  // entry is written as Count 2 and CardPackageQuality 3.
  props[ScriptsCode::PropType::CardPackage] = {ScriptsCode::PropType::CardPackage,
                                               Card::Data::ECardPackageQuality::Purple, 2};
  ASSERT_TRUE(manager.Save());
  const std::string text = ReadRaw(MainPath());
  // This compares raw text because parsing would lose the order of the keys. The three closing
  // braces end the entry, the table and PropStore, so no fourth prop can follow.
  EXPECT_NE(text.find(R"("PropStore":{"PropDataDict":{"Gold":{"Type":3,"Count":120,"CardPackageQuality":0},)"
                      R"("Power":{"Type":4,"Count":5,"CardPackageQuality":0},)"
                      R"("CardPackage":{"Type":7,"Count":2,"CardPackageQuality":3}}})"),
            std::string::npos)
      << text;
  auto back = StoreDataManager::Deserialize(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->PropStore->PropDataDict, props);
}

TEST_F(StoreDataManagerTest, TutorialLevelsStartAgainAtLevelOne) {
  for (int level : {2, 3, 4, 40}) {
    StoreDataControl::Instance.reset();
    // 77 is a marker: levels 2 and 3 must overwrite it with 1, while levels 4 and 40 must leave it
    // alone, since only a reset touches GameManager.
    GameManager::Instance()->currentLevel = 77;
    WriteRaw(MainPath(), SaveAt(level).dump());
    StoreDataManager store("");
    auto record = store.Init();
    const bool reset = level <= 3;
    EXPECT_EQ(record->PlayData->Level, reset ? 1 : level) << level;
    EXPECT_EQ(GameManager::Instance()->currentLevel, reset ? 1 : 77) << level;
  }
}

// Before Init there is no record to write, so Save must return false and create no file.
TEST_F(StoreDataManagerTest, SaveBeforeInitOnlyLogs) {
  EXPECT_FALSE(manager.Save());
  EXPECT_TRUE(app.log().Contains("[StoreDataManager] Save called before data initialization."));
  EXPECT_FALSE(Exists(MainPath()));
}

TEST_F(StoreDataManagerTest, ANewDayMovesTodaysRewardedAdsToYesterday) {
  // The reference outlives the pointer Init returned, because Instance still holds the record.
  auto& user = manager.Init()->UserStoreData();
  user.rewardAdShowCount_Today = 3;
  user.totalLevelsComplete_Today = 4;
  user.isShownReviewToday = true;
  user.CleanData_NewDay();
  ASSERT_TRUE(manager.Save());
  const json saved = json::parse(ReadRaw(MainPath()))["UserStoreData"];
  // The three ads move to the last-day record before today's count is cleared; in the opposite
  // order 0 would be stored.
  EXPECT_EQ(saved["LastDayData"]["rewardAdShowCount_LastDay"], 3);
  EXPECT_EQ(saved["rewardAdShowCount_Today"], 0);
  EXPECT_EQ(saved["totalLevelsComplete_Today"], 0);
  // isShownReviewToday is stored under the key HasShownRateUsDialog, so renaming the field must
  // not change the key.
  EXPECT_EQ(saved["HasShownRateUsDialog"], false);
}

}  // namespace
