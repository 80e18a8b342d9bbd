// The framework pool (stacks per template, hot levels, the usage report,
// the clears) and the game's named queues.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "RuntimeTestSupport.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "runtime/effects/ObjectPoolManager.h"
#include "runtime/effects/PoolManager.h"

namespace {

using engine::GameObject;
using ZelmoCoreEx::Pool::PoolManager;

struct Exploding : engine::Component {
  // Declaring a copy constructor removes the implicit default one, which AddComponent needs to
  // make the component.
  Exploding() = default;
  // Copying a template copies its components, so this throws in the middle of the pool's copy and
  // lets a test reach the failure path.
  Exploding(const Exploding& other) : engine::Component(other) { throw std::runtime_error("cannot be copied"); }
};

class PoolTest : public runtime_test::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    pipe_ = GameObject::Create("pipe");
    // The child lets tests see that a copy takes the whole tree and not just the root object.
    GameObject::Create("Water", pipe_);
    pipe_->SetActive(false);  // templates wait inactive
  }
  PoolManager& pool() { return *PoolManager::GetInstance(); }
  // Counts the objects at the top of the scene, which shows a copy that was made and left behind.
  static size_t RootCount() { return engine::SceneManager::GetActiveScene()->GetRootGameObjects().size(); }

  GameObject* pipe_ = nullptr;
};

TEST_F(PoolTest, TheFourthCopyInUseIsReportedWithItsCount) {
  GameObject* coin = GameObject::Create("coin");
  pool().GetPoolObject(coin, true);
  std::vector<GameObject*> copies;
  for (int i = 0; i < 3; ++i) copies.push_back(pool().GetPoolObject(pipe_, true));
  EXPECT_EQ(pool().HotLevelOf(pipe_), 3);
  // Three copies in use are still below the reporting limit and the fourth crosses it. The coin,
  // with one copy in use, is left out of the report even then.
  EXPECT_FALSE(pool().NeedShowPoolUsageInfo());
  EXPECT_EQ(pool().GetPoolUsageInfo(), "PoolUsage =");
  copies.push_back(pool().GetPoolObject(pipe_, true));
  EXPECT_TRUE(pool().NeedShowPoolUsageInfo());
  EXPECT_EQ(pool().GetPoolUsageInfo(), "PoolUsage =[PN:pipe RC:4] ");
  for (GameObject* copy : copies) {
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf()) << "handed out active, though the template is not";
    EXPECT_EQ(copy->name(), "pipe(Clone)");
    EXPECT_EQ(copy->childCount(), 1u);
  }
  pool().StoreObject(copies[0], true);
  EXPECT_EQ(pool().HotLevelOf(pipe_), 3);
  EXPECT_FALSE(copies[0]->activeSelf());
  EXPECT_EQ(copies[0]->parent(), pool().gameObject());
  EXPECT_EQ(pool().GetPoolObject(pipe_, true), copies[0]) << "the stored copy comes back";
}

TEST_F(PoolTest, AnUnregisteredTemplateGivesNothingAndMakesNothing) {
  // Makes the manager first, so that its own object is part of the count taken next.
  pool();
  const size_t roots = RootCount();
  // The flag decides whether an unknown template may be registered. With false the pool only
  // serves templates it already has, as the last check shows.
  EXPECT_EQ(pool().GetPoolObject(pipe_, false), nullptr);
  EXPECT_EQ(pool().GetPoolObject(nullptr, true), nullptr);
  EXPECT_EQ(RootCount(), roots);
  EXPECT_EQ(pool().mObjectCount_, 0);
  EXPECT_EQ(pool().HotLevelOf(pipe_), 0);
  ASSERT_TRUE(pool().GetPoolObject(pipe_, true));
  EXPECT_TRUE(pool().GetPoolObject(pipe_, false)) << "registered now";
}

