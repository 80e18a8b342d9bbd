/*
 * Checks how an A/B property turns its asset default, a remote config text and an A/B text into
 * one value. Each cast of a property asks the fake SDK again, so a test scripts the answers, casts
 * and compares. A remote text replaces the default, the outcome is wrapped as JSON and handed to
 * the A/B service as its default text, and the first element of the array that comes back gives
 * the result. A text that does not parse is logged and the value from the stage before it stands.
 */
#include "ServicesTestSupport.h"
#include "services/ab/ABProperty.h"

namespace {

using namespace servicestest;
using Brantle::ABPropertyBoolean;
using Brantle::ABPropertyFloat;
using Brantle::ABPropertyInt;
using Brantle::ABPropertyString;

class ABPropertyTest : public FakeSdkFixture {
protected:
  // The fake's answers are set per method, not per key, so these two hold for whatever key a
  // property asks about.
  void Remote(const std::string& key, const std::string& text) {
    fake->SetAnswer("hasZelmoRemoteConfigKey", Value(true));
    fake->SetAnswer("getZelmoRemoteConfigString", Value(text));
    (void)key;
  }
  void AbText(const std::string& text) { fake->SetAnswer("getAbConfigString", Value(text)); }
  // The default text the A/B service was handed at the last read.
  std::string LastDefaultText() const {
    // args[1] is the default text. An empty result also covers the case that the service was not
    // called at all.
    auto calls = fake->CallsTo("getAbConfigString");
    return calls.empty() ? std::string() : calls.back().args[1].AsString().value_or("");
  }
  // One failure writes two error lines and only the first has this prefix, so a failure counts
  // once.
  int ParseErrors() { return app.log().Count("ABProperty parse error key:"); }
};

TEST_F(NoSdkFixture, WithoutTheSdkEveryReadIsTheAssetDefault) {
  EXPECT_EQ(static_cast<int>(ABPropertyInt("k", 4)), 4);
  EXPECT_EQ(static_cast<std::string>(ABPropertyString("k", "a,b")), "a,b");
  EXPECT_TRUE(static_cast<bool>(ABPropertyBoolean("k", true)));
  EXPECT_FLOAT_EQ(static_cast<float>(ABPropertyFloat("k", 0.25f)), 0.25f);
  EXPECT_TRUE(app.log().Errors().empty());
}

TEST_F(ABPropertyTest, ResolvesDefaultThenRemoteThenTheAbTextReadAnewEachTime) {
  ABPropertyInt p("game_ABLifeSystem", 2);
  EXPECT_EQ(static_cast<int>(p), 2);
  EXPECT_EQ(LastDefaultText(), R"([{"value":2}])");

  Remote("game_ABLifeSystem", "5");
  EXPECT_EQ(static_cast<int>(p), 5);  // the SDK hands back the default text it got
  EXPECT_EQ(LastDefaultText(), R"([{"value":5}])");

  // Only the first element counts: 7 is taken and 9 is ignored.
  AbText(R"([{"value":7},{"value":9}])");
  EXPECT_EQ(static_cast<int>(p), 7);
  AbText(R"([{"value":8}])");
  EXPECT_EQ(static_cast<int>(p), 8);  // nothing cached
  EXPECT_EQ(ParseErrors(), 0);
}

TEST_F(ABPropertyTest, EmptyOrNullAbTextsKeepTheValueSoFarAndAnEmptyElementGivesZero) {
  ABPropertyInt p("k", 4);
  struct Case {
    const char* text;
    int expected;
  };
  // "[]" and "null" have no first element, so the 4 stays. "[{}]" has one without a value member,
  // and that reads as 0, not as 4.
  for (const Case& c : {Case{"[]", 4}, Case{"null", 4}, Case{"[{}]", 0}, Case{R"([{"other":1}])", 0}}) {
    AbText(c.text);
    EXPECT_EQ(static_cast<int>(p), c.expected) << c.text;
  }
  // The value so far is now the remote 6, so the empty array must not bring back the 4.
  Remote("k", "6");
  AbText("[]");
  EXPECT_EQ(static_cast<int>(p), 6);
  EXPECT_EQ(ParseErrors(), 0);
}

TEST_F(ABPropertyTest, ABadRemoteTextLogsTwoLinesAndGivesTheAssetDefault) {
  ABPropertyString p("ui_GameEnd_Box_Reward", "2,3_50,1_1");
  Remote("ui_GameEnd_Box_Reward", "abc");  // a text must be a quoted JSON string
  EXPECT_EQ(static_cast<std::string>(p), "2,3_50,1_1");
  EXPECT_EQ(ParseErrors(), 1);
  const auto errors = app.log().Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "ABProperty parse error key:ui_GameEnd_Box_Reward");

