// The particle extension: stop modes, timed events, delayed destroy and the loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeTestSupport.h"
#include "engine/audio/AudioBackend.h"
#include "engine/object/GameObject.h"
#include "engine/object/Templates.h"
#include "engine/object/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "runtime/effects/ParticleSystemExtend.h"
#include "runtime/effects/ParticleSystemExtendLoader.h"
#include "runtime/effects/PoolManager.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using namespace ZelmoCoreEx::Extention;
using ZelmoCoreEx::Pool::PoolManager;

// Makes one named event for a list. The time is in seconds on the particle system's own clock, and
// nothing happens at that time until an action is added under the same name.
std::shared_ptr<PSE_Event_StringTrigger> Trigger(const std::string& name, float time) {
  auto event = std::make_shared<PSE_Event_StringTrigger>();
  event->mTriggerName_ = name;
  event->mTriggerTime_ = time;
  return event;
}

class ParticleSystemExtendTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Templates wait under an inactive holder, active themselves, as stored templates do.
    shelf_ = GameObject::Create("Templates");
    // An inactive parent keeps the templates from running while their own active flag stays true,
    // so a copy placed elsewhere starts without being switched on.
    shelf_->SetActive(false);
  }

  // A one-shot burst of duration seconds whose particles live lifetime seconds.
  static ParticleSystemExtend* Effect(GameObject* parent, const std::string& name, float duration = 0.5f,
                                      float lifetime = 0.25f) {
    GameObject* go = GameObject::Create(name, parent);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = duration;
    ps->main.loop = true;  // the extension turns it off
    ps->main.startLifetime = lifetime;
    // With no steady rate the burst is the only source of particles, so the effect ends after its
    // duration plus one lifetime: 0.5 + 0.25 = 0.75 s with the defaults.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts.push_back(engine::ParticleBurst{0, 5.f, 1, 0.01f});
    // Added last, so the particle system is already on the object and set up by the time the
    // extension arrives.
    return go->AddComponent<ParticleSystemExtend>();
  }

  // Runs until the extension's system reports its stop (at most seconds).
  bool RunUntilStopped(ParticleSystemExtend* effect, double seconds = 3) {
    bool stopped = false;
    effect->OnParticleSystemStoppedCallback = [&stopped] { stopped = true; };
    // Gives false when the time runs out first, so callers assert the result before they look at
    // what the stop did.
    const bool ok = app().RunUntil([&] { return stopped; }, seconds);
    return ok;
  }

  GameObject* shelf_ = nullptr;
};

TEST_F(ParticleSystemExtendTest, APooledEffectGoesBackToThePoolAndFiresItsEventsAgainOnReuse) {
  ParticleSystemExtend* prefab = Effect(shelf_, "Burst");
  prefab->mEventList_.push_back(Trigger("ring", 0.1f));
  // The spark carries the extension too, and that is what sends it back to the pool when its own
  // particles end.
  GameObject* spark = Effect(shelf_, "Spark")->gameObject();
  auto spawn = std::make_shared<PSE_Event_CreatePrefab>();
  spawn->mCreateTime_ = 0.2f;
  spawn->mPrefabObject = spark;
  spawn->mRandomPosition_ = {40, 0, 0};
  prefab->mEventList_.push_back(spawn);

  auto& pool = *PoolManager::GetInstance();
  GameObject* first = pool.GetPoolObject(prefab->gameObject(), true);
  ASSERT_TRUE(first);
  first->transform()->SetPosition({300, 200, 0});
  auto* effect = first->GetComponent<ParticleSystemExtend>();
  int rings = 0;
  effect->AddTriggerAction("ring", [&rings] { ++rings; });
  EXPECT_TRUE(prefab->mTriggerActionSaver_.empty()) << "the copy has its own triggers";

  // Passes both event times, 0.1 s and 0.2 s, but not the end of the burst at about 0.75 s.
  RunFor(0.3);
  EXPECT_EQ(rings, 1);
  EXPECT_EQ(pool.HotLevelOf(spark), 1);
  ASSERT_TRUE(RunUntilStopped(effect));
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->parent(), pool.gameObject());
  EXPECT_EQ(pool.HotLevelOf(prefab->gameObject()), 0);
  // The spark came out at about 0.2 s and lasts 0.75 s, so it ends near 0.95 s. The burst stopped
  // near 0.75 s, and half a second more goes safely past that.
  RunFor(0.5);
  EXPECT_EQ(pool.HotLevelOf(spark), 0) << "the spark went back by itself";

  GameObject* again = pool.GetPoolObject(prefab->gameObject(), true);
  EXPECT_EQ(again, first);
  RunFor(0.3);
  // The action was added once, to this copy, and is still there after the copy was stored and
  // handed out again. A caller that adds it on each reuse must reckon with what is already
  // registered.
  EXPECT_EQ(rings, 2) << "re-armed when it was stored";
  EXPECT_EQ(pool.HotLevelOf(spark), 1);
  EXPECT_EQ(pool.mObjectCount_, 2) << "one burst and one spark, both reused";
}

