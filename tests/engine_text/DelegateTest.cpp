/*
 * Exercises the delegate lists: what makes two delegates equal, how removal picks an entry, and
 * what a raise does when the list or its targets change. Calls append short texts to a vector
 * owned by the fixture, so the tests can compare both order and arguments. Targets are engine
 * objects whose destruction the list must notice, while lambdas are told apart by a key or by
 * being copies of one delegate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/text/Delegate.h"
#include "LogLines.h"

namespace {

// Free functions cannot capture anything, so they reach the current test's vector through this
// pointer. It is valid only between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

void FreeA(int v) { g_calls->push_back("freeA" + std::to_string(v)); }
void FreeB(int v) { g_calls->push_back("freeB" + std::to_string(v)); }

struct Listener : engine::Object {
  explicit Listener(std::string tag_) : tag(std::move(tag_)) {}
  void OnValue(int v) { g_calls->push_back(tag + ".value" + std::to_string(v)); }
  void OnOther(int v) { g_calls->push_back(tag + ".other" + std::to_string(v)); }
  void OnConst(int v) const { g_calls->push_back(tag + ".const" + std::to_string(v)); }
  std::string tag;
};

// The object is not the first base: the bound call must still reach the right address.
struct Mixin {
  // The virtual destructor and pad give Mixin a size, so Listener lies at a non-zero offset inside
  // Derived and its address has to be adjusted.
  virtual ~Mixin() = default;
  int pad = 0;
};
struct Derived : Mixin, Listener {
  Derived() : Listener("derived") {}
};

class DelegateTest : public ::testing::Test {
protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
};

}  // namespace

TEST_F(DelegateTest, RemoveDropsTheLastEqualOccurrence) {
  Listener a("a");
  engine::Action<int> action;
  action.Add(&a, &Listener::OnValue);
  action += FreeA;
  action.Add(&a, &Listener::OnValue);
  action += FreeA;
  EXPECT_EQ(action.Count(), 4);

  // The list is value, freeA, value, freeA. Removing the later value and then the later freeA
  // leaves value, freeA, which is the order the raise shows.
  EXPECT_TRUE(action.Remove(engine::Bind(&a, &Listener::OnValue)));  // a newly made delegate
  action -= FreeA;
  action(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.value1", "freeA1"}));

  EXPECT_FALSE(action.Remove(FreeB));  // never added: unchanged
  EXPECT_FALSE(action.Remove(&a, &Listener::OnOther));
  EXPECT_EQ(action.Count(), 2);
}

TEST_F(DelegateTest, IdentityOfEachKind) {
  Listener a("a"), b("b");
  using D = engine::Delegate<int>;
  EXPECT_TRUE(D(&a, &Listener::OnValue) == D(&a, &Listener::OnValue));
  // A Ref and a raw pointer to the same object count as the same target.
  EXPECT_TRUE(D(engine::Ref<Listener>(&a), &Listener::OnValue) == D(&a, &Listener::OnValue));
  EXPECT_FALSE(D(&a, &Listener::OnValue) == D(&b, &Listener::OnValue));
  EXPECT_FALSE(D(&a, &Listener::OnValue) == D(&a, &Listener::OnOther));
  EXPECT_TRUE(D(FreeA) == D(FreeA));
  EXPECT_FALSE(D(FreeA) == D(FreeB));

  // Identity comes from the address of key, not from the 0 it holds, so the two different lambdas
  // compare equal.
  const int key = 0;
  auto lambda = [](int v) { g_calls->push_back("lambda" + std::to_string(v)); };
  EXPECT_TRUE(D(lambda, &key) == D([](int) {}, &key));  // same key: same identity
  D unkeyed(lambda);
  D copy = unkeyed;
  EXPECT_TRUE(copy == unkeyed);      // a lambda equals its own copies
  EXPECT_FALSE(D(lambda) == unkeyed);  // but not another delegate of the same lambda

  engine::Action<int> action;
  action += unkeyed;
  action.Add(lambda, &key);
  action += std::function<void(int)>();  // an empty function adds nothing
  EXPECT_EQ(action.Count(), 2);
  // Removes the unkeyed entry through its copy; the keyed entry made from the same lambda stays
  // until RemoveKey.
  action -= copy;
  EXPECT_TRUE(action.RemoveKey(&key));
  EXPECT_EQ(action.Count(), 0);
  EXPECT_FALSE(action);
}

TEST_F(DelegateTest, RaiseWalksTheChainAsItStoodWhenItBegan) {
  Listener late("late");
  engine::Action<int> action;
  int added = 0;
  action.Add([&](int) {
    // The counter lets only the first raise add OnOther, so the second raise calls it once.
    if (added++ == 0) action.Add(&late, &Listener::OnOther);  // first runs next time
    action.Remove(&late, &Listener::OnValue);                 // still runs this time
  });
  action.Add(&late, &Listener::OnValue);
  action(1);
  // OnValue was removed during this raise yet still ran, and OnOther was added yet did not. The
  // list now holds the lambda and OnOther.
  EXPECT_EQ(calls, (std::vector<std::string>{"late.value1"}));
  calls.clear();
  action(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"late.other2"}));

  // A delegate that clears the list mid-raise does not cut the raise short.
  engine::Action<int> clearing;
  // This lambda clears the list that holds it while it is still running, so the raise has to keep
  // the running chain alive.
  clearing.Add([&](int) { clearing.Clear(); });
  clearing += FreeA;
  calls.clear();
  clearing(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"freeA3"}));
  EXPECT_EQ(clearing.Count(), 0);
}

TEST_F(DelegateTest, ADestroyedTargetIsSkippedAndDropped) {
  auto gone = std::make_unique<Listener>("gone");
  Listener kept("kept");
  Derived derived;
  engine::Action<int> action;
  action.Add(gone.get(), &Listener::OnValue);
  action.Add(&kept, &Listener::OnConst);
  action.Add(&derived, &Listener::OnValue);
  // Made while the target still lives, so that it turns stale rather than starting out empty.
  engine::Delegate<int> stale(gone.get(), &Listener::OnValue);
  gone.reset();

  // Three were added; the entry with the destroyed target is no longer counted, even before any
  // raise.
  EXPECT_EQ(action.Count(), 2);
  EXPECT_FALSE(stale.IsAlive());
  EXPECT_FALSE(action.Remove(stale));  // a dead target equals nothing
  action(4);
  // The const method and the target at an offset are both called correctly, and the dead entry is
  // passed over.
  EXPECT_EQ(calls, (std::vector<std::string>{"kept.const4", "derived.value4"}));
  EXPECT_TRUE(action.Remove(&derived, &Listener::OnValue));
  EXPECT_EQ(action.Count(), 1);
}

TEST_F(DelegateTest, AFailingDelegateStopsTheRaiseAndReachesTheCaller) {
  engine::Action<> action;
  int after = 0;
  action.Add([] { throw std::runtime_error("boom"); });
  action.Add([&] { ++after; });
  // The exception leaves the raise at the first delegate, so the second does not run and after
  // stays 0.
  EXPECT_THROW(action(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST_F(DelegateTest, CopiesAreIndependentAndArgumentsPassThrough) {
  engine::Action<const std::string&, int> a;
  std::string seen;
  a.Add([&](const std::string& s, int n) { seen += s + std::to_string(n); });
  // The copy takes the entry present now; what is added to b later does not show up in a. Both
  // write to the same string because the lambdas capture it by reference.
  engine::Action<const std::string&, int> b = a;
  b.Add([&](const std::string& s, int) { seen += "|" + s; });
  a("x", 1);
  EXPECT_EQ(seen, "x1");
  b("y", 2);
  EXPECT_EQ(seen, "x1y2|y");

  engine::Event<int> event = FreeB;  // one delegate converts to a list
  event(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"freeB5"}));
}

TEST_F(DelegateTest, ANullTargetIsRefusedWithALog) {
  texttest::LogLines log;
  engine::Action<int> action;
  Listener* none = nullptr;
  action.Add(none, &Listener::OnValue);
  // A null raw pointer adds nothing and logs one error, so the mistake shows up where the delegate
  // is added.
  EXPECT_EQ(action.Count(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  // Removing through a ref whose object is gone is quiet: nothing can match it.
  EXPECT_FALSE(action.Remove(engine::Ref<Listener>(), &Listener::OnValue));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}
