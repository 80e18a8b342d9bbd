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

#include "core/detail/SingletonSupport.h"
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
    if (!_data) {
      core::detail::RegisterSingletonReset<ScriptableObjectAtResources, T>("Brantle.ScriptableObjectAtResources",
                                                                          [] { _data.reset(); });
      _data = engine::Resources::Load<T>(T::ResourcePath.Path());
    }
    return _data;
  }

private:
  static inline std::shared_ptr<T> _data;
};

}  // namespace Brantle
