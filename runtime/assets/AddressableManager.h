#pragma once
// Addressable loading with reference counts. The engine gives load handles,
// a status and the key's resource path; every count is kept here, one entry
// per key (a reference's GUID is its key). A plain asset counts 1 per load;
// a template counts its live instances, through the AddressableAutoRelease
// marker each instance carries, so the last instance destroyed unloads it.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "engine/text/Format.h"
#include "runtime/assets/AssetReference.h"
#include "runtime/assets/GameObjectTemplate.h"

namespace ZelmoCoreEx {

class AddressableManager : public Singleton<AddressableManager> {
public:
  // ---- synchronous (the load blocks) ---------------------------------------
  template <class T>
  std::shared_ptr<T> LoadAsset(const std::string& key);
  template <class T>
  std::shared_ptr<T> LoadAsset(const AssetReference& assetRef) {
    return LoadAsset<T>(assetRef.AssetGUID());
  }
  // The template form: the window manager's entry point.
  std::shared_ptr<GameObjectTemplate> LoadAsset(const AssetReference& assetRef) {
    return LoadAsset<GameObjectTemplate>(assetRef.AssetGUID());
  }
  // A new instance (no parent) of the template, or null.
  engine::GameObject* InstantiateGameObject(const std::string& key);
  engine::GameObject* InstantiateGameObject(const AssetReference& assetRef) {
    return InstantiateGameObject(assetRef.AssetGUID());
  }

  // ---- asynchronous: routines the caller runs on a host of its choice ------
  template <class T>
  engine::Routine LoadAssetAsync(std::string key, std::function<void(std::shared_ptr<T>)> loadResultCallBack) {
    return LoadAsyncRoutine<T>(std::move(key), std::move(loadResultCallBack), false);
  }
  template <class T>
  engine::Routine LoadAssetAsync(const AssetReference& assetRef, std::function<void(std::shared_ptr<T>)> loadResultCallBack) {
    return LoadAsyncRoutine<T>(assetRef.AssetGUID(), std::move(loadResultCallBack), true);
  }
  engine::Routine LoadAssetAsync(const AssetReference& assetRef,
                                 std::function<void(std::shared_ptr<GameObjectTemplate>)> loadResultCallBack) {
    return LoadAsyncRoutine<GameObjectTemplate>(assetRef.AssetGUID(), std::move(loadResultCallBack), true);
  }
  engine::Routine InstantiateGameObjectAsync(std::string key, std::function<void(engine::GameObject*)> loadResultCallBack);
  engine::Routine InstantiateGameObjectAsync(const AssetReference& asserRef,
                                             std::function<void(engine::GameObject*)> loadResultCallBack) {
    return InstantiateGameObjectAsync(asserRef.AssetGUID(), std::move(loadResultCallBack));
  }

  // ---- counting ------------------------------------------------------------
  // One count less; at 0 the asset is unloaded (true). False otherwise.
  bool Release(const std::string& key);
  // Takes the loaded asset itself (a template, not an instance of it).
  template <class T>
  bool Release(const std::shared_ptr<T>& obj) {
    return ReleaseObject(obj.get());
  }
  bool Release(const engine::GameObject* instance) { return ReleaseObject(instance); }
  void IncreaseRefCountByKey(const std::string& key, int val);
  int GetRefCountByKey(const std::string& key) const;
  bool IsLoaded(const std::string& key) const { return mAOSaveDic.count(key) > 0; }

private:
  // The completed, successful load of a key.
  struct LoadHandle {
    const std::type_info* type = nullptr;
    std::shared_ptr<void> asset;
    std::function<void()> release;  // hands the engine's handle back
  };

  template <class T>
  static constexpr bool IsTemplate = std::is_same_v<T, GameObjectTemplate>;

  template <class T>
  std::shared_ptr<T> FromCache(const std::string& key) {
    auto it = mAOSaveDic.find(key);
    if (!IsTemplate<T>) mAORefCountDic_[key] += 1;
    if (*it->second.type != typeid(T)) return nullptr;
    return std::static_pointer_cast<T>(it->second.asset);
  }

