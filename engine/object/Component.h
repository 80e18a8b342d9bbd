#pragma once
// The base of every behaviour placed on a game object. Owns nothing but its
// own fields; the game object owns the component. Lifecycle hooks run in the
// engine's fixed order (see App.h); a destroyed component's Refs read null
// after the end-of-frame destroy.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Routine;
struct RoutineHandle;
class Component;
namespace detail {
void SetCloner(Component& c, std::unique_ptr<Component> (*cloner)(const Component&));
}

class Component : public Object {
public:
  Component() = default;
  // A copy (made by Instantiate) keeps the field values but none of the
  // runtime state: it is unattached, not woken, not started.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  // Lifecycle hooks, in the order the frame loop calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  RectTransform* rectTransform() const;  // null when the object has no RectTransform

  // Behaviour enable flag (components that are not behaviours ignore it).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  bool destroying() const { return destroyRequested_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Routines run on this component and die with it (and when its object is deactivated).
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Invokes a method by name after a delay in seconds (scaled time). A class
  // registers its invokable methods with RegisterMethod in Awake (a copy made
  // by Instantiate does not inherit the original's table).
  void Invoke(const std::string& method, float delay);
  bool CallMethod(const std::string& method);  // false when not registered
  void CancelInvoke();

  // Shortcuts to GameObject::Destroy / DestroyImmediate, for use inside behaviours.
  static void Destroy(Object* object, float delaySeconds = 0);
  static void DestroyImmediate(Object* object);

protected:
  void RegisterMethod(const std::string& name, std::function<void()> fn);

private:
  friend class GameObject;
  friend class App;
  friend class ObjectTree;
  friend void detail::SetCloner(Component& c, std::unique_ptr<Component> (*cloner)(const Component&));
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyRequested_ = false;
  bool startPending_ = false;
  bool dying_ = false;
  int liveIndex_ = -1;  // slot in the App's list of woken components
  std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

}  // namespace engine

// The template members are defined at the end of GameObject.h.
#include "engine/object/GameObject.h"
