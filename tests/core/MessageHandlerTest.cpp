/*
 * Exercises the static message bus, where subscribers are added under an id and a dispatch runs
 * that id's chain with the posted values. Most subscribers write a line of text into the fixture's
 * list, and comparing the whole list checks the order, the number of calls and the values
 * together. Other tests count runs or ask the bus for its subscriber count and entries. The chains
 * belong to the bus and not to the fixture, and the tests rely on starting with no subscribers
 * left from an earlier one.
 */
#include "core/message/MessageHandler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/testing/HeadlessApp.h"

using ScriptsCode::Message::MessageHandler;
using ScriptsCode::Message::MessageType;

namespace {

// A scoped enum never converts to int by itself, which is what the tests of exact type matching
// need. The explicit values show up in the recorded text: Gold posted with 10 gives "prop 3 10".
enum class PropType { None = -1, RollBack = 0, Tap = 1, Gold = 3 };

// The test framework builds a new fixture for each test, so the list starts empty without a reset.
// Callbacks hold its address or capture it by reference.
class BusTest : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;
  std::vector<std::string> seen;
};

struct Listener : engine::Component {
  // Set by the test after AddComponent, because the engine makes the component without arguments.
  // It has to be set before the first post, since OnPause uses it unchecked.
  std::vector<std::string>* seen = nullptr;
  void OnPause(bool paused) { seen->push_back(paused ? "paused" : "resumed"); }
};

// No engine object stands behind this one, so the tests keep it as a local that outlives the posts
// meant to reach it. It stays an aggregate so that {&seen} can fill it.
struct PlainManager {
  std::vector<std::string>* seen = nullptr;
  void OnProp(PropType type, int count) { seen->push_back("prop " + std::to_string(static_cast<int>(type)) + " " + std::to_string(count)); }
};

// Adding the same object and method twice is not merged into one subscription. The second Add
// makes a second entry, so a single post of Tap and 2 records "prop 1 2" twice.
TEST_F(BusTest, TypedSubscriberRunsOncePerSubscriptionWithThePostedValues) {
  PlainManager manager{&seen};
  MessageHandler::Add(MessageType::PropChange, &manager, &PlainManager::OnProp);
  MessageHandler::Dispatch(MessageType::PropChange, PropType::Gold, 10);
  EXPECT_EQ(seen, (std::vector<std::string>{"prop 3 10"}));

  seen.clear();
  MessageHandler::Add(MessageType::PropChange, &manager, &PlainManager::OnProp);
  MessageHandler::Dispatch(MessageType::PropChange, PropType::Tap, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"prop 1 2", "prop 1 2"}));
}

// Posted types must equal the subscribed types one for one, with no conversion and no defaults. A
// post that matches nothing is passed over silently instead of throwing, so a wrong literal at a
// call site shows only as a callback that did not run.
TEST_F(BusTest, PostsRunOnlyChainsOfExactlyTheirArgumentTypes) {
  int runs = 0;
  // The types are spelled out because template deduction cannot read a signature from a lambda.
  MessageHandler::Add<PropType, int>(MessageType::PropChange, [&](PropType, int) { ++runs; });
  MessageHandler::Dispatch(MessageType::PropChange, 3, 10);            // (int, int): an enum is its own type
  MessageHandler::Dispatch(MessageType::PropChange, PropType::Gold);   // wrong arity
  MessageHandler::Dispatch(MessageType::PropChange, PropType::Gold, 10L);  // long is not int
  EXPECT_EQ(runs, 0);

  // The same rule for bool: an empty post has the wrong arity and 1 is an int, so the count stays
  // 0 until a real bool is posted.
  MessageHandler::Add<bool>(MessageType::ApplicationPause, [&](bool) { ++runs; });
  MessageHandler::Dispatch(MessageType::ApplicationPause);
  MessageHandler::Dispatch(MessageType::ApplicationPause, 1);
  EXPECT_EQ(runs, 0);
  MessageHandler::Dispatch(MessageType::ApplicationPause, true);
  EXPECT_EQ(runs, 1);
}

