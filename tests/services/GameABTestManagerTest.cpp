/*
 * Checks how the A/B manager converts switch values for its readers, what it logs while doing so,
 * and that the shipped asset agrees with the defaults built into the code. The fake gives one
 * answer for all keys, so a single scripted value can be read through many getters in a row. The
 * last test runs without the SDK, where the reads fall back to the defaults.
 */
#include "ServicesTestSupport.h"
#include "services/ab/ABTestConfigsAsset.h"
#include "services/ab/GameABTestManager.h"

namespace {

using namespace servicestest;
using Brantle::GameABTestManager;

class ABManagerTest : public FakeSdkFixture {
protected:
  GameABTestManager& ab() { return *GameABTestManager::Instance(); }
  // The A/B service answers this value for every key.
  void Answer(int value) { fake->SetAnswer("getAbConfigString", Value("[{\"value\":" + std::to_string(value) + "}]")); }
  // The text goes between the quotes unescaped, so it must hold no quote or backslash itself.
  void AnswerText(const std::string& text) {
    fake->SetAnswer("getAbConfigString", Value(R"([{"value":")" + text + R"("}])"));
  }
};

TEST_F(ABManagerTest, ConvertsEachValueTheWayItsReadersWantIt) {
  struct Case {
    int value;
    int adBtnLevel;
    bool equalsOne;  // mark-water switch, fail animation, go-home button
    bool aboveZero;  // cheer, full colour, cork effect
    int vibrationByDefault;
    bool boxCloseLimit;
  };
  // The values are picked to tell similar rules apart. 2 is above zero but not equal to one, and
  // -1 is neither, yet it still turns on vibration and the box limit, which are off only for the
  // 0. The ad button level is 10 for exactly 1 and 20 for the rest.
  const Case cases[] = {
      {1, 10, true, true, 1, true},
      {0, 20, false, false, 0, false},
      {2, 20, false, true, 1, true},
      {-1, 20, false, false, 1, true},
  };
  for (const auto& c : cases) {
    Answer(c.value);
    EXPECT_EQ(ab().GetGameResultAdBtnStartShowLevel(), c.adBtnLevel) << c.value;
    EXPECT_EQ(ab().IsSettingUIShowMarkWaterBtn(), c.equalsOne) << c.value;
    EXPECT_EQ(ab().IsShowGameFailCatAnim(), c.equalsOne) << c.value;
    EXPECT_EQ(ab().IsGameResultUIShowGoHomeBtn(), c.equalsOne) << c.value;
    EXPECT_EQ(ab().IsShowCheerEffect(), c.aboveZero) << c.value;
    EXPECT_EQ(ab().IsShowFullEffectColor(), c.aboveZero) << c.value;
    EXPECT_EQ(ab().IsNormalLevelShowCorkEffect(), c.aboveZero) << c.value;
    EXPECT_EQ(ab().IsVibrationEnableByDefault(), c.vibrationByDefault) << c.value;
    // The raw getters pass the value through unchanged, so even -1 reaches the caller.
    EXPECT_EQ(ab().GetVibrationLevel(), c.value) << c.value;
    EXPECT_EQ(ab().IsBgmEnableByDefault(), c.value) << c.value;
    EXPECT_EQ(ab().IsGameEnd_Box_Close_BottleLimit(), c.boxCloseLimit) << c.value;
    EXPECT_EQ(ab().GetABDailyChallengeOpenLevel(), c.value) << c.value;
  }
}

TEST_F(ABManagerTest, WritesItsLogLinesCharacterForCharacter) {
  Answer(3);
  ab().GetGameABLifeSystemConfig();
  ab().GetGameABPipeRigConfig();
  ab().GetGiveGiftShowType();
  ab().GetDailyChallenge_IsOpen_EnterGame();
  ab().IsSettingUIShowMarkWaterBtn();
  ab().GetBottleFullSoundIndex();
  ab().Get_VibrationType_GetReward();
  ab().IsVibrationEnableByDefault();
  // The uneven spaces and commas belong to the expected text, so tidying them here breaks the
  // match.
  for (const char* line : {"game_ABLifeSystem, value: 3", "game_ABPipeRig, value: 3", "ui_GiveGiftShowType  is have key 3",
                           "GetDailyChallenge_IsOpen_EnterGame   = 3", "ui_SettingUIShowMarkWater   3",
                           "pf_pingzi_full, value: 3", "pf_Sound_GetReward   3", "pf_DefaultVibration,  value: 3"}) {
    EXPECT_TRUE(app.log().Contains(line)) << line;
  }
  AnswerText("2,3_50,1_1");
  EXPECT_EQ(ab().GetGameEndBoxReward(), "2,3_50,1_1");
  EXPECT_TRUE(app.log().Contains("ui_GameEnd_Box_Reward    2,3_50,1_1"));
  // This getter reads a boolean, so the value stands without quotes, and the log prints it as
  // False.
  fake->SetAnswer("getAbConfigString", Value("[{\"value\":false}]"));
  EXPECT_FALSE(ab().IsOpenDailyChallengeUnlock());
  EXPECT_TRUE(app.log().Contains("IsOpenDailyChallengeUnlock   False"));

  // These three write nothing.
  app.log().Clear();
  Answer(1);
  ab().IsGameEnd_Box_Close_BottleLimit();
  ab().IsGameResultUIShowGoHomeBtn();
  ab().IsNormalLevelShowCorkEffect();
  // Looks at the lines of all levels, not just the errors.
  EXPECT_TRUE(app.log().lines().empty());
}

TEST_F(ABManagerTest, FindsTheVariantOfALevel) {
  struct Case {
    const char* text;
    int expected;
    const char* error;  // "" : none
  };
  // An entry is level_variant, and the lookup below is for level 5. "3_2,5_4" skips level 3 and
  // gives 4. A variant of 0 is refused with an error, as is an entry without an underscore. "x_1"
  // is logged too, but the search goes on and finds 3 in "5_3". A list that just lacks the level
  // gives -1 without an error.
  const Case cases[] = {
      {"3_2,5_4", 4, ""},
      {"5_0", -1, "配置 错误 data= 5_0"},
      {"5-4", -1, "关卡数据配置错误 data=  5-4"},
      {"x_1,5_3", 3, "配置 错误 data= x_1"},
      {"3_2", -1, ""},
  };
  for (const auto& c : cases) {
    app.log().Clear();
    AnswerText(c.text);
    EXPECT_EQ(ab().GetUseABLevelIndex(5), c.expected) << c.text;
    if (*c.error) {
      EXPECT_TRUE(app.log().Contains(c.error)) << c.text;
    } else {
      EXPECT_TRUE(app.log().Errors().empty()) << c.text;
    }
  }
  // An empty text holds no entries and gives -1 like a missing level.
  AnswerText("");
  EXPECT_EQ(ab().GetUseABLevelIndex(5), -1);
}

TEST_F(ABManagerTest, TheFixedGettersAreNotAbValues) {
  EXPECT_TRUE(ab().IsShowInterstitialAd_DailyChallenge_Start());
  EXPECT_FALSE(ab().IsUseSpecialLevel_Level1());
}

TEST_F(NoSdkFixture, TheAssetHoldsEverySwitchUnderItsFieldNameWithTheBuiltInDefaults) {
  const auto& data = Brantle::ABTestConfigsAsset::Data();
  ASSERT_TRUE(data.contains("gameABTestConfig"));
  const auto& game = data["gameABTestConfig"];
  // The loop below goes through the asset's entries only, so a switch missing from the asset would
  // slip past it. The fixed count catches that, and it has to change whenever a switch is added or
  // removed.
  EXPECT_EQ(game.size(), 34u);
  const Brantle::GameABTestConfig builtIn;
  const engine::json::Json written = engine::json::ToJson(builtIn);
  for (auto it = game.begin(); it != game.end(); ++it) {
    // Each entry repeats its field name as its key, and the two must stay equal.
    EXPECT_EQ((*it)["key"], it.key());
    ASSERT_TRUE(written.contains(it.key())) << it.key();
    EXPECT_EQ(written[it.key()]["defaultValue"], (*it)["defaultValue"]) << it.key();
  }
  auto* ab = GameABTestManager::Instance();
  // With the config set and no SDK to override it, a read must give the built-in default.
  ab->setGameABConfig();
  EXPECT_EQ(ab->GetGameABLifeSystemConfig(), builtIn.game_ABLifeSystem.defaultValue);
  EXPECT_TRUE(app.log().Errors().empty());
}

}  // namespace
