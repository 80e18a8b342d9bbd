// Pooled effects: the showing's timing on the fake clock, settings assets,
// the speed and threshold rules, queues, keeping and unloading, and effects
// destroyed elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeTestSupport.h"
#include "engine/io/Resources.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "runtime/effects/AbstractPfxManager.h"

namespace {

using engine::GameObject;
using namespace Brantle::Particles;

constexpr int kStar = 1;
constexpr const char* kStarPath = "Test/Fx/Star";

// Templates by path, settings from a table or from JSON under the asset root.
class TestPfxManager : public AbstractPfxManager {
public:
  // A path with an entry here is answered from the table and does not reach the asset root. Tests
  // fill it when they want a conf built in code instead of a JSON file.
  std::map<std::string, std::shared_ptr<TeskParticleConf>> settings;
  // Counts template instantiations, so a test can tell a reused effect (count unchanged) from a
  // fresh one.
  int loads = 0;
  // The answer given for every effect type. With false, a finished effect is destroyed instead of
  // going into the pool.
  bool recycle = true;
  bool CheckRecycleCondition(int) override { return recycle; }

protected:
  // A null parent is passed on as null, so the instance then starts without a parent object.
  GameObject* LoadTemplate(const std::string& path, engine::Transform* parent) override {
    ++loads;
    return engine::Templates::Instantiate(path, parent ? parent->gameObject() : nullptr);
  }
  // The table wins over the JSON. Paths not in it fall through to LoadFromResources, which the
  // settings test uses with a temporary asset root.
  std::shared_ptr<TeskParticleConf> LoadInfoAsset(const std::string& path) override {
    auto it = settings.find(path);
    return it != settings.end() ? it->second : TeskParticleConf::LoadFromResources(path);
  }
};

// Fixture with one registered effect type, kStar, and a manager with separate UI and world
// parents. The tests read the manager's tables directly, since those show whether an effect is
// showing, kept or gone.
class AbstractPfxManagerTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The template registry is static and outlives a test, so TearDown must unregister this path
    // again. The control gets its canvas group wired by hand here, because no prefab does it.
    engine::Templates::Register(kStarPath, [](GameObject& root) {
      auto* control = root.AddComponent<TeskParticleControl>();
      control->_canvasGroup = root.AddComponent<engine::CanvasGroup>();
      control->_hasCanvasGroup = true;
    });
    GameObject* host = GameObject::Create("Pfx");
    ui_ = GameObject::Create("UiParent", host);
    world_ = GameObject::Create("WorldParent", host);
    manager_ = host->AddComponent<TestPfxManager>();
    // The order of the arguments matters: the UI parent comes first and serves ordinary requests,
    // the world parent second and serves those with IsWorld set.
    manager_->InitInternal(ui_->transform(), world_->transform());
    manager_->AddParticleDesc(kStar, kStarPath);
  }
  void TearDown() override {
    engine::Templates::Unregister(kStarPath);
    RuntimeTest::TearDown();
  }

  // Each call yields a request with its own Id, and the manager's tables are keyed by that Id.
  // Copies of one request share the Id and therefore count as the same showing.
  static TeskParticleInfo Request(float duration = 0.5f) {
    TeskParticleInfo info(kStar);
    info.Duration = duration;
    return info;
  }
  // Looks the type up with find, because operator[] would add an empty entry to the pool. A type
  // without an entry counts as zero.
  size_t Kept(int type = kStar) const {
    auto it = manager_->_pfxPool.find(type);
    return it == manager_->_pfxPool.end() ? 0 : it->second.size();
  }

  TestPfxManager* manager_ = nullptr;
  GameObject* ui_ = nullptr;
  GameObject* world_ = nullptr;
};

