/*
 * Exercises small framework tools: class search, callbacks by name, shared query buffers, file
 * sizes, colours, component and clip searches, the ray drawer, the portrait lock and the screen
 * cache. Sample classes come first and register themselves for the class search, so the tests only
 * have to query. Tests that need scene objects use a fixture with a headless app and step it to
 * let frames and time pass. Several tools keep state behind static calls, so the order of calls
 * within a test matters: later expectations build on what earlier calls left behind.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/screen/ForcePortraitMode.h"
#include "core/screen/ScreenManager.h"
#include "core/tools/AnimatorHelper.h"
#include "core/tools/ColorExtension.h"
#include "core/tools/FrameworkGameObjectExtension.h"
#include "core/tools/GlobleUtil.h"
#include "core/tools/RayInfoDrawerManager.h"
#include "core/tools/ReflectionHelper.h"
#include "core/tools/RuntimeEditorMessageBridge.h"
#include "engine/anim/Animation.h"
#include "engine/input/Screen.h"
#include "engine/object/App.h"
#include "engine/object/GameObject.h"
#include "engine/testing/HeadlessApp.h"

using engine::GameObject;
using ZelmoCoreEx::RuntimeEditorMessageBridge;
using ZelmoCoreEx::Tools::GlobleUtil;

// Classes for the class search, in a module of their own.
namespace searchtest {
struct TrackTag {
  std::string id;
};
struct OtherTag {};
struct ITrack {
  virtual ~ITrack() = default;
  virtual void Run() = 0;
};
struct BaseTrack : ITrack {
  void Run() override {}
};
struct ColorTrack : BaseTrack {};
// Leaves Run pure, so it cannot be instantiated: the subclass search has to pass over it, while
// the annotation search still reports it.
struct AbstractTrack : ITrack {};
struct Unrelated {};
// Initialising this constant runs the registrations as a side effect. Their order is also the
// order in which the tests expect the search results.
inline const bool kRegistered = [] {
  using Brantle::Util::ReflectionHelper;
  ReflectionHelper::Register<BaseTrack>("searchtest", TrackTag{"base"});
  ReflectionHelper::Register<ColorTrack>("searchtest", OtherTag{});
  ReflectionHelper::Register<AbstractTrack>("searchtest", TrackTag{"abstract"});
  ReflectionHelper::Register<Unrelated>("searchtest");
  return true;
}();
}  // namespace searchtest

namespace {

TEST(ReflectionHelperTest, FindsRegisteredSubclassesAndAnnotations) {
  using Brantle::Util::ReflectionHelper;
  ASSERT_TRUE(searchtest::kRegistered);
  // Keeps only this module's classes, so that registrations from elsewhere cannot disturb the
  // comparison.
  auto names = [](const std::vector<ReflectionHelper::ClassInfo>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) {
      if (c.module == "searchtest") out.push_back(c.name);
    }
    return out;
  };
  EXPECT_EQ(names(ReflectionHelper::FindAllSubclassesOf<searchtest::ITrack>()),
            (std::vector<std::string>{"searchtest.BaseTrack", "searchtest.ColorTrack"}));
  EXPECT_EQ(names(ReflectionHelper::FindAllSubclassesOf<searchtest::BaseTrack>()),
            (std::vector<std::string>{"searchtest.ColorTrack"}));

  auto direct = ReflectionHelper::FindAllClassesWithAttribute<searchtest::TrackTag>(false);
  ASSERT_EQ(direct.size(), 2u);
  EXPECT_EQ(direct[0].second.id, "base");
  // With inheritance on, ColorTrack is found through its base class and brings BaseTrack's tag
  // along; its own OtherTag plays no part. It stands second because it was registered second.
  auto inherited = ReflectionHelper::FindAllClassesWithAttribute<searchtest::TrackTag>(true);
  ASSERT_EQ(inherited.size(), 3u);
  EXPECT_EQ(inherited[1].first.name, "searchtest.ColorTrack");
  EXPECT_EQ(inherited[1].second.id, "base");
}

// The cast needs a std::string inside the any; a plain literal would throw. That is why the calls
// below wrap "x".
std::any First(const RuntimeEditorMessageBridge::Arguments& a) { return std::string("first:") + std::any_cast<std::string>(a.at(0)); }
std::any Second(const RuntimeEditorMessageBridge::Arguments&) { return 2; }

TEST(BridgeTest, CallbacksByName) {
  engine::testing::HeadlessApp app;
  RuntimeEditorMessageBridge::RegisterMessageCallback("refresh", &First);
  RuntimeEditorMessageBridge::RegisterMessageCallback("refresh", &Second);
  // With two callbacks under one name the caller gets the result of the one registered last;
  // removing that one brings back the result of the earlier one.
  std::any result = RuntimeEditorMessageBridge::InvokeCallbackByMessage("refresh", {std::string("x")});
  EXPECT_EQ(std::any_cast<int>(result), 2);
  RuntimeEditorMessageBridge::UnRegisterMessageCallback("refresh", &Second);
  result = RuntimeEditorMessageBridge::InvokeCallbackByMessage("refresh", {std::string("x")});
  EXPECT_EQ(std::any_cast<std::string>(result), "first:x");
  RuntimeEditorMessageBridge::UnRegisterMessageCallback("refresh", &First);
  EXPECT_FALSE(RuntimeEditorMessageBridge::InvokeCallbackByMessage("refresh").has_value());

  int key = 0;
  RuntimeEditorMessageBridge::RegisterMessageCallback(
      "count", RuntimeEditorMessageBridge::MessageCallback([](const auto&) { return std::any(7); }, &key));
  EXPECT_EQ(std::any_cast<int>(RuntimeEditorMessageBridge::InvokeCallbackByMessage("count")), 7);
  RuntimeEditorMessageBridge::UnRegisterMessageCallback("count");
  EXPECT_FALSE(RuntimeEditorMessageBridge::InvokeCallbackByMessage("count").has_value());
  // A name that was never registered is no error: the returned any is simply empty, as it is after
  // the last callback is removed.
  EXPECT_FALSE(RuntimeEditorMessageBridge::InvokeCallbackByMessage("never").has_value());
}

TEST(GlobleUtilTest, SharedBuffersGrowOnlyWhenAsked) {
  engine::testing::HeadlessApp app;
  // A size of 0 asks for the buffer as it stands, which is null until one has been requested, so
  // this check has to come first.
  EXPECT_EQ(GlobleUtil::GetGlobleColliderArray(0), nullptr);
  auto* eight = GlobleUtil::GetGlobleColliderArray(8);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ(eight->size(), 8u);
  // A smaller request gets the existing larger buffer, so a caller cannot take size() for the size
  // it asked for. The flag in the next call forces the exact size.
  EXPECT_EQ(GlobleUtil::GetGlobleColliderArray(4), eight);
  auto* four = GlobleUtil::GetGlobleColliderArray(4, true);
  EXPECT_EQ(four->size(), 4u);
  EXPECT_EQ(GlobleUtil::GetGlobleColliderArray(0), four);
  EXPECT_EQ(GlobleUtil::GetGlobleRaycastHitArray(3)->size(), 3u);
  EXPECT_EQ(GlobleUtil::GetGlobleRaycastHit2DArray(2)->size(), 2u);
  EXPECT_EQ(GlobleUtil::GetGlobleCollider2DArray(1)->size(), 1u);

  GlobleUtil::GetGlobleStringBuilder() += "event";
  // Passing false keeps the text. The default call empties the shared builder before handing it
  // out, so whatever an earlier user left there is lost.
  EXPECT_EQ(GlobleUtil::GetGlobleStringBuilder(false), "event");
  EXPECT_EQ(GlobleUtil::GetGlobleStringBuilder(), "");
  EXPECT_EQ(GlobleUtil::GetEngineLayerNames(), nullptr);
}

TEST(GlobleUtilTest, FileSizes) {
  // Halves round to even: 1.5K and 2.5K both read 2K, 3.5K reads 4K. The unit is picked before
  // rounding, which is why 1048575 reads 1024K and not 1M. The negative size stays in bytes.
  struct Case {
    double size;
    const char* text;
  } cases[] = {{0, "0B"},       {1023, "1023B"}, {1024, "1K"},     {1536, "2K"},   {2560, "2K"},
               {3584, "4K"},    {1048575, "1024K"}, {1048576, "1M"}, {1073741824, "1G"}, {-5, "-5B"}};
  for (const auto& c : cases) EXPECT_EQ(GlobleUtil::FormatFileSize(c.size), c.text) << c.size;
  EXPECT_EQ(GlobleUtil::FormatFileSize(std::pow(1024.0, 5) * 3), "3P");
  // P is the last unit, so a size that would need the next one throws, and so does infinity.
  EXPECT_THROW(GlobleUtil::FormatFileSize(std::pow(1024.0, 6)), std::out_of_range);
  EXPECT_THROW(GlobleUtil::FormatFileSize(std::numeric_limits<double>::infinity()), std::out_of_range);
}

TEST(ColorExtensionTest, Colours) {
  const engine::Color c = ColorExtension::GetNewColorWithIntValue(0xFF8000, 1);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 128 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0);
  // The top byte is ignored: 0x7FFF8000 gives the same colour as 0xFF8000.
  EXPECT_EQ(ColorExtension::GetNewColorWithIntValue(static_cast<int>(0x7FFF8000), 1), c);
  EXPECT_EQ(ColorExtension::GetNewColorWithDifferentAlpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

class SceneToolsTest : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;
};

struct Marker : engine::Component {
  int id = 0;
};

TEST_F(SceneToolsTest, RecursiveComponentSearch) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Marker>()->id = 1;
  GameObject* a = GameObject::Create("a", root);
  a->AddComponent<Marker>()->id = 2;
  GameObject::Create("a1", a)->AddComponent<Marker>()->id = 3;
  GameObject* b = GameObject::Create("b", root);  // no marker
  GameObject::Create("b1", b)->AddComponent<Marker>()->id = 4;

  auto ids = [](const std::vector<Marker*>& list) {
    std::vector<int> out;
    for (auto* m : list) out.push_back(m->id);
    return out;
  };
  std::vector<Marker*> all, below, pruned;
  // The walk is depth first, parent before children. b has no marker, yet b1 below it is still
  // found. The flag says whether the root's own component counts.
  GameObjectExtension::GetComponentsInChildrenByRecursion<Marker>(root, &all, true);
  EXPECT_EQ(ids(all), (std::vector<int>{1, 2, 3, 4}));
  GameObjectExtension::GetComponentsInChildrenByRecursion<Marker>(root, &below, false);
  EXPECT_EQ(ids(below), (std::vector<int>{2, 3, 4}));
  // Stop below anything without a marker, and keep only even ids.
  GameObjectExtension::GetComponentsInChildrenByRecursion<Marker>(
      root, &pruned, true, [](Marker* m) { return m->id % 2 == 0; }, [](Marker* m) { return m != nullptr; });
  // Root fails the id test with 1, but the walk still goes into its children. At b the last
  // predicate receives null and stops the walk, so b1 with the even id 4 is not reached; that
  // predicate therefore has to accept null.
  EXPECT_EQ(ids(pruned), (std::vector<int>{2}));
  EXPECT_THROW(GameObjectExtension::GetComponentsInChildrenByRecursion<Marker>(root, nullptr, true), std::invalid_argument);

  Marker* existing = root->GetComponent<Marker>();
  EXPECT_EQ(GameObjectExtension::AddComponentSafe<Marker>(root), existing);
  EXPECT_EQ(root->GetComponents<Marker>().size(), 1u);
}

TEST_F(SceneToolsTest, AnimationClipsUnderAnObject) {
  auto controller = std::make_shared<engine::AnimatorController>();
  auto tap = std::make_shared<engine::AnimationClip>("tap");
  controller->AddState("Tap", tap);
  controller->AddState("TapAgain", tap);
  controller->AddState("Idle", std::make_shared<engine::AnimationClip>("idle"));
  GameObject* root = GameObject::Create("hand");
  root->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
  GameObject* hidden = GameObject::Create("hidden", root);
  hidden->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
  // Inactive objects are skipped: otherwise this controller would add three more clips to the
  // first result.
  hidden->SetActive(false);
  GameObject::Create("bare", root)->AddComponent<engine::Animator>();

  std::vector<std::string> seen;
  auto record = [&](const std::shared_ptr<engine::AnimationClip>& clip) { seen.push_back(clip->name); };
  ZelmoCoreEx::Tools::AnimatorHelper::FindAnimationClips(root, record, "");
  // There is one report per state, so the clip shared by two states comes twice.
  EXPECT_EQ(seen, (std::vector<std::string>{"tap", "tap", "idle"}));
  seen.clear();
  ZelmoCoreEx::Tools::AnimatorHelper::FindAnimationClips(root, record, "tap");
  EXPECT_EQ(seen, (std::vector<std::string>{"tap", "tap"}));
  seen.clear();
  // The filter is compared with the clip's name, case included, and not with the state's name,
  // which is Tap.
  ZelmoCoreEx::Tools::AnimatorHelper::FindAnimationClips(root, record, "Tap");
  EXPECT_TRUE(seen.empty());
}

TEST_F(SceneToolsTest, RayDrawerForgetsRaysAfterTheDelay) {
  auto* drawer = Brantle::Util::RayInfoDrawerManager::Instance();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->gameObject()->name(), "PersistentNode");
  // The pair is an origin and a direction; the line is drawn to 10000 times the direction.
  drawer->rays[3] = {{0, 0, 0}, {1, 0, 0}};
  std::vector<engine::Vector3> ends;
  drawer->DrawGizmos([&](engine::Vector3, engine::Vector3 to) { ends.push_back(to); });
  EXPECT_EQ(ends, (std::vector<engine::Vector3>{{10000, 0, 0}}));
  // The last argument is the key in rays. With a delay of 0.5 s, the check at 0.3 s is too early
  // and the one at 0.3 + 0.4 = 0.7 s is past it.
  drawer->StartCoroutine(drawer->DelayRemoveRay({}, 0.5f, 3));
  app.RunFor(0.3);
  EXPECT_EQ(drawer->rays.count(3), 1u);
  app.RunFor(0.4);
  EXPECT_EQ(drawer->rays.count(3), 0u);
}

TEST_F(SceneToolsTest, PortraitLockOffAndroidWarnsAndKeepsPortrait) {
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  // Adding the component locks at once. With no Android lock set, the attempt logs its failure,
  // but the engine's orientation still goes to portrait.
  GameObject::Create("Boot")->AddComponent<ForcePortraitMode>();
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
  EXPECT_EQ(app.log().Count("Android原生锁定竖屏失败："), 1);

  app.Step(2);
  EXPECT_EQ(app.log().Count("检测到屏幕方向异常，已强制切回竖屏"), 0);
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeRight);
  app.Step(3);
  EXPECT_EQ(app.log().Count("检测到屏幕方向异常，已强制切回竖屏"), 1);  // forced back in one frame
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);

  // Coming back from the background locks again; going there does not.
  engine::App::SetPaused(true);
  engine::App::SetPaused(false);
  // One warning each from the start, the correction above and the return from the background.
  EXPECT_EQ(app.log().Count("Android原生锁定竖屏失败："), 3);

  int androidCalls = 0;
  ForcePortraitMode::SetAndroidLock([&] { ++androidCalls; });
  GameObject::Create("Boot2")->AddComponent<ForcePortraitMode>();
  // The hook is static and refers to a local of this test, so it is taken back before that local
  // goes away.
  ForcePortraitMode::SetAndroidLock(nullptr);
  EXPECT_EQ(androidCalls, 1);
  EXPECT_EQ(app.log().Count("Android原生锁定竖屏失败："), 3);
}

TEST_F(SceneToolsTest, ScreenManagerCachesTheScreenOnce) {
  // This has to precede the first use of the manager, which copies the screen values and then
  // keeps them.
  engine::Screen::SetSafeArea({0, 80, 1080, 1760});
  auto* screen = ZelmoCoreEx::ScreenManager::GetInstance();
  EXPECT_EQ(screen->Width(), engine::Screen::width());
  EXPECT_EQ(screen->Height(), engine::Screen::height());
  EXPECT_EQ(screen->SafeArea(), (engine::Rect{0, 80, 1080, 1760}));
  engine::Screen::SetSize(720, 1280);
  EXPECT_NE(screen->Width(), 720);  // never refreshed
  screen->Init(1, 2, 30, {1, 1, 1, 1});
  EXPECT_EQ(screen->Height(), 2);
  EXPECT_EQ(screen->RefreshRate(), 30);
}

}  // namespace