  template <class T>
  void Store(const std::string& key, std::shared_ptr<T> asset, std::function<void()> release) {
    mObjNameFinderDic_[asset.get()] = key;
    mAOSaveDic[key] = LoadHandle{&typeid(T), std::move(asset), std::move(release)};
    mAORefCountDic_[key] = IsTemplate<T> ? 0 : 1;
  }

  // A template resolves at once: its builder is code, nothing to read.
  std::shared_ptr<GameObjectTemplate> ResolveTemplate(const std::string& key) const;

  template <class T>
  engine::Routine LoadAsyncRoutine(std::string key, std::function<void(std::shared_ptr<T>)> callback, bool byReference);

  bool ReleaseObject(const void* obj);

  std::unordered_map<std::string, LoadHandle> mAOSaveDic;
  std::unordered_map<std::string, int> mAORefCountDic_;
  std::unordered_map<const void*, std::string> mObjNameFinderDic_;
  [[maybe_unused]] const std::type_info* mGOType = &typeid(GameObjectTemplate);
};

// ----------------------------------------------------------------------------

template <class T>
std::shared_ptr<T> AddressableManager::LoadAsset(const std::string& key) {
  if (mAOSaveDic.count(key)) return FromCache<T>(key);
  if constexpr (IsTemplate<T>) {
    if (auto made = ResolveTemplate(key)) {
      Store<T>(key, made, nullptr);
      return made;
    }
    engine::Debug::LogError(engine::Format("AddressableManager LoadAsset Falied: {0} {1}", key, "Failed"));
    return nullptr;
  } else {
    engine::AsyncHandle<T> handle = engine::Addressables::LoadAssetAsync<T>(key);
    std::shared_ptr<T> asset = handle.WaitForCompletion();
    if (handle.Status() == engine::AsyncStatus::Ok && asset) {
      Store<T>(key, asset, [handle]() mutable { engine::Addressables::Release(handle); });
      return asset;
    }
    engine::Addressables::Release(handle);
    engine::Debug::LogError(engine::Format("AddressableManager LoadAsset Falied: {0} {1}", key, "Failed"));
    return nullptr;
  }
}

template <class T>
engine::Routine AddressableManager::LoadAsyncRoutine(std::string key, std::function<void(std::shared_ptr<T>)> callback,
                                                     bool byReference) {
  if (mAOSaveDic.count(key)) {
    std::shared_ptr<T> cached = FromCache<T>(key);
    if (callback) callback(cached);
    co_return;
  }
  std::shared_ptr<T> asset;
  std::function<void()> release;
  // A template needs no wait. The predicate captures by reference only:
  // g++ 12 destroys the temporaries of a co_await expression twice, so a
  // copied capture (a handle holding a count) would be released twice.
  engine::AsyncHandle<T> handle;
  if constexpr (IsTemplate<T>) {
    asset = ResolveTemplate(key);
  } else {
    handle = engine::Addressables::LoadAssetAsync<T>(key);
  }
  co_await engine::WaitUntil([&handle] { return IsTemplate<T> || handle.isDone(); });
  if constexpr (!IsTemplate<T>) {
    if (handle.Status() == engine::AsyncStatus::Ok) asset = handle.Result();
    release = [handle]() mutable { engine::Addressables::Release(handle); };
  }
  // The manager may have been remade while the load ran: use the live one.
  AddressableManager* self = GetInstance();
  const std::string failed = engine::Format("AddressableManager LoadAssetAsync Falied: {0} {1}", key, "Failed");
  if (!asset) {
    if (!byReference) engine::Debug::Log("<color=#ff0000>" + failed + "</color>");
    if (release) release();
    if (callback) callback(nullptr);
    if (byReference) engine::Debug::LogError(failed);
    co_return;
  }
  // Two loads of one key in flight: the one finishing last replaces the
  // first, whose handle goes back rather than leaking.
  if (auto old = self->mAOSaveDic.find(key); old != self->mAOSaveDic.end()) {
    if (old->second.release) old->second.release();
    self->mObjNameFinderDic_.erase(old->second.asset.get());
  }
  self->Store<T>(key, asset, std::move(release));
  if (callback) callback(asset);
}

}  // namespace ZelmoCoreEx