// A frame is 1/32 s. The delay of 0.5 s takes 16 steps, the stay of 1 s ends at step 48 and the 2
// s move at step 112. Each check sits one step before and then exactly on such a boundary.
TEST_F(AbstractPfxManagerTest, ADelayedStayingRequestShowsMovesAndIsKeptOnTime) {
  TeskParticleInfo info = Request(2);
  info.DelayTime = 0.5f;
  info.StayTime = 1;
  info.OriginPos = {10, 20, 5};
  info.TargetPos = {110, 20, 0};
  info.Move.IsEnable = true;
  int finished = 0;
  info.OnFinish = [&finished](TeskParticleControl*) { ++finished; };
  manager_->Show(info);
  ASSERT_EQ(manager_->_showingPfx.count(info.Id), 1u);
  // Held as a Ref, not a raw pointer, so that it can be tested after the object may have been
  // destroyed.
  engine::Ref<TeskParticleControl> effect = manager_->_showingPfx[info.Id];
  EXPECT_EQ(effect->gameObject()->parent(), ui_);
  EXPECT_FALSE(effect->gameObject()->activeSelf()) << "hidden during the delay";
  // The origin has z = 5, yet the effect is placed at z = 0.
  EXPECT_EQ(effect->transform()->localPosition().z, 0) << "entered at the origin, flat";

  Step(15);  // 0.46875 s
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  Step(1);  // 0.5 s
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  Step(31);  // 1.46875 s
  EXPECT_TRUE(effect->_tweeners.empty());
  Step(1);  // 1.5 s
  // Both axes get a tween even though y starts and ends at 20.
  EXPECT_EQ(effect->_tweeners.size(), 2u) << "world x and world y";
  Step(63);  // 3.46875 s
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(Kept(), 0u);
  Step(1);  // 3.5 s
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Kept(), 1u) << "kept at once without a delayed destroy";
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  EXPECT_TRUE(manager_->_showingPfx.empty());
  EXPECT_TRUE(manager_->_singleCoroutines.empty());
  EXPECT_TRUE(effect->_tweeners.empty());

  // The kept effect is the next one handed out.
  TeskParticleInfo next = Request();
  // Only the parent choice differs from the first request: the same object is moved from the UI
  // parent to the world parent, without a second load.
  next.IsWorld = true;
  manager_->Show(next);
  EXPECT_EQ(manager_->_showingPfx[next.Id], effect);
  EXPECT_EQ(effect->gameObject()->parent(), world_);
  EXPECT_EQ(manager_->loads, 1);
}

TEST_F(AbstractPfxManagerTest, ASettingsAssetOverridesOnlyWhatItSets) {
  std::filesystem::path root = UseTempAssetRoot();
  std::filesystem::create_directories(root / "Fx");
  std::ofstream(root / "Fx" / "Delay.json")
      << R"({"DelayTime": 0.3, "StayTime": 0, "SoringOrder": 7, "Fade": {"IsEnable": true, "From": 0.2, "To": 1, "Ease": 1},
            "Move": {"IsEnable": false, "Distance": {"x": 5}}})";
  manager_->AddInfoAssetDesc(2, "Fx/Delay");
  // Fx/Other does not exist, so if this call replaced the first registration the asset values
  // expected below would not arrive.
  manager_->AddInfoAssetDesc(2, "Fx/Other");  // the first registration wins
  TeskParticleInfo info = Request(1);
  info.InfoAssetType = 2;
  info.StayTime = 0.7f;
  info.Move.IsEnable = true;
  info.Move.Distance = {9, 9};
  // Writes the merged values into the request passed in. A StayTime of 0 in the asset counts as
  // not set and leaves 0.7, and the Duration it does not mention stays 1.
  manager_->MatchingInfoAsset(info);
  EXPECT_FLOAT_EQ(info.DelayTime, 0.3f);
  EXPECT_FLOAT_EQ(info.StayTime, 0.7f);
  EXPECT_FLOAT_EQ(info.Duration, 1);
  EXPECT_EQ(info.SoringOrder, 7);
  EXPECT_TRUE(info.Fade.IsEnable);
  EXPECT_FLOAT_EQ(info.Fade.From, 0.2f);
  EXPECT_EQ(info.Fade.Ease, engine::Ease::Linear);
  EXPECT_EQ(info.Move.Distance, (engine::Vector2{9, 9})) << "a phase that is off overrides nothing";
  // Two lookups give the same shared object, so a change made to it would be seen by every request
  // of that settings type.
  EXPECT_EQ(manager_->GetInfoAsset(2), manager_->GetInfoAsset(2));
  EXPECT_EQ(manager_->GetInfoAsset(9), nullptr);
  EXPECT_EQ(manager_->_infoAssetPool.count(9), 1u) << "a miss is remembered";
}

