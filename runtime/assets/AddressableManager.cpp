/*
 * Creates template instances by key and undoes loads by count. A template is stored with count 0
 * and raised by its instances' markers through IncreaseRefCountByKey. The Release that brings a
 * count to 0 removes the key from the count, handle and pointer maps together, so the three stay
 * in step.
 */
#include "runtime/assets/AddressableManager.h"

namespace ZelmoCoreEx {

std::shared_ptr<GameObjectTemplate> AddressableManager::ResolveTemplate(const std::string& key) const {
  std::string path = engine::Addressables::PathOf(key);
  if (path.empty() || !GameObjectTemplate::Exists(path)) return nullptr;
  return std::make_shared<GameObjectTemplate>(path, key);
}

engine::GameObject* AddressableManager::InstantiateGameObject(const std::string& key) {
  std::shared_ptr<GameObjectTemplate> made = LoadAsset<GameObjectTemplate>(key);
  return made ? made->Instantiate(nullptr) : nullptr;
}

engine::Routine AddressableManager::InstantiateGameObjectAsync(std::string key,
                                                               std::function<void(engine::GameObject*)> loadResultCallBack) {
  std::shared_ptr<GameObjectTemplate> loaded;
  // Made before the co_await: g++ 12 mishandles temporaries inside one.
  engine::Routine load =
      LoadAssetAsync<GameObjectTemplate>(std::move(key), [&loaded](std::shared_ptr<GameObjectTemplate> t) { loaded = std::move(t); });
  // The callback writes to loaded in this coroutine's frame, so loaded is read only once the load
  // has finished.
  co_await std::move(load);
  engine::GameObject* instance = loaded ? loaded->Instantiate(nullptr) : nullptr;
  if (loadResultCallBack) loadResultCallBack(instance);
}

bool AddressableManager::Release(const std::string& key) {
  auto count = mAORefCountDic_.find(key);
  if (count == mAORefCountDic_.end()) return false;
  // A plain asset loaded twice with LoadAsset has count 2: the first Release leaves 1 and returns
  // false, the second unloads it.
  count->second -= 1;
  auto stored = mAOSaveDic.find(key);
  if (count->second > 0 || stored == mAOSaveDic.end()) return false;
  if (!stored->second.asset) return false;
  // Moving the handle out keeps the asset alive while its address is used to clear the pointer
  // map, and the engine's handle goes back after the maps have dropped the key.
  LoadHandle handle = std::move(stored->second);
  mObjNameFinderDic_.erase(handle.asset.get());
  mAORefCountDic_.erase(count);
  mAOSaveDic.erase(stored);
  if (handle.release) handle.release();
  engine::Debug::Log("AddressableManager ReleaseAsset Success: " + key);
  return true;
}

bool AddressableManager::ReleaseObject(const void* obj) {
  auto it = mObjNameFinderDic_.find(obj);
  if (it == mObjNameFinderDic_.end()) return false;
  // Copied because Release erases the map entry that holds this string while still using the key.
  std::string key = it->second;
  return Release(key);
}

void AddressableManager::IncreaseRefCountByKey(const std::string& key, int val) {
  auto it = mAORefCountDic_.find(key);
  // An unknown key is ignored, so a marker cannot create a count for something that is not loaded.
  if (it != mAORefCountDic_.end()) it->second += val;
}

int AddressableManager::GetRefCountByKey(const std::string& key) const {
  auto it = mAORefCountDic_.find(key);
  return it == mAORefCountDic_.end() ? 0 : it->second;
}

}  // namespace ZelmoCoreEx
