/*
 * Pins down the collection, number, time and text helpers of two similarly named classes,
 * SystemExtend and SystemExten. Many helpers exist in both, and the tests call either one, so a
 * change to one class can break a case that looks as if it belongs to the other. Where the twins
 * differ on purpose, as in GetAtSafe and GetTotalTimeSec, both results are asserted side by side.
 * The tests share no state and can run in any order. The small record types between them exist to
 * exercise type checks, sorting by key and the two ways of describing a record for DeepCopy.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/collections/SystemExten.h"
#include "core/collections/SystemExtend.h"

using Brantle::SystemExten;

namespace {

// With no element to look at, an index search answers -1, Find answers a default value (0 or a
// null pointer) and FindAll an empty list. For Find this means that a 0 may be a miss or a real
// element. GetLast has no such fallback and throws.
TEST(CollectionsTest, SearchesOnEmptyReceivers) {
  const std::vector<int> none;
  const auto positive = [](int v) { return v > 0; };
  EXPECT_EQ(SystemExtend::FindIndex(none, positive), -1);
  EXPECT_EQ(SystemExtend::IndexOf(none, 3), -1);
  EXPECT_EQ(SystemExtend::Find(none, positive), 0);
  EXPECT_TRUE(SystemExten::FindAll(none, positive).empty());
  const std::vector<std::string*> pointers;
  EXPECT_EQ(SystemExten::Find(pointers, [](std::string*) { return true; }), nullptr);

  const std::array<int, 4> values{4, -1, 7, -1};
  // Both -1 entries match, at 1 and 3, and the lowest index wins.
  EXPECT_EQ(SystemExten::FindIndex(values, [](int v) { return v < 0; }), 1);
  EXPECT_EQ(SystemExtend::IndexOf(values, -1), 1);
  EXPECT_EQ(SystemExten::FindAll(values, [](int v) { return v < 0; }), (std::vector<int>{-1, -1}));
  EXPECT_EQ(SystemExtend::GetLast(values), -1);
  EXPECT_THROW(SystemExtend::GetLast(none), std::out_of_range);
}

// SystemExtend clamps only an index that is too high: 7 in a list of three gives the last element,
// 12, but -1 throws. SystemExten clamps both ends, so -1 gives 10. An empty list throws in either
// class unless a default is passed.
TEST(CollectionsTest, TwinGetAtSafeKeepTheirOwnEdges) {
  const std::vector<int> three{10, 11, 12};
  const std::vector<int> empty;
  EXPECT_EQ(SystemExtend::GetAtSafe(three, 7), 12);
  EXPECT_EQ(SystemExtend::GetAtSafe(three, 1), 11);
  EXPECT_THROW(SystemExtend::GetAtSafe(three, -1), std::out_of_range);
  EXPECT_THROW(SystemExtend::GetAtSafe(empty, 0), std::out_of_range);

  EXPECT_EQ(SystemExten::GetAtSafe(three, 7), 12);
  EXPECT_EQ(SystemExten::GetAtSafe(three, -1), 10);
  EXPECT_THROW(SystemExten::GetAtSafe(empty, -1), std::out_of_range);
  // With a default, a negative index or an empty list yields 99, yet an index past the end still
  // clamps to the last element, as the final case shows.
  EXPECT_EQ(SystemExten::GetAtSafe(three, -1, 99), 99);
  EXPECT_EQ(SystemExten::GetAtSafe(empty, -1, 99), 99);
  EXPECT_EQ(SystemExten::GetAtSafe(three, 9, 99), 12);
}

TEST(CollectionsTest, WalksReadTheCountBeforeEveryStep) {
  std::vector<int> list{1, 2};
  std::vector<int> seen;
  // The callback takes its int by value because push_back may reallocate the list and leave a
  // reference dangling. 1 appends 11 and 2 appends 12; those two are not below 3, so the growth
  // stops and the walk ends after four steps.
  SystemExtend::HandleEach(list, [&](int v) {
    seen.push_back(v);
    if (v < 3) list.push_back(v + 10);  // appended elements are visited too
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 11, 12}));

  std::vector<std::string> indexed;
  const std::vector<std::string> names{"a", "b"};
  SystemExten::HandleEach(names, [&](const std::string& s, int i) { indexed.push_back(s + std::to_string(i)); });
  EXPECT_EQ(indexed, (std::vector<std::string>{"a0", "b1"}));

  std::vector<int> doubled{1, 2, 3};
  // Elements are passed by reference, so a callback taking int& changes the list itself.
  SystemExtend::HandleEach(doubled, [](int& v) { v *= 2; });
  EXPECT_EQ(doubled, (std::vector<int>{2, 4, 6}));
}

TEST(CollectionsTest, InPlaceEdits) {
  std::vector<int> list{1, 2, 2, 3};
  // The return value is the number of elements removed, and the rest keep their order.
  EXPECT_EQ(SystemExtend::HandleRemoveEach(list, [](int v) { return v == 2; }), 2);
  EXPECT_EQ(list, (std::vector<int>{1, 3}));

  std::vector<int> merged{1, 2};
  // 2 is already in the target and the second 3 matches the one just added, so only a single 3 is
  // appended.
  SystemExten::Merge(merged, std::vector<int>{2, 3, 3});
  EXPECT_EQ(merged, (std::vector<int>{1, 2, 3}));

  // The second argument is the new length. Zero or a negative number empties the list; 3 leaves
  // three sevens, overwriting whatever was there. The same list is returned, not a copy, which the
  // address check proves.
  std::vector<int> filled{5};
  EXPECT_TRUE(SystemExtend::FillAll(filled, 0, 7).empty());
  filled.push_back(5);
  EXPECT_TRUE(SystemExtend::FillAll(filled, -4, 7).empty());
  EXPECT_EQ(&SystemExtend::FillAll(filled, 3, 7), &filled);
  EXPECT_EQ(filled, (std::vector<int>{7, 7, 7}));

  std::vector<int> queue{4, 5};
  // Takes the first element off the list and returns it. An empty list throws, since there is
  // nothing to return.
  EXPECT_EQ(SystemExtend::UnShift(queue), 4);
  EXPECT_EQ(queue, (std::vector<int>{5}));
  queue.clear();
  EXPECT_THROW(SystemExten::UnShift(queue), std::out_of_range);
}

// The virtual destructor makes the type polymorphic, which a run-time check of an element's real
// type needs.
struct Shape {
  virtual ~Shape() = default;
};
struct Circle : Shape {};
struct Square : Shape {};

TEST(CollectionsTest, ContactChecksEachElementsType) {
  Circle c1, c2;
  Square s;
  std::vector<Circle*> circles{&c1};
  const std::vector<Shape*> shapes{&c2, nullptr, &s, &c1};
  try {
    // Elements are appended one at a time: &c2 passes, the null pointer passes because it has no
    // type to contradict, and &s throws. The &c1 after it is never reached, and nothing is rolled
    // back.
    SystemExtend::Contact(circles, shapes);
    FAIL() << "expected bad_cast";
  } catch (const std::bad_cast& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to cast"), std::string::npos);
  }
  EXPECT_EQ(circles, (std::vector<Circle*>{&c1, &c2, nullptr}));  // what came before stays

  std::vector<Shape*> all;
  // Going from derived to base needs no check to succeed, and the null entry is carried over,
  // hence three.
  EXPECT_EQ(&SystemExten::Contact(all, circles), &all);
  EXPECT_EQ(all.size(), 3u);
}

struct Keyed {
  std::string name;
  int key;
};

TEST(CollectionsTest, SortWithPutsTheLargestKeyFirst) {
  // Both values of useDic must give the same order; the flag may change how keys are obtained but
  // not the result.
  for (bool useDic : {false, true}) {
    std::vector<int> ints{1, 3, 2};
    EXPECT_EQ(SystemExtend::SortWith(ints, [](const int& v) { return v; }, useDic), (std::vector<int>{3, 2, 1}));
    std::vector<int> byFloat{1, 3, 2};
    SystemExten::SortWith(byFloat, [](const int& v) { return static_cast<float>(v) / 2; }, useDic);
    EXPECT_EQ(byFloat, (std::vector<int>{3, 2, 1}));
    std::vector<Keyed> records{{"a", 1}, {"c", 3}, {"b", 2}};
    SystemExtend::SortWith(records, [](const Keyed& k) { return k.key; }, useDic);
    EXPECT_EQ(records[0].name + records[1].name + records[2].name, "cba");
  }
  // NaN keys sort last instead of breaking the sort.
  std::vector<float> withNan{1, NAN, 3, NAN, 2};
  // NaN compares false with everything, which breaks the ordering rule std::sort relies on, so
  // such keys need separate handling.
  SystemExtend::SortWith(withNan, [](const float& v) { return v; });
  EXPECT_EQ(withNan[0], 3);
  EXPECT_TRUE(std::isnan(withNan[4]));

  int calls = 0;
  std::vector<int> many{5, 1, 4, 2, 3, 9, 7, 8, 6, 0};
  // With the flag set, the key function runs once per element, ten calls for ten elements, however
  // many comparisons the sort makes. That matters when a key is costly or has side effects.
  SystemExtend::SortWith(many, [&](const int& v) { ++calls; return v; }, true);
  EXPECT_EQ(calls, 10);
}

TEST(CollectionsTest, MapFilters) {
  std::unordered_map<std::string, int> empty;
  // The result is a flag and an entry. On a miss the entry is default-built, so the flag must be
  // read before the entry is trusted.
  auto [found, entry] = SystemExten::Find(empty, [](const std::string&, int) { return true; });
  EXPECT_FALSE(found);
  EXPECT_EQ(entry.first, "");

  std::map<std::string, int> scores{{"a", 1}, {"b", 5}, {"c", 9}};
  // std::map walks its keys in order, so "b" is met before "c", though both values pass.
  auto [hit, pair] = SystemExten::Find(scores, [](const std::string&, int v) { return v > 2; });
  EXPECT_TRUE(hit);
  EXPECT_EQ(pair, (std::pair<std::string, int>{"b", 5}));
  EXPECT_EQ(SystemExten::FindAll(scores, [](const std::string&, int v) { return v > 2; }).size(), 2u);
  // The map is edited in place and returned by reference.
  EXPECT_EQ(&SystemExten::RemoveAll(scores, [](const std::string&, int) { return true; }), &scores);
  EXPECT_TRUE(scores.empty());
}

TEST(CollectionsTest, PrintString) {
  EXPECT_EQ(SystemExten::ToPrintString(std::vector<int>{}), "[]");
  EXPECT_EQ(SystemExten::ToPrintString(std::vector<int>{1, 2}), "[1, 2]");
  EXPECT_EQ(SystemExten::ToPrintString(std::vector<std::string>{"x", "y"}), "[x, y]");
  EXPECT_EQ(SystemExten::ToPrintString(std::vector<double>{0.5, 2}), "[0.5, 2]");
}

struct Reward {
  std::string kind;
  int count = 0;
  std::shared_ptr<std::vector<int>> bonus;
};
// The JSON library finds this function and from_json by argument-dependent lookup, so both must
// stay in the namespace of Reward. A null bonus writes no key at all, and from_json then leaves
// the pointer null.
void to_json(nlohmann::json& j, const Reward& r) {
  j = {{"kind", r.kind}, {"count", r.count}};
  if (r.bonus) j["bonus"] = *r.bonus;
}
void from_json(const nlohmann::json& j, Reward& r) {
  r.kind = j.at("kind").get<std::string>();
  r.count = j.at("count").get<int>();
  if (j.contains("bonus")) r.bonus = std::make_shared<std::vector<int>>(j["bonus"].get<std::vector<int>>());
}

TEST(CollectionsTest, DeepCopyGoesThroughTheJsonMapping) {
  Reward original{"Gold", 10, std::make_shared<std::vector<int>>(std::vector<int>{1, 2})};
  // The copy is rebuilt from JSON, so bonus points to a new vector with equal contents. A null
  // pointer is copied as null.
  Reward copy = SystemExtend::DeepCopy(original);
  EXPECT_EQ(copy.kind, "Gold");
  EXPECT_EQ(copy.count, 10);
  ASSERT_NE(copy.bonus, nullptr);
  EXPECT_NE(copy.bonus, original.bonus);
  EXPECT_EQ(*copy.bonus, *original.bonus);
  EXPECT_EQ(SystemExtend::DeepCopy(std::shared_ptr<Reward>()), nullptr);
}

// Describes itself through a Fields list instead of a pair of JSON functions. A member left out of
// the list is not copied.
struct PlayRecord {
  int Level = 1;
  std::vector<int> unlocked;
  std::string note = "kept default";  // not in the mapping
  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("Level", &PlayRecord::Level), engine::json::F("unlocked", &PlayRecord::unlocked));
};

TEST(CollectionsTest, DeepCopyUsesAFieldsListWhenTheRecordHasOne) {
  PlayRecord original;
  original.Level = 12;
  original.unlocked = {3, 4};
  original.note = "changed";
  // The copy starts as a default-built record and only listed fields are filled in, so "changed"
  // is lost and the initial text of note remains.
  const PlayRecord copy = SystemExtend::DeepCopy(original);
  EXPECT_EQ(copy.Level, 12);
  EXPECT_EQ(copy.unlocked, (std::vector<int>{3, 4}));
  EXPECT_EQ(copy.note, "kept default");
}

TEST(NumbersTest, ThresholdsAndTimes) {
  const std::vector<int> thresholds{10, 20, 30};
  // The result counts the thresholds reached: 25 passes 10 and 20, giving 2. A value equal to a
  // threshold has reached it, so 30 gives 3.
  EXPECT_EQ(SystemExtend::GetReachedIndexAtMin2MaxArray(thresholds, 25), 2);
  EXPECT_EQ(SystemExtend::GetReachedIndexAtMin2MaxArray(thresholds, 5), 0);
  EXPECT_EQ(SystemExten::GetReachedIndexAtMin2MaxArray(thresholds, 30), 3);
  EXPECT_EQ(SystemExtend::GetReachedIndexAtMin2MaxArray({}, 30), 0);

  struct TimeCase {
    float seconds;
    const char* format;
  } formats[] = {{75.9f, "01:15"}, {0, "00:00"}, {6000, "100:00"}, {-75, "-01:-15"}, {3e9f, "35791394:07"}, {NAN, "00:00"}};
  // Fractions are dropped, and minutes run past 59 instead of turning into hours. A negative time
  // puts the sign on both parts: -75 is -1 minute and -15 seconds. 3e9 is cut to the largest
  // 32-bit int, 2147483647, which is 35791394 minutes and 7 seconds. NaN counts as zero.
  for (const auto& c : formats) {
    EXPECT_EQ(SystemExtend::ToTimeFormat(c.seconds), c.format) << c.seconds;
    EXPECT_EQ(SystemExten::ToTimeFormat(c.seconds), c.format) << c.seconds;
  }
  // The last part is hundredths of a second, not thousandths: 0.5 gives 50.
  EXPECT_EQ(SystemExtend::ToMillisecondTimeString(75.5f), "01:15:50");
  EXPECT_EQ(SystemExtend::ToMillisecondTimeString(0.25f), "00:00:25");
  EXPECT_EQ(SystemExtend::ToMillisecondTimeString(-61.5f), "-01:-01:-50");

  // The limit itself is not zero; only a magnitude below 0.00001 is.
  EXPECT_FALSE(SystemExtend::IsZero(0.00001f));
  EXPECT_TRUE(SystemExtend::IsZero(-0.000009f));
  EXPECT_TRUE(SystemExtend::IsZero(0));

  // A tick is 100 nanoseconds, so 19,000,000 of them make 1.9 seconds. SystemExtend drops the
  // fraction and SystemExten keeps it.
  const engine::DateTime oneSecondNine(19'000'000);  // 0001-01-01 00:00:01.9
  EXPECT_EQ(SystemExtend::GetTotalTimeSec(oneSecondNine), 1);
  EXPECT_DOUBLE_EQ(SystemExten::GetTotalTimeSec(oneSecondNine), 1.9);
  EXPECT_DOUBLE_EQ(SystemExtend::GetTotalTimeMillSec(oneSecondNine), 1900);
}

TEST(NumbersTest, SameDay) {
  using engine::DateTime;
  // The calendar date decides, not the distance: two minutes across midnight are different days,
  // while almost 24 hours within one date are the same day.
  EXPECT_FALSE(SystemExtend::IsSameDay(DateTime::FromParts(2026, 3, 2, 23, 59), DateTime::FromParts(2026, 3, 3, 0, 1)));
  EXPECT_TRUE(SystemExtend::IsSameDay(DateTime::FromParts(2026, 3, 2, 0, 0), DateTime::FromParts(2026, 3, 2, 23, 59)));
  const int64_t a = DateTime::FromParts(2026, 3, 2, 1, 0).Ticks();
  EXPECT_TRUE(SystemExtend::IsSameDay(a, a + DateTime::TicksPerHour));
  // Raw ticks must lie between 0 and MaxTicks, and either argument can cause the throw.
  EXPECT_THROW(SystemExtend::IsSameDay(a, -1), std::out_of_range);
  EXPECT_THROW(SystemExtend::IsSameDay(DateTime::MaxTicks + 1, a), std::out_of_range);
}

TEST(NumbersTest, TickTexts) {
  using engine::DateTime;
  // Empty text has its own result, 1900-01-01, which differs from the text "0". Surrounding spaces
  // and a plus sign are accepted.
  EXPECT_EQ(SystemExtend::ToDateTime(""), DateTime::FromParts(1900, 1, 1));
  EXPECT_EQ(SystemExtend::ToDateTime("0"), DateTime::MinValue());
  EXPECT_EQ(SystemExtend::ToDateTime(" +639000000000000000 "), DateTime(639000000000000000));
  EXPECT_EQ(SystemExtend::ToDateTime("3155378975999999999"), DateTime::MaxValue());
  EXPECT_THROW(SystemExtend::ToDateTime("12a"), std::invalid_argument);
  EXPECT_THROW(SystemExtend::ToDateTime("1.5"), std::invalid_argument);
  // Twenty digits do not fit a 64-bit integer, so this is an overflow. The next two texts do parse
  // but lie outside the range of dates, which is a different exception; the last is just one tick
  // above the maximum.
  EXPECT_THROW(SystemExtend::ToDateTime("99999999999999999999"), std::overflow_error);
  EXPECT_THROW(SystemExtend::ToDateTime("-1"), std::out_of_range);
  EXPECT_THROW(SystemExtend::ToDateTime("3155378976000000000"), std::out_of_range);
}

TEST(NumbersTest, AlphaNumeric) {
  // Only ASCII letters and digits pass, so the UTF-8 bytes of a u with two dots fail. That literal
  // is split so that the hex escape cannot swallow the 1. A single newline at the very end is
  // tolerated, but only after at least one valid character.
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {{"", false}, {"abc123", true}, {"ab c", false}, {"\xc3\xbc" "1", false},
               {"abc\n", true}, {"abc\n\n", false}, {"\n", false}, {"ab_c", false}};
  for (const auto& c : cases) EXPECT_EQ(SystemExtend::IsAlphaNumeric(c.text), c.expected) << c.text;
}

}  // namespace
