/*
 * Maps paths to builder functions and turns them, or a live object tree, into new objects. Both
 * ways of instantiating open a build scope, put the tree in place and then call Finish, so hooks
 * see a filled and placed object.
 */
#include "engine/object/Templates.h"

#include <map>

#include "engine/core/Guard.h"
#include "engine/object/ObjectTree.h"
#include "engine/object/Transform.h"

namespace engine {

namespace {
struct Entry {
  Templates::Builder builder;
  bool rectRoot;
};
std::map<std::string, Entry>& Registry() {
  static std::map<std::string, Entry> registry;
  return registry;
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder, bool rectRoot) {
  Registry()[path] = Entry{std::move(builder), rectRoot};
}
bool Templates::Exists(const std::string& path) { return Registry().count(path) > 0; }
void Templates::Unregister(const std::string& path) { Registry().erase(path); }
void Templates::ClearForTests() { Registry().clear(); }
std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  // Paths come out in sorted order, as the registry is a std::map.
  for (auto& [path, entry] : Registry()) out.push_back(path);
  return out;
}

GameObject* Templates::Instantiate(const std::string& path, GameObject* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) return nullptr;
  Builder builder = it->second.builder;  // the builder may register more templates
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  ObjectTree::BuildScope build;
  GameObject* root = GameObject::Create(name, parent, it->second.rectRoot);
  // The builder, or a hook run by Finish, may destroy the root; the Ref then makes the result null
  // instead of a dangling pointer.
  Ref<GameObject> alive(root);
  Guard("[Templates] building " + path, [&] { builder(*root); });
  build.Finish();
  return alive.get();
}

GameObject* Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
  Vector3 worldPos = original.transform()->position();
  auto copy = ObjectTree::Copy(original);
  copy->set_name(original.name() + "(Clone)");
  GameObject* raw = copy.get();
  ObjectTree::BuildScope build;
  build.Hold(raw);  // no hooks until the copy sits in its place
  ObjectTree::Adopt(std::move(copy), parent);
  // Has to follow Adopt, since SetPosition converts through the new parent, and precede Finish, so
  // that Awake already sees the final position.
  if (worldPositionStays) raw->transform()->SetPosition(worldPos);
  build.Finish();
  return raw;
}

}  // namespace engine
