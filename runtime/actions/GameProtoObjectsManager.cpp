/*
 * Turns a list index into a loaded object and keeps it in three places: by index, by name and in a
 * set of references. The typed GetProtoObject looks in the index cache, calls Load on a miss, then
 * compares the recorded type with the one asked for. Releases by name or group work out indices
 * and end in the release by index, which clears all three places.
 */
#include "runtime/actions/GameProtoObjectsManager.h"

#include "engine/core/Log.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "runtime/actions/EngineStartHook.h"

namespace ZelmoCoreEx {

void GameProtoObjectsManager::InitWhenEngineStart() {
  GameProtoObjectsManager* manager = GetInstance();
  manager->InitWhenGameProtoObjectsRefresh();
  engine::Debug::Log(engine::Format("[GameProtoObjectsManager] started with {0} prototype objects",
                                    manager->mDatas ? manager->mDatas->mDatas_.size() : 0));
}

void GameProtoObjectsManager::RegisterEngineStartHook() {
  AddEngineStartHookOnce(&GameProtoObjectsManager::InitWhenEngineStart);
}

void GameProtoObjectsManager::InitWhenGameProtoObjectsRefresh() {
  mDatas = GameProtoObjectDatas::getData();
  // After a failed load mDatas is null, while the name index and the caches keep what they had.
  if (!mDatas) return;
  for (size_t i = 0; i < mDatas->mDatas_.size(); ++i) mNameToIndexDic_[mDatas->mDatas_[i].mName_] = static_cast<int>(i);
}

// Needs mDatas set and index in range, which GetProtoObject checks. The returned pointer leads
// into the index cache and holds until that entry is released.
const GameProtoObjectsManager::ProtoObject* GameProtoObjectsManager::Load(int index, std::type_index asked,
                                                                          Loader askedLoader) {
  const GameProtoObjectData& entry = mDatas->mDatas_[static_cast<size_t>(index)];
  ProtoObject loaded;
  // The first request decides the recorded type: an entry first read as a text stays one until
  // released, and asking for a template then logs the type error.
  if (askedLoader) {
    if (auto object = askedLoader(entry.mPath_)) loaded = {asked, std::move(object)};
  }
  if (!loaded.object && GameObjectTemplate::Exists(entry.mPath_)) {
    loaded = {typeid(GameObjectTemplate), std::make_shared<GameObjectTemplate>(entry.mPath_, std::string())};
  }
  if (!loaded.object) {
    if (auto text = engine::Resources::Load<engine::TextAsset>(entry.mPath_)) loaded = {typeid(engine::TextAsset), text};
  }
  if (!loaded.object) {
    engine::Debug::Log(engine::Format("============ GetProtoObject Failed : [{0}]", entry.mName_));
    return nullptr;
  }
  mProtoObjectHashSaver_.insert(loaded.object);
  mProtoObjectStringFinder_[entry.mName_] = loaded;
  // The move comes last because the two caches above copy from the same object.
  return &(mProtoObjecIntFinder_[index] = std::move(loaded));
}

void GameProtoObjectsManager::LogWrongType(int index, const ProtoObject& loaded, const std::string& asked) const {
  const std::string& name = mDatas->mDatas_[static_cast<size_t>(index)].mName_;
  const char* kind = loaded.type == std::type_index(typeid(GameObjectTemplate)) ? "a template"
                     : loaded.type == std::type_index(typeid(engine::TextAsset)) ? "a text"
                                                                                 : loaded.type.name();
  engine::Debug::LogError("[GameProtoObjectsManager] \"" + name + "\" loaded as " + kind + ", not as " + asked);
}

void GameProtoObjectsManager::ReleaseProtoObject(int index) {
  if (!mDatas) return;
  auto it = mProtoObjecIntFinder_.find(index);
  if (it == mProtoObjecIntFinder_.end()) return;
  // Reads the object through the cache entry, so it has to run before that entry is erased.
  mProtoObjectHashSaver_.erase(it->second.object);
  mProtoObjecIntFinder_.erase(it);
  // A reload may have shortened the list since the object was cached, so the index is checked
  // before the name is read.
  if (index >= 0 && index < static_cast<int>(mDatas->mDatas_.size())) {
    mProtoObjectStringFinder_.erase(mDatas->mDatas_[static_cast<size_t>(index)].mName_);
  }
}

void GameProtoObjectsManager::ReleaseProtoObject(const std::string& name) {
  auto it = mNameToIndexDic_.find(name);
  if (it != mNameToIndexDic_.end()) ReleaseProtoObject(it->second);
}

void GameProtoObjectsManager::ReleaseProtoObjectByGroup(const std::string& group, bool /*systemGC*/) {
  if (!mDatas) return;
  for (size_t i = 0; i < mDatas->mDatas_.size(); ++i) {
    if (mDatas->mDatas_[i].mGroup_ == group) ReleaseProtoObject(static_cast<int>(i));
  }
}

}  // namespace ZelmoCoreEx
