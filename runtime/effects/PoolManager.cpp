/*
 * Lends out copies of templates and takes them back. GetPoolObject pops a stored copy or makes a
 * new one and records it as in use; StoreObject moves it from that table back to its pool's stack,
 * so a copy is in use or stored, not both. mAllPoolObjectsHashset_ also remembers copies that
 * UnStoreObject let go, and StoreObject uses it to tell a foreign object from the pool's own.
 */
#include "runtime/effects/PoolManager.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/object/Templates.h"

namespace ZelmoCoreEx::Pool {

namespace {
constexpr int kReportedHotLevel = 4;
}  // namespace

engine::GameObject* ObjectPool::GetPoolObject() {
  while (!mObjPool_.empty()) {
    engine::Ref<engine::GameObject> top = mObjPool_.back();
    mObjPool_.pop_back();
    if (top) return top.get();
  }
  return nullptr;
}

// Clears dead entries here because ObjectPool::GetPoolObject would drop them without erasing their
// identity from mAllPoolObjectsHashset_.
engine::GameObject* PoolManager::PopStored(ObjectPool& pool) {
  // A copy destroyed elsewhere while stored (its parent closed) leaves every table.
  while (!pool.mObjPool_.empty() && !pool.mObjPool_.back()) {
    mAllPoolObjectsHashset_.erase(pool.mObjPool_.back().Identity());
    pool.mObjPool_.pop_back();
  }
  return pool.GetPoolObject();
}

engine::GameObject* PoolManager::GetPoolObject(engine::GameObject* prefab, bool registerPool) {
  if (!prefab) return nullptr;
  const Key key = KeyOf(prefab);
  std::shared_ptr<ObjectPool>* found = mObjectPoolsByPrefab_.Find(key);
  if (!found) {
    if (!registerPool) return nullptr;
    found = &mObjectPoolsByPrefab_.GetOrAdd(key);
    *found = std::make_shared<ObjectPool>(prefab);
    if (!mHotLevelByPrefab_.Contains(key)) mHotLevelByPrefab_.GetOrAdd(key).prefab = prefab;
  }
  // Sharing ownership keeps the pool alive through changes to the table while the copy is made.
  std::shared_ptr<ObjectPool> pool = *found;
  engine::GameObject* copy = PopStored(*pool);
  if (!copy) {
    ++mObjectCount_;
    try {
      copy = engine::Instantiate(*prefab);
    } catch (const std::exception& e) {
      engine::Debug::LogException("[PoolManager] cannot copy " + prefab->name() + ": " + e.what());
      if (ExceptionUploadCallBack) ExceptionUploadCallBack(GetPoolUsageInfo());
      // One failed copy empties the stacks of every pool, not just this template's.
      ClearUnused();
      return nullptr;
    }
    if (!copy) return nullptr;
    mAllPoolObjectsHashset_.emplace(KeyOf(copy), copy);
  }
  // Counted with a copy in hand, so a failed one leaves the level alone.
  if (HotLevel* hot = mHotLevelByPrefab_.Find(key)) ++hot->level;
  copy->SetActive(true);
  mUsedPoolObjectDic_[KeyOf(copy)] = InUse{copy, pool};
  return copy;
}

// A second store of the same copy does nothing: it has left the in-use table but is still known as
// the pool's own.
void PoolManager::StoreObject(engine::GameObject* obj, bool destoryWhenNotPoolObj) {
  if (!obj) return;
  const Key key = KeyOf(obj);
  auto it = mUsedPoolObjectDic_.find(key);
  if (it != mUsedPoolObjectDic_.end()) {
    obj->SetParent(gameObject(), true);
    obj->SetActive(false);
    std::shared_ptr<ObjectPool> pool = it->second.pool;
    // Found by identity, which still matches after the template is destroyed.
    if (HotLevel* hot = mHotLevelByPrefab_.Find(pool->mSrcKeyGO_.Identity())) --hot->level;
    pool->StorePoolObject(obj);
    mUsedPoolObjectDic_.erase(it);
    return;
  }
  if (destoryWhenNotPoolObj && !mAllPoolObjectsHashset_.count(key)) engine::GameObject::Destroy(obj);
}

// The copy stays in mAllPoolObjectsHashset_, so storing it later neither stacks nor destroys it.
void PoolManager::UnStoreObject(engine::GameObject* obj) {
  if (!obj) return;
  auto it = mUsedPoolObjectDic_.find(KeyOf(obj));
  if (it == mUsedPoolObjectDic_.end()) return;
  if (HotLevel* hot = mHotLevelByPrefab_.Find(it->second.pool->mSrcKeyGO_.Identity())) --hot->level;
  mUsedPoolObjectDic_.erase(it);
}

// Dead entries lose their identity record but do not lower mObjectCount_. ClearAll passes false
// because it sets the count to 0 itself.
void PoolManager::DestroyStored(ObjectPool& pool, bool countDestroyed) {
  for (const auto& stored : pool.mObjPool_) {
    mAllPoolObjectsHashset_.erase(stored.Identity());
    if (!stored) continue;
    engine::GameObject::Destroy(stored.get());
    if (countDestroyed) --mObjectCount_;
  }
  pool.Clear();
}

// With 5 live copies made and 3 of them stored, mObjectCount_ falls from 5 to 2.
void PoolManager::ClearUnused() {
  for (auto& [key, pool] : mObjectPoolsByPrefab_) DestroyStored(*pool, true);
  for (auto& [name, pool] : mObjectPoolsByName_) DestroyStored(*pool, true);
  // Nothing to collect by hand here: unused assets go with the next unload.
  engine::Resources::UnloadUnusedAssets();
}

void PoolManager::ClearAll() {
  for (auto& [key, used] : mUsedPoolObjectDic_) {
    if (used.copy) engine::GameObject::Destroy(used.copy.get());
  }
  mUsedPoolObjectDic_.clear();
  for (auto& [key, pool] : mObjectPoolsByPrefab_) DestroyStored(*pool, false);
  mObjectPoolsByPrefab_.Clear();
  for (auto& [name, pool] : mObjectPoolsByName_) DestroyStored(*pool, false);
  mAllPoolObjectsHashset_.clear();
  mObjectPoolsByName_.clear();
  mObjectCount_ = 0;
  mHotLevelByPrefab_.Clear();
  mHotLevelByName_.clear();
  engine::Resources::UnloadUnusedAssets();
}

// Levels of 3 and 5 give one entry, with RC:5. A destroyed template is listed with an empty name.
std::string PoolManager::GetPoolUsageInfo() {
  mSB_.clear();
  mSB_ += "PoolUsage =";
  for (const auto& [key, hot] : mHotLevelByPrefab_) {
    if (hot.level < kReportedHotLevel) continue;
    mSB_ += "[PN:" + (hot.prefab ? hot.prefab->name() : std::string()) + " RC:" + std::to_string(hot.level) + "] ";
  }
  return mSB_;
}

bool PoolManager::NeedShowPoolUsageInfo() const {
  for (const auto& [key, hot] : mHotLevelByPrefab_) {
    if (hot.level >= kReportedHotLevel) return true;
  }
  return false;
}

int PoolManager::HotLevelOf(engine::GameObject* prefab) const {
  const HotLevel* hot = prefab ? mHotLevelByPrefab_.Find(KeyOf(prefab)) : nullptr;
  return hot ? hot->level : 0;
}

// Passes over dead entries without removing them; PopStored does that when it reaches them.
int PoolManager::StoredCountOf(engine::GameObject* prefab) const {
  const std::shared_ptr<ObjectPool>* pool = prefab ? mObjectPoolsByPrefab_.Find(KeyOf(prefab)) : nullptr;
  if (!pool) return 0;
  int count = 0;
  for (const auto& stored : (*pool)->mObjPool_) count += stored ? 1 : 0;
  return count;
}

void PoolManager::OnDestroy() {
  // Cleared first, so IsVaild already answers false while the base class tears down.
  mIsVaild_ = false;
  engine::Debug::Log("[PoolManager] destroyed");
  Singleton<PoolManager>::OnDestroy();
}

}  // namespace ZelmoCoreEx::Pool
