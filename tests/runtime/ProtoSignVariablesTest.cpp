// Prototype objects, sign objects, the visibility link and game variables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RuntimeTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "runtime/actions/GameObjectVisibleLink.h"
#include "runtime/actions/GameProtoObjectsManager.h"
#include "runtime/actions/GameSignObjectsManager.h"
#include "runtime/actions/GameVariablesManager.h"
#include "runtime/actions/SignGameObject.h"

namespace {

using engine::GameObject;
using ZelmoCoreEx::GameProtoObjectsManager;
using ZelmoCoreEx::GameSignObjectsManager;
using ZelmoCoreEx::GameVariablesManager;

// A resource kind that counts its loads.
struct Token {
  std::string text;
  // Static, so the count outlives a test and SetUp has to zero it. Only the loader registered
  // there raises it, which is how a test tells a real load from an object that was already held.
  static inline int loads = 0;
};

class FrameworkAssetsTest : public runtime_test::RuntimeTest {
protected:
  // The base SetUp has to come first: it makes the app whose data folder UseTempAssetRoot builds
  // on, and it resets the resources, which would undo a root set earlier.
  void SetUp() override {
    RuntimeTest::SetUp();
    root_ = UseTempAssetRoot();
    std::filesystem::create_directories(root_ / "ZelmoCoreExData");
    // Both folders must exist before a test writes into them, because std::ofstream creates no
    // folders and Write reports no failure.
    std::filesystem::create_directories(root_ / "Proto");
    Token::loads = 0;
    engine::Resources::RegisterKind<Token>({".token"}, [](const std::string&, const std::string& bytes) {
      ++Token::loads;
      return std::make_shared<Token>(Token{bytes});
    });
  }
  void TearDown() override {
    // Runs after each test of this fixture, also where nothing was registered under the path, so a
    // template made by one test is not left for the next.
    engine::Templates::Unregister("Proto/Card");
    RuntimeTest::TearDown();
  }

  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // can be read straight away. A path that can't be opened writes nothing and raises no error.
  void Write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

  std::filesystem::path root_;
};

// ---- prototype objects ----------------------------------------------------------------

class ProtoObjectsTest : public FrameworkAssetsTest {
protected:
  // Files, template and start hook are all in place before Boot, since the tests expect a manager
  // that already has its list once the engine has started.
  void SetUp() override {
    FrameworkAssetsTest::SetUp();
    Write("Proto/coin.token", "coin");
    Write("Proto/star.token", "star");
    Write("Proto/readme.txt", "notes");
    engine::Templates::Register("Proto/Card", [](GameObject&) {});
    // The order of the records sets the indexes the tests use: coin 0, star 1, card 2, gone 3,
    // notes 4. "gone" points at a path that is never written, and "notes" belongs to no group.
    Write("ZelmoCoreExData/GameProtoObjects.json", R"({"mDatas_": [
      {"mName_": "coin", "mPath_": "Proto/coin", "mGroup_": "shop"},
      {"mName_": "star", "mPath_": "Proto/star", "mGroup_": "shop"},
      {"mName_": "card", "mPath_": "Proto/Card", "mGroup_": "cards"},
      {"mName_": "gone", "mPath_": "Proto/missing", "mGroup_": "cards"},
      {"mName_": "notes", "mPath_": "Proto/readme"}], "mGroupNames_": ["shop", "cards"]})");
    GameProtoObjectsManager::RegisterEngineStartHook();
    app().Boot();
  }
  GameProtoObjectsManager& manager() { return *GameProtoObjectsManager::GetInstance(); }
};

TEST_F(ProtoObjectsTest, IndexesPastTheListLoadNothingAndAnIndexLoadsOnce) {
  ASSERT_TRUE(manager().mDatas);
  // The list has five records, so 0 to 4 are valid, and 5 and -1 lie just outside either end. Both
  // give null without reaching the loader, which the count of 0 confirms.
  EXPECT_EQ(manager().GetProtoObject<Token>(5), nullptr) << "index equal to the count";
  EXPECT_EQ(manager().GetProtoObject<Token>(-1), nullptr);
  EXPECT_EQ(Token::loads, 0);

  auto coin = manager().GetProtoObject<Token>(0);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->text, "coin");
  engine::Resources::Release("Proto/coin");  // only the manager holds it now
  // A second load would build another Token and bring the count to 2. The same pointer with a
  // count of 1 shows that the look-up by name finds what the look-up by index stored.
  EXPECT_EQ(manager().GetProtoObject<Token>("coin"), coin);
  EXPECT_EQ(Token::loads, 1);
  EXPECT_TRUE(manager().IsProtoObjectLoaded(0));
  EXPECT_TRUE(manager().IsProtoObjectLoaded("coin"));

  // A template entry loads as a template; a plain file as its text.
  auto card = manager().GetProtoObject<ZelmoCoreEx::GameObjectTemplate>("card");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->path(), "Proto/Card");
  auto notes = manager().GetProtoObject<engine::TextAsset>("notes");
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->text, "notes");
}