// A literal, a char pointer, a string and a string view all reach std::string subscribers. Taking
// the text by value or by const reference counts as one signature, so both subscribers share a
// chain and four posts give eight lines.
TEST_F(BusTest, TextsArePostedAsStringsAndRealsKeepTheirOwnType) {
  MessageHandler::Add<std::string>(MessageType::OnGetServerDataSuccessful, [&](std::string s) { seen.push_back("by value " + s); });
  MessageHandler::Add<const std::string&>(MessageType::OnGetServerDataSuccessful,
                                          [&](const std::string& s) { seen.push_back("by ref " + s); });
  MessageHandler::Dispatch(MessageType::OnGetServerDataSuccessful, "PlayerData");
  const char* name = "CardData";
  MessageHandler::Dispatch(MessageType::OnGetServerDataSuccessful, name);
  MessageHandler::Dispatch(MessageType::OnGetServerDataSuccessful, std::string("LevelData"));
  MessageHandler::Dispatch(MessageType::OnGetServerDataSuccessful, std::string_view("Cloud"));
  EXPECT_EQ(seen, (std::vector<std::string>{"by value PlayerData", "by ref PlayerData", "by value CardData",
                                            "by ref CardData", "by value LevelData", "by ref LevelData",
                                            "by value Cloud", "by ref Cloud"}));

  // Real numbers are not narrowed on the way, so a poster needs the f suffix to reach a float
  // subscriber.
  int floats = 0;
  MessageHandler::Add<float>(MessageType::DebugPlay, [&](float) { ++floats; });
  MessageHandler::Dispatch(MessageType::DebugPlay, 1.0);  // a double literal is a double
  EXPECT_EQ(floats, 0);
  MessageHandler::Dispatch(MessageType::DebugPlay, 1.0f);
  EXPECT_EQ(floats, 1);
}

TEST_F(BusTest, ChainsRunInSubscriptionOrderAndRemoveDropsTheLastOccurrence) {
  // The second argument is the delegate's identity, and only its address matters. Here the address
  // of the list stands for a, and bKey exists just to give b a different one.
  auto a = engine::Delegate<>([&] { seen.push_back("a"); }, &seen);
  int bKey = 0;
  auto b = engine::Delegate<>([&] { seen.push_back("b"); }, &bKey);
  MessageHandler::Add(MessageType::GameWin, a);
  MessageHandler::Add(MessageType::GameWin, b);
  MessageHandler::Add(MessageType::GameWin, a);
  MessageHandler::Dispatch(MessageType::GameWin);
  // With a, b, a in the chain, removing a takes the one at the end and leaves a, b. Taking the
  // first match would leave b, a, which the second comparison would catch.
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "a"}));

  seen.clear();
  // A newly made delegate with the same key stands for the same subscriber.
  MessageHandler::Remove(MessageType::GameWin, engine::Delegate<>([] {}, &seen));
  MessageHandler::Dispatch(MessageType::GameWin);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

// A removal that finds no match is neither an error nor a change, and it does not create an entry
// for an unused id.
TEST_F(BusTest, RemovingWhatWasNeverAddedChangesNothing) {
  PlainManager manager{&seen}, other{&seen};
  MessageHandler::Remove(MessageType::PropChange, &manager, &PlainManager::OnProp);  // no entry yet
  EXPECT_FALSE(MessageHandler::HasEntry(MessageType::PropChange));
  MessageHandler::Add(MessageType::PropChange, &manager, &PlainManager::OnProp);
  // The other manager has the same method and equal contents but another address, so it is a
  // different subscriber and the count stays at 1.
  MessageHandler::Remove(MessageType::PropChange, &other, &PlainManager::OnProp);
  EXPECT_EQ(MessageHandler::SubscriberCount(MessageType::PropChange), 1);
  MessageHandler::Remove(MessageType::PropChange, &manager, &PlainManager::OnProp);
  EXPECT_EQ(MessageHandler::SubscriberCount(MessageType::PropChange), 0);
  EXPECT_TRUE(MessageHandler::HasEntry(MessageType::PropChange));  // the entry stays
  // Posting to a chain that was emptied runs nothing and does not throw.
  MessageHandler::Dispatch(MessageType::PropChange, PropType::Gold, 1);
  EXPECT_TRUE(seen.empty());
}

