// The resource manager: its configuration assets, loads by path and the
// routines it hosts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeTestSupport.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/routine/Waits.h"
#include "runtime/assets/GameResourceManager.h"

namespace {

// Has no behaviour. Its presence tells a copy of Pipe/TestItem from one of Pipe/Bare when a load
// asks for a component.
class Marker : public engine::Component {};

struct OldLevel {
  // The default differs from the 12 written to the test's level file, so a result of 7 can only
  // mean that the fallback was used.
  int moves = 7;
  static constexpr auto Fields = engine::json::Fields(engine::json::F("moves", &OldLevel::moves));
};

class GameResourceManagerTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Templates are registered by name through static calls, so TearDown takes both names out
    // again to keep them from reaching the next test.
    engine::Templates::Register("Pipe/TestItem", [](engine::GameObject& root) { root.AddComponent<Marker>(); });
    engine::Templates::Register("Pipe/Bare", [](engine::GameObject&) {});
  }
  void TearDown() override {
    engine::Templates::Unregister("Pipe/TestItem");
    engine::Templates::Unregister("Pipe/Bare");
    RuntimeTest::TearDown();
  }
};

TEST_F(GameResourceManagerTest, ManagerMadeOnDemandHasItsConfigurationAssets) {
  GameResourceManager* rm = GameResourceManager::I();
  ASSERT_TRUE(rm);
  EXPECT_EQ(rm->gameObject()->name(), "GameResourceManager");
  ASSERT_TRUE(rm->GameCommonConfigs);
  EXPECT_EQ(rm->GameCommonConfigs->GameConstConfigs->GoldRewardCount_Common, 100);
  // The path keeps its {0} placeholder: loading the configuration does not fill it in.
  EXPECT_EQ(rm->GameCommonConfigs->soundResourcesConfigs.Sound_pingzi_full, "Sound/pingzi_full{0}");
  EXPECT_TRUE(rm->ABTestConfigs && rm->LevelConfigs && rm->pipeConfigs && rm->colorList && rm->pipeAnimationConfigs &&
              rm->pipeCommonConfigs && rm->journeyConfigs && rm->profileConfig && rm->remoteConfig);
  // The board's records arrive with their content, not as empty shells.
  EXPECT_GT(rm->colorList->Count(), 1);
  EXPECT_FALSE(rm->pipeCommonConfigs->PipeScaleConfigs.empty());
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log().Errors().empty()) << log().Errors().front();
}

TEST_F(GameResourceManagerTest, ManagerPlacedInASceneKeepsWhatItsBuilderSet) {
  auto hub = std::make_shared<GameCommonConfigs>();
  hub->NotchScreenDebug = false;
  // The builder captures the shared pointer by value, so the test and the manager hold the same
  // object and can be compared by pointer below.
  engine::SceneManager::Register("ResourceScene", [hub](engine::Scene&) {
    auto* go = engine::GameObject::Create("Resources");
    auto* rm = go->AddComponent<GameResourceManager>();
    rm->GameCommonConfigs = hub;  // what a designer set; the scene wakes after its builder
  });
  engine::SceneManager::LoadScene("ResourceScene");
  GameResourceManager* rm = GameResourceManager::I();
  EXPECT_EQ(rm->gameObject()->name(), "Resources");
  // Equal pointers show that waking did not replace a configuration already set. Only the fields
  // left empty, such as colorList, are filled from the files.
  EXPECT_EQ(rm->GameCommonConfigs, hub);
  // Fields its wake found empty came from the files.
  EXPECT_TRUE(rm->colorList);
}

TEST_F(GameResourceManagerTest, TemplatesAreInstantiatedUnderTheManagerOrTheParent) {
  GameResourceManager* rm = GameResourceManager::I();
  // With no parent given, the new object goes under the manager's own object. The load with a
  // parent below puts it there instead.
  engine::GameObject* item = rm->Load<engine::GameObject>("Pipe/TestItem");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->parent(), rm->gameObject());
  auto* board = engine::GameObject::Create("Board");
  Marker* marker = rm->Load<Marker>("Pipe/TestItem", board->transform());
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->gameObject()->parent(), board);
  // A template without the component gives nothing and leaves nothing behind.
  EXPECT_FALSE(rm->Load<Marker>("Pipe/Bare", board->transform()));
  // The one child is the marker's object from the load before. The copy of Pipe/Bare is gone
  // without a step in between, and its refusal accounts for the single error.
  EXPECT_EQ(board->childCount(), 1u);
  EXPECT_EQ(log().Errors().size(), 1u);
}

