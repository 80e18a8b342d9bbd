#pragma once
// The framework's pool of scene objects: per template a stack of inactive
// copies kept under the manager's object, the copies in use, and per
// template a hot level (copies in use) reported as text from 4 up. Tables
// are keyed by the object itself, not by whether it still exists, so a copy
// destroyed while in use keeps counting. The particle events take copies
// from it and the particle extension gives them back.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/collections/InsertionOrderedMap.h"
#include "core/singletons/ZelmoCoreExSingleton.h"
#include "runtime/effects/ObjectPool.h"

namespace ZelmoCoreEx::Pool {

class PoolManager : public Singleton<PoolManager> {
public:
  // An active copy of prefab, or null: for a template without a pool unless
  // registerPool, and when the copy cannot be made (reported through
  // ExceptionUploadCallBack, after which the stored copies are cleared).
  engine::GameObject* GetPoolObject(engine::GameObject* prefab, bool registerPool);
  // A copy in use goes back on its stack, inactive under this object.
  // Anything else is left alone, except that an object the pool never made
  // is destroyed when destoryWhenNotPoolObj.
  void StoreObject(engine::GameObject* obj, bool destoryWhenNotPoolObj);
  // The pool stops tracking a copy in use; the object is untouched.
  void UnStoreObject(engine::GameObject* obj);
  // Destroys the stored copies; pools, copies in use and hot levels stay.
  void ClearUnused();
  // Destroys every copy, in use or stored, and forgets every pool.
  void ClearAll();

  // "PoolUsage =" then "[PN:<template> RC:<level>] " per template at level 4 or more.
  std::string GetPoolUsageInfo();
  bool NeedShowPoolUsageInfo() const;
  bool IsVaild() const { return mIsVaild_; }
  // No null key ever enters the in-use table; kept for the framework's callers.
  void ClearNullKey() {}
  // Copies of prefab in use (its hot level), and stored copies that still exist.
  int HotLevelOf(engine::GameObject* prefab) const;
  int StoredCountOf(engine::GameObject* prefab) const;

  std::function<void(const std::string&)> ExceptionUploadCallBack;
  int mObjectCount_ = 0;
  bool mIsVaild_ = true;

protected:
  void Awake() override {}
  void OnDestroy() override;

private:
  struct InUse {
    engine::Ref<engine::GameObject> copy;
    std::shared_ptr<ObjectPool> pool;
  };
  struct HotLevel {
    engine::Ref<engine::GameObject> prefab;  // holds the key's identity
    int level = 0;
  };
  using Key = const void*;
  static Key KeyOf(engine::GameObject* object) { return engine::Ref<engine::GameObject>(object).Identity(); }
  // Pops the last stored copy that still exists; dead ones leave every table.
  engine::GameObject* PopStored(ObjectPool& pool);
  void DestroyStored(ObjectPool& pool, bool countDestroyed);

  std::unordered_map<std::string, std::shared_ptr<ObjectPool>> mObjectPoolsByName_;  // nothing adds to it
  core::InsertionOrderedMap<Key, std::shared_ptr<ObjectPool>> mObjectPoolsByPrefab_;
  std::unordered_map<Key, InUse> mUsedPoolObjectDic_;
  core::InsertionOrderedMap<Key, HotLevel> mHotLevelByPrefab_;  // the report's order
  std::unordered_map<std::string, int> mHotLevelByName_;        // nothing adds to it
  std::unordered_map<Key, engine::Ref<engine::GameObject>> mAllPoolObjectsHashset_;
  std::string mSB_;
};

}  // namespace ZelmoCoreEx::Pool