// While a chain has subscribers, its signature is fixed by them. Add and Remove with other types
// both throw and leave the chain as it was, and once the last subscriber is removed the id accepts
// a new signature.
TEST_F(BusTest, ADifferentSignatureIsRefusedUntilTheChainIsEmpty) {
  PlainManager manager{&seen};
  MessageHandler::Add(MessageType::PropChange, &manager, &PlainManager::OnProp);
  try {
    MessageHandler::Add<int, int>(MessageType::PropChange, [](int, int) {});
    // Reached only if the Add above returned normally; it records the failure and leaves the test.
    FAIL() << "expected invalid_argument";
  } catch (const std::invalid_argument& e) {
    const std::string what = e.what();
    // The message has to name both signatures. The second search starts at the enum's bare name,
    // so any qualification printed before it does not matter.
    EXPECT_NE(what.find("Action<int, int>"), std::string::npos) << what;
    EXPECT_NE(what.find("PropType, int>"), std::string::npos) << what;
  }
  EXPECT_THROW(MessageHandler::Remove<bool>(MessageType::PropChange, [](bool) {}), std::invalid_argument);
  EXPECT_EQ(MessageHandler::SubscriberCount(MessageType::PropChange), 1);  // unchanged
  MessageHandler::Dispatch(MessageType::PropChange, PropType::Gold, 4);
  EXPECT_EQ(seen.size(), 1u);

  // The entry outlives its last subscriber, yet an empty chain no longer holds its old types, so
  // (int, int) is accepted now.
  MessageHandler::Remove(MessageType::PropChange, &manager, &PlainManager::OnProp);
  int runs = 0;
  MessageHandler::Add<int, int>(MessageType::PropChange, [&](int, int) { ++runs; });
  MessageHandler::Dispatch(MessageType::PropChange, 1, 2);
  EXPECT_EQ(runs, 1);
}

// A post runs the chain as it stood when the post began. Although self removes itself and adds
// another subscriber while running, the first post still goes on to "later" and does not reach
// "added".
TEST_F(BusTest, ChangesDuringAPostTakeEffectFromTheNextPost) {
  // Declared before it gets its callable, so the lambda can capture it by reference and hand it to
  // Remove. Its own address is the key.
  engine::Delegate<> self;
  self = engine::Delegate<>(
      [&] {
        seen.push_back("self");
        MessageHandler::Remove(MessageType::GameWin, self);
        MessageHandler::Add(MessageType::GameWin, engine::Delegate<>([&] { seen.push_back("added"); }));
      },
      &self);
  MessageHandler::Add(MessageType::GameWin, self);
  MessageHandler::Add(MessageType::GameWin, engine::Delegate<>([&] { seen.push_back("later"); }));
  MessageHandler::Dispatch(MessageType::GameWin);
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "later"}));

  // The chain is now later, added: self has gone and the new subscriber was put at the end.
  seen.clear();
  MessageHandler::Dispatch(MessageType::GameWin);
  EXPECT_EQ(seen, (std::vector<std::string>{"later", "added"}));
}

// Posting 1 records "left 1", then the nested post of 0 runs the whole chain and records "left 0"
// and "after 0". Only then does the outer post reach its second subscriber and record "after 1".
TEST_F(BusTest, NestedPostsFinishBeforeTheOuterPostGoesOn) {
  MessageHandler::Add<int>(MessageType::UpdateLeftStep, [&](int left) {
    seen.push_back("left " + std::to_string(left));
    // The condition ends the recursion, since the nested post goes to the id that is being
    // handled.
    if (left > 0) MessageHandler::Dispatch(MessageType::UpdateLeftStep, left - 1);
  });
  MessageHandler::Add<int>(MessageType::UpdateLeftStep, [&](int left) { seen.push_back("after " + std::to_string(left)); });
  MessageHandler::Dispatch(MessageType::UpdateLeftStep, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"left 1", "left 0", "after 0", "after 1"}));
}

