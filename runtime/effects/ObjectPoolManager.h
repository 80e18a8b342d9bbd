#pragma once
// The game's pool: named first-in-first-out queues of inactive copies kept
// under the manager's object. A name is "null" when empty. A copy destroyed
// elsewhere while queued is dropped when met, never handed out. Nothing in
// the game uses it yet.
#include <deque>
#include <string>
#include <unordered_map>

#include "core/singletons/BehaviourSingleton.h"
#include "engine/object/GameObject.h"

class ObjectPoolManager : public BehaviourSingleton<ObjectPoolManager> {
public:
  // Makes the queue with initialCount copies; an existing queue is left alone.
  void InitPool(const std::string& prefabName, engine::GameObject* prefab, int initialCount);
  // A new inactive copy appended to the queue (made when missing).
  engine::GameObject* CreateNewObject(const std::string& prefabName, engine::GameObject* prefab);
  // The oldest copy queued under the template's object name, activated; else
  // a new active copy under the manager that no queue holds. name is not read.
  engine::GameObject* GetObject(engine::GameObject* prefab, const std::string& name = {});
  // Queued (again, if it already is) under prefabName, inactive under the manager.
  void ReturnObject(const std::string& prefabName, engine::GameObject* obj);
  // Destroys the queued copies; the queue stays registered.
  void ClearPool(const std::string& prefabName);
  void ClearAllPools();
  int GetPoolCount(const std::string& prefabName);

protected:
  void Awake() override { BehaviourSingleton<ObjectPoolManager>::Awake(); }

private:
  using Queue = std::deque<engine::Ref<engine::GameObject>>;
  static void DestroyQueued(Queue& queue);

  std::unordered_map<std::string, Queue> _poolDictionary;
};
