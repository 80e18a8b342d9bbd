/*
 * Implements the nodes of the object tree: creation, activation, re-parenting, sibling order,
 * lookup by name and requests for destruction. Links to parents and scenes are changed through
 * ObjectTree, which also runs the lifecycle hooks. Whether hooks run depends on activeInHierarchy,
 * so methods that can change it compare its value before and after and then call Wake or Sleep.
 * The building_ flag makes an object and all below it read as inactive, which holds their hooks
 * back until a build is finished.
 */
#include "engine/object/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/object/App.h"
#include "engine/object/ObjectTree.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"

namespace engine {

namespace detail {
void SetCloner(Component& c, std::unique_ptr<Component> (*cloner)(const Component&)) { c.cloner_ = cloner; }
}  // namespace detail

GameObject::GameObject() = default;

// Components, children and links are left empty here; ObjectTree::CopyNode fills them in.
GameObject::GameObject(const GameObject& other)
    : Object(other), tag(other.tag), layer(other.layer), activeSelf_(other.activeSelf_) {}

GameObject::~GameObject() {
  // Children go first, then components; their life tokens are cleared by ~Object.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent, bool rectTransform) {
  std::unique_ptr<GameObject> object(new GameObject());
  object->set_name(std::move(name));
  std::unique_ptr<Transform> transform;
  if (rectTransform) {
    transform = std::make_unique<RectTransform>();
    detail::SetCloner(*transform, &detail::CloneAs<RectTransform>);
  } else {
    transform = std::make_unique<Transform>();
    detail::SetCloner(*transform, &detail::CloneAs<Transform>);
  }
  // Hold hooks back while attaching the transform; it has none, but the
  // object must be fully formed before anything wakes.
  object->building_ = true;
  object->AttachComponent(std::move(transform));
  object->building_ = false;
  // In an open build scope a new object is held, unless its parent or a higher ancestor is held
  // already. That ancestor's flag covers the whole subtree, and waking the ancestor later reaches
  // the new object too.
  if (auto* build = ObjectTree::CurrentBuild(); build && (!parent || !InTreeBeingBuilt(parent))) {
    object->building_ = true;
    build->Hold(object.get());
  }
  GameObject* raw = ObjectTree::Adopt(std::move(object), parent);
  // A child of a held parent has its own flag clear, but activeInHierarchy sees the parent's flag
  // and no hook runs yet.
  if (!raw->building_ && raw->activeInHierarchy()) ObjectTree::Wake(*raw);
  return raw;
}

bool GameObject::InTreeBeingBuilt(const GameObject* object) {
  for (const GameObject* o = object; o; o = o->parent_) {
    if (o->building_) return true;
  }
  return false;
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

Scene* GameObject::scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->scene_;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_ || o->building_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // The object's own flag may make no difference: switching on a child of an inactive parent
  // leaves both readings false, so no hooks run.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) {
    // Sleep walks from this object, so let it look active for the walk.
    activeSelf_ = true;
    ObjectTree::Sleep(*this);
    activeSelf_ = false;
  } else if (!wasActive && nowActive) {
    ObjectTree::Wake(*this);
  }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  if (auto* t = dynamic_cast<Transform*>(raw); t && !transform_) transform_ = t;
  // The component joins the list before it wakes, so its Awake can already find it through
  // GetComponent.
  components_.push_back(std::move(component));
  if (activeInHierarchy()) ObjectTree::WakeComponent(*raw);
}