// The exception passes through Dispatch to the caller. What the first subscriber did remains, and
// the third never runs.
TEST_F(BusTest, AThrowingSubscriberStopsTheChainAndReachesThePoster) {
  MessageHandler::Add(MessageType::OnGameFail, engine::Delegate<>([&] { seen.push_back("first"); }));
  MessageHandler::Add(MessageType::OnGameFail, engine::Delegate<>([] { throw std::runtime_error("broken"); }));
  MessageHandler::Add(MessageType::OnGameFail, engine::Delegate<>([&] { seen.push_back("third"); }));
  EXPECT_THROW(MessageHandler::Dispatch(MessageType::OnGameFail), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

TEST_F(BusTest, ADestroyedComponentIsSkippedAndDroppedAtTheNextChange) {
  // Each listener gets its own object, so destroying one leaves the other subscribed.
  auto* first = engine::GameObject::Create("first")->AddComponent<Listener>();
  auto* second = engine::GameObject::Create("second")->AddComponent<Listener>();
  first->seen = second->seen = &seen;
  MessageHandler::Add(MessageType::ApplicationPause, first, &Listener::OnPause);
  MessageHandler::Add(MessageType::ApplicationPause, second, &Listener::OnPause);

  engine::GameObject::Destroy(first->gameObject());
  app.Step();  // the destroy happens at the end of the frame
  MessageHandler::Dispatch(MessageType::ApplicationPause, true);
  EXPECT_EQ(seen, (std::vector<std::string>{"paused"}));
  // The count is already 1 before another Add or Remove, so destroyed subscribers are left out of
  // it.
  EXPECT_EQ(MessageHandler::SubscriberCount(MessageType::ApplicationPause), 1);

  // Unsubscribing with a new callback for the same (object, method) works.
  MessageHandler::Remove(MessageType::ApplicationPause, second, &Listener::OnPause);
  EXPECT_EQ(MessageHandler::SubscriberCount(MessageType::ApplicationPause), 0);
}

// The destroyed listener subscribed with bool, but it no longer holds the chain to that signature,
// so an int subscriber is accepted without a Remove.
TEST_F(BusTest, AChainOfOnlyDestroyedSubscribersAcceptsAnySignature) {
  auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
  listener->seen = &seen;
  MessageHandler::Add(MessageType::ApplicationPause, listener, &Listener::OnPause);
  // Takes effect at once, so no frame has to pass before the next Add.
  engine::GameObject::DestroyImmediate(listener->gameObject());
  int runs = 0;
  MessageHandler::Add<int>(MessageType::ApplicationPause, [&](int) { ++runs; });
  MessageHandler::Dispatch(MessageType::ApplicationPause, 5);
  EXPECT_EQ(runs, 1);
}

// Clear drops the entry itself, while removing the last subscriber leaves an empty one behind.
// Posting to an id without an entry does nothing.
TEST_F(BusTest, ClearForgetsEveryEntry) {
  MessageHandler::Add(MessageType::Update, engine::Delegate<>([&] { seen.push_back("update"); }));
  MessageHandler::Clear();
  EXPECT_FALSE(MessageHandler::HasEntry(MessageType::Update));
  MessageHandler::Dispatch(MessageType::Update);
  EXPECT_TRUE(seen.empty());
}

// Shared by both free functions, which cannot capture a local. It outlives the test, so the test
// sets it to 0 first.
int updates = 0;
void CountUpdate() { ++updates; }
void CountDays(int days) { updates += days; }

// The function's address is its identity, so the same pointer removes it and no key is needed.
TEST_F(BusTest, FreeFunctionsAreTheirOwnIdentity) {
  updates = 0;
  MessageHandler::Add(MessageType::Update, &CountUpdate);
  MessageHandler::Add(MessageType::DayChange, &CountDays);
  MessageHandler::Dispatch(MessageType::Update);
  MessageHandler::Dispatch(MessageType::DayChange, 3);
  MessageHandler::Remove(MessageType::Update, &CountUpdate);
  MessageHandler::Remove(MessageType::DayChange, &CountDays);
  MessageHandler::Dispatch(MessageType::Update);
  MessageHandler::Dispatch(MessageType::DayChange, 3);
  // One update and 3 days make 4. A removal that failed would add 1 or 3 more from the second pair
  // of posts.
  EXPECT_EQ(updates, 4);
}

// Pins the numbers behind the ids. They have gaps, so the number of entries does not tell the
// highest number: there are 69 entries, yet 80 is in use.
TEST(MessageTypeTest, EveryIdKeepsItsNumber) {
  EXPECT_EQ(engine::EnumEntries<MessageType>().size(), 69u);
  // A sample with ids next to the gaps, such as 10 before 11, and 70 and 72 around 71. An id
  // inserted or dropped without an explicit number would shift those after it and show up here.
  const std::pair<MessageType, int> cases[] = {
      {MessageType::DayChange, 0},           {MessageType::DebugPlay, 10},
      {MessageType::UpdateLeftStep, 20},     {MessageType::OnGetServerAllDataSuccessful, 32},
      {MessageType::OnFireBaseLogSuccess, 45}, {MessageType::PropChange, 53},
      {MessageType::HideTeach1Text, 60},     {MessageType::OnJourneyAniFinished, 63},
      {MessageType::ProfileHeadChange, 70},  {MessageType::OnTimedChallengeAniFinished, 72},
      {MessageType::OnGetServerAllDataFailed, 80},
  };
  for (auto [id, number] : cases) EXPECT_EQ(static_cast<int>(id), number) << engine::EnumToString(id);
  for (int missing : {11, 19, 61, 62, 71}) EXPECT_FALSE(engine::IsDefined(static_cast<MessageType>(missing)));
}

}  // namespace
