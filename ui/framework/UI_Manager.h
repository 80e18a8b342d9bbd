#pragma once
// The window manager: owns the registered layers and windows (read once at
// engine start), the per-scene root node with one node per layer, the lists
// of open windows per layer, the global sorting-order counter, the camera
// registry, the refresh-event groups, a timed popup queue and the full-screen
// touch shield. Windows are created by name on a named layer and returned in
// the same frame; they initialise on their own first frame (UI_WindowBase).
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/singletons/ZelmoCoreExSingleton.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/text/Delegate.h"
#include "runtime/assets/AssetReference.h"

namespace engine {
class Camera;
class Canvas;
class Scene;
}  // namespace engine

namespace ZelmoCoreEx {

class UI_Base;
class UI_Window;
class UI_WindowBase;

class UI_Manager : public Singleton<UI_Manager> {
public:
  enum class UIAddType { eNone = 0, eMonopolize = 1, eSuperposition = 2 };
  using UIElementRefreshEvent = engine::Event<std::string>;
  using RefreshFunc = engine::Delegate<std::string>;
  using WindowList = std::vector<engine::Ref<engine::GameObject>>;

  static constexpr const char* uiRootNodeName_ = "ZELMO_UI_ROOT_NODE";
  static constexpr const char* uiAutoPopByEditorKey_ = "uiAutoPopByEditorKey";
  static constexpr const char* kShieldTouchesName = "(singleton)UI_ShieldTouches";
  static constexpr int kShieldTouchesOrder = 9999;

  // (layer, position in its list) after a creation listed a window.
  engine::Event<std::string, int> OnWindowAdded;
  // (layer, list count before the removal; 1 after a whole layer was cleared).
  engine::Event<std::string, int> OnWindowRemoved;

  // ---- engine start and scenes -------------------------------------------
  // Once per process, before booting: adds the before-first-scene hook,
  // registers the game-action kinds and the "back-key" script command.
  static void RegisterEngineStartHook();
  // The hook: follows scene loads, reads the registration, makes the shield.
  static void InitWhenEngineStart();
  void InitWhenEngineInitialize();
  void InitWhenSceneChange(engine::Scene* previous, engine::Scene& loaded);
  // What a load of next does; subscribed to nothing.
  void OnSceneChange(engine::Scene* previous, engine::Scene& next) { InitWhenSceneChange(previous, next); }
  void CreateShieldTouchesObject();
  static bool IsGlobleDataInitialized();
  // False when the layer or window registration was missing, broken, null
  // or empty: the game cannot be entered then (only fallback windows open).
  static bool IsRegistrationUsable();
  // A window that must open even when the registration is unusable (the
  // loading window, the launch error) or that only some builds can make (the
  // test panel), with its layer. Used only where the registration lacks the
  // window or the layer; call before the engine starts.
  static void RegisterFallbackWindow(const std::string& windowName, const std::string& prefab,
                                     const std::string& layerName);

  // ---- creation ------------------------------------------------------------
  // The window's T component (null when it has none); null when the layer has
  // no node or the name is not registered. Init runs on its first frame.
  template <class T>
  T* CreateAndAddWindowByName(const std::string& windowName, const std::string& layerName, UIAddType addType,
                              const std::string& cameraName = {}) {
    return ComponentOf<T>(CreateAndAddWindowObject(windowName, layerName, addType, cameraName));
  }
  // The short form: the window is named after T's class name.
  template <class T>
  T* CreateAndAddWindowByName(const std::string& layerName, UIAddType addType, const std::string& cameraName = {}) {
    return CreateAndAddWindowByName<T>(engine::SimpleTypeName<T>(), layerName, addType, cameraName);
  }
  engine::GameObject* CreateAndAddWindowObject(const std::string& windowName, const std::string& layerName,
                                               UIAddType addType, const std::string& cameraName);
  // A routine doing the same; it waits for a template registered by reference
  // and hands the T component (null on failure) to createdCallBack.
  template <class T>
  engine::Routine CreateAndAddWindowByNameAsync(std::string layerName, UIAddType addType, std::string cameraName,
                                                std::function<void(T*)> createdCallBack) {
    std::function<void(engine::GameObject*)> done = [cb = std::move(createdCallBack)](engine::GameObject* go) {
      if (cb) cb(ComponentOf<T>(go));
    };
    return CreateWindowObjectAsync(engine::SimpleTypeName<T>(), std::move(layerName), addType, std::move(cameraName),
                                   std::move(done));
  }
  engine::Routine CreateWindowObjectAsync(std::string windowName, std::string layerName, UIAddType addType,
                                          std::string cameraName, std::function<void(engine::GameObject*)> done);