TEST_F(ParticleSystemExtendTest, EventsAlreadyDueOnTheFirstFrameFireTogetherInListOrder) {
  // The long duration and lifetime keep the effect from stopping while the test still reads it.
  ParticleSystemExtend* effect = Effect(nullptr, "Late", 2.f, 1.f);
  std::vector<std::string> fired;
  effect->mEventList_ = {Trigger("half", 0.5f), Trigger("fifth", 0.2f), Trigger("later", 0.9f)};
  effect->AddTriggerAction("half", [&] { fired.push_back("half"); });
  effect->AddTriggerAction("fifth", [&] { fired.push_back("fifth"); });
  effect->AddTriggerAction("later", [&] { fired.push_back("later"); });
  // Jumps the clock before the first frame: 0.5 and 0.2 are both overdue and 0.9 is not. They fire
  // in the order of the list, not of their times, so half comes before fifth.
  effect->GetComponent<ParticleSystem>()->SetTime(0.6f);
  Step();
  EXPECT_EQ(fired, (std::vector<std::string>{"half", "fifth"}));
  EXPECT_FALSE(effect->GetComponent<ParticleSystem>()->main.loop);
  // The Callback action is how the end of the particles reaches the extension, so it has to be set
  // for the stop modes to work.
  EXPECT_EQ(effect->GetComponent<ParticleSystem>()->main.stopAction, engine::ParticleSystemStopAction::Callback);
  effect->RemoveTriggerAction("later");
  // Takes the system from about 0.6 s to 1.1 s, past the removed trigger's 0.9 s.
  RunFor(0.5);
  EXPECT_EQ(fired.size(), 2u) << "a removed trigger calls nothing";
}

TEST_F(ParticleSystemExtendTest, AHandPlacedEffectInPoolModeIsDestroyedWhenItStops) {
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle. Pool mode is
  // the default; since this effect did not come from the pool, storing it destroys it.
  engine::Ref<ParticleSystemExtend> effect = Effect(nullptr, "Placed");
  ASSERT_TRUE(RunUntilStopped(effect.get()));
  Step();
  EXPECT_FALSE(effect);

  // Without a particle system nothing runs and nothing reacts.
  auto* bare = GameObject::Create("Bare")->AddComponent<ParticleSystemExtend>();
  bool fired = false;
  // Time 0 is due on the very first frame, so the trigger would have fired if the events ran at
  // all.
  bare->mEventList_ = {Trigger("t", 0)};
  bare->AddTriggerAction("t", [&] { fired = true; });
  Step(3);
  EXPECT_FALSE(fired);
  bare->OnParticleSystemStopped();
  Step();
  EXPECT_TRUE(bare->gameObject()) << "no stop handling without its system";
}

