#pragma once
// A framework component singleton like ZelmoCoreEx::Singleton, for classes
// shown in the inspector. Once its instance goes away without Destory() (as
// at application shutdown), every later access answers null for the rest of
// the run; callers must expect that.
#include <string>

#include "core/singletons/SingletonBody.h"
#include "engine/object/Component.h"

namespace ZelmoCoreEx {

template <class T>
class SingletonInspected : public engine::Component {
public:
  static T* GetInstance() { return Body::Get("ZelmoCoreEx.SingletonInspected"); }

  static bool IsInstantiated() { return static_cast<bool>(Policy::instance); }

  void Destory() {
    engine::Component::Destroy(this);
    if (Policy::instance.get() == static_cast<engine::Component*>(this)) Policy::instance.reset();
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
  using OnNewObject = core::ComponentOnNewObject<T, SingletonInspected>;
  // Refuses everything, even a live instance, once the run is quitting.
  struct Policy : OnNewObject {
    static constexpr bool kLockFirst = true;

    static T* Live() { return applicationIsQuitting ? nullptr : OnNewObject::instance.get(); }
    static bool Refuse(T*& out) { return applicationIsQuitting || OnNewObject::Refuse(out); }
    static T* Make(core::NoCreate) { return OnNewObject::MakeOn("(singleton) " + engine::FullTypeName<T>()); }
    static void Reset() {
      OnNewObject::Reset();
      applicationIsQuitting = false;
      _activeDestory = false;
    }
  };
  using Body = core::SingletonBody<T, Policy>;

  static inline bool applicationIsQuitting = false;
  static inline bool _activeDestory = false;
};

}  // namespace ZelmoCoreEx
