#include "runtime/assets/AddressableAutoRelease.h"

#include "engine/object/GameObject.h"
#include "runtime/assets/AddressableManager.h"

namespace ZelmoCoreEx {

void AddressableAutoRelease::Awake() {
  if (!mKey_.empty()) AddressableManager::GetInstance()->IncreaseRefCountByKey(mKey_, 1);
}

void AddressableAutoRelease::OnDestroy() {
  // At shutdown the manager may be gone already; making a new one then would
  // only count a key it never loaded.
  if (!mKey_.empty() && AddressableManager::IsInstantiated()) AddressableManager::GetInstance()->Release(mKey_);
}

}  // namespace ZelmoCoreEx
