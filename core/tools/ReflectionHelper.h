#pragma once
// Class search over the classes the program registers with it. C++ lists no
// classes at run time, so each class that should be found registers once,
// with its module name and its annotations:
//   inline const bool kRegistered = Brantle::Util::ReflectionHelper::Register<MyTrack>("runtime", MyTag{"x"});
// Modules are searched in the order they first registered, classes in
// registration order within a module. Whether a class derives from a base
// is asked of the language itself (a thrown pointer caught as the base), so
// every public base and interface counts.
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"

namespace Brantle::Util {

class ReflectionHelper {
public:
  // What the search knows of one class.
  struct ClassInfo {
    std::string name;  // the full type name, "A.B.Type"
    std::type_index type = std::type_index(typeid(void));
    bool isAbstract = false;
    std::string module;
    std::vector<std::any> attributes;  // in declaration order
    void (*thrower)() = nullptr;       // throws a null T*
    bool (*catches)(void (*thrower)()) = nullptr;  // whether a thrown pointer is caught as a T*
    bool operator==(const ClassInfo& other) const { return type == other.type; }
  };
  // A base to search from, made with TypeOf<T>().
  struct TypeRef {
    std::type_index type = std::type_index(typeid(void));
    bool (*catches)(void (*thrower)()) = nullptr;
  };

  template <class T>
  static TypeRef TypeOf() {
    return {std::type_index(typeid(T)), &Catches<T>};
  }

  template <class T, class... Attributes>
  static bool Register(std::string module, Attributes... attributes) {
    ClassInfo info;
    info.name = engine::FullTypeName<T>();
    info.type = std::type_index(typeid(T));
    info.isAbstract = std::is_abstract_v<T>;
    info.module = std::move(module);
    (info.attributes.emplace_back(std::move(attributes)), ...);
    info.thrower = &Throw<T>;
    info.catches = &Catches<T>;
    Add(std::move(info));
    return true;
  }

  // Every registered class that can stand in for the base, is not abstract
  // and is not the base itself.
  template <class T>
  static std::vector<ClassInfo> FindAllSubclassesOf() {
    return FindAllSubclassesOf(TypeOf<T>());
  }
  static std::vector<ClassInfo> FindAllSubclassesOf(const TypeRef& baseType);

  // (class, its first annotation of type TAttribute) for every class with
  // one; with inherit, annotations of registered base classes count too.
  template <class TAttribute>
  static std::vector<std::pair<ClassInfo, TAttribute>> FindAllClassesWithAttribute(bool inherit) {
    std::vector<std::pair<ClassInfo, TAttribute>> found;
    for (const ClassInfo& info : Classes()) {
      if (const TAttribute* a = FirstOf<TAttribute>(info)) {
        found.emplace_back(info, *a);
        continue;
      }
      if (!inherit) continue;
      for (const ClassInfo& base : Classes()) {
        if (base.type == info.type || !DerivesFrom(info, base)) continue;
        if (const TAttribute* a = FirstOf<TAttribute>(base)) {
          found.emplace_back(info, *a);
          break;
        }
      }
    }
    return found;
  }

  // Every registered class, modules in first-registration order.
  static std::vector<ClassInfo> Classes();

private:
  template <class T>
  [[noreturn]] static void Throw() {
    throw static_cast<T*>(nullptr);
  }
  template <class T>
  static bool Catches(void (*thrower)()) {
    try {
      thrower();
    } catch (T*) {
      return true;
    } catch (...) {
    }
    return false;
  }
  template <class TAttribute>
  static const TAttribute* FirstOf(const ClassInfo& info) {
    for (const std::any& a : info.attributes) {
      if (const TAttribute* typed = std::any_cast<TAttribute>(&a)) return typed;
    }
    return nullptr;
  }
  static bool DerivesFrom(const ClassInfo& derived, const ClassInfo& base);
  static void Add(ClassInfo info);
};

}  // namespace Brantle::Util
