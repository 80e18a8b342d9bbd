/*
 * Checks several singleton bases that differ in where the instance lives and what happens after it
 * goes. Some are components on game objects, found in a scene or made on first access, some are
 * plain objects, and one is a data asset loaded from a file. Small managers defined here record
 * what their constructors or wake-ups saw. Instances and counters are static, so the fixture
 * resets the counters and flags and loads an empty scene before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/singletons/BehaviourSingleton.h"
#include "core/singletons/BrantleSingleton.h"
#include "core/singletons/ListenerObject.h"
#include "core/singletons/PersistentSingleton.h"
#include "core/singletons/SceneSingleton.h"
#include "core/singletons/ScriptableObjectAtResources.h"
#include "core/singletons/Singleton.h"
#include "core/singletons/SingletonHideInHierarchy.h"
#include "core/singletons/SingletonInspected.h"
#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/io/Resources.h"
#include "engine/object/Scene.h"
#include "engine/testing/HeadlessApp.h"

// Test managers live in the namespaces their bases come from, so the made
// objects carry names like the real ones.
namespace ZelmoCoreEx {
class TestWindowManager : public Singleton<TestWindowManager> {
public:
  int wakes = 0;
  // What an access from inside Awake answered. It stays null when the flag below is off.
  TestWindowManager* seenInWake = nullptr;
  // Static because it has to be set before the instance exists: Awake runs during the very access
  // that makes it.
  static inline bool reachInWake = false;

protected:
  void Awake() override {
    ++wakes;
    if (reachInWake) seenInWake = GetInstance();
  }
};
class TestInspected : public SingletonInspected<TestInspected> {
public:
  TestInspected() { ++made; }
  // Counts constructions across instances, as a freed address may be used again.
  static inline int made = 0;
};
class TestRegistry : public SingletonHideInHierarchy<TestRegistry> {
public:
  TestRegistry() { seenInConstructor = GetInstance(); }
  // The value 1 is only a marker and must not be dereferenced. It tells an access that answered
  // null from one that never took place.
  TestRegistry* seenInConstructor = reinterpret_cast<TestRegistry*>(1);
};
}  // namespace ZelmoCoreEx

namespace Board {
class TestBoardManager : public BehaviourSingleton<TestBoardManager> {};
}  // namespace Board

class TestFeatureManager : public Singleton<TestFeatureManager> {
public:
  TestFeatureManager() {
    // Counted before the possible throw, so a failed construction counts as well.
    ++constructed;
    seenInConstructor = Instance();
    if (failNext) {
      // Cleared before throwing, so just one construction fails and the next can succeed.
      failNext = false;
      throw std::runtime_error("config missing");
    }
  }
  TestFeatureManager* seenInConstructor = reinterpret_cast<TestFeatureManager*>(1);
  static inline int constructed = 0;
  static inline bool failNext = false;
};

namespace Brantle {
class TestAdManager : public Singleton<TestAdManager> {};
class TestWaitHost : public PersistentSingleton<TestWaitHost> {};
class TestSceneHost : public SceneSingleton<TestSceneHost> {};
struct TestTable : ScriptableObjectAtResources<TestTable> {
  // Given without an extension; the file loaded in the test is this path plus ".txt".
  static constexpr ScriptableObjectResourcePathAttribute ResourcePath{"Configs/TestTable"};
  std::string text;
};
}  // namespace Brantle

namespace {

using engine::GameObject;
using engine::SceneManager;

// Walks the whole tree under each root, so children count too. Objects kept across scene loads are
// included, which lets the tests notice a second kept host.
int CountNamed(const std::string& name) {
  int n = 0;
  for (engine::Scene* scene : SceneManager::LoadedScenes()) {
    for (auto& root : scene->roots()) {
      root->ForEachInTree([&](GameObject& o) { n += o.name() == name ? 1 : 0; });
    }
  }
  return n;
}

class SingletonTest : public ::testing::Test {
protected:
  // Both scenes are empty. Tests begin in "Level" and load "Home" to see what survives a change of
  // scene.
  void SetUp() override {
    SceneManager::Register("Level", [](engine::Scene&) {});
    SceneManager::Register("Home", [](engine::Scene&) {});
    SceneManager::LoadScene("Level");
    TestFeatureManager::constructed = 0;
    ZelmoCoreEx::TestInspected::made = 0;
    TestFeatureManager::failNext = false;
    ZelmoCoreEx::TestWindowManager::reachInWake = false;
  }
  engine::testing::HeadlessApp app;
};

TEST_F(SingletonTest, FrameworkSingletonMakesOneNamedPersistentObject) {
  auto* first = ZelmoCoreEx::TestWindowManager::GetInstance();
  auto* second = ZelmoCoreEx::TestWindowManager::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  // The name is a fixed prefix and the type name with a dot in place of the C++ scope marks.
  EXPECT_EQ(first->gameObject()->name(), "(singleton) ZelmoCoreEx.TestWindowManager");
  EXPECT_EQ(CountNamed("(singleton) ZelmoCoreEx.TestWindowManager"), 1);

  SceneManager::LoadScene("Home");
  // The same instance after a scene change shows that its object is kept.
  EXPECT_EQ(ZelmoCoreEx::TestWindowManager::GetInstance(), first);
}

TEST_F(SingletonTest, FrameworkSingletonIgnoresPlacedComponentsAndRemakesAfterDestory) {
  auto* placed = GameObject::Create("placed")->AddComponent<ZelmoCoreEx::TestWindowManager>();
  auto* made = ZelmoCoreEx::TestWindowManager::GetInstance();
  // This base does not search the scene, so a component placed there is not adopted.
  EXPECT_NE(made, placed);

  made->Destory();
  // The singleton counts as gone at once, before the frame ends. The old component can still be
  // asked for its object because it is removed only in the step below.
  EXPECT_FALSE(ZelmoCoreEx::TestWindowManager::IsInstantiated());
  GameObject* oldHost = made->gameObject();
  auto* again = ZelmoCoreEx::TestWindowManager::GetInstance();
  EXPECT_NE(again->gameObject(), oldHost);
  app.Step();
  // Destory takes the component only; its bare host object stays.
  EXPECT_EQ(oldHost->GetComponent<ZelmoCoreEx::TestWindowManager>(), nullptr);
  // The old component goes away after its replacement was made, and that must not clear the new
  // instance.
  EXPECT_EQ(ZelmoCoreEx::TestWindowManager::GetInstance(), again);
}

// The instance has to be known before its Awake runs. Otherwise the access inside would start
// making a second one, and the wake count and the number of hosts would show it.
TEST_F(SingletonTest, AnAccessFromInsideTheWakeUpAnswersTheComponentBeingMade) {
  ZelmoCoreEx::TestWindowManager::reachInWake = true;
  auto* made = ZelmoCoreEx::TestWindowManager::GetInstance();
  EXPECT_EQ(made->seenInWake, made);
  EXPECT_EQ(made->wakes, 1);
  EXPECT_EQ(CountNamed("(singleton) ZelmoCoreEx.TestWindowManager"), 1);
}

// A freed instance's address may come back for the next one, so the tests
// count instances made rather than compare addresses.
TEST_F(SingletonTest, InspectedSingletonAnswersNullOnceItWentAwayWithoutDestory) {
  auto* first = ZelmoCoreEx::TestInspected::GetInstance();
  // Ending it this way allows a new instance on the next access, which the count of 2 confirms.
  first->Destory();
  app.Step();
  auto* second = ZelmoCoreEx::TestInspected::GetInstance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ZelmoCoreEx::TestInspected::made, 2) << "a new instance after Destory";

  // Here the host is destroyed without Destory, and later accesses answer null. Asking twice shows
  // that the first null does not lead to a new instance.
  GameObject::Destroy(second->gameObject());
  app.Step();
  EXPECT_EQ(ZelmoCoreEx::TestInspected::GetInstance(), nullptr);
  EXPECT_EQ(ZelmoCoreEx::TestInspected::GetInstance(), nullptr);
}

TEST_F(SingletonTest, BehaviourSingletonTakesAnActivePlacedInstance) {
  auto* placed = GameObject::Create("Board")->AddComponent<Board::TestBoardManager>();
  EXPECT_EQ(Board::TestBoardManager::I(), placed);
  // No object with the type's name exists, so the placed component was adopted and nothing was
  // made.
  EXPECT_EQ(CountNamed("TestBoardManager"), 0);
  // It is not kept: it goes with its scene, and the next access makes one.
  SceneManager::LoadScene("Home");
  auto* made = Board::TestBoardManager::I();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "TestBoardManager");
}

// An inactive component is not found by the search, so a new object is made. Unlike an adopted
// one, it goes to the persistent scene.
TEST_F(SingletonTest, BehaviourSingletonMakesAKeptObjectWhenOnlyAnInactiveOneIsPlaced) {
  GameObject* inactive = GameObject::Create("Board");
  inactive->AddComponent<Board::TestBoardManager>();
  inactive->SetActive(false);
  auto* made = Board::TestBoardManager::I();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made->gameObject(), inactive);
  EXPECT_EQ(made->gameObject()->name(), "TestBoardManager");
  EXPECT_TRUE(made->gameObject()->scene()->isPersistent());

  // Destroying the made object does not block the singleton; the next access makes one
  // replacement.
  GameObject::Destroy(made->gameObject());
  app.Step();
  auto* remade = Board::TestBoardManager::I();
  ASSERT_NE(remade, nullptr);
  EXPECT_EQ(CountNamed("TestBoardManager"), 1);
}

TEST_F(SingletonTest, PlainSingletonIsMadeOnceAndFreshAfterDispose) {
  auto* first = TestFeatureManager::Instance();
  EXPECT_EQ(first, TestFeatureManager::Instance());
  // An access from the constructor answers null and does not start a second construction.
  EXPECT_EQ(first->seenInConstructor, nullptr);  // its own access while being made
  EXPECT_FALSE(TestFeatureManager::IsDisposed());

  first->Dispose();
  EXPECT_TRUE(TestFeatureManager::IsDisposed());
  EXPECT_FALSE(TestFeatureManager::IsInstanceExists());
  EXPECT_NE(TestFeatureManager::Instance(), nullptr);
  // The disposed mark stays set even though a new instance exists. To learn whether there is one
  // now, ask IsInstanceExists.
  EXPECT_TRUE(TestFeatureManager::IsDisposed());
  // One construction before Dispose and one after. The number also relies on the test beginning
  // without an instance.
  EXPECT_EQ(TestFeatureManager::constructed, 2) << "a new instance after Dispose";
}

// A constructor that throws leaves no instance stored, so the next access tries again and is not
// stuck with a half-made one.
TEST_F(SingletonTest, PlainSingletonRetriesAfterAThrowingConstructor) {
  TestFeatureManager::failNext = true;
  EXPECT_THROW(TestFeatureManager::Instance(), std::runtime_error);
  EXPECT_FALSE(TestFeatureManager::IsInstanceExists());
  EXPECT_NE(TestFeatureManager::Instance(), nullptr);
}

TEST_F(SingletonTest, PlainObjectBasesMakeOneInstance) {
  EXPECT_EQ(Brantle::TestAdManager::Instance(), Brantle::TestAdManager::Instance());
  auto* registry = ZelmoCoreEx::TestRegistry::GetInstance();
  EXPECT_EQ(registry, ZelmoCoreEx::TestRegistry::GetInstance());
  EXPECT_EQ(registry->seenInConstructor, nullptr);
}

TEST_F(SingletonTest, PersistentSingletonLivesOnTheSharedPersistentNode) {
  auto* host = Brantle::TestWaitHost::Instance();
  EXPECT_EQ(host, Brantle::TestWaitHost::Instance());
  // The host is a shared node and is not named after the type. Loading another scene leaves both
  // the node and the instance in place.
  EXPECT_EQ(host->gameObject()->name(), "PersistentNode");
  SceneManager::LoadScene("Home");
  EXPECT_EQ(Brantle::TestWaitHost::Instance(), host);
  EXPECT_EQ(CountNamed("PersistentNode"), 1);
}

// The component is adopted where it is. Its own object receives the node component and moves to
// the persistent scene.
TEST_F(SingletonTest, APersistentSingletonPlacedElsewhereKeepsItsObject) {
  GameObject* placed = GameObject::Create("Drawer");
  auto* host = placed->AddComponent<Brantle::TestWaitHost>();
  EXPECT_EQ(Brantle::TestWaitHost::Instance(), host);
  EXPECT_NE(placed->GetComponent<Brantle::PersistentNode>(), nullptr);
  EXPECT_TRUE(placed->scene()->isPersistent());
}

TEST_F(SingletonTest, SceneSingletonLandsOnTheScenesNodeAndGoesWithTheScene) {
  // Made beforehand to show that an existing node with this name is used.
  GameObject* node = GameObject::Create("SceneSingletonNode");
  auto* host = Brantle::TestSceneHost::Instance();
  EXPECT_EQ(host->gameObject(), node);
  EXPECT_TRUE(Brantle::TestSceneHost::HaveInstance());

  SceneManager::LoadScene("Home");
  // Asks without making anything, so it can show that the instance went with its scene.
  EXPECT_FALSE(Brantle::TestSceneHost::HaveInstance());
  auto* next = Brantle::TestSceneHost::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject()->name(), "SceneSingletonNode");
  // The new scene had no node, so one was made; the old one is gone, which leaves a single match.
  EXPECT_EQ(CountNamed("SceneSingletonNode"), 1);
}

TEST_F(SingletonTest, DataAssetIsLoadedOnceFromItsDeclaredPath) {
  const auto root = app.dataDir() / "assets";
  std::filesystem::create_directories(root / "Configs");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(root / "Configs" / "TestTable.txt") << "prices";
  engine::Resources::SetRoot(root.string());
  int loads = 0;
  // The loader captures the local counter by reference, so it must not run once this test has
  // ended.
  engine::Resources::RegisterKind<Brantle::TestTable>(
      {".txt"}, [&](const std::string&, const std::string& bytes) {
        ++loads;
        auto table = std::make_shared<Brantle::TestTable>();
        table->text = bytes;
        return table;
      });
  auto table = Brantle::TestTable::data();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->text, "prices");
  // The second access returns the same shared object, and one load confirms that the file was not
  // read again.
  EXPECT_EQ(Brantle::TestTable::data(), table);
  EXPECT_EQ(loads, 1);
  // The root is a static setting, so it is set back to keep later tests out of this test's folder.
  engine::Resources::SetRoot("");
}

TEST_F(SingletonTest, ListenerObjectsReceiveEventsWhileTheyExist) {
  struct Listener : Brantle::ListenerObject {
    int heard = 0;
    Listener() {
      // Capturing this is sound because the registration ends with the object, as the count after
      // the inner block shows.
      eventListener().Listen("Refresh", [this](const std::any&) { ++heard; });
    }
  };
  // Compared as a difference, so listeners registered elsewhere do not matter.
  int before = Brantle::EventListener::RegisteredCount();
  {
    Listener listener;
    EXPECT_EQ(Brantle::EventListener::RegisteredCount(), before + 1);
    Brantle::EventListener::Send("Refresh");
    // Another event name must not reach the listener, so it hears one event and not two.
    Brantle::EventListener::Send("Other");
    EXPECT_EQ(listener.heard, 1);
  }
  EXPECT_EQ(Brantle::EventListener::RegisteredCount(), before);
  Brantle::EventListener::Send("Refresh");  // nothing dangling is called
}

}  // namespace
