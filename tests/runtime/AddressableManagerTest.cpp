// Addressable loads and their counts: plain assets count loads, templates
// count live instances.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "RuntimeTestSupport.h"
#include "engine/object/Templates.h"
#include "engine/routine/RoutineScheduler.h"
#include "runtime/assets/AddressableAutoRelease.h"
#include "runtime/assets/AddressableManager.h"
#include "runtime/assets/ReleaseObjectsHelper.h"

namespace {

using ZelmoCoreEx::AddressableManager;
using ZelmoCoreEx::AssetReference;
using ZelmoCoreEx::GameObjectTemplate;

// Test asset kind whose text is the raw file content, so a test can tell from the value that the
// right file was read.
struct Clip {
  std::string text;
};
// Empty kind registered for the same extension as Clip. A key already cached as a Clip can then be
// asked for as a type that does have a loader.
struct OtherKind {};

// Gives each test its own asset folder with one clip, a GUID table and a window template
// registered in code, so no shipped asset is involved.
class AddressableManagerTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    root_ = app().dataDir() / "assets";
    std::filesystem::create_directories(root_ / "Sound");
    std::ofstream(root_ / "Sound" / "click.clip") << "click";
    // Maps each GUID to a path without extension; the ".clip" part comes from the registered kind.
    // "UI/Window" has no file here, because the template registered below answers for it.
    std::ofstream(root_ / "addressables.json") << R"({"guid-click": "Sound/click", "guid-window": "UI/Window"})";
    engine::Resources::SetRoot(root_.string());
    engine::Resources::RegisterKind<Clip>({".clip"}, [](const std::string&, const std::string& bytes) {
      return std::make_shared<Clip>(Clip{bytes});
    });
    engine::Resources::RegisterKind<OtherKind>({".clip"}, [](const std::string&, const std::string&) {
      return std::make_shared<OtherKind>();
    });
    // The "Body" child lets a test see that this builder ran on the new instance.
    engine::Templates::Register("UI/Window", [](engine::GameObject& root) { engine::GameObject::Create("Body", &root); });
  }
  void TearDown() override {
    // The registration was made through a static call and does not belong to the fixture, so it
    // has to be taken back by hand.
    engine::Templates::Unregister("UI/Window");
    RuntimeTest::TearDown();
  }

  AddressableManager& am() { return *AddressableManager::GetInstance(); }

  std::filesystem::path root_;
};

// The count follows calls to LoadAsset, not the shared pointers still held: the third load drops
// its result and is counted all the same.
TEST_F(AddressableManagerTest, PlainAssetCountsEveryLoadAndReleasesOnTheLast) {
  auto first = am().LoadAsset<Clip>("Sound/click");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text, "click");
  // Compares pointers, so this asks for the very same object and not for a second copy with equal
  // text.
  EXPECT_EQ(am().LoadAsset<Clip>("Sound/click"), first);
  am().LoadAsset<Clip>("Sound/click");
  EXPECT_EQ(am().GetRefCountByKey("Sound/click"), 3);
  // The count goes 3, 2, 1, 0, and Release answers true just for the step that reaches 0. The
  // fourth call finds nothing to release and answers false, leaving the count at 0 and not below
  // it.
  EXPECT_FALSE(am().Release("Sound/click"));
  EXPECT_FALSE(am().Release("Sound/click"));
  EXPECT_TRUE(am().Release("Sound/click"));
  EXPECT_FALSE(am().Release("Sound/click"));
  EXPECT_EQ(am().GetRefCountByKey("Sound/click"), 0);
  EXPECT_TRUE(log().Contains("AddressableManager ReleaseAsset Success: Sound/click"));
  // The engine's handle went back too.
  EXPECT_EQ(engine::Addressables::RefCount("Sound/click"), 0);
}