Transform* GameObject::UseTransformKind(bool rect) {
  // A RectTransform also satisfies a request for a plain transform, so nothing is ever downgraded.
  if (!rect || dynamic_cast<RectTransform*>(transform_)) return transform_;
  auto upgraded = std::make_unique<RectTransform>();
  detail::SetCloner(*upgraded, &detail::CloneAs<RectTransform>);
  upgraded->gameObject_ = this;
  upgraded->SetLocalPosition(transform_->localPosition());
  upgraded->SetLocalEulerAngles(transform_->localEulerAngles());
  upgraded->SetLocalScale(transform_->localScale());
  // Carrying the flag over keeps the replacement from being woken as if it were new.
  upgraded->awoken_ = transform_->awoken_;
  // The slot must be found before transform_ is reassigned, because the search compares against
  // the old pointer. Reusing the slot keeps the transform's place in the component order.
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == transform_; });
  // The old transform has to leave the App's list first, since overwriting its slot destroys it.
  App::UnregisterComponent(transform_);
  transform_ = upgraded.get();
  *it = std::move(upgraded);
  if (transform_->awoken_) App::RegisterAwoken(transform_);
  return transform_;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Parenting an object to itself or to its own descendant would make a loop, and the walks up
  // through parent_ would never end.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Debug::LogError("[GameObject] cannot parent " + name() + " under its own descendant");
    return;
  }
  // The world pose is read while the old parent is still linked; after Detach it could no longer
  // be worked out.
  Vector3 worldPos = transform_->position();
  float worldRot = transform_->eulerZ();
  Vector3 worldScale = transform_->lossyScale();
  bool wasActive = activeInHierarchy();
  auto owned = ObjectTree::Detach(*this);
  GameObject* self = ObjectTree::Adopt(std::move(owned), parent);
  if (worldPositionStays) {
    self->transform_->SetPosition(worldPos);
    self->transform_->SetEulerZ(worldRot);
    Vector3 parentScale = parent ? parent->transform_->lossyScale() : Vector3{1, 1, 1};
    // Local scale is world scale divided by the parent's, per axis: 6 under a parent of 2 becomes
    // 3. With a parent scale of 0 the world value is used unchanged.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    self->transform_->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                     safeDiv(worldScale.z, parentScale.z)});
  }
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) {
    // Detached state is gone; sleep as if deactivated.
    bool saved = activeSelf_;
    GameObject* savedParent = parent_;
    parent_ = nullptr;
    // With no parent and its own flag on, the object reads as active while its OnDisable hooks
    // run, just as in SetActive. Both values are put back afterwards.
    activeSelf_ = true;
    ObjectTree::Sleep(*this);
    activeSelf_ = saved;
    parent_ = savedParent;
  } else if (!wasActive && nowActive) {
    ObjectTree::Wake(*this);
  }
}

int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  int current = GetSiblingIndex();
  int last = static_cast<int>(list->size()) - 1;
  // The index is the position in the finished list. Moving A to 2 in A B C D first leaves B C D,
  // then the insert gives B C A D.
  index = std::clamp(index, 0, last);
  if (index == current) return;
  auto owned = std::move((*list)[current]);
  list->erase(list->begin() + current);
  list->insert(list->begin() + index, std::move(owned));
}

// The huge index is clamped to the last slot.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows the path one name at a time, taking the first child that matches and never going back to
// try a sibling of the same name. Empty parts are skipped, so "a//b" finds the same object as
// "a/b". A path with no names in it gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (auto& child : node->children_) {
      if (child->name() == part) {
        next = child.get();
        break;
      }
    }
    node = next;
  }
  return const_cast<GameObject*>(node == this ? nullptr : node);
}

// All direct children are compared before any is searched, so a direct child wins over a deeper
// match in an earlier branch.
GameObject* GameObject::FindRecursive(std::string_view name) const {
  for (auto& child : children_) {
    if (child->name() == name) return child.get();
  }
  for (auto& child : children_) {
    if (GameObject* found = child->FindRecursive(name)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string path = name();
  for (const GameObject* o = parent_; o; o = o->parent_) path = o->name() + "/" + path;
  return path;
}

// An object does not count as its own child, which is why SetParent tests for that case
// separately.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

void GameObject::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    // The flag is set at once, so destroying() reads true during the whole delay while the object
    // still exists.
    go->destroyRequested_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    c->destroyRequested_ = true;
  }
  App::QueueDestroy(object, delaySeconds);
}

void GameObject::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    ObjectTree::DestroyNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    ObjectTree::DestroyNow(*c);
  }
}

}  // namespace engine
