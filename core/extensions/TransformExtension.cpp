/*
 * Walks the transform hierarchy by object name, downwards through children or upwards through
 * parents, and destroys direct children with an optional filter. A null transform yields null, an
 * empty list or no action.
 */
#include "core/extensions/TransformExtension.h"

#include "engine/object/GameObject.h"

engine::Transform* TransformExtension::GetChildByName(const engine::Transform* trans, std::string_view name, bool recursion) {
  if (!trans) return nullptr;
  for (size_t i = 0; i < trans->childCount(); ++i) {
    engine::Transform* child = trans->GetChild(i);
    if (child->gameObject()->name() == name) return child;
    if (recursion) {
      // A child's whole subtree is searched before its next sibling, so a deeper match under the
      // first child wins over a direct second child.
      if (engine::Transform* found = GetChildByName(child, name, true)) return found;
    }
  }
  return nullptr;
}

std::vector<engine::Transform*> TransformExtension::GetChildrenByName(const engine::Transform* trans, std::string_view name,
                                                                      bool recursion) {
  std::vector<engine::Transform*> found;
  GetChildrenByName(trans, name, found, recursion);
  return found;
}

void TransformExtension::GetChildrenByName(const engine::Transform* trans, std::string_view name,
                                           std::vector<engine::Transform*>& list, bool recursion) {
  // Matches are appended; whatever the caller's list already holds stays in it.
  if (!trans) return;
  for (size_t i = 0; i < trans->childCount(); ++i) {
    engine::Transform* child = trans->GetChild(i);
    if (child->gameObject()->name() == name) list.push_back(child);
    // The walk goes on below a match too, so nested objects of the same name are all found.
    if (recursion) GetChildrenByName(child, name, list, true);
  }
}

engine::Transform* TransformExtension::GetParentByName(const engine::Transform* trans, std::string_view name, bool recursion) {
  if (!trans) return nullptr;
  for (engine::Transform* parent = trans->parent(); parent; parent = parent->parent()) {
    if (parent->gameObject()->name() == name) return parent;
    // Without recursion only the direct parent is tested.
    if (!recursion) break;
  }
  return nullptr;
}

void TransformExtension::DestoryAllChildren(const engine::Transform* trans, float delayDestoryTime,
                                            const std::function<bool(engine::Transform*)>& checkAction) {
  if (!trans) return;
  // The test compares before it decrements, so three children give 2, 1, 0 and none ends at once
  // without the unsigned index wrapping into the loop.
  for (size_t i = trans->childCount(); i-- > 0;) {
    engine::Transform* child = trans->GetChild(i);
    // An empty std::function throws when called, so it is tested first.
    if (!checkAction || checkAction(child)) engine::GameObject::Destroy(child->gameObject(), delayDestoryTime);
  }
}

void TransformExtension::DestoryAllChildrenDestroyImmediate(const engine::Transform* trans,
                                                            const std::function<bool(engine::Transform*)>& checkAction) {
  if (!trans) return;
  // Going from the last child down keeps the remaining indices valid as children disappear during
  // the loop.
  for (size_t i = trans->childCount(); i-- > 0;) {
    if (i >= trans->childCount()) continue;  // a destroy hook took more than its own object
    engine::Transform* child = trans->GetChild(i);
    if (!checkAction || checkAction(child)) engine::GameObject::DestroyImmediate(child->gameObject());
  }
}
