#pragma once
// The framework's object helpers (not the game's ScriptsCode::Extension one):
// get-or-add a component, and a filtered recursive component search.
#include <functional>
#include <vector>

#include "engine/object/GameObject.h"

class GameObjectExtension {
public:
  template <class T>
  static T* AddComponentSafe(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (T* existing = obj->GetComponent<T>()) return existing;
    return obj->AddComponent<T>();
  }

  // Appends T components of obj's subtree (depth first, child order) that
  // addToListCheckFunc accepts; goOnRecursionCheckFunc decides, from the
  // component found (null when none), whether to walk on below. An empty
  // check accepts. saveList must exist (a null one throws std::invalid_argument).
  template <class T>
  static void GetComponentsInChildrenByRecursion(engine::GameObject* obj, std::vector<T*>* saveList, bool includeSelf,
                                                 const std::function<bool(T*)>& addToListCheckFunc = nullptr,
                                                 const std::function<bool(T*)>& goOnRecursionCheckFunc = nullptr) {
    if (!obj) return;
    if (includeSelf) {
      Visit(obj, saveList, addToListCheckFunc, goOnRecursionCheckFunc);
      return;
    }
    for (size_t i = 0; i < obj->childCount(); ++i) {
      engine::GameObject* child = obj->GetChild(i);
      T* found = child->GetComponent<T>();
      if (found && (!addToListCheckFunc || addToListCheckFunc(found))) Append(saveList, found);
      if (!goOnRecursionCheckFunc || goOnRecursionCheckFunc(found)) {
        GetComponentsInChildrenByRecursion(child, saveList, false, addToListCheckFunc, goOnRecursionCheckFunc);
      }
    }
  }

private:
  template <class T>
  static void Append(std::vector<T*>* saveList, T* found) {
    if (!saveList) throw std::invalid_argument("[GameObjectExtension] saveList is null");
    saveList->push_back(found);
  }
  template <class T>
  static void Visit(engine::GameObject* obj, std::vector<T*>* saveList, const std::function<bool(T*)>& add,
                    const std::function<bool(T*)>& goOn) {
    T* found = obj->GetComponent<T>();
    if (found && (!add || add(found))) Append(saveList, found);
    if (goOn && !goOn(found)) return;
    for (size_t i = 0; i < obj->childCount(); ++i) Visit(obj->GetChild(i), saveList, add, goOn);
  }
};
