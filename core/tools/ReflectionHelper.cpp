/*
 * Keeps one process-wide list of class records and answers searches over it. Add fills the list,
 * Classes returns a copy regrouped by module, and the subclass search filters that copy by letting
 * the base's handler try to catch each class's thrown null pointer.
 */
#include "core/tools/ReflectionHelper.h"

#include <algorithm>

namespace Brantle::Util {
namespace {

// Registrations are program facts (made at static start-up), so no state reset clears them.
std::vector<ReflectionHelper::ClassInfo>& Registry() {
  // Built on first use, so static initialisers in other source files can register before this
  // file's own statics are set up.
  static std::vector<ReflectionHelper::ClassInfo> registry;
  return registry;
}

}  // namespace

void ReflectionHelper::Add(ClassInfo info) {
  auto& registry = Registry();
  // Equality compares only the type, so registering again keeps the old position even if the
  // module changes.
  auto same = std::find(registry.begin(), registry.end(), info);
  if (same != registry.end()) {
    *same = std::move(info);  // registering again replaces
    return;
  }
  registry.push_back(std::move(info));
}

std::vector<ReflectionHelper::ClassInfo> ReflectionHelper::Classes() {
  const auto& registry = Registry();
  // Modules registered in the order A, B, A come out as A, A, B.
  std::vector<std::string> modules;
  for (const ClassInfo& info : registry) {
    if (std::find(modules.begin(), modules.end(), info.module) == modules.end()) modules.push_back(info.module);
  }
  std::vector<ClassInfo> ordered;
  ordered.reserve(registry.size());
  for (const std::string& module : modules) {
    for (const ClassInfo& info : registry) {
      if (info.module == module) ordered.push_back(info);
    }
  }
  return ordered;
}

std::vector<ReflectionHelper::ClassInfo> ReflectionHelper::FindAllSubclassesOf(const TypeRef& baseType) {
  std::vector<ClassInfo> found;
  if (!baseType.catches) return found;
  for (const ClassInfo& info : Classes()) {
    if (info.isAbstract || info.type == baseType.type) continue;
    if (baseType.catches(info.thrower)) found.push_back(info);
  }
  return found;
}

bool ReflectionHelper::DerivesFrom(const ClassInfo& derived, const ClassInfo& base) {
  return base.catches && derived.thrower && base.catches(derived.thrower);
}

}  // namespace Brantle::Util
