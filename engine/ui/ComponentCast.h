#pragma once
// dynamic_cast for the UI's per-frame walks. A failed dynamic_cast compares
// type names along the whole class tree, and layout and drawing ask "is this
// component a layout element / mask / graphic" of every component of every
// object each frame. The answer (and the pointer offset) depends only on the
// component's most-derived type, so it is worked out once per type.
#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  struct Known {
    const std::type_info* type;
    bool castable;
    std::ptrdiff_t offset;
  };
  // Main-thread only, like everything that walks the scene.
  static std::vector<Known> known;
  const std::type_info* type = &typeid(*c);
  for (const Known& k : known) {
    if (k.type == type) {
      return k.castable ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
    }
  }
  T* t = dynamic_cast<T*>(c);
  std::ptrdiff_t offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
  known.push_back({type, t != nullptr, offset});
  return t;
}

// GetComponent<T> through the cache.
template <class T>
T* FindComponent(const GameObject& object) {
  for (auto& owned : object.components()) {
    if (T* t = ComponentCast<T>(owned.get())) return t;
  }
  return nullptr;
}

}  // namespace engine
