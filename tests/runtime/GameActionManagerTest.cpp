// The game-action registry: loading the asset, indexing by name and
// description, and the editor operations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "runtime/actions/GameActionManager.h"
#include "ui/framework/actions/WindowActionKinds.h"

namespace {

using ZelmoCoreEx::GameActionManager;

// Starts with an empty data folder: until a test calls WriteAsset there is no actions file, which
// the missing-asset test relies on.
class GameActionManagerTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    root_ = app().dataDir() / "assets";
    std::filesystem::create_directories(root_ / "ZelmoCoreExData");
    engine::Resources::SetRoot(root_.string());
  }

  // Writing the file is not enough, as an earlier load may be cached; releasing the path makes the
  // next load read the new text.
  void WriteAsset(const std::string& json) {
    std::ofstream(root_ / "ZelmoCoreExData" / "GameActions.json") << json;
    engine::Resources::Release(ZelmoCoreEx::GameActions::ResourcePath());
  }

  // Builds the JSON of one action whose sequence holds the given number of empty sequences. Tests
  // use that number as a mark to tell records apart through getActionCount. Names are pasted in
  // unescaped, so they must not contain quotes or backslashes.
  static std::string Action(const std::string& name, const std::string& des, int children = 0) {
    std::string list;
    // Puts a comma before each item but the first, so 2 children give two objects with one comma
    // between them and 0 gives an empty list.
    for (int i = 0; i < children; ++i) list += std::string(i ? "," : "") + R"({"kind":"ZelmoCoreEx.ActionSequence"})";
    return R"({"m_Name":")" + name + R"(","m_Description":")" + des +
           R"(","m_Action":{"kind":"ZelmoCoreEx.ActionSequence","tweenList_":[)" + list + "]}}";
  }
  // Joins finished action records into the asset's list in the order given, which matters because
  // the first of two duplicates wins.
  static std::string Asset(std::initializer_list<std::string> actions) {
    std::string out = R"({"m_Actions":[)";
    bool first = true;
    for (auto& a : actions) {
      out += (first ? "" : ",") + a;
      first = false;
    }
    return out + "]}";
  }

  GameActionManager& manager() { return *GameActionManager::GetInstance(); }

  std::filesystem::path root_;
};