  app.log().Clear();
  Remote("ui_GameEnd_Box_Reward", R"("3,3_100,2_1")");
  EXPECT_EQ(static_cast<std::string>(p), "3,3_100,2_1");
  EXPECT_EQ(ParseErrors(), 0);
}

TEST_F(ABPropertyTest, ABadAbTextLogsAndKeepsTheRemoteValue) {
  ABPropertyInt p("k", 1);
  Remote("k", "5");
  // Cut-off JSON, an object in place of the array, a string for an int and a bare number as
  // element.
  for (const char* bad : {"[{\"value\":", "{\"value\":3}", "[{\"value\":\"3\"}]", "[3]"}) {
    app.log().Clear();
    AbText(bad);
    EXPECT_EQ(static_cast<int>(p), 5) << bad;
    EXPECT_EQ(app.log().Errors().size(), 2u) << bad;
  }
}

TEST_F(ABPropertyTest, IntegersTakeNoFractionAndNothingOutOfRange) {
  ABPropertyInt p("k", 1);
  // 2.0 is refused although it is whole, and 3000000000 is above the int maximum of 2147483647.
  for (const char* bad : {"2.5", "2.0", "3000000000", "\"2\"", "true"}) {
    app.log().Clear();
    Remote("k", bad);
    EXPECT_EQ(static_cast<int>(p), 1) << bad;
    EXPECT_EQ(ParseErrors(), 1) << bad;
  }
}

TEST_F(ABPropertyTest, ABridgeFailureIsCaughtToo) {
  fake->SetThrow("hasZelmoRemoteConfigKey", "java.lang.NullPointerException");
  ABPropertyBoolean p("k", true);
  EXPECT_TRUE(static_cast<bool>(p));
  EXPECT_TRUE(app.log().Contains("java.lang.NullPointerException"));
}

TEST_F(ABPropertyTest, APropertyBuiltFromAnotherTakesItsValueOnce) {
  ABPropertyInt source("a", 3);
  AbText(R"([{"value":6}])");
  ABPropertyInt copy("b", source);
  EXPECT_EQ(copy.defaultValue, 6);
  // Drops the scripted 6: the copy keeps it as its own default, while the source is read anew and
  // falls back to 3.
  fake->ClearScript();
  EXPECT_EQ(static_cast<int>(copy), 6);
  EXPECT_EQ(static_cast<int>(source), 3);
}

TEST_F(ABPropertyTest, DefaultTextsAreCompactJsonOfEachType) {
  static_cast<void>(static_cast<std::string>(ABPropertyString("s", "a\"b")));
  EXPECT_EQ(LastDefaultText(), R"([{"value":"a\"b"}])");
  static_cast<void>(static_cast<bool>(ABPropertyBoolean("b", false)));
  EXPECT_EQ(LastDefaultText(), R"([{"value":false}])");
  // 0.1f widened to double would print as 0.10000000149011612, so the text has to be made from the
  // float's short form.
  static_cast<void>(static_cast<float>(ABPropertyFloat("f", 0.1f)));
  EXPECT_EQ(LastDefaultText(), R"([{"value":0.1}])");
}

}  // namespace
