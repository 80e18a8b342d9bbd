#pragma once
// Object trees the benchmarks share: a pipe-sized one (50 objects in a
// chain with a branch every fifth, each linking back to the root).
#include "engine/object/GameObject.h"

namespace bench {

struct Linker : engine::Component {
  engine::Ref<engine::GameObject> target;
  int value = 3;
};

inline engine::GameObject* PipeSizedTree(const char* name = "pipe") {
  engine::GameObject* root = engine::GameObject::Create(name);
  engine::GameObject* parent = root;
  for (int i = 1; i < 50; ++i) {
    engine::GameObject* child = engine::GameObject::Create(std::to_string(i), i % 5 == 0 ? root : parent);
    child->AddComponent<Linker>()->target = root;
    parent = child;
  }
  return root;
}

}  // namespace bench