TEST_F(GameResourceManagerTest, OtherAssetsComeBackAsLoadedAndMissesAreLogged) {
  GameResourceManager* rm = GameResourceManager::I();
  auto text = rm->Load<engine::TextAsset>("Configs/ColorList");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->name, "ColorList");
  EXPECT_FALSE(rm->Load<engine::TextAsset>("Configs/Nothing"));
  EXPECT_FALSE(rm->Load<engine::GameObject>("Pipe/Nothing"));
  // A path that climbs out of the asset root ends like a plain miss: an empty result and one log
  // line with the path as it was asked for.
  EXPECT_FALSE(rm->Load<engine::TextAsset>("../outside"));
  EXPECT_EQ(log().Count("[ResManager] load error, Configs/Nothing"), 1);
  EXPECT_EQ(log().Count("[ResManager] load error, Pipe/Nothing"), 1);
  EXPECT_EQ(log().Count("[ResManager] load error, ../outside"), 1);
}

TEST_F(GameResourceManagerTest, OldLevelFilesFallBackToDefaults) {
  auto root = app().dataDir() / "assets";
  std::filesystem::create_directories(root / "Old/leveldata/newleveldata_b");
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete before anything reads it.
  std::ofstream(root / "Old/leveldata/newleveldata_b/level_3.json") << R"({"moves": 12})";
  // A string where the field is an int: the file is found but cannot be read into the type, which
  // is a different failure from the missing level 9.
  std::ofstream(root / "Old/leveldata/newleveldata_b/level_4.json") << R"({"moves": "many"})";
  // The root is switched before the manager is first asked for, so the level loads below look in
  // this test's own directory.
  engine::Resources::SetRoot(root.string());
  GameResourceManager* rm = GameResourceManager::I();
  EXPECT_EQ(rm->LoadJsonFromResources_Old<OldLevel>(3).moves, 12);
  EXPECT_TRUE(log().Contains("JSON文件加载成功：Old/leveldata/newleveldata_b/level_3"));
  // A file that fails to parse and a file that does not exist both give a default-made OldLevel,
  // so callers get moves = 7 and no exception. Only the log tells the two apart.
  EXPECT_EQ(rm->LoadJsonFromResources_Old<OldLevel>(4).moves, 7);
  EXPECT_TRUE(log().Contains("JSON反序列化失败："));
  EXPECT_EQ(rm->LoadJsonFromResources_Old<OldLevel>(9).moves, 7);
  EXPECT_TRUE(log().Contains("JSON文件加载失败：Resources/Old/leveldata/newleveldata_b/level_9 不存在"));
}

TEST_F(GameResourceManagerTest, SpritesBeforeInitializeAreRefusedNotACrash) {
  GameResourceManager* rm = GameResourceManager::I();
  // Initialize has not run here, so the request must end in an empty sprite and one logged error.
  EXPECT_FALSE(rm->GetSpriteFromLocalSpriteAtlas("Atlas/Common_Atlas", "icon_PropRollback"));
  EXPECT_EQ(log().Errors().size(), 1u);
}

TEST_F(GameResourceManagerTest, HostsRoutinesOnItsObject) {
  GameResourceManager* rm = GameResourceManager::I();
  int steps = 0;
  // The counter comes in as a parameter, which is copied into the coroutine frame. A capture would
  // stay in the lambda object, and the routine would depend on that object outliving it.
  auto routine = [](int* n) -> engine::Routine {
    ++*n;
    co_await engine::NextFrame();
    ++*n;
  };
  engine::RoutineHandle handle = rm->StartIEnumerator(routine(&steps));
  EXPECT_EQ(steps, 1);
  Step();
  EXPECT_EQ(steps, 2);
  // The routine has run to its end by now and the handle still tests true, so a true handle does
  // not mean that a routine is still running.
  EXPECT_TRUE(handle);
}

}  // namespace

namespace {

class AtlasTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    auto root = app().dataDir() / "assets";
    std::filesystem::create_directories(root / "Atlas" / "Deep");
    // Both files get the same sprites, so tests with two atlases differ only in the path, and the
    // deeper one gives a path with more than one slash.
    const char* atlas = R"({"sprites": [
        {"name": "icon_a", "size": [8, 8], "shapes": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": "#ff0000"}]},
        {"name": "icon_b", "size": [4, 4], "shapes": [{"type": "circle", "center": [2, 2], "radius": 2, "fill": "#00ff00"}]}]})";
    std::ofstream(root / "Atlas" / "Test.json") << atlas;
    std::ofstream(root / "Atlas" / "Deep" / "Inner.json") << atlas;
    engine::Resources::SetRoot(root.string());
    rm_ = GameResourceManager::I();
    rm_->Initialize();
    // Drops what was logged while the manager was made and initialized under this small asset
    // root, so the tests count only their own lines.
    log().Clear();
  }
  // Goes past the manager to overloads it is not asked for here. rm_ is null until SetUp has run.
  ScriptsCode::SpriteResourceHandler& handler() { return *rm_->_spriteResourceHandler; }
  GameResourceManager* rm_ = nullptr;
};