// Under Speed the request's Duration is read as units per second. From (0, 0) to (3, 4) is a
// distance of 5, and 5 / 4 gives 1.25 s. The target's z of 9 plays no part.
TEST_F(AbstractPfxManagerTest, SpeedTurnsTheDistanceIntoADurationOnlyWithASettingsAsset) {
  auto conf = std::make_shared<TeskParticleConf>();
  conf->Motion = ParticleMoveType::Speed;
  manager_->settings["Fx/Speed"] = conf;
  manager_->AddInfoAssetDesc(3, "Fx/Speed");
  TeskParticleInfo info = Request(4);
  info.InfoAssetType = 3;
  info.OriginPos = {0, 0, 0};
  info.TargetPos = {3, 4, 9};
  manager_->MatchingInfoAsset(info);
  EXPECT_EQ(info.Motion, ParticleMoveType::Speed);
  EXPECT_FLOAT_EQ(info.Duration, 1.25f);

  TeskParticleInfo bare = Request(4);
  bare.Motion = ParticleMoveType::Speed;
  bare.TargetPos = {3, 4, 9};
  manager_->MatchingInfoAsset(bare);
  EXPECT_FLOAT_EQ(bare.Duration, 4) << "no asset for settings type 0: unchanged";
}

// The threshold is judged per axis. The x gap of 10 is below 50, so x ends at 0 + 200; the y gap
// of 300 is above 50, so y ends at 300 and the zero in Distance is not used.
TEST_F(AbstractPfxManagerTest, ATargetNearerThanTheThresholdMovesTheSetDistanceInstead) {
  TeskParticleInfo info = Request(0.5f);
  info.OriginPos = {0, 0, 0};
  info.TargetPos = {10, 300, 0};
  info.Move.IsEnable = true;
  info.Move.Threshold = {50, 50};
  info.Move.Distance = {200, 0};
  info.Move.EaseX = engine::Ease::Linear;
  std::vector<float> targets;
  // The end values are read inside OnFinish because the tweens are still listed then; once the
  // showing is over the list is empty. The cast to a float tweener holds because Move is the only
  // phase switched on.
  info.OnFinish = [&targets](TeskParticleControl* control) {
    for (const auto& tween : control->_tweeners) targets.push_back(static_cast<engine::Tweener<float>&>(*tween).endValue());
  };
  manager_->Show(info);
  RunFor(1);
  EXPECT_EQ(targets, (std::vector<float>{200, 300})) << "x moves the distance, y goes to its target";
}

TEST_F(AbstractPfxManagerTest, AQueueSkipsItsLoopingRequestAndKeepsTheEffectOnce) {
  std::vector<TeskParticleInfo> queue{Request(0.25f), Request(0.25f), Request(0.25f)};
  queue[1].IsLoop = true;
  std::vector<int> finished;
  for (int i = 0; i < 3; ++i) {
    queue[i].arg0 = i;
    // Reads arg0 from the request the effect carries at that moment, so the result also shows that
    // the shared effect took over the later request's data.
    queue[i].OnFinish = [&finished](TeskParticleControl* c) { finished.push_back(c->_info.arg0); };
  }
  const std::uint32_t id = queue[0].Id;
  manager_->ShowQueue(queue);
  for (const auto& info : queue) EXPECT_EQ(info.Id, id) << "the list carries the first id";
  EXPECT_EQ(manager_->_queueCoroutines.count(id), 1u);
  // The two requests that play need 0.5 s together; the rest is slack to show that nothing more
  // follows.
  RunFor(1.5);
  EXPECT_EQ(finished, (std::vector<int>{0, 2}));
  EXPECT_EQ(log().Count("[AbstractPfxManager] Pfx can not be loop, skip step"), 1);
  EXPECT_EQ(Kept(), 1u);
  EXPECT_EQ(manager_->loads, 1);
  EXPECT_TRUE(manager_->_queueCoroutines.empty());
  EXPECT_TRUE(manager_->_showingPfx.empty());
  // A second push of the same effect would log this line, so a count of zero proves that the queue
  // returned its effect a single time.
  EXPECT_EQ(log().Count("The behaviour has been pushed"), 0);
}

