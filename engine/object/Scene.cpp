/*
 * Keeps the registered scene builders, the loaded scenes and the event handlers in one static
 * state, and searches the loaded scenes for objects by name. A load request made inside a frame is
 * queued by name until ProcessPendingLoads; otherwise DoLoad runs at once. DoLoad tears down the
 * old scenes for a single load, runs the builder with hooks held back, wakes the result, and then
 * tells the handlers. Scenes own their root objects, so freeing a scene frees its tree.
 */
#include "engine/object/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/object/App.h"
#include "engine/object/ObjectTree.h"

namespace engine {

const char* LoadSceneModeName(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

namespace {
struct Registered {
  std::string name;
  std::string path;
  int buildIndex;
  SceneManager::Builder builder;
};
struct SceneState {
  std::vector<Registered> registry;
  std::vector<std::unique_ptr<Scene>> loaded;
  std::unique_ptr<Scene> persistent;
  Scene* active = nullptr;
  std::vector<std::function<void(Scene&, LoadSceneMode)>> loadedHandlers;
  std::vector<std::pair<std::string, LoadSceneMode>> pending;
  std::vector<std::pair<int, SceneManager::ActiveSceneChanged>> activeHandlers;
  int nextActiveHandlerId = 1;
};
// The state is built on the first call, so it can be used during another file's static
// initialisation.
SceneState& S() {
  static SceneState state;
  return state;
}
void RaiseActiveSceneChanged(Scene* previous, Scene& next) {
  // Works on a copy, since a handler may add or remove handlers while it runs. One removed during
  // this round is still called in it.
  auto handlers = S().activeHandlers;
  for (auto& [id, h] : handlers) {
    Guard("[SceneManager] activeSceneChanged", [&] { h(previous, next); });
  }
}

const Registered* FindRegistered(const std::string& nameOrPath) {
  for (auto& r : S().registry) {
    if (r.name == nameOrPath || r.path == nameOrPath) return &r;
  }
  return nullptr;
}

// Destroys the roots present now; returns whether there were any.
bool DestroyRoots(Scene& scene) {
  // Held as Refs and tested again before use, because the destroy hooks of one root may destroy
  // another.
  std::vector<Ref<GameObject>> roots;
  for (GameObject* r : scene.GetRootGameObjects()) roots.emplace_back(r);
  for (auto& r : roots) {
    if (r) ObjectTree::DestroyNow(*r);
  }
  return !roots.empty();
}

void DoLoad(const Registered& reg, LoadSceneMode mode) {
  auto& s = S();
  if (mode == LoadSceneMode::Single) {
    // Destroy every loaded scene's objects first (never the persistent ones).
    for (auto& scene : s.loaded) DestroyRoots(*scene);
    s.loaded.clear();
    // The active pointer referred to one of the scenes just freed.
    s.active = nullptr;
  }
  auto scene = std::make_unique<Scene>(reg.name, reg.path, reg.buildIndex);
  Scene* raw = scene.get();
  s.loaded.push_back(std::move(scene));
  Scene* previousActive = s.active;
  // The new scene is active while its builder and the Awake calls run, so objects made without a
  // parent land in it.
  s.active = raw;
  {
    ObjectTree::BuildScope build;
    Guard("[SceneManager] building scene " + reg.name, [&] {
      if (reg.builder) reg.builder(*raw);
    });
    // Wakes the objects before the scene is marked loaded, so during these hooks isLoaded() is
    // still false and SetActiveScene refuses the scene.
    build.Finish();
  }
  raw->SetLoaded(true);
  // An additive load gives the active role back to the earlier scene. If there was none, the new
  // scene keeps it and no change event is raised.
  if (mode == LoadSceneMode::Additive && previousActive) s.active = previousActive;
  if (mode == LoadSceneMode::Single) RaiseActiveSceneChanged(nullptr, *raw);
  auto handlers = s.loadedHandlers;
  for (auto& h : handlers) {
    Guard("[SceneManager] sceneLoaded", [&] { h(*raw, mode); });
  }
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder, std::string path) {
  auto& s = S();
  if (path.empty()) path = "Scenes/" + name;
  // A known name gets the new builder and path but keeps its build index, which is its position at
  // first registration.
  for (auto& r : s.registry) {
    if (r.name == name) {
      r.builder = std::move(builder);
      r.path = std::move(path);
      return;
    }
  }
  s.registry.push_back({name, std::move(path), static_cast<int>(s.registry.size()), std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& nameOrPath) { return FindRegistered(nameOrPath) != nullptr; }

bool SceneManager::LoadScene(const std::string& nameOrPath, LoadSceneMode mode) {
  const Registered* reg = FindRegistered(nameOrPath);
  if (!reg) {
    Debug::LogError("[SceneManager] no scene named " + nameOrPath);
    return false;
  }
  if (App::InFrame()) {
    // Stores the name and not the pointer, since the registry vector may grow before the load and
    // move its entries. True here means queued, not loaded.
    S().pending.emplace_back(reg->name, mode);
  } else {
    DoLoad(*reg, mode);
  }
  return true;
}

void SceneManager::ProcessPendingLoads() {
  // Takes the whole queue first, so loads requested by builders or hooks during this pass wait for
  // the next call instead of changing the list being walked. A name no longer registered by then
  // is dropped.
  auto pending = std::move(S().pending);
  S().pending.clear();
  for (auto& [name, mode] : pending) {
    if (const Registered* reg = FindRegistered(name)) DoLoad(*reg, mode);
  }
}

Scene* SceneManager::GetActiveScene() {
  auto& s = S();
  if (!s.active) {
    // Objects made before any scene loads (tests, start-up) land in an untitled scene.
    auto scene = std::make_unique<Scene>("Untitled", "", -2);
    scene->loaded_ = true;
    s.active = scene.get();
    s.loaded.push_back(std::move(scene));
  }
  return s.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || !scene->isLoaded() || scene->isPersistent()) return false;
  Scene* previous = S().active;
  S().active = scene;
  // Choosing the scene that is already active succeeds without raising the event.
  if (previous != scene) RaiseActiveSceneChanged(previous, *scene);
  return true;
}

Scene& SceneManager::PersistentScene() {
  auto& s = S();
  if (!s.persistent) {
    s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", "", -1);
    s.persistent->loaded_ = true;
  }
  return *s.persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& sc : S().loaded) out.push_back(sc.get());
  if (S().persistent) out.push_back(S().persistent.get());
  return out;
}

int SceneManager::sceneCount() { return static_cast<int>(S().loaded.size()); }

void SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler) {
  S().loadedHandlers.push_back(std::move(handler));
}
void SceneManager::ClearSceneLoaded() { S().loadedHandlers.clear(); }

int SceneManager::AddActiveSceneChanged(ActiveSceneChanged handler) {
  // Ids only count up, even across ResetForTests, so an old id can't remove a later handler.
  int id = S().nextActiveHandlerId++;
  S().activeHandlers.emplace_back(id, std::move(handler));
  return id;
}
void SceneManager::RemoveActiveSceneChanged(int id) {
  std::erase_if(S().activeHandlers, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Debug::LogWarning("[SceneManager] DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  Scene& persistent = PersistentScene();
  if (object->scene() == &persistent) return;
  auto owned = ObjectTree::Detach(*object);
  if (!owned) return;
  // The object is owned by nobody between Detach and the push below; its scene pointer changes in
  // step with the owner.
  owned->scene_ = &persistent;
  persistent.roots_.push_back(std::move(owned));
}

void SceneManager::DestroyAll() {
  auto& s = S();
  // Objects made by destroy hooks during teardown go in the same teardown.
  for (int round = 0; round < 100; ++round) {
    bool any = false;
    // Read afresh in each round, because a hook may have created the untitled or the persistent
    // scene. The cap of 100 rounds ends teardown even if hooks keep making objects; those left are
    // freed with their scenes.
    std::vector<Scene*> scenes = LoadedScenes();
    // DestroyRoots stands on the left of the || so that it runs for each scene; the other way
    // round, it would be skipped once any is true.
    for (Scene* scene : scenes) any = DestroyRoots(*scene) || any;
    if (!any) break;
  }
  s.loaded.clear();
  s.persistent.reset();
  s.active = nullptr;
  s.pending.clear();
}

void SceneManager::ResetForTests() {
  DestroyAll();
  S().loadedHandlers.clear();
  S().activeHandlers.clear();
}

void SceneManager::ClearRegistrations() { S().registry.clear(); }

}  // namespace engine

namespace engine {

namespace {

// The first active object of that name: roots first, then depth first.
GameObject* FindActiveByName(const std::vector<Scene*>& scenes, std::string_view name) {
  // The first pass covers the roots of all scenes, so a root in a later scene wins over a child in
  // an earlier one.
  for (Scene* scene : scenes) {
    for (auto& root : scene->roots()) {
      if (root->name() == name && root->activeInHierarchy()) return root.get();
    }
  }
  for (Scene* scene : scenes) {
    for (auto& root : scene->roots()) {
      if (!root->activeInHierarchy()) continue;
      GameObject* found = nullptr;
      root->ForEachInTree(
          [&](GameObject& o) {
            // The visitor has no way to end the walk, so it keeps the first match and ignores
            // later ones.
            if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
          },
          false);
      if (found) return found;
    }
  }
  return nullptr;
}

}  // namespace

GameObject* FindGameObject(std::string_view nameOrPath) {
  auto scenes = SceneManager::LoadedScenes();
  size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) return FindActiveByName(scenes, nameOrPath);
  // "A/B/C" splits into head "A" and rest "B/C". Several roots may share the head name, so a miss
  // or an inactive hit under one goes on to the next.
  std::string_view head = nameOrPath.substr(0, slash);
  std::string_view rest = nameOrPath.substr(slash + 1);
  bool rootNamed = false;
  for (Scene* scene : scenes) {
    for (auto& root : scene->roots()) {
      if (root->name() != head) continue;
      rootNamed = true;
      GameObject* found = root->Find(rest);
      if (found && found->activeInHierarchy()) return found;
    }
  }
  // Once some root bears the head name, the path is taken as rooted there and no deeper object of
  // that name is tried.
  if (rootNamed) return nullptr;
  // No root of that name: the path starts at the first active object so named.
  GameObject* start = FindActiveByName(scenes, head);
  GameObject* found = start ? start->Find(rest) : nullptr;
  return found && found->activeInHierarchy() ? found : nullptr;
}

}  // namespace engine
