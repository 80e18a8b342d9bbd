#pragma once
// Loads the designers' prototype objects lazily by index or name, keeps
// them referenced until released (one by one or by group), and answers
// whether one is loaded. What an entry's path loads as: the kind asked for
// when the path reads as one, else a template (GameObjectTemplate) or the
// file's text (engine::TextAsset). Asking for a kind an entry did not load
// as logs an error and gives nothing. Released resources go when the engine
// next unloads unused assets. Created and loaded at engine start.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/io/Resources.h"
#include "runtime/actions/GameProtoObjectDatas.h"
#include "runtime/assets/GameObjectTemplate.h"

namespace ZelmoCoreEx {

class GameProtoObjectsManager : public Singleton<GameProtoObjectsManager> {
public:
  // What one entry loaded as.
  struct ProtoObject {
    std::type_index type = typeid(void);
    std::shared_ptr<void> object;
  };

  // The engine-start hook: loads the asset into the instance.
  static void InitWhenEngineStart();
  // Puts InitWhenEngineStart among the engine's after-first-scene hooks (once per process).
  static void RegisterEngineStartHook();

  // Reloads the asset and indexes its names (a repeated name ends on its
  // last index); earlier names stay.
  void InitWhenGameProtoObjectsRefresh();

  template <class T>
  std::shared_ptr<T> GetProtoObject(int index);
  template <class T>
  std::shared_ptr<T> GetProtoObject(const std::string& name) {
    auto it = mNameToIndexDic_.find(name);
    return it == mNameToIndexDic_.end() ? nullptr : GetProtoObject<T>(it->second);
  }

  void ReleaseProtoObject(int index);
  void ReleaseProtoObject(const std::string& name);
  // Every entry of the group, in list order. systemGC asks for nothing more
  // here: released resources go at the next unload of unused assets.
  void ReleaseProtoObjectByGroup(const std::string& group, bool systemGC = false);

  bool IsProtoObjectLoaded(int index) const { return mProtoObjecIntFinder_.count(index) > 0; }
  bool IsProtoObjectLoaded(const std::string& name) const { return mProtoObjectStringFinder_.count(name) > 0; }

  std::shared_ptr<GameProtoObjectDatas> mDatas;
  std::unordered_set<std::shared_ptr<void>> mProtoObjectHashSaver_;
  std::unordered_map<int, ProtoObject> mProtoObjecIntFinder_;
  std::unordered_map<std::string, ProtoObject> mProtoObjectStringFinder_;
  std::unordered_map<std::string, int> mNameToIndexDic_;

private:
  using Loader = std::shared_ptr<void> (*)(const std::string& path);
  // The entry loaded (preferring the asked kind) and cached; nothing (logged) on a miss.
  const ProtoObject* Load(int index, std::type_index asked, Loader askedLoader);
  void LogWrongType(int index, const ProtoObject& loaded, const std::string& asked) const;

  template <class T>
  static Loader LoaderFor() {
    if constexpr (std::is_same_v<T, GameObjectTemplate>) {
      return nullptr;  // templates are always tried
    } else {
      return [](const std::string& path) -> std::shared_ptr<void> {
        if (!engine::Resources::IsKindRegistered<T>()) return nullptr;
        return engine::Resources::Load<T>(path);
      };
    }
  }
};

template <class T>
std::shared_ptr<T> GameProtoObjectsManager::GetProtoObject(int index) {
  if (index < 0 || !mDatas || index >= static_cast<int>(mDatas->mDatas_.size())) return nullptr;
  const ProtoObject* loaded = nullptr;
  auto it = mProtoObjecIntFinder_.find(index);
  if (it != mProtoObjecIntFinder_.end() && it->second.object) {
    loaded = &it->second;
  } else {
    loaded = Load(index, typeid(T), LoaderFor<T>());
  }
  if (!loaded) return nullptr;
  if (loaded->type != std::type_index(typeid(T))) {
    LogWrongType(index, *loaded, engine::FullTypeName<T>());
    return nullptr;
  }
  return std::static_pointer_cast<T>(loaded->object);
}

}  // namespace ZelmoCoreEx