TEST_F(PoolTest, ForeignObjectsAreDestroyedOnlyWithTheFlagAndAStoredCopyIsLeftAlone) {
  engine::Ref<GameObject> keep = GameObject::Create("handmade");
  engine::Ref<GameObject> drop = GameObject::Create("handmade");
  pool().StoreObject(keep.get(), false);
  pool().StoreObject(drop.get(), true);
  // Destruction takes effect with the step, so the references are read after it.
  Step();
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);

  engine::Ref<GameObject> copy = pool().GetPoolObject(pipe_, true);
  pool().StoreObject(copy.get(), true);
  pool().StoreObject(copy.get(), true);  // stored twice
  Step();
  ASSERT_TRUE(copy);
  EXPECT_EQ(pool().GetPoolObject(pipe_, true), copy.get());
  // If the second store had pushed the copy again, two callers would now share one object.
  EXPECT_NE(pool().GetPoolObject(pipe_, true), copy.get()) << "it was kept once";

  // A copy the pool no longer tracks is its own again, and still not foreign.
  engine::Ref<GameObject> loose = pool().GetPoolObject(pipe_, true);
  const int level = pool().HotLevelOf(pipe_);
  pool().UnStoreObject(loose.get());
  EXPECT_EQ(pool().HotLevelOf(pipe_), level - 1);
  // The flag would destroy a foreign object. This one is a pool copy that is no longer tracked, so
  // it is neither stored nor destroyed and stays active.
  pool().StoreObject(loose.get(), true);
  Step();
  EXPECT_TRUE(loose);
  EXPECT_TRUE(loose->activeSelf());
}

TEST_F(PoolTest, AfterClearUnusedACopyInUseStillGoesBackOnItsStack) {
  engine::Ref<GameObject> stored = pool().GetPoolObject(pipe_, true);
  engine::Ref<GameObject> used = pool().GetPoolObject(pipe_, true);
  pool().StoreObject(stored.get(), true);
  EXPECT_EQ(pool().mObjectCount_, 2);
  pool().ClearUnused();
  Step();
  EXPECT_FALSE(stored);
  // The count covers living copies, stored or in use: two were made and the stored one was
  // destroyed.
  EXPECT_EQ(pool().mObjectCount_, 1);
  EXPECT_EQ(pool().HotLevelOf(pipe_), 1) << "hot levels stay";
  pool().StoreObject(used.get(), true);
  EXPECT_EQ(pool().HotLevelOf(pipe_), 0);
  // Asking with false shows that the template is still registered after the clear.
  EXPECT_EQ(pool().GetPoolObject(pipe_, false), used.get());
}

TEST_F(PoolTest, ACopyDestroyedWhileStoredIsNeverHandedOutAgain) {
  engine::Ref<GameObject> first = pool().GetPoolObject(pipe_, true);
  engine::Ref<GameObject> second = pool().GetPoolObject(pipe_, true);
  pool().StoreObject(second.get(), true);
  pool().StoreObject(first.get(), true);
  // This copy was stored last and so lies on top of the stack. The next request has to skip the
  // dead entry and reach the one below it.
  GameObject::Destroy(first.get());  // say, with a window it was moved under
  Step();
  EXPECT_EQ(pool().GetPoolObject(pipe_, true), second.get());
  GameObject* fresh = pool().GetPoolObject(pipe_, true);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, second.get());
  // The copy from the stack and the newly made one are in use. The destroyed one was stored at the
  // time and does not count.
  EXPECT_EQ(pool().HotLevelOf(pipe_), 2);
}

TEST_F(PoolTest, AFailedCopyReportsTheUsageClearsTheStoreAndGivesNothing) {
  engine::Ref<GameObject> stored = pool().GetPoolObject(pipe_, true);
  pool().StoreObject(stored.get(), true);
  GameObject* broken = GameObject::Create("broken");
  broken->AddComponent<Exploding>();
  std::string reported;
  // Called with the usage report when a copy fails. Only the heading arrives here, since no
  // template has enough copies in use to be listed.
  pool().ExceptionUploadCallBack = [&](const std::string& usage) { reported = usage; };
  EXPECT_EQ(pool().GetPoolObject(broken, true), nullptr);
  EXPECT_EQ(reported, "PoolUsage =");
  EXPECT_EQ(log().Count("[PoolManager] cannot copy broken"), 1);
  Step();
  // The failure with one template also cleared the stored copies of another, so a failed copy
  // costs the whole store.
  EXPECT_FALSE(stored) << "the stored copies were destroyed";
}