TEST_F(GameActionManagerTest, EngineStartHookLoadsTheAsset) {
  WriteAsset(Asset({Action("pop", "ui_pop", 2)}));
  // Has to be registered before Boot, which triggers it. The test makes no refresh call of its
  // own, so finding the action shows that the hook loaded it.
  GameActionManager::RegisterEngineStartHook();
  app().Boot();
  auto action = manager().GetActionByDescription("ui_pop");
  ASSERT_TRUE(action);
  EXPECT_EQ(action->m_Name, "pop");
  EXPECT_EQ(action->m_Action->getActionCount(), 2);
  EXPECT_EQ(manager().GetActionByName("pop"), action);
  // Run on an object it becomes one playing sequence with the callbacks.
  auto* target = engine::GameObject::Create("Button");
  std::vector<std::string> calls;
  auto played = action->m_Action->Run(
      target, nullptr, [&] { calls.push_back("start"); }, [&] { calls.push_back("end"); });
  ASSERT_TRUE(played);
  EXPECT_TRUE(played->IsPlaying());
  // The sequence holds nothing but empty sequences, so a quarter of a second is enough to reach
  // the end callback.
  RunFor(0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
}

TEST_F(GameActionManagerTest, DuplicatesKeepTheFirstAndAreLogged) {
  // The child counts 1, 2 and 3 mark the three records. The second repeats a description and the
  // third repeats a name.
  WriteAsset(Asset({Action("a", "shared", 1), Action("b", "shared", 2), Action("a", "own", 3)}));
  manager().InitWhenGameActionRefresh();
  EXPECT_EQ(manager().GetActionByDescription("shared")->m_Name, "a");
  EXPECT_EQ(manager().GetActionByDescription("shared")->m_Action->getActionCount(), 1);
  // A duplicate description still registers its name, and the reverse.
  EXPECT_EQ(manager().GetActionByName("b")->m_Action->getActionCount(), 2);
  // Names and descriptions are indexed separately: the third record is found by "own", while the
  // name "a" still leads to the first.
  EXPECT_EQ(manager().GetActionByDescription("own")->m_Action->getActionCount(), 3);
  EXPECT_EQ(manager().GetActionByName("a")->m_Action->getActionCount(), 1);
  EXPECT_EQ(manager().GetAllActionsDescription(), (std::vector<std::string>{"shared", "own"}));
  EXPECT_TRUE(log().Contains("GameAction 描述重复:shared"));
  EXPECT_TRUE(log().Contains("GameAction 名称重复:a"));
}

TEST_F(GameActionManagerTest, LookupsBeforeLoadingFindNothing) {
  WriteAsset(Asset({Action("pop", "ui_pop")}));
  // Lookups do not load anything. The file already holds "ui_pop", yet it counts as not registered
  // until something loads the asset.
  EXPECT_FALSE(manager().GetActionByDescription("ui_pop"));
  EXPECT_TRUE(manager().IsActionDescriptionNotRegisted("ui_pop"));
  // The description list loads the asset itself, and hands out the list itself.
  std::vector<std::string>& list = manager().GetAllActionsDescription();
  EXPECT_EQ(list, std::vector<std::string>{"ui_pop"});
  // Compares addresses, so a caller that edits the returned list edits the registry's own.
  EXPECT_EQ(&list, &manager().GetAllActionsDescription());
  EXPECT_TRUE(manager().GetActionByDescription("ui_pop"));
}

// A missing file is treated as normal and logs no error, unlike a file that does not parse. Adding
// is refused, as there is no loaded asset to hold the new action.
TEST_F(GameActionManagerTest, MissingAssetLeavesTheRegistryEmptyAndQuiet) {
  manager().InitWhenGameActionRefresh();
  EXPECT_FALSE(manager().GameActionsData());
  EXPECT_TRUE(manager().GetAllActionsDescription().empty());
  EXPECT_FALSE(manager().AddGameAction("x", "y"));
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(GameActionManagerTest, BrokenAssetIsLoggedAndLoadsAsNothing) {
  WriteAsset("{not json");
  manager().InitWhenGameActionRefresh();
  // One failed load gives one error. Nothing is kept from it, so a later request for the data goes
  // back to the file.
  EXPECT_EQ(log().Errors().size(), 1u);
  EXPECT_TRUE(manager().IsActionNameNotRegisted(""));
  EXPECT_FALSE(manager().GameActionsData());  // tries again, logs again
}

TEST_F(GameActionManagerTest, AddRefusesTakenKeysAndCopiesTheClone) {
  WriteAsset(Asset({Action("pop", "ui_pop", 2)}));
  manager().InitWhenGameActionRefresh();
  // A taken name or a taken description is enough for a refusal, even when the other one is new.
  EXPECT_FALSE(manager().AddGameAction("pop", "new"));
  EXPECT_FALSE(manager().AddGameAction("new", "ui_pop"));
  auto source = manager().GetActionByName("pop");
  auto added = manager().AddGameAction("copy", "ui_copy", source->m_Action.get());
  ASSERT_TRUE(added);
  EXPECT_EQ(added->m_Action->getActionCount(), 2);
  // Same child count but a different object, so the new action does not share its sequence with
  // the source.
  EXPECT_NE(added->m_Action, source->m_Action);
  EXPECT_EQ(manager().GameActionsData()->m_Actions.size(), 2u);
  EXPECT_EQ(manager().GetAllActionsDescription(), (std::vector<std::string>{"ui_pop", "ui_copy"}));
}

// The records go from a, b, c, d to a, c, d after the first delete, then to a, d, c after the
// move. The description list follows as d1, d3, d2, although b never had an entry in it.
TEST_F(GameActionManagerTest, DeleteAndMoveKeepTheListsInStepWithDuplicates) {
  WriteAsset(Asset({Action("a", "d1"), Action("b", "d1"), Action("c", "d2"), Action("d", "d3")}));
  manager().InitWhenGameActionRefresh();
  // "b" owns no description: deleting it must not drop d1's entry.
  EXPECT_TRUE(manager().DeleteGameActionByName("b"));
  EXPECT_EQ(manager().GetAllActionsDescription(), (std::vector<std::string>{"d1", "d2", "d3"}));
  EXPECT_TRUE(manager().GetActionByDescription("d1"));
  EXPECT_TRUE(manager().MoveUpGameActionByName("d"));
  EXPECT_EQ(manager().GetAllActionsDescription(), (std::vector<std::string>{"d1", "d3", "d2"}));
  // By now "a" is first and "c" is last, so neither can move further. Those moves answer false,
  // just like a move of an unknown name.
  EXPECT_FALSE(manager().MoveUpGameActionByName("a"));
  EXPECT_FALSE(manager().MoveDownGameActionByName("c"));
  EXPECT_FALSE(manager().MoveDownGameActionByName("nobody"));
  // Removes "c", the owner of d2, from both indexes and from the asset, leaving "a" and "d".
  // Asking again for d2 finds nothing and answers false.
  EXPECT_TRUE(manager().DeleteGameActionByDescription("d2"));
  EXPECT_FALSE(manager().GetActionByName("c"));
  EXPECT_EQ(manager().GameActionsData()->m_Actions.size(), 2u);
  EXPECT_FALSE(manager().DeleteGameActionByDescription("d2"));
}

TEST_F(GameActionManagerTest, ShippedAssetLoads) {
  // The shipped actions use the window steps too, which the game always registers.
  ZelmoCoreEx::RegisterWindowActionKinds();
  // Replaces the root set by the fixture, whose folder holds no actions file in this test.
  engine::Resources::SetRoot({});
  manager().InitWhenGameActionRefresh();
  EXPECT_TRUE(manager().GameActionsData());
  EXPECT_TRUE(log().Errors().empty());
}

}  // namespace
