/*
 * Keeps idle copies in one queue per name, taking them from the front and putting them back at the
 * end. InitPool fills a queue through CreateNewObject, GetObject hands a copy out and ReturnObject
 * takes it back. A copy handed out is not tracked, so the caller must return it under the
 * template's object name, which is where GetObject looks.
 */
#include "runtime/effects/ObjectPoolManager.h"

#include "engine/core/Log.h"
#include "engine/object/Templates.h"

namespace {
constexpr const char* kNoPrefab = "预制体不能为空！";
constexpr const char* kNothingToReturn = "预制体或要回收的对象不能为空！";

// Removes entries whose object no longer exists; callers run it before reading the front or the
// size.
void DropDead(std::deque<engine::Ref<engine::GameObject>>& queue) {
  std::erase_if(queue, [](const engine::Ref<engine::GameObject>& r) { return !r; });
}
}  // namespace

void ObjectPoolManager::InitPool(const std::string& prefabName, engine::GameObject* prefab, int initialCount) {
  if (prefabName.empty()) {
    engine::Debug::LogError(kNoPrefab);
    return;
  }
  // ClearPool leaves its entry in place, so a cleared name counts as existing here and is not
  // filled again.
  if (_poolDictionary.count(prefabName)) return;
  // Indexing registers the queue even when initialCount is 0 or prefab is null.
  _poolDictionary[prefabName];
  for (int i = 0; i < initialCount; ++i) CreateNewObject(prefabName, prefab);
}

engine::GameObject* ObjectPoolManager::CreateNewObject(const std::string& prefabName, engine::GameObject* prefab) {
  if (!prefab) {
    engine::Debug::LogError(kNoPrefab);
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(*prefab, gameObject());
  copy->SetActive(false);
  _poolDictionary[prefabName].emplace_back(copy);
  return copy;
}

engine::GameObject* ObjectPoolManager::GetObject(engine::GameObject* prefab, const std::string& /*name*/) {
  if (!prefab) {
    engine::Debug::LogError(kNoPrefab);
    return nullptr;
  }
  auto it = _poolDictionary.find(prefab->name());
  if (it != _poolDictionary.end()) {
    DropDead(it->second);
    if (!it->second.empty()) {
      engine::GameObject* copy = it->second.front().get();
      it->second.pop_front();
      copy->SetActive(true);
      return copy;
    }
  }
  // The new copy joins a queue once it is returned; until then GetPoolCount does not include it.
  engine::GameObject* copy = engine::Instantiate(*prefab, gameObject());
  copy->SetActive(true);
  return copy;
}

void ObjectPoolManager::ReturnObject(const std::string& prefabName, engine::GameObject* obj) {
  if (prefabName.empty() || !obj) {
    engine::Debug::LogError(kNothingToReturn);
    return;
  }
  obj->SetActive(false);
  obj->SetParent(gameObject(), true);
  _poolDictionary[prefabName].emplace_back(obj);
}

void ObjectPoolManager::DestroyQueued(Queue& queue) {
  for (const auto& queued : queue) {
    if (queued) engine::GameObject::Destroy(queued.get());
  }
  queue.clear();
}

void ObjectPoolManager::ClearPool(const std::string& prefabName) {
  if (prefabName.empty()) return;
  auto it = _poolDictionary.find(prefabName);
  if (it != _poolDictionary.end()) DestroyQueued(it->second);
}

void ObjectPoolManager::ClearAllPools() {
  for (auto& [name, queue] : _poolDictionary) DestroyQueued(queue);
  _poolDictionary.clear();
}

int ObjectPoolManager::GetPoolCount(const std::string& prefabName) {
  if (prefabName.empty()) return 0;
  auto it = _poolDictionary.find(prefabName);
  if (it == _poolDictionary.end()) return 0;
  DropDead(it->second);
  return static_cast<int>(it->second.size());
}