TEST_F(PoolTest, ClearAllDestroysCopiesInUseAndForgetsEveryPool) {
  engine::Ref<GameObject> used = pool().GetPoolObject(pipe_, true);
  engine::Ref<GameObject> stored = pool().GetPoolObject(pipe_, true);
  pool().StoreObject(stored.get(), true);
  pool().ClearAll();
  Step();
  EXPECT_FALSE(used);
  EXPECT_FALSE(stored);
  EXPECT_EQ(pool().mObjectCount_, 0);
  EXPECT_EQ(pool().HotLevelOf(pipe_), 0);
  // Unlike ClearUnused, this drops the registration too, so the template has to be asked for with
  // true again.
  EXPECT_EQ(pool().GetPoolObject(pipe_, false), nullptr);
  EXPECT_TRUE(pool().IsVaild());
}

// ---- the game's named queues ----------------------------------------------------------

class ObjectPoolManagerTest : public PoolTest {
protected:
  ObjectPoolManager& queues() { return *ObjectPoolManager::I(); }
};

TEST_F(ObjectPoolManagerTest, AReturnedCopyIsTheNextOneHandedOut) {
  // The queue is chosen by the template's own name, as the counts for "pipe" show. The second
  // argument has no effect on it.
  GameObject* first = queues().GetObject(pipe_, "ignored");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->parent(), queues().gameObject());
  EXPECT_EQ(queues().GetPoolCount("pipe"), 0) << "an empty queue stays empty";
  queues().ReturnObject("pipe", first);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(queues().GetPoolCount("pipe"), 1);
  EXPECT_EQ(queues().GetObject(pipe_), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(queues().GetPoolCount("pipe"), 0);

  queues().ReturnObject("pipe", first);
  // The queue does not look for duplicates as the framework pool does, so it is up to the caller
  // to return a copy once.
  queues().ReturnObject("pipe", first);
  EXPECT_EQ(queues().GetPoolCount("pipe"), 2) << "returned twice, queued twice";
}

TEST_F(ObjectPoolManagerTest, QueuesFillClearAndRefuseEmptyNames) {
  EXPECT_EQ(queues().GetPoolCount(""), 0);
  queues().InitPool("", pipe_, 2);
  // An empty name gives the same message as a missing template, and the counts add up over the
  // test: 1 here, 2 after the null request.
  EXPECT_EQ(log().Count("预制体不能为空！"), 1);
  EXPECT_EQ(queues().GetObject(nullptr), nullptr);
  EXPECT_EQ(log().Count("预制体不能为空！"), 2);
  queues().ReturnObject("", pipe_);
  queues().ReturnObject("pipe", nullptr);
  EXPECT_EQ(log().Count("预制体或要回收的对象不能为空！"), 2);

  queues().InitPool("pipe", pipe_, 3);
  queues().InitPool("pipe", pipe_, 5);
  EXPECT_EQ(queues().GetPoolCount("pipe"), 3) << "an existing queue is left alone";
  // The first copy made is the manager's first child, so it also stands at the front of the queue.
  engine::Ref<GameObject> oldest = queues().gameObject()->GetChild(0);
  EXPECT_EQ(queues().GetObject(pipe_), oldest.get()) << "first in, first out";
  queues().ClearPool("pipe");
  EXPECT_EQ(queues().GetPoolCount("pipe"), 0);
  queues().CreateNewObject("cards", pipe_);  // a name without a queue gets one
  EXPECT_EQ(queues().GetPoolCount("cards"), 1);
  queues().ClearAllPools();
  EXPECT_EQ(queues().GetPoolCount("cards"), 0);
  Step();
  // Three copies were made for "pipe" and one for "cards". One was handed out and keeps the
  // manager as its parent; the other three went with the two clears.
  EXPECT_EQ(queues().gameObject()->childCount(), 1u) << "only the copy handed out is left";
}

TEST_F(ObjectPoolManagerTest, ACopyDestroyedWhileQueuedIsDropped) {
  engine::Ref<GameObject> copy = queues().GetObject(pipe_);
  queues().ReturnObject("pipe", copy.get());
  GameObject::Destroy(copy.get());
  Step();
  // The destroyed copy is no longer counted, so the next request makes a new one.
  EXPECT_EQ(queues().GetPoolCount("pipe"), 0);
  GameObject* fresh = queues().GetObject(pipe_);
  ASSERT_TRUE(fresh);
  // Compares identities because the new object may be given the memory of the destroyed one, and
  // then the plain pointers could be equal.
  EXPECT_NE(engine::Ref<GameObject>(fresh).Identity(), copy.Identity());
}

}  // namespace
