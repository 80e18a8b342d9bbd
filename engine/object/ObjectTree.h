#pragma once
// Engine-internal operations on object trees: waking and sleeping subtrees,
// immediate destruction with its hooks, deep copies, and the build scope that
// holds back Awake while a template or scene is being filled in.
#include <unordered_map>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

class ObjectTree {
public:
  // Awake (once), OnEnable and Start queueing for every component of the
  // subtree that is now active in the hierarchy.
  static void Wake(GameObject& root);
  static void WakeComponent(Component& component);
  // OnDisable for every enabled component of the subtree that was active.
  static void Sleep(GameObject& root);
  static void SleepComponent(Component& component);
  // Runs the destroy hooks and frees the object (or component) now.
  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);
  // Deep copy of a live tree; refs inside the copy point to the copies.
  static std::unique_ptr<GameObject> Copy(const GameObject& original);
  // Takes an owned object and puts it under parent (or the active scene's roots).
  static GameObject* Adopt(std::unique_ptr<GameObject> object, GameObject* parent);
  // Detaches an object from its owner and hands over ownership.
  static std::unique_ptr<GameObject> Detach(GameObject& object);

  // While a build scope is open, objects created at its top level are marked
  // as being built: no hooks run until the scope closes and wakes them.
  class BuildScope {
  public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
    // Adds an object (whose hooks are held back) to be woken at the end.
    void Hold(GameObject* object);
    // Ends the scope early: clears the marks and wakes what was held.
    void Finish();

  private:
    std::vector<Ref<GameObject>> held_;
    BuildScope* previous_;
    bool finished_ = false;
  };
  static BuildScope* CurrentBuild();

private:
  static std::unique_ptr<GameObject> CopyNode(const GameObject& src, std::unordered_map<const Object*, Object*>& map);
};

}  // namespace engine