// For templates a count of 0 has two meanings: loaded with no instance yet, or unloaded after the
// last instance died. IsLoaded tells them apart.
TEST_F(AddressableManagerTest, TemplateCountsItsLiveInstances) {
  auto tmpl = am().LoadAsset<GameObjectTemplate>("UI/Window");
  ASSERT_TRUE(tmpl);
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 0);
  EXPECT_EQ(am().LoadAsset<GameObjectTemplate>("UI/Window"), tmpl);  // a second load leaves the count
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 0);

  // Both ways of making an instance are counted, directly from the template and through the
  // manager by key, which gives 2.
  engine::GameObject* a = tmpl->Instantiate();
  engine::GameObject* b = am().InstantiateGameObject("UI/Window");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->name(), "Window");
  EXPECT_TRUE(a->Find("Body"));
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 2);

  engine::GameObject::Destroy(a);
  // The count is read after a frame has passed, once the destruction has taken effect: 2 becomes 1
  // and the template stays loaded.
  Step();
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 1);
  EXPECT_TRUE(am().IsLoaded("UI/Window"));
  engine::GameObject::Destroy(b);
  Step();
  // The last instance takes the template with it. The same count of 0 right after loading, before
  // any instance existed, did not unload it.
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 0);
  EXPECT_FALSE(am().IsLoaded("UI/Window"));
  // The next window loads the template again.
  EXPECT_TRUE(am().InstantiateGameObject("UI/Window"));
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 1);
}

// The entry is kept under the GUID text, so a load by reference and a load by string add up to 2.
// The resolved path is separate from the key: the window reports "UI/Window" as its path but keeps
// "guid-window" as its key.
TEST_F(AddressableManagerTest, ReferenceAndItsGuidShareOneEntry) {
  AssetReference ref("guid-click");
  auto byRef = am().LoadAsset<Clip>(ref);
  auto byText = am().LoadAsset<Clip>("guid-click");
  ASSERT_TRUE(byRef);
  EXPECT_EQ(byRef, byText);
  EXPECT_EQ(am().GetRefCountByKey("guid-click"), 2);
  // The window manager's template form, through its GUID.
  auto window = am().LoadAsset(AssetReference("guid-window"));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->path(), "UI/Window");
  EXPECT_EQ(window->key(), "guid-window");
}

TEST_F(AddressableManagerTest, CachedKeyAskedAsAnotherTypeGivesNothing) {
  ASSERT_TRUE(am().LoadAsset<Clip>("Sound/click"));
  // The entry holds a Clip, so this ask gets null, yet it raises the count from 1 to 2. The
  // template ask further down gets null too and leaves the count alone.
  EXPECT_FALSE(am().LoadAsset<OtherKind>("Sound/click"));
  EXPECT_EQ(am().GetRefCountByKey("Sound/click"), 2);  // counted all the same
  EXPECT_FALSE(am().LoadAsset<GameObjectTemplate>("Sound/click"));
  EXPECT_EQ(am().GetRefCountByKey("Sound/click"), 2);  // a template ask never counts
}

// Release by object looks for the loaded asset itself. An instance made from a template is a
// different object, so passing it answers false and changes no count.
TEST_F(AddressableManagerTest, ReleaseByObjectTakesTheAssetNotAnInstance) {
  auto tmpl = am().LoadAsset<GameObjectTemplate>("UI/Window");
  engine::GameObject* instance = tmpl->Instantiate();
  EXPECT_FALSE(am().Release(instance));
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 1);
  // The count is 1 at this point, and the template is unloaded while its instance is still alive.
  EXPECT_TRUE(am().Release(tmpl));
  EXPECT_FALSE(am().IsLoaded("UI/Window"));
  // The instance dies later with its key no longer loaded: nothing changes.
  engine::GameObject::Destroy(instance);
  Step();
  EXPECT_FALSE(am().IsLoaded("UI/Window"));
  // A null pointer is accepted and answers false.
  EXPECT_FALSE(am().Release(std::shared_ptr<Clip>()));
}

// A failed load leaves no entry behind, neither here nor in the engine's own counts. That is why
// the same key succeeds once its file has been written.
TEST_F(AddressableManagerTest, FailedLoadLogsStoresNothingAndRetries) {
  EXPECT_FALSE(am().LoadAsset<Clip>("Sound/missing"));
  EXPECT_FALSE(am().LoadAsset<GameObjectTemplate>("UI/Missing"));
  // The spelling "Falied" is part of the logged text and has to match it letter for letter.
  EXPECT_TRUE(log().Contains("AddressableManager LoadAsset Falied: Sound/missing Failed"));
  EXPECT_TRUE(log().Contains("AddressableManager LoadAsset Falied: UI/Missing Failed"));
  EXPECT_EQ(am().GetRefCountByKey("Sound/missing"), 0);
  EXPECT_EQ(engine::Addressables::RefCount("Sound/missing"), 0);
  std::ofstream(root_ / "Sound" / "missing.clip") << "late";
  EXPECT_TRUE(am().LoadAsset<Clip>("Sound/missing"));
}

