/*
 * Handles a component's enable switch, its table of methods callable by name and its delayed
 * calls. SetEnabled hands a real change to ObjectTree, which delivers the enable and disable
 * hooks. Invoke adds an entry to one list shared by all components, and RunDueInvokes later takes
 * out the due entries and runs them through CallMethod. The name is looked up only at that point,
 * so it must be registered by the time the call falls due.
 */
#include "engine/object/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/object/App.h"
#include "engine/object/ObjectTree.h"
#include "engine/object/RectTransform.h"
#include "engine/object/Transform.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

RectTransform* Component::rectTransform() const {
  return gameObject_ ? dynamic_cast<RectTransform*>(gameObject_->transform()) : nullptr;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && !dying_ && gameObject_->activeInHierarchy();
}

void Component::Destroy(Object* object, float delaySeconds) { GameObject::Destroy(object, delaySeconds); }
void Component::DestroyImmediate(Object* object) { GameObject::DestroyImmediate(object); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before waking, or on an inactive object, only the flag is recorded; WakeComponent reads it
  // when the object wakes.
  if (!awoken_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    ObjectTree::WakeComponent(*this);
  } else {
    ObjectTree::SleepComponent(*this);
  }
}

void Component::RegisterMethod(const std::string& name, std::function<void()> fn) {
  for (auto& [n, f] : methods_) {
    if (n == name) {
      f = std::move(fn);
      return;
    }
  }
  methods_.emplace_back(name, std::move(fn));
}

bool Component::CallMethod(const std::string& method) {
  for (auto& [n, f] : methods_) {
    if (n == method) {
      auto fn = f;  // the call may re-register
      fn();
      return true;
    }
  }
  return false;
}

namespace {
struct PendingInvoke {
  Ref<Component> target;
  std::string method;
  float at;
};
std::vector<PendingInvoke>& Invokes() {
  static std::vector<PendingInvoke> list;
  return list;
}
}  // namespace

void Component::Invoke(const std::string& method, float delay) {
  // The due time is absolute: a delay of 2.5 requested at time 10 is stored as 12.5 and runs in
  // the first pass at or after that.
  Invokes().push_back({Ref<Component>(this), method, Time::time() + delay});
}

void Component::CancelInvoke() {
  auto& list = Invokes();
  std::erase_if(list, [&](const PendingInvoke& p) { return p.target.get() == this; });
}

namespace detail {
// Called by the frame loop after Updates.
void RunDueInvokes() {
  auto& list = Invokes();
  if (list.empty()) return;
  float now = Time::time();
  // Due entries leave the shared list before any of them runs, because a called method may use
  // Invoke or CancelInvoke and change the list under the iterator.
  std::vector<PendingInvoke> due;
  for (auto it = list.begin(); it != list.end();) {
    if (!it->target) {
      it = list.erase(it);
    } else if (it->at <= now) {
      due.push_back(std::move(*it));
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    Component* c = p.target.get();
    // An earlier call in this batch may have destroyed or disabled the target. Its call is then
    // dropped, not postponed.
    if (!c || !c->isActiveAndEnabled()) continue;
    try {
      if (!c->CallMethod(p.method)) Debug::LogError("[Component] Invoke: no method " + p.method);
    } catch (const std::exception& e) {
      Debug::LogException("[Component] Invoke " + p.method + " failed: " + e.what());
    }
  }
}
void ClearInvokes() { Invokes().clear(); }
}  // namespace detail

}  // namespace engine