  // ---- look-up -------------------------------------------------------------
  // The first listed window of that name (all layers, or one layer); the
  // object itself when T is GameObject, else its T component.
  template <class T>
  T* GetWindow() {
    return GetWindow<T>(engine::SimpleTypeName<T>());
  }
  template <class T>
  T* GetWindow(const std::string& windowName) {
    return ComponentOf<T>(FindWindowObject(windowName));
  }
  template <class T>
  T* GetWindow(const std::string& windowName, const std::string& layerName) {
    return ComponentOf<T>(FindWindowObject(windowName, layerName));
  }
  engine::GameObject* FindWindowObject(const std::string& windowName) const;
  engine::GameObject* FindWindowObject(const std::string& windowName, const std::string& layerName) const;

  // Lists an existing window on a layer (a window's own registration).
  bool AddWindowToLayer(engine::GameObject* window, const std::string& layerName, UIAddType addType,
                        bool autoChangeSortingOrder);
  bool IsLayerExist(const std::string& layerName) const;
  bool IsWindowExistInlayer(const std::string& layerName) const;
  bool IsWindowExist(const std::string& windowName) const;
  bool HasWindowByLayerName(const std::string& layerName) const;
  // Open windows listed on the layer (a destroyed one no longer counts).
  int GetWindowCountInLayer(const std::string& layerName) const;
  engine::GameObject* GetTopWindowByLayerName(const std::string& layerName) const;
  // The layer's list itself; null when the layer has no node or no list.
  const WindowList* GetAllWindowByLayerName(const std::string& layerName) const;
  // Every layer but "TopMost".
  int GetAllUIWindowCount() const;
  int GetUIWindowCountExcept(const std::vector<std::string>& exceptWindows) const;

  // ---- removal -------------------------------------------------------------
  // Unlists every listing of obj (one OnWindowRemoved per layer it leaves)
  // and, with releaseObj, destroys it. False when obj is not listed.
  bool RemoveWindowByObj(engine::GameObject* obj, bool releaseObj);
  bool RemoveWindowByName(const std::string& layerName, const std::string& windowName, bool releaseObj);
  bool RemoveWindowByName(const char* layerName, const char* windowName, bool releaseObj) {
    return RemoveWindowByName(std::string(layerName), std::string(windowName), releaseObj);
  }
  bool RemoveWindowByName(const std::string& windowName, bool releaseObj, float delayTime);
  // Destroys every child of the layer's node (no OnClose) and empties its list.
  void RemoveAllWindowByLayerName(const std::string& layerName);
  void CloseSameLayerAllWindowUpon(const std::string& windowName, const std::string& layerName);
  void CloseSameLayerAllWindowUpon(engine::GameObject* window, const std::string& layerName);
  void clearDataWhenSceneChanged();

  // The first listed window of that name with a UI_Window plays its enter
  // (true) or exit animation. False when none is found.
  bool NotifyWindowRunEnterOrOutAction(const std::string& windowName, bool enterActionRun);
  bool NotifyWindowRunEnterOrOutAction(const std::string& layerName, const std::string& windowName,
                                       bool enterActionRun);

  // ---- sorting order, layers -----------------------------------------------
  int GetWindowsSortingOrder() const;
  void ResetWindowsSortingOder(int order);
  // Takes the counter's value and moves it on.
  static int TakeSortingOrder();
  // The engine sorting layer of a layer's windows ("" when unknown).
  std::string GetSortingLayerOfLayer(const std::string& layerName) const;
  engine::GameObject* GetLayerNode(const std::string& layerName) const;
  engine::GameObject* GetRootNode() const { return uiRootNode_.get(); }