TEST_F(AddressableManagerTest, AsyncLoadCallsBackOnALaterFrame) {
  std::shared_ptr<Clip> got;
  // The callbacks capture these locals by reference, so the routine must call back before the test
  // body ends; the steps below see to that.
  bool called = false;
  engine::RoutineScheduler::Main().Start(nullptr, am().LoadAssetAsync<Clip>("Sound/click", [&](std::shared_ptr<Clip> c) {
    called = true;
    got = std::move(c);
  }));
  // Nothing is cached yet, so the callback must not have run inside Start. The caller can rely on
  // getting control back first.
  EXPECT_FALSE(called);
  Step(2);
  ASSERT_TRUE(called);
  ASSERT_TRUE(got);
  EXPECT_EQ(am().GetRefCountByKey("Sound/click"), 1);
  // Cached: the callback comes inside the start call and the count goes up.
  called = false;
  engine::RoutineScheduler::Main().Start(nullptr, am().LoadAssetAsync<Clip>("Sound/click", [&](std::shared_ptr<Clip>) {
    called = true;
  }));
  EXPECT_TRUE(called);
  EXPECT_EQ(am().GetRefCountByKey("Sound/click"), 2);
}

TEST_F(AddressableManagerTest, AsyncFailuresLogInTheirOwnWords) {
  int calls = 0;
  // Each callback adds 1 for a null result and 100 for a real asset. Two failures give exactly 2,
  // while one failure and one success would give 101.
  engine::RoutineScheduler::Main().Start(
      nullptr, am().LoadAssetAsync<Clip>("Sound/none", [&](std::shared_ptr<Clip> c) { calls += c ? 100 : 1; }));
  engine::RoutineScheduler::Main().Start(
      nullptr, am().LoadAssetAsync<Clip>(AssetReference("guid-none"), [&](std::shared_ptr<Clip> c) { calls += c ? 100 : 1; }));
  Step(3);
  EXPECT_EQ(calls, 2);
  // The failure by plain key is logged as coloured text and is not among the errors. The failure
  // by reference is the single error, without colour tags.
  EXPECT_TRUE(log().Contains("<color=#ff0000>AddressableManager LoadAssetAsync Falied: Sound/none Failed</color>"));
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_EQ(log().Errors()[0], "AddressableManager LoadAssetAsync Falied: guid-none Failed");
}

TEST_F(AddressableManagerTest, AsyncInstantiateGivesACountedInstance) {
  engine::GameObject* made = nullptr;
  engine::RoutineScheduler::Main().Start(nullptr,
                                         am().InstantiateGameObjectAsync("UI/Window", [&](engine::GameObject* go) { made = go; }));
  Step();
  ASSERT_TRUE(made);
  EXPECT_EQ(am().GetRefCountByKey("UI/Window"), 1);
  // This component sits on the instance made by the manager, next to a count of 1 for the one live
  // copy.
  EXPECT_TRUE(made->GetComponent<ZelmoCoreEx::AddressableAutoRelease>());
}

// Covers two edge cases of the helper's list: an object added twice is released and logged once,
// and an object destroyed earlier is skipped without a log line.
TEST_F(AddressableManagerTest, ReleaseHelperDestroysItsObjectsWithItself) {
  auto* holder = engine::GameObject::Create("Holder");
  auto* helper = holder->AddComponent<ZelmoCoreEx::ReleaseObjectsHelper>();
  auto* a = engine::GameObject::Create("A");
  auto* gone = engine::GameObject::Create("Gone");
  // A Ref turns false once its object is destroyed, so it can be tested at the end, when the raw
  // pointer may no longer be used.
  engine::Ref<engine::GameObject> aRef(a);
  helper->AddReleaseObject(a);
  helper->AddReleaseObject(a);
  helper->AddReleaseObject(gone);
  engine::GameObject::Destroy(gone);
  // Lets the destruction of "Gone" finish before the holder goes, so the helper meets an entry
  // that is already dead.
  Step();
  engine::GameObject::Destroy(holder);
  // Two frames, because A is destroyed as a consequence of the holder's own destruction.
  Step(2);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(log().Count("<color=#00ff00>Will Release A</color>"), 1);
  EXPECT_FALSE(log().Contains("Will Release Gone"));
}

}  // namespace