TEST_F(ProtoObjectsTest, AMissAndAWrongKindGiveNothingWithTheirLogLines) {
  EXPECT_EQ(manager().GetProtoObject<Token>("gone"), nullptr);
  EXPECT_EQ(log().Count("============ GetProtoObject Failed : [gone]"), 1);
  EXPECT_FALSE(manager().IsProtoObjectLoaded("gone"));
  // A failure is not remembered: the second request goes through the load again and writes its own
  // log line, so repeated requests for a missing asset repeat the message.
  EXPECT_EQ(manager().GetProtoObject<Token>("gone"), nullptr);
  EXPECT_EQ(log().Count("============ GetProtoObject Failed : [gone]"), 2) << "a miss is tried again";

  EXPECT_EQ(manager().GetProtoObject<Token>("card"), nullptr);
  // The expected text stops before the requested kind, so the check rests on the entry's name and
  // on the kind it was loaded as.
  EXPECT_EQ(log().Count("[GameProtoObjectsManager] \"card\" loaded as a template, not as "), 1);
  EXPECT_TRUE(manager().IsProtoObjectLoaded("card")) << "the loaded template stays cached";
  EXPECT_TRUE(manager().GetProtoObject<ZelmoCoreEx::GameObjectTemplate>("card"));
  // This name is in no record at all, unlike "gone", which is listed but has no asset. The caller
  // gets null in both cases.
  EXPECT_EQ(manager().GetProtoObject<Token>("nobody"), nullptr);
}

TEST_F(ProtoObjectsTest, ReleasingAGroupEmptiesBothLookUpsAndTheNextGetLoadsAgain) {
  ASSERT_TRUE(manager().GetProtoObject<Token>("coin"));
  ASSERT_TRUE(manager().GetProtoObject<Token>("star"));
  ASSERT_TRUE(manager().GetProtoObject<ZelmoCoreEx::GameObjectTemplate>("card"));
  // The saver holds one entry for each loaded object, here coin, star and card. Releasing "shop"
  // takes out two of them, so 3 - 2 = 1 is left below.
  EXPECT_EQ(manager().mProtoObjectHashSaver_.size(), 3u);
  manager().ReleaseProtoObjectByGroup("shop", true);
  for (const char* name : {"coin", "star"}) EXPECT_FALSE(manager().IsProtoObjectLoaded(name)) << name;
  // Index and name are checked apart because an object can be reached through either. A release
  // that cleared only one of them would leave the other handing out the old object.
  EXPECT_FALSE(manager().IsProtoObjectLoaded(0));
  EXPECT_FALSE(manager().IsProtoObjectLoaded(1));
  EXPECT_TRUE(manager().IsProtoObjectLoaded("card"));
  EXPECT_EQ(manager().mProtoObjectHashSaver_.size(), 1u);

  // The manager's release need not empty the resource cache, so the asset is dropped there too and
  // the next get must run the loader. Coin made the count 1, star 2, and coin again makes it 3;
  // the card is a template and doesn't count.
  engine::Resources::Release("Proto/coin");
  ASSERT_TRUE(manager().GetProtoObject<Token>(0));
  EXPECT_EQ(Token::loads, 3);
  manager().ReleaseProtoObject("card");
  // Released by name and checked by index, so one call has to clear both look-ups.
  EXPECT_FALSE(manager().IsProtoObjectLoaded(2));
}

// Neither JSON file is written here, so both managers start without data. Getters then answer null
// or 0 and setters false, with no error logged. A 0 from GetVariableValue can therefore mean an
// unknown name as well as a variable that stands at zero.
TEST_F(FrameworkAssetsTest, WithoutAssetsTheManagersStayEmptyAndSilent) {
  GameProtoObjectsManager::RegisterEngineStartHook();
  GameVariablesManager::RegisterEngineStartHook();
  app().Boot();
  EXPECT_FALSE(GameProtoObjectsManager::GetInstance()->mDatas);
  EXPECT_EQ(GameProtoObjectsManager::GetInstance()->GetProtoObject<Token>(0), nullptr);
  EXPECT_FALSE(GameVariablesManager::GetInstance()->SetVariableValue("any", 1));
  EXPECT_EQ(GameVariablesManager::GetInstance()->GetVariableValue("any"), 0);
  EXPECT_TRUE(log().Errors().empty());
}