  // ---- cameras -------------------------------------------------------------
  void RefreshRegisterCamera();
  void ResetDefaultCamera();
  bool IsCameraRegister(const engine::Camera* camera) const;
  bool IsCameraRegister(const std::string& cameraName) const;
  engine::Camera* GetRegisterCamera(const std::string& name) const;
  engine::Camera* GetDefaultRegisterCamera() const;
  // The default camera when set, else the engine's main camera.
  engine::Camera* GetUIDefaultCamera() const;
  void SetUIDefaultCamera(engine::Camera* camera);

  // ---- refresh events ------------------------------------------------------
  void RegisterRefreshEvent(engine::GameObject* obj, RefreshFunc func, const std::string& eventGroupName);
  void RegisterRefreshEvent(UI_Base* obj, RefreshFunc func, const std::string& eventGroupName);
  void UnRegisterRefreshEvent(const std::string& eventGroupName);
  void UnRegisterRefreshEvent(const engine::GameObject* eventOwnerObj);
  void UnRegisterRefreshEvent(const UI_Base* eventOwnerObj);
  // A throwing listener is logged as a warning; the others still run. Owners
  // found destroyed are dropped after the pass.
  void InvokeRefreshEvent(const std::string& invokeParameter, const std::string& targetEventGroupName);

  // ---- timed popup queue ----------------------------------------------------
  void AddPopUiAction(int priority, std::function<UI_WindowBase*()> action, float delay);
  void ClearPopUiAction();
  int PopUiActionCount() const { return static_cast<int>(mPopList_.size()); }

  // ---- touch shield ----------------------------------------------------------
  void ShieldToushes(bool shield);
  bool IsShieldTouches() const;

  // ---- registration data -----------------------------------------------------
  const std::vector<std::string>& GetRegisterLayerNames() const;
  const std::unordered_map<std::string, std::string>& GetRegisterPrototypeWindowDic() const;
  const std::unordered_map<std::string, AssetReference>& GetRegisterPrefabObjRefDic() const;
  bool IsWindowRegistered(const std::string& windowName) const;

  void Update() override;

protected:
  void OnDestroy() override { Singleton<UI_Manager>::OnDestroy(); }

private:
  template <class T>
  static T* ComponentOf(engine::GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return go;
    } else {
      return go->GetComponent<T>();
    }
  }

  struct LayerList {
    std::string layer;
    WindowList windows;
  };
  struct RefreshEntry {
    engine::Ref<engine::GameObject> owner;
    UIElementRefreshEvent event;
  };
  struct RefreshGroup {
    std::string name;
    std::vector<RefreshEntry> entries;
  };
  struct PopEntry {
    int priority = 0;
    std::function<UI_WindowBase*()> action;
    float delay = 0;
  };

  LayerList* FindList(const std::string& layerName);
  // Gives the open windows of every layer above layerName new orders above all.
  void KeepHigherLayersAbove(const std::string& layerName);
  const LayerList* FindList(const std::string& layerName) const;
  LayerList& ListFor(const std::string& layerName);
  engine::GameObject* InstantiateWindow(const std::string& windowName, const std::string& layerName,
                                        engine::GameObject* layerNode);
  engine::GameObject* ListCreated(engine::GameObject* instance, const std::string& windowName,
                                  const std::string& layerName, const std::string& cameraName);
  void PurgeDeadRefreshOwners();
  void StepPopupQueue();

  float mInterval_ = -1;
  engine::Ref<UI_WindowBase> mCurPopUpWindow_;
  std::vector<PopEntry> mPopList_;
  engine::Ref<engine::GameObject> uiRootNode_;
  std::unordered_map<std::string, engine::Ref<engine::GameObject>> uiLayerNameNodeDic_;
  // Layers in the order they got their first window since the scene loaded.
  std::vector<LayerList> uiFindWindowsDic_;
  std::vector<std::pair<std::string, engine::Ref<engine::Camera>>> cameraRegisterDic_;
  engine::Ref<engine::Camera> mUI_DefaultCamera_;
  std::vector<RefreshGroup> uiElementRefreshEventRegisterDic;
  bool headChosen_ = false;
};

}  // namespace ZelmoCoreEx
