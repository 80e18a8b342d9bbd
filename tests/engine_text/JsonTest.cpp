/*
 * These tests pin down how C++ structs are mapped to JSON text and back. A struct opts in with a
 * static Fields table of key and member pairs; ToText writes from it, and FromText reads strictly,
 * so one type error fails the read and leaves the target as it was. FromJsonRepairing starts from
 * a parsed value instead, mends or drops what does not fit and lists each change. Parse,
 * ParseOrdered, Dump, Preview and the depth limit on outside text are checked on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/EnumTable.h"
#include "engine/text/Json.h"

namespace save {

// Status has no name table, so it travels as its number: Open is written as 1, and the text "Open"
// is refused on reading.
enum class Status { Default = -1, Closed = 0, Open = 1 };
enum class Prop { Gold = 1, Hint = 2 };
// These names become map keys: Hint is written as "Hint" and can be read back from "2" as well.
ENGINE_ENUM_NAMES(Prop, {Prop::Gold, "Gold"}, {Prop::Hint, "Hint"})

struct Base {
  std::int64_t installTime = 0;
};

struct Entry {
  int Count = 0;
  std::string Note = "none";
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("Count", &Entry::Count), engine::json::F("note", &Entry::Note));
};

// Many defaults are not zero (1, "player", 2.5, {1, 2}), so a test can tell a default that was
// kept from a value that was cleared.
struct Record : Base {
  int Level = 1;
  std::string Name = "player";
  bool Flag = false;
  float Ratio = 0.1f;
  double Score = 2.5;
  std::uint8_t Small = 7;
  std::uint32_t Unsigned = 3;
  Status Sound = Status::Open;
  std::optional<int> Maybe;
  std::optional<Entry> Child;
  Entry Inner;
  std::vector<int> Items{1, 2};
  std::vector<Entry> Entries;
  std::map<std::string, int> Counts;
  std::map<Prop, int> Props;
  std::unordered_map<int, std::string> ById;

  // The order here is the order of the keys in the written text, and the first test compares that
  // text whole. A key need not match its member: Name is stored as "name" and Sound as
  // "IsSoundOn". The type of &Record::installTime names Base as its class, because the member is
  // inherited, so F must accept that too.
  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("installTime", &Record::installTime), engine::json::F("Level", &Record::Level),
      engine::json::F("name", &Record::Name), engine::json::F("Flag", &Record::Flag),
      engine::json::F("Ratio", &Record::Ratio), engine::json::F("Score", &Record::Score),
      engine::json::F("Small", &Record::Small), engine::json::F("Unsigned", &Record::Unsigned),
      engine::json::F("IsSoundOn", &Record::Sound), engine::json::F("Maybe", &Record::Maybe),
      engine::json::F("Child", &Record::Child), engine::json::F("Inner", &Record::Inner),
      engine::json::F("Items", &Record::Items), engine::json::F("Entries", &Record::Entries),
      engine::json::F("Counts", &Record::Counts), engine::json::F("Props", &Record::Props),
      engine::json::F("ById", &Record::ById));
};

// A type the mapping does not know, written as "x,y".
struct Point {
  int x = 0, y = 0;
};

struct WithPoint {
  Point At;
  static constexpr auto Fields = engine::json::Fields(engine::json::F("At", &WithPoint::At));
};

}  // namespace save

// The specialization has to be declared before anything makes the compiler instantiate
// Codec<save::Point>, so it stands ahead of the tests that write and read WithPoint.
template <>
struct engine::json::Codec<save::Point> {
  static void Write(const save::Point& p, OrderedJson& out, WriteOptions) {
    out = std::to_string(p.x) + "," + std::to_string(p.y);
  }
  // sscanf returns how many numbers it converted: "5,6" gives 2 and is accepted, "oops" gives 0
  // and is refused. "5,x" sets p.x before it fails, so p means something only when the result is
  // true.
  static bool Read(const Json& in, save::Point& p) {
    if (!in.is_string()) return false;
    return std::sscanf(in.get_ref<const std::string&>().c_str(), "%d,%d", &p.x, &p.y) == 2;
  }
};

namespace ej = engine::json;

TEST(Json, WritesKeysInDeclarationOrderAndOmitsOrKeepsNulls) {
  save::Record r;
  r.Items = {3};
  r.Props[save::Prop::Hint] = 2;
  r.ById[5] = "five";
  // Besides the key order, this fixes the number and key forms: the float 0.1f is written as 0.1,
  // not with the digits of its widened double, and the int key 5 becomes "5". Maybe and Child are
  // empty, so neither key appears.
  EXPECT_EQ(ej::ToText(r),
            R"({"installTime":0,"Level":1,"name":"player","Flag":false,"Ratio":0.1,"Score":2.5,"Small":7,)"
            R"("Unsigned":3,"IsSoundOn":1,"Inner":{"Count":0,"note":"none"},"Items":[3],"Entries":[],)"
            R"("Counts":{},"Props":{"Hint":2},"ById":{"5":"five"}})");
  // The fragment includes the neighbouring keys, so the two nulls must also stand in their
  // declared places.
  const std::string kept = ej::ToText(r, ej::WriteOptions::KeepNulls);
  EXPECT_NE(kept.find(R"("IsSoundOn":1,"Maybe":null,"Child":null,"Inner")"), std::string::npos) << kept;

  std::vector<std::optional<int>> holes{1, std::nullopt};
  EXPECT_EQ(ej::ToText(holes), "[1,null]");  // lists keep their positions
  EXPECT_EQ(ej::ToText(r, ej::WriteOptions::OmitNulls, 2).find('\n') != std::string::npos, true);
}

TEST(Json, RoundTripsEveryKind) {
  save::Record r;
  // Far beyond 32 bits, so narrowing to int on the way would be noticed.
  r.installTime = 638450000000000000LL;
  r.Level = -5;
  r.Name = "\xE7\x8E\xA9\xE5\xAE\xB6";  // UTF-8 kept byte for byte
  r.Flag = true;
  // Neither this value nor 0.1 + 0.2 (0.30000000000000004 as a double) has a short decimal form.
  // Both are compared with EXPECT_EQ, so the text must carry enough digits to restore the exact
  // value.
  r.Ratio = 1.0f / 3;
  r.Score = 0.1 + 0.2;
  r.Small = 255;
  // Above the largest int, 2147483647, but still within 32 unsigned bits.
  r.Unsigned = 4000000000u;
  r.Sound = save::Status::Default;
  // An optional holding 0 is not an empty one. The later comparison with 0 is false for an empty
  // optional, so it checks presence and value together.
  r.Maybe = 0;
  r.Child = save::Entry{4, "kid"};
  r.Inner.Count = 9;
  r.Items = {};
  r.Entries = {{1, "a"}, {2, "b"}};
  r.Counts = {{"x", 1}, {"y", 2}};
  // 7 has no name in the Prop table, yet the entry must survive the trip, so an unnamed key needs
  // a written form that the reader takes back.
  r.Props = {{save::Prop::Gold, 10}, {static_cast<save::Prop>(7), 1}};
  r.ById = {{-3, "m"}};

  save::Record back;
  back.Items = {9, 9, 9};  // replaced, not appended to
  std::string error;
  ASSERT_TRUE(ej::FromText(ej::ToText(r), back, &error)) << error;
  EXPECT_EQ(back.installTime, r.installTime);
  EXPECT_EQ(back.Level, -5);
  EXPECT_EQ(back.Name, r.Name);
  EXPECT_TRUE(back.Flag);
  EXPECT_EQ(back.Ratio, r.Ratio);
  EXPECT_EQ(back.Score, r.Score);
  EXPECT_EQ(back.Small, 255);
  EXPECT_EQ(back.Unsigned, 4000000000u);
  EXPECT_EQ(back.Sound, save::Status::Default);
  EXPECT_EQ(back.Maybe, 0);
  ASSERT_TRUE(back.Child);
  EXPECT_EQ(back.Child->Note, "kid");
  EXPECT_EQ(back.Inner.Count, 9);
  EXPECT_TRUE(back.Items.empty());
  ASSERT_EQ(back.Entries.size(), 2u);
  EXPECT_EQ(back.Entries[1].Note, "b");
  EXPECT_EQ(back.Counts, r.Counts);
  EXPECT_EQ(back.Props, r.Props);
  EXPECT_EQ(back.ById, r.ById);

  // A NaN is written as null and reads back as NaN, not as a failed save.
  save::Record odd;
  odd.Score = std::nan("");
  save::Record oddBack;
  // Null means different things by type: NaN for a double, "leave it alone" for a text or a list,
  // empty for an optional, and an error for an integer.
  ASSERT_TRUE(ej::FromText(ej::ToText(odd), oddBack));
  EXPECT_TRUE(std::isnan(oddBack.Score));
}

TEST(Json, ReadingFollowsTheSimpleRule) {
  save::Record r;
  r.Maybe = 5;
  r.Child = save::Entry{};
  // "level" differs from "Level" only in case, so it counts as an unknown key. Unknown keys are
  // skipped with whatever they hold, nested values included.
  ASSERT_TRUE(ej::FromText(R"({"Level":12,"level":99,"Unknown":{"deep":[1]},"Score":3,"name":null,)"
                           R"("Maybe":null,"Child":null,"Items":null,"Inner":{"Count":2},"Props":{"gold":1,"2":3}})",
                           r));
  EXPECT_EQ(r.Level, 12);        // exact key only
  EXPECT_EQ(r.Score, 3.0);       // an integer is a fine real
  EXPECT_EQ(r.Name, "player");   // null leaves a text as it was
  EXPECT_FALSE(r.Maybe);         // null empties an optional
  EXPECT_FALSE(r.Child);
  EXPECT_EQ(r.Items, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.Inner.Count, 2);
  EXPECT_EQ(r.Inner.Note, "none");  // absent: default kept
  EXPECT_EQ(r.Props.at(save::Prop::Gold), 1);  // enum keys by name, any case, or by number
  EXPECT_EQ(r.Props.at(save::Prop::Hint), 3);
  EXPECT_EQ(r.Ratio, 0.1f);

  // The two ends of the 64-bit range. 18446744073709551615 does not fit a signed 64-bit integer,
  // and a double could not hold it exactly, so unsigned values need a path of their own.
  std::int64_t big = 0;
  ASSERT_TRUE(ej::FromText("-9223372036854775808", big));
  EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
  std::uint64_t huge = 0;
  ASSERT_TRUE(ej::FromText("18446744073709551615", huge));
  EXPECT_EQ(huge, std::numeric_limits<std::uint64_t>::max());
  float f = 0;
  // 1e300 is beyond the largest float, about 3.4e38. A real that is too large becomes infinity,
  // while an integer out of range is an error.
  ASSERT_TRUE(ej::FromText("1e300", f));
  EXPECT_TRUE(std::isinf(f));
}

TEST(Json, ATypeErrorAnywhereFailsTheWholeReadAndChangesNothing) {
  struct Case {
    const char* text;
    const char* where;  // start of the error text
  };
  // The error starts with the path to the value: members joined by dots, list positions in
  // brackets from 0, map keys after a dot. "ById.1.5" is therefore the key "1.5" in ById, not a
  // deeper level. An error at the root has no path. Note that 2.0 is refused for an integer
  // although it is whole.
  const Case cases[] = {
      {R"({"Level":1.5})", "Level: expected an integer, got number 1.5"},
      {R"({"Level":2.0})", "Level: expected an integer, got number 2.0"},
      {R"({"Level":"1"})", "Level: expected an integer, got text \"1\""},
      {R"({"Level":null})", "Level: expected an integer, got null"},
      {R"({"Level":true})", "Level: expected an integer"},
      {R"({"Level":3000000000})", "Level: expected an integer in range"},
      {R"({"Small":256})", "Small: expected an integer in range"},
      {R"({"Unsigned":-1})", "Unsigned: expected an integer in range"},
      {R"({"IsSoundOn":"Open"})", "IsSoundOn: expected an integer"},
      {R"({"name":5})", "name: expected a text"},
      {R"({"Flag":1})", "Flag: expected true or false"},
      {R"({"Score":"2"})", "Score: expected a number"},
      {R"({"Items":{}})", "Items: expected a list"},
      {R"({"Items":[1,"x"]})", "Items[1]: expected an integer"},
      {R"({"Entries":[{"Count":1},{"Count":"x"}]})", "Entries[1].Count: expected an integer"},
      {R"({"Inner":[]})", "Inner: expected an object"},
      {R"({"Child":{"note":false}})", "Child.note: expected a text"},
      {R"({"Counts":{"a":"x"}})", "Counts.a: expected an integer"},
      {R"({"Props":{"Diamond":1}})", "Props.Diamond: expected a key"},
      {R"({"ById":{"1.5":"x"}})", "ById.1.5: expected a key"},
      {R"([1])", "expected an object, got a list"},
      {R"("text")", "expected an object"},
  };
  for (const auto& c : cases) {
    save::Record r;
    // Neither value is a default (1 and {1, 2}), so a failed read that reset the record would be
    // caught as well as one that changed it.
    r.Level = 42;
    r.Items = {7};
    std::string error;
    EXPECT_FALSE(ej::FromText(c.text, r, &error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so the result is 0 exactly
    // when the error begins with the expected text.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
    EXPECT_EQ(r.Level, 42) << c.text;
    EXPECT_EQ(r.Items, std::vector<int>{7}) << c.text;
  }
  // Members read before the error are not kept either.
  save::Record r;
  EXPECT_FALSE(ej::FromText(R"({"Level":9,"name":"new","Flag":"yes"})", r));
  EXPECT_EQ(r.Level, 1);
  EXPECT_EQ(r.Name, "player");
}

TEST(Json, CodecsPlugInTypesOfTheirOwn) {
  save::WithPoint w;
  w.At = {3, -4};
  EXPECT_EQ(ej::ToText(w), R"({"At":"3,-4"})");
  save::WithPoint back;
  ASSERT_TRUE(ej::FromText(R"({"At":"5,6"})", back));
  EXPECT_EQ(back.At.y, 6);
  std::string error;
  // The codec only returns false. The path, the general wording and the found value in the message
  // come from the mapping around it.
  EXPECT_FALSE(ej::FromText(R"({"At":"oops"})", back, &error));
  EXPECT_EQ(error, "At: expected a valid value, got text \"oops\"");
}

TEST(Json, ParseAndDumpNeverThrow) {
  EXPECT_FALSE(ej::Parse(""));
  EXPECT_FALSE(ej::Parse("{"));
  EXPECT_FALSE(ej::Parse("{\"a\":1} trailing"));
  EXPECT_FALSE(ej::Parse("{'a':1}"));
  // The length is needed: without it the string would end at its zero byte and repeat the empty
  // case.
  EXPECT_FALSE(ej::Parse(std::string("\0", 1)));
  EXPECT_FALSE(ej::Parse(std::string(20000, '[')));  // deep nesting, still no crash
  ASSERT_TRUE(ej::Parse("\xEF\xBB\xBF{\"a\":1}"));   // a byte-order mark is fine
  EXPECT_EQ(ej::Parse("7")->get<int>(), 7);
  auto ordered = ej::ParseOrdered(R"({"z":1,"a":2})");
  ASSERT_TRUE(ordered);
  EXPECT_EQ(ej::Dump(*ordered), R"({"z":1,"a":2})");

  // The literal is split because a hex escape swallows every hex digit that follows, and b is one.
  // The byte FF never occurs in UTF-8, so Dump writes the replacement character, EF BF BD, in its
  // place.
  ej::Json bad = std::string("a\xFF" "b");
  EXPECT_EQ(ej::Dump(bad), "\"a\xEF\xBF\xBD" "b\"");
  std::string error;
  int value = 0;
  EXPECT_FALSE(ej::FromText("nope", value, &error));
  EXPECT_EQ(error, "not JSON");
}

// Outside text nested deeper than the limit is refused before it is parsed:
// printing or copying 100,000 nested brackets once overflowed the stack.
TEST(Json, TextNestedDeeperThanTheLimitIsRefusedWithItsReason) {
  // Builds balanced brackets, "[[]]" for a depth of 2, so that depth alone can make the text fail.
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The limit itself is still accepted and one level more is not. The expected messages spell out
  // 64, so they have to change together with kMaxDepth.
  EXPECT_TRUE(ej::Parse(nested(ej::kMaxDepth)));
  std::string error;
  EXPECT_FALSE(ej::Parse(nested(ej::kMaxDepth + 1), &error));
  EXPECT_EQ(error, "nested deeper than 64 levels");
  EXPECT_FALSE(ej::ParseOrdered("{\"a\":" + std::string(100000, '{')));
  save::Record r;
  EXPECT_FALSE(ej::FromText("{\"Items\":" + nested(100000) + "}", r, &error));
  EXPECT_EQ(error, "nested deeper than 64 levels");
  // Brackets inside strings, escaped quotes included, do not count.
  EXPECT_TRUE(ej::Parse("[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]"));
}

TEST(Json, APreviewIsShortWhateverTheValue) {
  // The third nested level is still shown by its brackets, but its content is replaced by dots.
  EXPECT_EQ(ej::Preview(*ej::Parse(R"({"a":[1,{"b":[2]}],"c":"x"})")), R"({"a":[1,{...}],"c":"x"})");
  EXPECT_EQ(ej::Preview(*ej::Parse("[[[[1]]]]")), "[[[...]]]");
  ej::Json wide = ej::Json::array();
  for (int i = 0; i < 100000; ++i) wide.push_back(i);
  // The limit counts the text before the dots: "[" and "0,1,2,3,4,5,6,7,8,9" make 20 characters.
  // In the next check the opening quote and nine letters make 10, and no closing quote is added.
  EXPECT_EQ(ej::Preview(wide, 20), "[0,1,2,3,4,5,6,7,8,9...");
  EXPECT_EQ(ej::Preview(ej::Json(std::string(1 << 20, 'k')), 10), "\"kkkkkkkkk...");
}

// A record's file holding only null is no record; it was once read as an
// empty one and reported loaded.
TEST(Json, TheTextOfARecordMustHoldAnObject) {
  save::Record r;
  std::string error;
  EXPECT_FALSE(ej::FromText("null", r, &error));
  EXPECT_EQ(error, "expected an object, got null");
  std::optional<int> maybe = 3;
  EXPECT_TRUE(ej::FromText("null", maybe));  // a value that may be null still can
  EXPECT_FALSE(maybe);
}

// The save's reading: what does not read is repaired where it is, and each
// repair says where and what was done; the rest of the record is kept.
TEST(Json, RepairingKeepsTheRestAndSaysWhatItChanged) {
  // Each value shows one repair. An integer out of range is clamped to the nearest limit, a member
  // of the wrong type keeps its default, and a list item or map entry that does not read is
  // dropped. Inside an object in a list only the bad member is repaired, so Entries keeps both of
  // its items.
  const auto parsed = ej::Parse(R"({"Level":3000000000,"name":5,"Small":-4,"Items":[1,"x",3],)"
                                R"("Entries":[{"Count":1},{"Count":2.5,"note":"kept"}],)"
                                R"("Props":{"Gold":4,"Diamond":1,"Hint":"x"},"Counts":{"a":1},"Flag":true})");
  ASSERT_TRUE(parsed);
  save::Record r;
  std::vector<std::string> repairs;
  ASSERT_TRUE(ej::FromJsonRepairing(*parsed, r, repairs));
  EXPECT_EQ(r.Level, 2147483647);
  EXPECT_EQ(r.Name, "player");
  EXPECT_EQ(r.Small, 0);
  EXPECT_EQ(r.Items, (std::vector<int>{1, 3}));
  ASSERT_EQ(r.Entries.size(), 2u);
  EXPECT_EQ(r.Entries[1].Count, 0);
  EXPECT_EQ(r.Entries[1].Note, "kept");
  EXPECT_EQ(r.Props, (std::map<save::Prop, int>{{save::Prop::Gold, 4}}));
  EXPECT_EQ(r.Counts.at("a"), 1);
  EXPECT_TRUE(r.Flag);
  // The whole list is compared, so wording and order are fixed too. Positions such as Items[1]
  // refer to the input, not to the list left after dropping.
  EXPECT_EQ(repairs, (std::vector<std::string>{
                         "Level: 3000000000 is out of range; clamped to 2147483647",
                         "name: expected a text, got integer 5; it keeps its default",
                         "Small: -4 is out of range; clamped to 0",
                         "Items[1]: expected an integer, got text \"x\"; the item is dropped",
                         "Entries[1].Count: expected an integer, got number 2.5; it keeps its default",
                         "Props.Diamond: expected a key of the map's key type; the entry is dropped",
                         "Props.Hint: expected an integer, got text \"x\"; the entry is dropped",
                     }));
  // Only a text of the wrong kind altogether is refused.
  EXPECT_FALSE(ej::FromJsonRepairing(ej::Json::array(), r, repairs));
}
