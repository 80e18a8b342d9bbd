#pragma once
// Methods callable by name, per component class: what clip events and
// timeline signals call on the components of an object. C++ has no
// reflection, so a class lists its callable methods once:
//   engine::MethodTable::Register<PointerComponent>("PointerIndex", &PointerComponent::PointerIndex);
// A method takes nothing, an int, a float, a string or an engine object; the
// caller's argument supplies the parameter of that kind. Every component of
// the object whose class (or a base) registered the name is called once.
// Components' own no-argument methods (Component::RegisterMethod) answer too.
//
// Header-only: the timeline part, which links only the object model, calls it too.
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/object/GameObject.h"

namespace engine {

// The parameters an event or signal carries; a method takes the one of its kind.
struct MethodArguments {
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  Ref<Object> objectReferenceParameter;
};

class MethodTable {
public:
  using Invoker = std::function<bool(Component&, const MethodArguments&)>;

  template <class T>
  static void Register(const std::string& name, void (T::*method)()) {
    Add<T>(name, [method](T& t, const MethodArguments&) { (t.*method)(); });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*method)(int)) {
    Add<T>(name, [method](T& t, const MethodArguments& a) { (t.*method)(a.intParameter); });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*method)(float)) {
    Add<T>(name, [method](T& t, const MethodArguments& a) { (t.*method)(a.floatParameter); });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*method)(const std::string&)) {
    Add<T>(name, [method](T& t, const MethodArguments& a) { (t.*method)(a.stringParameter); });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*method)(std::string)) {
    Add<T>(name, [method](T& t, const MethodArguments& a) { (t.*method)(a.stringParameter); });
  }
  template <class T>
  static void Register(const std::string& name, void (T::*method)(Object*)) {
    Add<T>(name, [method](T& t, const MethodArguments& a) { (t.*method)(a.objectReferenceParameter.get()); });
  }

  // Calls name on every component of the object that has it (a snapshot of
  // the components, so a call may add or remove some). Returns how many answered.
  static int Call(GameObject& object, const std::string& name, const MethodArguments& args = {}) {
    std::vector<Ref<Component>> components;
    for (auto& c : object.components()) components.emplace_back(c.get());
    const auto& table = Table();
    auto it = table.find(name);
    int answered = 0;
    for (auto& ref : components) {
      Component* c = ref.get();
      if (!c || c->destroying()) continue;
      bool done = false;
      if (it != table.end()) {
        for (auto& entry : it->second) {
          if (entry.invoke(*c, args)) {
            done = true;
            break;
          }
        }
      }
      if (!done) done = c->CallMethod(name);
      if (done) ++answered;
    }
    return answered;
  }

  static bool Has(const std::string& name) { return Table().count(name) > 0; }

private:
  template <class T, class Fn>
  static void Add(const std::string& name, Fn fn) {
    static_assert(std::is_base_of_v<Component, T>, "methods are registered on component classes");
    Invoker invoke = [fn](Component& c, const MethodArguments& a) {
      T* t = dynamic_cast<T*>(&c);
      if (!t) return false;
      fn(*t, a);
      return true;
    };
    auto& list = Table()[name];
    std::type_index type(typeid(T));
    for (auto& e : list) {
      if (e.type == type) {  // registering again (say, from a constructor) replaces
        e.invoke = std::move(invoke);
        return;
      }
    }
    // The latest class first: a subclass registered after its base wins.
    list.insert(list.begin(), Entry{type, std::move(invoke)});
  }
  struct Entry {
    std::type_index type;
    Invoker invoke;
  };
  static std::unordered_map<std::string, std::vector<Entry>>& Table() {
    static std::unordered_map<std::string, std::vector<Entry>> table;
    return table;
  }
};

}  // namespace engine
