/*
 * Runs the lifecycle hooks and carries out the ownership changes of the object tree. Wake and
 * Sleep walk from a node down through its children, handling a node's components before its
 * children, and the flags on each component keep hooks from being repeated. Hooks are free to
 * destroy or change what is being walked, so the walks hold Refs, use index loops and check again
 * after each call. Detach and Adopt move ownership without running hooks, leaving that to the
 * caller. A BuildScope delays waking until a group of objects is complete.
 */
#include "engine/object/ObjectTree.h"

#include <algorithm>

#include "engine/core/CloneScope.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/object/App.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

namespace {
// The innermost open scope of this thread; each scope remembers the one it replaced.
thread_local ObjectTree::BuildScope* currentBuild = nullptr;

// Runs one hook of one component; a throw is logged with the class name.
template <class Fn>
void CallHook(Component& c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogException("[" + DemangledFullName(typeid(c)) + "] " + hook + " failed: " + e.what());
  } catch (...) {
    Debug::LogException("[" + DemangledFullName(typeid(c)) + "] " + hook + " failed");
  }
}
}  // namespace

void ObjectTree::WakeComponent(Component& c) {
  Ref<Component> alive(&c);
  if (!c.awoken_) {
    // The flag is set before the hook, so an Awake that causes another wake of this component does
    // not run twice.
    c.awoken_ = true;
    App::RegisterAwoken(&c);
    CallHook(c, "Awake", [&] { c.Awake(); });
    if (!alive || c.dying_) return;
  }
  // Awake may have deactivated the object or disabled the component.
  GameObject* go = c.gameObject_;
  if (!go || !go->activeInHierarchy()) return;
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    CallHook(c, "OnEnable", [&] { c.OnEnable(); });
    if (!alive) return;
  }
  // Start is queued, not run here. A component that is enabled again after it has started is not
  // queued a second time.
  if (c.enabled_ && !c.started_ && !c.startPending_) App::QueueStart(&c);
}

void ObjectTree::Wake(GameObject& root) {
  if (!root.activeInHierarchy()) return;
  Ref<GameObject> alive(&root);
  // Index loops: a hook may add components or children.
  for (size_t i = 0; i < root.components_.size() && alive; ++i) {
    // A component woken earlier in this loop may have deactivated the object; the rest then stay
    // asleep until the next Wake.
    if (!root.activeInHierarchy()) return;
    WakeComponent(*root.components_[i]);
  }
  for (size_t i = 0; alive && i < root.children_.size(); ++i) {
    GameObject& child = *root.children_[i];
    // Children still being built are left for their BuildScope to wake.
    if (child.activeSelf_ && !child.building_) Wake(child);
  }
}

void ObjectTree::SleepComponent(Component& c) {
  // OnDisable is sent only to match an earlier OnEnable, so a component disabled before its object
  // goes to sleep does not get it twice.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void ObjectTree::Sleep(GameObject& root) {
  Ref<GameObject> alive(&root);
  for (size_t i = 0; i < root.components_.size() && alive; ++i) {
    Component& c = *root.components_[i];
    // Routines stop before OnDisable, and also on components that are disabled, since those may
    // own routines too.
    RoutineScheduler::Main().StopAll(&c);
    SleepComponent(c);
  }
  for (size_t i = 0; alive && i < root.children_.size(); ++i) {
    GameObject& child = *root.children_[i];
    // A child that is switched off itself is not active, so there is nothing below it to put to
    // sleep.
    if (child.activeSelf_) Sleep(child);
  }
}

namespace {
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (auto& child : root.children()) CollectTree(*child, out);
}
}  // namespace

void ObjectTree::DestroyNow(Component& c) {
  if (c.dying_) return;
  if (c.gameObject_ && static_cast<Component*>(c.gameObject_->transform_) == &c) {
    Debug::LogError("[GameObject] a Transform cannot be destroyed; destroy its game object instead");
    return;
  }
  // Marked before the hooks run, so a hook that destroys the same component again returns at once.
  c.dying_ = true;
  RoutineScheduler::Main().StopAll(&c);
  SleepComponent(c);
  if (c.awoken_) CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
  App::UnregisterComponent(&c);
  GameObject* go = c.gameObject_;
  if (!go) return;
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  // Erasing the owning pointer frees the component, so c must not be used after this.
  if (it != list.end()) list.erase(it);
}

