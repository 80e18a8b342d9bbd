#pragma once
// A framework component singleton like ZelmoCoreEx::Singleton, for classes
// shown in the inspector. Once its instance goes away without Destory() (as
// at application shutdown), every later access answers null for the rest of
// the run; callers must expect that.
#include <mutex>
#include <string>

#include "core/detail/SingletonSupport.h"
#include "engine/object/Component.h"
#include "engine/object/Scene.h"

namespace ZelmoCoreEx {

template <class T>
class SingletonInspected : public engine::Component {
public:
  static T* GetInstance() {
    if (applicationIsQuitting) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(_lock);
    if (T* live = _instance.get()) return live;
    T* making = nullptr;
    if (core::detail::BeingMade<T>(making)) return making;
    core::detail::RegisterSingletonReset<SingletonInspected, T>("ZelmoCoreEx.SingletonInspected", [] {
      _instance.reset();
      applicationIsQuitting = false;
      _activeDestory = false;
    });
    T* made = core::detail::AddToNewObject<T>("(singleton) " + engine::FullTypeName<T>());
    _instance = made;
    engine::SceneManager::DontDestroyOnLoad(made->gameObject());
    return made;
  }

  static bool IsInstantiated() { return static_cast<bool>(_instance); }

  void Destory() {
    engine::Component::Destroy(this);
    if (_instance.get() == static_cast<engine::Component*>(this)) _instance.reset();
    _activeDestory = true;
  }

protected:
  void OnDestroy() override {
    if (_activeDestory) {
      _activeDestory = false;
    } else {
      applicationIsQuitting = true;
    }
  }

private:
  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
  static inline bool _activeDestory = false;
};

}  // namespace ZelmoCoreEx