// Nothing would ever keep the effect of a queue whose last request is skipped.
TEST_F(AbstractPfxManagerTest, AQueueEndingOnALoopingRequestStillKeepsItsEffect) {
  std::vector<TeskParticleInfo> queue{Request(0.25f), Request(0.25f)};
  queue[1].IsLoop = true;
  manager_->ShowQueue(queue);
  RunFor(1);
  EXPECT_EQ(Kept(), 1u);
  // An effect in the pool must be inactive, or it would stay visible after the queue is over.
  EXPECT_FALSE(manager_->_pfxPool[kStar].back()->gameObject()->activeSelf());
  EXPECT_TRUE(manager_->_queueCoroutines.empty());
}

TEST_F(AbstractPfxManagerTest, UnloadKeepsTheFirstKeptAndDestroysTheRest) {
  std::vector<engine::Ref<TeskParticleControl>> effects;
  // All five are shown before any time passes, so the pool is still empty and each request gets
  // its own effect.
  for (int i = 0; i < 5; ++i) {
    TeskParticleInfo info = Request(0.1f);
    manager_->Show(info);
    effects.push_back(manager_->_showingPfx[info.Id]);
  }
  RunFor(0.5);
  ASSERT_EQ(Kept(), 5u);
  // The second argument is how many effects remain in the pool, not how many are removed: 5 kept,
  // 2 left, 3 destroyed.
  manager_->UnloadPfx(kStar, 2);
  Step();
  EXPECT_EQ(Kept(), 2u);
  int alive = 0;
  for (auto& effect : effects) alive += effect ? 1 : 0;
  EXPECT_EQ(alive, 2);
  EXPECT_TRUE(effects[0] && effects[1]) << "the last kept go first";
}

TEST_F(AbstractPfxManagerTest, ALoopingRequestShowsUntilRecycled) {
  TeskParticleInfo info = Request(0.25f);
  info.IsLoop = true;
  info.Rotate.IsEnable = true;
  info.Rotate.To = 90;
  manager_->Show(info);
  engine::Ref<TeskParticleControl> effect = manager_->_showingPfx[info.Id];
  // Twelve times the duration of 0.25 s, so a showing that ended by its duration would be long
  // over.
  RunFor(3);
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  EXPECT_EQ(manager_->_showingPfx.count(info.Id), 1u);
  ASSERT_EQ(effect->_tweeners.size(), 1u);
  // This copy is taken before the recycle so that the tween can still be asked for its state after
  // the effect has let go of it.
  auto tween = effect->_tweeners[0];
  EXPECT_TRUE(tween->IsActive());
  // No effect is passed; the manager finds it through the request's Id. This is how a caller who
  // kept just the request ends a loop.
  manager_->RecyclePfx(info, nullptr, true);
  EXPECT_FALSE(tween->IsActive()) << "killed where it stood";
  EXPECT_EQ(Kept(), 1u);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  EXPECT_TRUE(manager_->_showingPfx.empty());
}

TEST_F(AbstractPfxManagerTest, AKeptEffectDestroyedWithItsParentIsNeverShownAgain) {
  GameObject* window = GameObject::Create("Window");
  TeskParticleInfo info = Request(0.1f);
  // An explicit parent replaces the manager's own. The effect stays under it even while kept,
  // which ties its life to the window.
  info.Parent = window->transform();
  int destroyed = 0;
  info.OnPfxDestroy = [&destroyed] { ++destroyed; };
  manager_->Show(info);
  RunFor(0.3);
  ASSERT_EQ(Kept(), 1u);
  // The callback has already run once when the effect was put into the pool, so it must tolerate
  // being called for an effect that still exists.
  EXPECT_EQ(destroyed, 1);
  GameObject::Destroy(window);  // the kept effect still sits under it
  Step();
  EXPECT_EQ(destroyed, 2) << "the destroy hook runs the last request's callback again";

  TeskParticleInfo next = Request(0.1f);
  manager_->Show(next);
  ASSERT_EQ(manager_->_showingPfx.count(next.Id), 1u);
  EXPECT_TRUE(manager_->_showingPfx[next.Id]);
  EXPECT_EQ(manager_->loads, 2) << "a fresh effect, not the dead one";
  RunFor(0.3);
  // One, not two: the dead entry has left the pool and just the fresh effect was added.
  EXPECT_EQ(Kept(), 1u);
}