// ---- sign objects and the visibility link ------------------------------------------------

TEST_F(FrameworkAssetsTest, TheFirstSignKeepsItsNameAndAnyDestroyRemovesIt) {
  // The builder fills in the name and the overwrite flag after AddComponent has returned, so the
  // signing has to happen later than that, but before Instantiate hands back the object the test
  // looks up.
  engine::Templates::Register("Proto/Card", [](GameObject& root) {
    auto* sign = root.AddComponent<ZelmoCoreEx::SignGameObject>();
    sign->mSignName_ = "card";
    sign->mOverwrite_ = false;
  });
  GameObject* first = engine::Templates::Instantiate("Proto/Card");
  GameObject* second = engine::Templates::Instantiate("Proto/Card");
  auto& signs = *GameSignObjectsManager::GetInstance();
  EXPECT_EQ(signs.GetSignedObject("card"), first);
  EXPECT_EQ(signs.SignGameObejctCount(), 1);
  // The second object never held the name, yet destroying it clears the entry while the first is
  // still alive: removal goes by name and not by owner. The frame step lets the destroy take
  // effect before the check.
  GameObject::Destroy(second);
  Step();
  EXPECT_EQ(signs.GetSignedObject("card"), nullptr) << "the name goes with either";
  EXPECT_EQ(signs.SignGameObejctCount(), 0);

  // The last argument allows overwriting. A free name is taken without it, a taken one is refused,
  // and with it even null is accepted, after which the look-up gives null.
  EXPECT_TRUE(signs.SignGameObject("hand", first, false));
  EXPECT_FALSE(signs.SignGameObject("hand", second, false));
  EXPECT_TRUE(signs.SignGameObject("hand", nullptr, true));
  EXPECT_EQ(signs.GetSignedObject("hand"), nullptr);
}

TEST_F(FrameworkAssetsTest, AVisibilityLinkSwitchesItsObjectsOnWhenEnabledAndOffOnRequest) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  a->SetActive(false);
  b->SetActive(false);
  // The panel is switched off before the link is added, so the list can be filled before the link
  // is first enabled. On an active panel it would be enabled with an empty list.
  panel->SetActive(false);
  auto* link = panel->AddComponent<ZelmoCoreEx::GameObjectVisibleLink>();
  link->mLinkedObjectList_ = {a, b};
  panel->SetActive(true);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  // In spite of its name, this call switches the linked objects off; switching them on came from
  // activating the panel.
  link->On();
  EXPECT_FALSE(a->activeSelf() || b->activeSelf());
}

// ---- game variables ---------------------------------------------------------------------

class GameVariablesTest : public FrameworkAssetsTest {
protected:
  void SetUp() override {
    FrameworkAssetsTest::SetUp();
    // "lives" carries a value of 99 that must lose to its default of 5. "stars" is listed twice,
    // with defaults 0 and 7, and the later record wins.
    Write("ZelmoCoreExData/GameVariablesData.json", R"({"mDatas_": [
      {"mName_": "lives", "mDefaultValue_": 5, "mValue_": 99, "mType_": 1},
      {"mName_": "stars", "mDefaultValue_": 0},
      {"mName_": "stars", "mDefaultValue_": 7, "mType_": 2}]})");
    GameVariablesManager::RegisterEngineStartHook();
    app().Boot();
  }
  GameVariablesManager& manager() { return *GameVariablesManager::GetInstance(); }
};

// Heard uses the pointer without a null check, so a test sets calls before the first change, and
// the vector must live as long as the listener can be called.
struct Listener : engine::Component {
  std::vector<std::string>* calls = nullptr;
  void Heard(const std::string& name, int value) { calls->push_back("listener " + name + "=" + std::to_string(value)); }
};

