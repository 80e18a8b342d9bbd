#pragma once
// The studio library's data-asset singleton: data() loads T once from the
// built-in resources at the path T declares, e.g.
//   struct ShopTable : Brantle::ScriptableObjectAtResources<ShopTable> {
//     static constexpr Brantle::ScriptableObjectResourcePathAttribute ResourcePath{"Configs/ShopTable"};
//   };
// T's asset kind must be registered with engine::Resources. A miss answers
// null and is tried again on the next access.
#include <memory>
#include <string>
#include <string_view>

#include "core/singletons/SingletonBody.h"
#include "engine/io/Resources.h"

namespace Brantle {

struct ScriptableObjectResourcePathAttribute {
  constexpr explicit ScriptableObjectResourcePathAttribute(std::string_view p) : path(p) {}
  constexpr std::string_view Path() const { return path; }
  std::string_view path;
};

template <class T>
class ScriptableObjectAtResources {
public:
  static std::shared_ptr<T> data() {
    static_assert(requires { T::ResourcePath.Path(); },
                  "a ScriptableObjectAtResources type declares its ResourcePath attribute");
    return Body::Get("Brantle.ScriptableObjectAtResources");
  }

private:
  // A miss holds nothing, so the next access loads again.
  struct Policy {
    static inline std::shared_ptr<T> _data;

    static constexpr bool kLockFirst = false;
    static core::NoLock Lock() { return {}; }
    static std::shared_ptr<T> Live() { return _data; }
    static bool Refuse(std::shared_ptr<T>&) { return false; }
    static std::shared_ptr<T> Make(core::NoCreate) {
      _data = engine::Resources::Load<T>(T::ResourcePath.Path());
      return _data;
    }
    static void Reset() { _data.reset(); }
  };
  using Body = core::SingletonBody<T, Policy>;
};

}  // namespace Brantle
