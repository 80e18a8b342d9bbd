#pragma once
// Scenes: named builders that fill a fresh set of root objects. Loading a
// scene destroys the objects of the loaded scenes (never the persistent
// ones) and then raises sceneLoaded. The persistent scene holds what is kept
// across scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };
const char* LoadSceneModeName(LoadSceneMode mode);

class Scene {
public:
  Scene(std::string name, std::string path, int buildIndex) : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  bool isPersistent() const { return buildIndex_ == -1; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  void SetLoaded(bool loaded) { loaded_ = loaded; }  // engine internal

private:
  friend class SceneManager;
  friend class GameObject;
  friend class App;
  friend class ObjectTree;
  std::string name_;
  std::string path_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
public:
  using Builder = std::function<void(Scene&)>;
  // Registers a scene builder; the path defaults to "Assets/Scenes/<name>.unity"-free "Scenes/<name>".
  static void Register(const std::string& name, Builder builder, std::string path = {});
  static bool IsRegistered(const std::string& nameOrPath);

  // Loads by name or path. Inside a frame the load happens at the start of
  // the next frame; outside a frame (start-up, tests) it happens at once.
  // Returns false when no such scene is registered (logged).
  static bool LoadScene(const std::string& nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene& PersistentScene();
  static std::vector<Scene*> LoadedScenes();  // in load order, persistent last
  static int sceneCount();

  // Raised after a load: the scene, then the mode.
  static void AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler);
  static void ClearSceneLoaded();
  // Raised when the active scene changes (SetActiveScene, a single load):
  // the one before (null when a single load has unloaded it), then the new
  // one. Returns an id for RemoveActiveSceneChanged.
  using ActiveSceneChanged = std::function<void(Scene* previous, Scene& next)>;
  static int AddActiveSceneChanged(ActiveSceneChanged handler);
  static void RemoveActiveSceneChanged(int id);

  // Moves a root object into the persistent scene.
  static void DontDestroyOnLoad(GameObject* object);

  // Engine internals.
  static void ProcessPendingLoads();
  static void DestroyAll();
  static void ResetForTests();  // forgets loaded scenes, registrations stay
  static void ClearRegistrations();
};

}  // namespace engine

namespace engine {

// The first component of type T on an active object of any loaded scene.
template <class T>
T* FindObjectOfType() {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (auto& root : scene->roots()) {
      if (T* found = root->GetComponentInChildren<T>(false)) {
        if (found->gameObject()->activeInHierarchy()) return found;
      }
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (auto& root : scene->roots()) {
      for (T* c : root->GetComponentsInChildren<T>(false)) out.push_back(c);
    }
  }
  return out;
}

// An active object by name in the loaded scenes (roots first, then depth first),
// or by a "Root/Child" path; a path whose first name is no root starts at the
// first active object of that name ("LevelQuitSureUI/Card/Btn_Close").
GameObject* FindGameObject(std::string_view nameOrPath);

}  // namespace engine
