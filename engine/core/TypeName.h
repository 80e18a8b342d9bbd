#pragma once
// Readable type names: typeid names are mangled, the game names objects
// after "Namespace.Type" (full) or "Type" (simple).
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledFullName(const std::type_info& type);  // "A.B.Type"
std::string SimpleNameOf(const std::string& fullName);      // "Type"

template <class T>
const std::string& FullTypeName() {
  static const std::string name = DemangledFullName(typeid(T));
  return name;
}
template <class T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleNameOf(FullTypeName<T>());
  return name;
}

}  // namespace engine
