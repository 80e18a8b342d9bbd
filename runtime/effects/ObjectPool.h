#pragma once
// The framework pool of one template: a stack of inactive copies, the last
// stored handed out first. A copy destroyed elsewhere while stored is
// dropped when the stack reaches it, never handed out.
#include <functional>
#include <vector>

#include "engine/object/GameObject.h"

namespace ZelmoCoreEx::Pool {

class ObjectPool {
public:
  explicit ObjectPool(engine::GameObject* src) : mSrcKeyGO_(src) {}

  engine::GameObject* GetSrcKey() const { return mSrcKeyGO_.get(); }
  // The last stored copy that still exists, or null.
  engine::GameObject* GetPoolObject();
  void StorePoolObject(engine::GameObject* go) { mObjPool_.emplace_back(go); }
  // Empties the stack without destroying anything.
  void Clear() { mObjPool_.clear(); }

  engine::Ref<engine::GameObject> mSrcKeyGO_;
  std::function<void(engine::GameObject*)> mCreateFunc_;  // declared by the framework, never used
  std::vector<engine::Ref<engine::GameObject>> mObjPool_;
};

}  // namespace ZelmoCoreEx::Pool