TEST_F(GameVariablesTest, ChangesCallTheNamesCallbacksInOrderWithTheNewValue) {
  EXPECT_EQ(manager().GetVariableValue("lives"), 5) << "runs start at the defaults";
  EXPECT_EQ(manager().GetVariableValue("stars"), 7) << "a repeated name ends on its last record";
  std::vector<std::string> calls;
  manager().RegisterVariableChangedCallback(
      "lives", [&](const std::string& name, int v) { calls.push_back("first " + name + "=" + std::to_string(v)); });
  auto* listener = GameObject::Create("Ear")->AddComponent<Listener>();
  listener->calls = &calls;
  manager().RegisterVariableChangedCallback("lives", {listener, &Listener::Heard});
  // The amount is added to the current value: 5 + (-3) = 2. Both callbacks receive that result,
  // not the difference, in the order they were registered.
  EXPECT_TRUE(manager().ChangeVariableValue("lives", -3));
  EXPECT_EQ(manager().GetVariableValue("lives"), 2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first lives=2", "listener lives=2"}));

  // A name without a record is refused with false by both calls; it is not created on the fly.
  EXPECT_FALSE(manager().SetVariableValue("nobody", 1));
  EXPECT_FALSE(manager().ChangeVariableValue("nobody", 1));
  manager().Reset();
  EXPECT_EQ(manager().GetVariableValue("lives"), 5);
  EXPECT_EQ(calls.size(), 2u) << "a reset calls nothing";

  // The two callbacks are still registered and run for these changes too, so the check on
  // calls.size() has to stand before them. The lowest int is written as -2147483647 - 1 because
  // 2147483648 does not fit an int.
  manager().SetVariableValue("lives", 2147483647);
  manager().ChangeVariableValue("lives", 1);
  EXPECT_EQ(manager().GetVariableValue("lives"), -2147483647 - 1) << "wraps at 32 bits";
}

TEST_F(GameVariablesTest, UnregisteringTheLastCallbackRemovesTheName) {
  int heard = 0;
  auto* listener = GameObject::Create("Ear")->AddComponent<Listener>();
  std::vector<std::string> calls;
  listener->calls = &calls;
  manager().RegisterVariableChangedCallback("stars", {listener, &Listener::Heard});
  // Registering the same object and method twice is not merged, so each registration needs its own
  // removal.
  manager().RegisterVariableChangedCallback("stars", {listener, &Listener::Heard});
  // The argument is a newly built pair, so a callback is matched by its object and method, not by
  // the instance that was registered.
  manager().UnRegisterVariableChangedCallback("stars", {listener, &Listener::Heard});
  manager().SetVariableValue("stars", 1);
  EXPECT_EQ(calls.size(), 1u) << "one registration of two went";
  manager().UnRegisterVariableChangedCallback("stars", {listener, &Listener::Heard});
  // The key itself must be gone, not merely left with an empty list.
  EXPECT_EQ(manager().mDataChangedActionDic_.count("stars"), 0u);
  manager().SetVariableValue("stars", 2);
  EXPECT_EQ(calls.size(), 1u);

  // A callback may drop every callback of its own name while it runs.
  manager().RegisterVariableChangedCallback("lives", [&](const std::string&, int) {
    ++heard;
    manager().UnRegisterVariableChangedCallback("lives");
  });
  manager().RegisterVariableChangedCallback("lives", [&](const std::string&, int) { ++heard; });
  // The first callback raises heard to 1 and removes the name, yet the second still runs and makes
  // it 2. The next change finds no callbacks and leaves it there.
  manager().SetVariableValue("lives", 3);
  EXPECT_EQ(heard, 2) << "the call runs the callbacks as they stood";
  manager().SetVariableValue("lives", 4);
  EXPECT_EQ(heard, 2);
}

TEST_F(GameVariablesTest, AReloadDropsEarlierRegistrations) {
  int heard = 0;
  manager().RegisterVariableChangedCallback("lives", [&](const std::string&, int) { ++heard; });
  // Loading again replaces the callbacks along with the data, so whoever wants to hear changes
  // after a reload must register again.
  manager().InitWhenEngineStart();
  manager().SetVariableValue("lives", 1);
  EXPECT_EQ(heard, 0);
  ASSERT_TRUE(manager().GetGameVariable("lives"));
  // The record's "mType_": 1 is read as this enum value.
  EXPECT_EQ(manager().GetGameVariable("lives")->mType_, ZelmoCoreEx::GameVariable::GameVariableType::eGloble);
  // The two probes differ only in their names, so the name decides the answer.
  EXPECT_TRUE(manager().mSrcData_->CheckVariableExist(ZelmoCoreEx::GameVariable("stars", 0, {})));
  EXPECT_FALSE(manager().mSrcData_->CheckVariableExist(ZelmoCoreEx::GameVariable("coins", 0, {})));
}

}  // namespace