TEST_F(AtlasTest, ASpriteIsLoadedOnceAndCached) {
  engine::SpritePtr first = rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_a");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "icon_a");
  EXPECT_EQ(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_a"), first);
  EXPECT_TRUE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_b"));
  // Three requests for two sprites give one line, so the atlas is loaded once and then serves its
  // other sprites too.
  EXPECT_EQ(log().Count("GetSpriteFromLocalSpriteAtlas new Atlas/Test"), 1);
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(AtlasTest, AMissingSpriteIsLoggedEveryTime) {
  ASSERT_TRUE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_a"));
  const int id = ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Test");
  EXPECT_FALSE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "nope"));
  EXPECT_FALSE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "nope"));
  // A missing sprite in a loaded atlas is not remembered as a miss: two requests give two lines.
  // The line names the atlas by its id, which is why the id is looked up first.
  EXPECT_EQ(log().Count("atlasId= " + std::to_string(id) + " spriteName= nope"), 2);
}

TEST_F(AtlasTest, AFailedAtlasIsLoggedOnceAndStaysEmpty) {
  EXPECT_FALSE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Missing", "icon_a"));
  // An atlas that fails to load still gets an id, and the last check shows that it keeps the same
  // one after more requests.
  const int id = ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Missing");
  EXPECT_GT(id, 0);
  // The atlas appears later: it is not looked for again.
  auto root = app().dataDir() / "assets";
  std::filesystem::copy_file(root / "Atlas" / "Test.json", root / "Atlas" / "Missing.json");
  // The file now exists and does contain icon_a, so an empty result can only come from the
  // remembered failure. These later requests log nothing either, which keeps the error count at 1.
  EXPECT_FALSE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Missing", "icon_a"));
  EXPECT_FALSE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Missing", "icon_b"));
  EXPECT_EQ(log().Count("[ResManager] load error, Atlas/Missing"), 1);
  EXPECT_EQ(log().Errors().size(), 1u);
  EXPECT_EQ(ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Missing"), id);
}

TEST_F(AtlasTest, AddressablePathsRegisterWithoutLoading) {
  EXPECT_FALSE(handler().GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_a", true));
  // The first call, with true, registered the path without an atlas. This one, with false, finds
  // that entry and gives nothing, where a fresh path would have been loaded. Neither counts as an
  // error.
  EXPECT_FALSE(handler().GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_a", false));
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(AtlasTest, IdsKeepGrowingAndInitializeForgetsTheAtlases) {
  rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_a");
  rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Deep/Inner", "icon_a");
  const int first = ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Test");
  const int second = ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Deep/Inner");
  EXPECT_NE(first, second);
  rm_->Initialize();
  // Zero means that no atlas is registered under the path.
  EXPECT_EQ(ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Test"), 0);
  EXPECT_TRUE(rm_->GetSpriteFromLocalSpriteAtlas("Atlas/Test", "icon_a"));
  // Initialize drops the atlases but does not restart the numbering. If the two had ids 4 and 5,
  // the reloaded one gets at least 6, so an id kept from before cannot point at a different atlas.
  EXPECT_GT(ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Test"), std::max(first, second));
}

TEST_F(AtlasTest, FullPathsSplitAtTheLastSlash) {
  // Splits into Atlas/Deep/Inner and icon_b. A split at the first slash would look for an atlas
  // called Atlas instead.
  EXPECT_TRUE(handler().GetSpriteFromLocalSpriteAtlas("Atlas/Deep/Inner/icon_b", false));
  EXPECT_GT(ScriptsCode::SpriteResourceHandler::AtlasIdOf("Atlas/Deep/Inner"), 0);
  EXPECT_FALSE(handler().GetSpriteFromLocalSpriteAtlas("no-slash", false));
  EXPECT_FALSE(handler().GetSpriteFromLocalSpriteAtlas("", false));
}

TEST_F(AtlasTest, HeldAtlasesAndUnloading) {
  auto atlas = engine::SpriteAtlas::Load("Atlas/Test");
  ASSERT_TRUE(atlas);
  // The atlas was loaded without the handler. Passing it in here registers it under its own name,
  // which the lookup by name below relies on.
  engine::SpritePtr sprite = handler().GetSpriteFromSpriteAtlas(atlas, "icon_b");
  ASSERT_TRUE(sprite);
  int calls = 0;
  handler().GetSpriteFromSpriteAtlas(atlas->name(), "icon_b", [&](engine::SpritePtr s) {
    ++calls;
    EXPECT_EQ(s, sprite);
  });
  // For a name that is not registered the callback is not called at all, not even with an empty
  // sprite. The count of 1 right afterwards also shows that the callback of a known atlas runs
  // inside the call.
  handler().GetSpriteFromSpriteAtlas("Never/Registered", "icon_b", [&](engine::SpritePtr) { ++calls; });
  EXPECT_EQ(calls, 1);
  handler().UnLoadSpriteAtlasAsset(atlas);
  EXPECT_EQ(ScriptsCode::SpriteResourceHandler::AtlasIdOf(atlas->name()), 0);
  EXPECT_FALSE(handler().GetSpriteFromSpriteAtlas(999, "icon_b"));
}

}  // namespace