void ObjectTree::DestroyNow(GameObject& object) {
  if (object.dying_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // A destroy hook may free other nodes of this tree, and their Refs then read null where raw
  // pointers would dangle.
  std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
  // The whole tree is marked before any hook runs, so a hook calling DestroyNow on one of these
  // nodes has no effect.
  for (GameObject* o : tree) o->dying_ = true;
  // Disable first (only what was active), then the destroy hooks.
  if (object.activeInHierarchy()) Sleep(object);
  for (auto& ref : refs) {
    GameObject* o = ref.get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      c.dying_ = true;
      RoutineScheduler::Main().StopAll(&c);
      if (c.awoken_) CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
      App::UnregisterComponent(&c);
    }
  }
  // Free it; destructors clear every Ref to the tree.
  if (Ref<GameObject> alive(&object); alive) {
    // Taking the object out of its parent's or scene's list first means the list is already
    // consistent when the destructors run.
    auto owned = Detach(object);
    owned.reset();
  }
}

// Unlinks the object and hands its ownership to the caller. The result is null when it had neither
// parent nor scene.
std::unique_ptr<GameObject> ObjectTree::Detach(GameObject& object) {
  std::unique_ptr<GameObject> owned;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) {
      owned = std::move(*it);
      list.erase(it);
    }
  };
  if (object.parent_) {
    take(object.parent_->children_);
  } else if (object.scene_) {
    take(object.scene_->roots_);
  }
  object.parent_ = nullptr;
  object.scene_ = nullptr;
  return owned;
}

// Appends the object as the last child or, without a parent, as the last root of the active scene.
GameObject* ObjectTree::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject* raw = object.get();
  if (parent) {
    raw->parent_ = parent;
    raw->scene_ = nullptr;
    parent->children_.push_back(std::move(object));
  } else {
    Scene* scene = SceneManager::GetActiveScene();
    raw->parent_ = nullptr;
    raw->scene_ = scene;
    scene->roots_.push_back(std::move(object));
  }
  return raw;
}

std::unique_ptr<GameObject> ObjectTree::CopyNode(const GameObject& src, std::unordered_map<const Object*, Object*>& map) {
    std::unique_ptr<GameObject> copy(new GameObject(src));
    map[&src] = copy.get();
    for (auto& comp : src.components()) {
      // A type that cannot be copied yields null here; it is logged and skipped while the rest of
      // the object is still copied.
      std::unique_ptr<Component> c = comp->cloner_ ? comp->cloner_(*comp) : nullptr;
      if (!c) {
        const Component& original = *comp;
        Debug::LogError("[Instantiate] " + DemangledFullName(typeid(original)) + " on " + src.name() +
                        " cannot be copied; the copy goes without it");
        continue;
      }
      // The component's copy constructor leaves the cloner out, so it is set here to let the copy
      // be copied in turn.
      c->cloner_ = comp->cloner_;
      c->gameObject_ = copy.get();
      map[comp.get()] = c.get();
      if (comp.get() == static_cast<Component*>(src.transform())) copy->transform_ = static_cast<Transform*>(c.get());
      copy->components_.push_back(std::move(c));
    }
    for (auto& child : src.children()) {
      auto childCopy = CopyNode(*child, map);
      childCopy->parent_ = copy.get();
      copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

std::unique_ptr<GameObject> ObjectTree::Copy(const GameObject& original) {
  std::unordered_map<const Object*, Object*> map;
  std::unique_ptr<GameObject> copy;
  detail::CloneScope scope;
  // All nodes are copied before any Ref is redirected, because a Ref may point to a node that is
  // copied later. The result has no parent or scene and has not been woken.
  copy = CopyNode(original, map);
  // Refs into the copied tree now point at the copies; refs outside stay.
  for (detail::RefBase* ref : scope.copied) {
    if (Object* target = ref->RawObject()) {
      auto it = map.find(target);
      if (it != map.end()) ref->RebindRaw(it->second);
    }
  }
  return copy;
}

ObjectTree::BuildScope::BuildScope() : previous_(currentBuild) { currentBuild = this; }

ObjectTree::BuildScope::~BuildScope() { Finish(); }

void ObjectTree::BuildScope::Hold(GameObject* object) { held_.emplace_back(object); }

void ObjectTree::BuildScope::Finish() {
  if (finished_) return;
  finished_ = true;
  // The outer scope is restored before anything wakes, so objects created by the hooks below are
  // not added to this finished scope.
  currentBuild = previous_;
  // All flags are cleared before the first Wake, so a hook of one held object already finds the
  // others active.
  for (auto& ref : held_) {
    if (ref) ref->building_ = false;
  }
  for (auto& ref : held_) {
    if (ref && ref->activeInHierarchy()) Wake(*ref);
  }
}

ObjectTree::BuildScope* ObjectTree::CurrentBuild() { return currentBuild; }

}  // namespace engine
