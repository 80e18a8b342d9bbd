#pragma once
// A named node of the scene tree. Owns its components (the first is always
// its Transform) and its children; its scene or parent owns it. Destroy() is
// deferred to the end of the frame; DestroyImmediate() is not.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {

class Component;
class Transform;
class RectTransform;
class Scene;

class GameObject : public Object {
public:
  // Creates an active object at the root of the active scene, or under parent.
  static GameObject* Create(std::string name, GameObject* parent = nullptr, bool rectTransform = false);
  static GameObject* CreateUI(std::string name, GameObject* parent = nullptr) { return Create(std::move(name), parent, true); }

  ~GameObject() override;

  Transform* transform() const { return transform_; }
  RectTransform* rectTransform() const;
  Scene* scene() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  std::string tag;
  int layer = 0;

  // Components --------------------------------------------------------------
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetOrAddComponent() {
    if (T* c = GetComponent<T>()) return c;
    return AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Hierarchy ---------------------------------------------------------------
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Re-parents this object (null: to the root of its scene). worldPositionStays keeps the world pose.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Direct child by name, or a '/'-separated path of names below this object.
  GameObject* Find(std::string_view path) const;
  // Any descendant with this name, depth first.
  GameObject* FindRecursive(std::string_view name) const;
  // "Root/Child/Grandchild"
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;

  // Destruction -------------------------------------------------------------
  static void Destroy(Object* object, float delaySeconds = 0);
  static void DestroyImmediate(Object* object);
  bool destroying() const { return destroyRequested_; }

  // Walks this object and its descendants, parents first.
  template <class Fn>
  void ForEachInTree(Fn&& fn, bool includeInactive = true);

private:
  friend class Component;
  friend class Transform;
  friend class Scene;
  friend class SceneManager;
  friend class App;
  friend class ObjectTree;
  GameObject();
  GameObject(const GameObject& other);  // for Instantiate: name and flags only

  void AttachComponent(std::unique_ptr<Component> component);
  Transform* UseTransformKind(bool rect);
  static bool InTreeBeingBuilt(const GameObject* object);

  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots; children read their root's
  bool activeSelf_ = true;
  bool building_ = false;  // a template or scene is being built under this object: no wake yet
  bool destroyRequested_ = false;
  bool dying_ = false;  // its destroy hooks are running
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// ----------------------------------------------------------------------------

namespace detail {
template <class T>
std::unique_ptr<Component> CloneAs(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(c));
  } else {
    (void)c;
    return nullptr;
  }
}
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  if constexpr (std::is_base_of_v<Transform, T>) {
    // An object has one transform: asking for a RectTransform upgrades it.
    static_assert(sizeof...(Args) == 0, "transforms take no arguments");
    return static_cast<T*>(UseTransformKind(std::is_same_v<T, RectTransform>));
  } else {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    detail::SetCloner(*raw, &detail::CloneAs<T>);
    AttachComponent(std::move(component));
    return raw;
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class Fn>
void GameObject::ForEachInTree(Fn&& fn, bool includeInactive) {
  if (!includeInactive && !activeSelf_) return;
  fn(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (auto& child : children_) {
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<GameObject*>(this)->ForEachInTree(
      [&](GameObject& o) {
        if (!includeInactive && !o.activeInHierarchy()) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
      },
      includeInactive);
  return out;
}

}  // namespace engine

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
}  // namespace engine
