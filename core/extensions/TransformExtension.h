#pragma once
// The framework's transform helpers: children and parents by exact name,
// and destroying every child (delayed or at once).
#include <functional>
#include <string_view>
#include <vector>

#include "engine/object/Transform.h"

class TransformExtension {
public:
  // The first child (depth first with recursion) named name; null when none.
  static engine::Transform* GetChildByName(const engine::Transform* trans, std::string_view name, bool recursion = false);
  // Every match, each descendant right after its parent's place in the walk.
  static std::vector<engine::Transform*> GetChildrenByName(const engine::Transform* trans, std::string_view name,
                                                           bool recursion = false);
  static void GetChildrenByName(const engine::Transform* trans, std::string_view name,
                                std::vector<engine::Transform*>& list, bool recursion = false);
  // The parent when it is named name; with recursion the nearest such ancestor.
  static engine::Transform* GetParentByName(const engine::Transform* trans, std::string_view name, bool recursion = false);
  // Destroys each child's object (last child first) after delayDestoryTime
  // seconds, when checkAction is empty or answers true for it.
  static void DestoryAllChildren(const engine::Transform* trans, float delayDestoryTime = 0,
                                 const std::function<bool(engine::Transform*)>& checkAction = nullptr);
  static void DestoryAllChildrenDestroyImmediate(const engine::Transform* trans,
                                                 const std::function<bool(engine::Transform*)>& checkAction = nullptr);
};
