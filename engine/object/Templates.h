#pragma once
// Templates (the engine's prefabs) and Instantiate. A template is a builder
// registered under a resource path or a window class name; the builder sets
// what a designer would have set, and Awake runs only after it returns.
// Instantiate also deep-copies a live object tree: refs inside the copied
// tree point to the copies, refs outside it are kept; routines and tweens are
// not copied.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

class Templates {
public:
  // The builder fills root (already named after the last path segment).
  using Builder = std::function<void(GameObject& root)>;
  static void Register(const std::string& path, Builder builder, bool rectRoot = false);
  static bool Exists(const std::string& path);
  static void Unregister(const std::string& path);
  static void ClearForTests();
  static std::vector<std::string> Paths();

  // Builds a fresh tree from a template; null (logged by the caller) when unknown.
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);
};

// A copy of a live tree under parent (or at the root of the active scene).
// The copy's root is named "<name>(Clone)".
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, bool worldPositionStays = false);

template <class T>
T* Instantiate(const T& originalComponent, GameObject* parent = nullptr) {
  GameObject* copy = Instantiate(*originalComponent.gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