TEST_F(AbstractPfxManagerTest, AShowingWhoseEffectDiesEndsAndLeavesTheTables) {
  TeskParticleInfo info = Request(1);
  info.StayTime = 0.5f;
  manager_->Show(info);
  // Destroyed straight after Show, while 1.5 s of stay and duration are still ahead. The running
  // coroutine has to notice this and remove its own table entries.
  GameObject::Destroy(manager_->_showingPfx[info.Id]->gameObject());
  RunFor(2);
  EXPECT_EQ(manager_->_showingPfx.count(info.Id), 0u);
  EXPECT_EQ(manager_->_singleCoroutines.count(info.Id), 0u);
  EXPECT_EQ(Kept(), 0u);
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(AbstractPfxManagerTest, MisusesAreLoggedAndNothingShows) {
  TeskParticleInfo unknown(42);
  manager_->Show(unknown);
  EXPECT_EQ(log().Count("[AbstractPfxManager] Pfx behaviour is null"), 1) << "no path for the type";
  std::vector<TeskParticleInfo> none;
  manager_->ShowQueue(none);
  EXPECT_EQ(log().Count("[AbstractPfxManager] Pfx info queue is null"), 1);
  // With false as the third argument PreloadPfx throws std::logic_error, whether or not the fourth
  // argument is given.
  EXPECT_THROW(manager_->PreloadPfx(kStar, 2, false), std::logic_error);
  EXPECT_THROW(manager_->PreloadPfx(kStar, 2, false, 1), std::logic_error);

  TeskParticleInfo info = Request();
  TeskParticleControl* effect = manager_->CreateNewPfxOrGetFromPool(info, true);
  ASSERT_TRUE(effect);
  manager_->RecyclePfx(info, effect, true);
  // The second recycle is logged and changes nothing. Were the effect pooled twice, two later
  // requests could receive the same object.
  manager_->RecyclePfx(info, effect, true);
  EXPECT_EQ(log().Count("[AbstractPfxManager] The behaviour has been pushed, pfxType: 1"), 1);
  EXPECT_EQ(Kept(), 1u);

  // Handed to a caller who controls it, it comes back only through a (forced) recycle.
  TeskParticleControl* own = manager_->CreateNewPfxOrGetFromPool(Request(), false);
  EXPECT_EQ(own, effect);
  EXPECT_EQ(Kept(), 0u);
  // The request here is a new one with a different Id, so the recycle goes by the effect passed
  // in.
  manager_->RecyclePfx(Request(), own, true);
  EXPECT_EQ(Kept(), 1u);
}

TEST_F(AbstractPfxManagerTest, WithoutRecyclingAFinishedEffectIsDestroyed) {
  manager_->recycle = false;
  TeskParticleInfo info = Request(0.1f);
  manager_->Show(info);
  engine::Ref<TeskParticleControl> effect = manager_->_showingPfx[info.Id];
  RunFor(0.3);
  EXPECT_FALSE(effect);
  EXPECT_EQ(Kept(), 0u);
}

// Showing an id that still shows ends the running showing first.
TEST_F(AbstractPfxManagerTest, ShowingARunningIdAgainRestartsItOnTheNewEffect) {
  TeskParticleInfo info = Request(5);
  manager_->Show(info);
  engine::Ref<TeskParticleControl> first = manager_->_showingPfx[info.Id];
  // The first effect is still showing and not in the pool, so this call has to produce another one
  // for the same Id.
  TeskParticleControl* second = manager_->CreateNewPfxOrGetFromPool(info, true);
  manager_->Show(info, second);
  EXPECT_EQ(manager_->_showingPfx[info.Id].get(), second);
  EXPECT_EQ(Kept(), 1u) << "the first effect was kept";
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // Besides destroying the effects, this drops the registered paths and the parents. InitInternal
  // and AddParticleDesc are needed again before the manager could show anything.
  manager_->ReleaseInternal();
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(manager_->_showingPfx.empty() && manager_->_pfxPool.empty() && manager_->_prefabPathDict.empty());
  EXPECT_FALSE(manager_->_uiParent);
}

}  // namespace