TEST_F(ParticleSystemExtendTest, ALoadersHideModeHidesTheLoaderAndDelayedDestroyLeavesIt) {
  ParticleSystemExtend* prefab = Effect(shelf_, "Glow");
  // The flags are set by hand without a Check call, so the default pool mode has to be turned off
  // here too.
  prefab->isUsePoolMode_ = false;
  prefab->isInvisibleWhenStop_ = true;
  engine::Ref<ParticleSystemExtend> templateRef = prefab;
  engine::Templates::Register("Test/GlowLoader", [templateRef](GameObject& root) {
    root.AddComponent<ParticleSystemExtendLoader>()->mParticleSystemExtend_ = templateRef;
  });
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({100, 50, 0});
  GameObject* loaderObject = engine::Templates::Instantiate("Test/GlowLoader", holder);
  auto* loader = loaderObject->GetComponent<ParticleSystemExtendLoader>();
  ASSERT_TRUE(loader->loaded());
  EXPECT_EQ(loader->loaded()->gameObject()->parent(), loaderObject);
  // The stop acts on this object and not on the effect's own, which is why the loader is hidden
  // while the effect below it stays active.
  EXPECT_EQ(loader->loaded()->mPoolObject_.get(), loaderObject);
  ASSERT_TRUE(RunUntilStopped(loader->loaded()));
  EXPECT_FALSE(loaderObject->activeSelf()) << "the loader hides, not only its child";
  EXPECT_TRUE(loader->loaded()->gameObject()->activeSelf());

  loaderObject->SetActive(true);
  loader->loaded()->isInvisibleWhenStop_ = false;  // it plays again; let it be
  engine::Ref<GameObject> effectObject = loader->loaded()->gameObject();
  loader->loaded()->DelayDestory(1);
  EXPECT_EQ(loaderObject->parent(), nullptr) << "moved to the top";
  // Moving to the top keeps the world position, so the effect does not jump when it leaves the
  // holder at (100, 50, 0).
  EXPECT_EQ(loaderObject->transform()->position(), (engine::Vector3{100, 50, 0}));
  RunFor(0.9);
  EXPECT_TRUE(effectObject);
  // 1.1 s in total, past the delay of 1 s. Only the effect goes; the loader that was moved with it
  // is not destroyed.
  RunFor(0.2);
  EXPECT_FALSE(effectObject);
  EXPECT_TRUE(engine::Ref<GameObject>(loaderObject)) << "the loader stays";
  engine::Templates::Unregister("Test/GlowLoader");
}

TEST_F(ParticleSystemExtendTest, ALoaderCanStartHiddenAndTheModesStayExclusive) {
  ParticleSystemExtend* prefab = Effect(shelf_, "Glow");
  engine::Ref<ParticleSystemExtend> templateRef = prefab;
  engine::Templates::Register("Test/HiddenLoader", [templateRef](GameObject& root) {
    auto* loader = root.AddComponent<ParticleSystemExtendLoader>();
    loader->mParticleSystemExtend_ = templateRef;
    loader->mInvisibleFirst_ = true;
  });
  GameObject* loaderObject = engine::Templates::Instantiate("Test/HiddenLoader");
  EXPECT_FALSE(loaderObject->activeSelf());
  // Starting hidden does not put off the load: the effect is already there as a child of the
  // inactive loader.
  EXPECT_EQ(loaderObject->childCount(), 1u);
  engine::Templates::Unregister("Test/HiddenLoader");

  prefab->isDestoryWhenStop_ = true;
  // Each Check call keeps its own mode and clears the other two, so it has to follow the setting
  // of its flag. The three calls run in a circle, and each one must clear the mode that was left
  // on by the one before.
  prefab->CheckDestoryMode();
  EXPECT_FALSE(prefab->isUsePoolMode_ || prefab->isInvisibleWhenStop_);
  prefab->isInvisibleWhenStop_ = true;
  prefab->CheckInvisibleMode();
  EXPECT_FALSE(prefab->isUsePoolMode_ || prefab->isDestoryWhenStop_);
  prefab->isUsePoolMode_ = true;
  prefab->CheckPoolMode();
  EXPECT_FALSE(prefab->isDestoryWhenStop_ || prefab->isInvisibleWhenStop_);
}

TEST_F(ParticleSystemExtendTest, ASoundEventPlaysOnceAndAnEmptyRandomListPlaysTheClip) {
  auto& recording = engine::Audio::UseRecording();
  ParticleSystemExtend* effect = Effect(nullptr, "Chime", 1.f, 0.5f);
  auto sound = std::make_shared<PSE_Event_PlaySound>();
  sound->mPlayTime_ = 0.1f;
  sound->mAudioClip_ = std::make_shared<engine::AudioClip>("chime", 0.2f);
  // Random choice is on but its list is empty, so the event falls back to the single clip.
  sound->mUseRandomAudioClip_ = true;
  sound->mNotEffectByTimeScale_ = true;
  effect->mEventList_ = {sound};
  // Runs many frames past the event at 0.1 s, so a count of 1 also shows that it does not fire
  // again on later frames.
  RunFor(0.5);
  EXPECT_EQ(recording.PlaysOf("chime").size(), 1u);
}

}  // namespace
