// The red-dot tree: sums climbing the paths.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "ui/reddot/RedDotManager.h"

namespace {

// Drives the red-dot singleton through its public calls and checks the sums it reports and the
// events it raises. The manager is reset both before and after each test, so no counts carry over.
// Listen feeds every event into the shared map, so its place relative to SetValue decides which
// changes a test gets to see.
class RedDotTest : public ::testing::Test {
protected:
  void SetUp() override { RedDotManager::ResetForTests(); }
  void TearDown() override { RedDotManager::ResetForTests(); }
  RedDotManager& dots() { return *RedDotManager::Instance(); }

  // Records every event raised on the named nodes.
  void Listen(std::initializer_list<const char*> paths) {
    for (const char* p : paths) {
      std::string key = p;
      dots().GetNode(p)->AddListener([this, key](int v) { events[key].push_back(v); });
    }
  }
  std::map<std::string, std::vector<int>> events;
};

TEST_F(RedDotTest, SumsClimbThePathTree) {
  Listen({"/challenge/daily", "/challenge", "/"});
  dots().SetValue("/challenge/daily", 1);
  EXPECT_EQ(events["/challenge/daily"], std::vector<int>{1});
  EXPECT_EQ(events["/challenge"], std::vector<int>{1});
  EXPECT_EQ(events["/"], std::vector<int>{1});
  // This spelling, without a leading slash and with a trailing one, reaches the same branch: 1 + 1
  // gives 2 at /challenge and at the root.
  dots().SetValue("challenge/reward/", 1);
  EXPECT_EQ(dots().GetValue("/challenge"), 2);
  EXPECT_EQ(dots().GetValue("/"), 2);
  dots().SetValue("/challenge/daily", 0);
  EXPECT_EQ(dots().GetValue("//challenge"), 1);
  EXPECT_EQ(dots().GetNode("/challenge/daily")->Path(), "/challenge/daily/");
}

TEST_F(RedDotTest, AnUnchangedValueTellsNobodyUnlessForced) {
  dots().SetValue("/challenge/daily", 1);
  Listen({"/challenge/daily", "/challenge", "/"});
  dots().SetValue("/challenge/daily", 1);
  EXPECT_TRUE(events.empty());
  dots().SetValue("/challenge/daily", 1, true);
  EXPECT_EQ(events["/challenge/daily"], std::vector<int>{1});
  EXPECT_EQ(events["/challenge"], std::vector<int>{1});
  EXPECT_EQ(events["/"], std::vector<int>{1});
}

TEST_F(RedDotTest, AChangeStopsAtTheFirstUnchangedSum) {
  dots().SetValue("/a/x", 1);
  dots().SetValue("/b/y", 1);
  Listen({"/"});
  // Moving a count between siblings leaves their parent's sum as it was.
  dots().SetValue("/a/x/deep", 1);
  // The root still totals 2: /a/x goes on counting 1 once its child holds 1, instead of adding up
  // to 2.
  EXPECT_TRUE(events["/"].empty());
}

TEST_F(RedDotTest, EmptyPathsAreNothing) {
  EXPECT_EQ(dots().GetValue(""), 0);
  EXPECT_EQ(dots().GetNode(""), nullptr);
  dots().SetValue("", 5);
  EXPECT_EQ(dots().GetValue("/"), 0);
  EXPECT_TRUE(dots().GetNode("/")->Children().empty());
  // Reading is enough to create the nodes on a path: the value is 0, yet the root now has a child.
  EXPECT_EQ(dots().GetValue("/fresh/two"), 0);
  EXPECT_EQ(dots().GetNode("/")->Children().count("fresh"), 1u);
}

}  // namespace
