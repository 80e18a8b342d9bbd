/*
 * Opens, lists and closes UI windows on named layers. InitWhenEngineStart reads the registration
 * assets into a Registry that outlives scenes and builds the touch shield; each scene load then
 * drops the window lists, builds a root with one node per layer and creates the scene's windows.
 * Windows made by name pass through ListCreated, while AddWindowToLayer takes in existing ones;
 * both draw sorting orders from one counter. Window lists hold refs that can go dead, so look-ups
 * skip those. Refresh events and the popup queue are separate services of the same manager.
 */
#include "ui/framework/UI_Manager.h"

#include <algorithm>
#include <exception>

#include "core/extensions/TransformExtension.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/object/App.h"
#include "engine/object/Scene.h"
#include "engine/object/Templates.h"
#include "engine/text/Format.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/SortingLayer.h"
#include "runtime/assets/AddressableManager.h"
#include "ui/framework/GameBackKeyManager.h"
#include "ui/framework/UI_AutoUnregisterRefreshEvent.h"
#include "ui/framework/UI_Base.h"
#include "ui/framework/UI_LayerRegisterData.h"
#include "ui/framework/UI_SceneRegisterData.h"
#include "ui/framework/UI_Window.h"
#include "ui/framework/UI_WindowBase.h"
#include "ui/framework/UI_WindowRegisterData.h"
#include "ui/framework/actions/WindowActionKinds.h"

namespace ZelmoCoreEx {

namespace {

// What the manager keeps for the whole run: the registration read at engine
// start, the sorting-order counter and the touch shield.
struct Registry {
  bool uiGlobleDataInitialized_ = false;
  std::unordered_map<std::string, int> uiLayerNameIndexDic_;
  // Lowest layer first: KeepHigherLayersAbove walks it from a layer's position to the end to find
  // those above it.
  std::vector<std::string> uiLayerNameList_;
  std::unordered_map<std::string, std::string> uiLayerToSortingLayerDic_;
  std::unordered_map<std::string, std::string> uiWindowNamePrefabObjDic_;
  // Names the windows loaded through an AssetReference. The presence of a key is what counts, not
  // its value, and it takes precedence over a path in uiWindowNamePrefabObjDic_.
  std::unordered_map<std::string, bool> uiWindowUseObjectRefDic_;
  std::unordered_map<std::string, AssetReference> uiWindowNamePrefabObjRefDic_;
  std::vector<UI_SceneRegisterAtomData> uiSceneLayerWindowDic_;
  bool registrationUsable_ = true;
  struct Fallback {
    std::string window, prefab, layer;
  };
  // Defaults for windows and layers, applied by InitWhenEngineInitialize where the assets lack the
  // name, so they have to be registered before it runs.
  std::vector<Fallback> fallbacks_;
  // The next sorting order to hand out. It lives here, so scene loads do not restart it.
  int sWindowStaticIndex_ = 0;
  engine::Ref<engine::Canvas> mShieldTouchesCanvas_;
};

Registry& R() {
  static Registry registry;
  static const bool reset = [] {
    engine::StateReset::Add("ZelmoCoreEx.UI_Manager", [] { registry = Registry{}; });
    return true;
  }();
  (void)reset;
  return registry;
}

// A ref whose object is gone fails here, and so does a live window renamed after it was listed.
bool IsLive(const engine::Ref<engine::GameObject>& ref, const std::string& name) {
  engine::GameObject* go = ref.get();
  return go && go->name() == name;
}

// The registration decides how its sorting layers stack, even when some of
// them were known before in another order. Layers it does not name (Default
// and any others) keep their places below them.
void DefineSortingLayers(const std::vector<std::string>& inDrawingOrder) {
  // With known layers Default, Popup, Hud and the order Hud, Popup, the result is Default, Hud,
  // Popup.
  std::vector<std::string> names;
  for (std::string& known : engine::SortingLayer::layers()) {
    if (std::find(inDrawingOrder.begin(), inDrawingOrder.end(), known) == inDrawingOrder.end()) {
      names.push_back(std::move(known));
    }
  }
  names.insert(names.end(), inDrawingOrder.begin(), inDrawingOrder.end());
  engine::SortingLayer::Define(names);
}

}  // namespace

// ---- engine start and scenes ---------------------------------------------------

void UI_Manager::RegisterEngineStartHook() {
  static bool registered = false;
  RegisterWindowActionKinds();
  GameBackKeyManager::RegisterScriptCommand();
  if (registered) return;
  registered = true;
  engine::App::AddBeforeFirstSceneHook(&UI_Manager::InitWhenEngineStart);
}

void UI_Manager::InitWhenEngineStart() {
  // The loaded scene becomes the active one before the layer nodes are built for it.
  engine::SceneManager::AddSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode mode) {
    engine::Debug::Log("Scene Loaded Name = " + scene.name() + " Mode = " + engine::LoadSceneModeName(mode));
    engine::SceneManager::SetActiveScene(&scene);
    GetInstance()->InitWhenSceneChange(nullptr, scene);
  });
  UI_Manager* manager = GetInstance();
  manager->InitWhenEngineInitialize();
  manager->CreateShieldTouchesObject();
}

bool UI_Manager::IsGlobleDataInitialized() { return R().uiGlobleDataInitialized_; }

bool UI_Manager::IsRegistrationUsable() { return R().registrationUsable_; }

void UI_Manager::RegisterFallbackWindow(const std::string& windowName, const std::string& prefab,
                                        const std::string& layerName) {
  // The first registration of a window name wins; a later one with another prefab or layer is
  // dropped.
  auto& fallbacks = R().fallbacks_;
  for (const auto& f : fallbacks) {
    if (f.window == windowName) return;
  }
  fallbacks.push_back({windowName, prefab, layerName});
}

void UI_Manager::InitWhenEngineInitialize() {
  Registry& r = R();
  // Without layers or windows (a missing, broken, null or empty file) no
  // screen can open: a launch error, not silence.
  auto layers = UI_LayerRegisterData::getData();
  std::vector<std::string> sortingLayers;
  if (layers) {
    for (size_t i = 0; i < layers->dataList_.size(); ++i) {
      const UI_LayerRegisterAtomData& d = layers->dataList_[i];
      r.uiLayerNameIndexDic_[d.registName_] = static_cast<int>(i);
      r.uiLayerToSortingLayerDic_[d.registName_] = d.sortingLayer_;
      r.uiLayerNameList_.push_back(d.registName_);
      // An empty sorting layer is not defined; windows of that layer end up on Default through
      // GetSortingLayerOfLayer.
      if (!d.sortingLayer_.empty()) sortingLayers.push_back(d.sortingLayer_);
    }
    engine::Debug::Log("UI层级数据加载完毕");
  } else {
    // Nothing below sets this back, so the registration stays unusable even if the fallbacks
    // supply a layer and a window.
    r.registrationUsable_ = false;
    engine::Debug::LogError("UI层级数据加载失败");
  }
  auto windows = UI_WindowRegisterData::getData();
  if (windows) {
    for (const UI_WindowRegisterAtomData& d : windows->dataList_) {
      if (d.mUseWindowRefPrefab_) {
        r.uiWindowUseObjectRefDic_[d.registName_] = true;
        r.uiWindowNamePrefabObjRefDic_[d.registName_] = d.windowPrefabRef_;
      } else {
        r.uiWindowNamePrefabObjDic_[d.registName_] = d.windowPrefab_;
      }
    }
    engine::Debug::Log("UI窗体数据加载完毕");
  } else {
    r.registrationUsable_ = false;
    engine::Debug::LogError("UI窗体数据加载失败");
  }
  // Fallbacks fill gaps and do not replace asset entries. With three layers from the asset
  // (indexes 0 to 2), a new fallback layer gets index 3 and a sorting layer of its own name, added
  // last to the drawing order. This has to come before DefineSortingLayers, which would otherwise
  // miss those names.
  for (const auto& f : r.fallbacks_) {
    if (!r.uiLayerNameIndexDic_.count(f.layer)) {
      r.uiLayerNameIndexDic_[f.layer] = static_cast<int>(r.uiLayerNameList_.size());
      r.uiLayerToSortingLayerDic_[f.layer] = f.layer;
      r.uiLayerNameList_.push_back(f.layer);
      sortingLayers.push_back(f.layer);
    }
    if (!r.uiWindowNamePrefabObjDic_.count(f.window) && !r.uiWindowUseObjectRefDic_.count(f.window)) {
      r.uiWindowNamePrefabObjDic_[f.window] = f.prefab;
    }
  }
  DefineSortingLayers(sortingLayers);
  if (auto scenes = UI_SceneRegisterData::getData()) {
    for (const UI_SceneRegisterAtomData& d : scenes->dataList_) {
      // Entries for the same scene are merged: Main with A, followed by Main with B and Top with
      // C, gives Main with A, B and Top with C. Repeated window names are kept, so such a window
      // is created once per mention.
      auto merged = std::find_if(r.uiSceneLayerWindowDic_.begin(), r.uiSceneLayerWindowDic_.end(),
                                 [&](const UI_SceneRegisterAtomData& m) { return m.scenePath_ == d.scenePath_; });
      if (merged == r.uiSceneLayerWindowDic_.end()) {
        r.uiSceneLayerWindowDic_.emplace_back(d.scenePath_);
        // emplace_back can move the vector's storage, so the iterator is taken again.
        merged = r.uiSceneLayerWindowDic_.end() - 1;
      }
      for (const UI_SceneLayerWindows& layer : d.sceneLayerDic_) {
        std::vector<std::string>* names = merged->FindLayer(layer.layerName_);
        if (!names) {
          merged->sceneLayerDic_.push_back(UI_SceneLayerWindows{layer.layerName_, {}});
          names = &merged->sceneLayerDic_.back().windowNames_;
        }
        names->insert(names->end(), layer.windowNames_.begin(), layer.windowNames_.end());
      }
    }
    engine::Debug::Log("UI场景关联数据加载完毕");
  } else {
    // Unlike the layer and window assets, this one does not touch registrationUsable_: a scene
    // then starts without registered windows, but windows can still be opened by name.
    engine::Debug::LogError("UI场景关联数据加载失败");
  }
  r.uiGlobleDataInitialized_ = true;
}

void UI_Manager::InitWhenSceneChange(engine::Scene* /*previous*/, engine::Scene& loaded) {
  uiFindWindowsDic_.clear();
  engine::Debug::Log("创建层级节点");
  engine::GameObject* root = engine::GameObject::Create(uiRootNodeName_);
  root->transform()->SetPosition(engine::Vector3::zero());
  uiRootNode_ = engine::Ref<engine::GameObject>(root);
  // The layer nodes must exist before the windows below are made: CreateAndAddWindowObject returns
  // null for a layer without a node.
  uiLayerNameNodeDic_.clear();
  for (const std::string& layer : R().uiLayerNameList_) {
    engine::GameObject* node = engine::GameObject::Create(layer, root);
    node->transform()->SetLocalPosition(engine::Vector3::zero());
    uiLayerNameNodeDic_[layer] = engine::Ref<engine::GameObject>(node);
  }
  for (const UI_SceneRegisterAtomData& scene : R().uiSceneLayerWindowDic_) {
    // An entry may name the scene by path or by plain name. The break ends the search at the first
    // match, so a second entry under the other form is not used.
    if (scene.scenePath_ != loaded.path() && scene.scenePath_ != loaded.name()) continue;
    // Copied: a window made here may not change what is being walked.
    std::vector<UI_SceneLayerWindows> layers = scene.sceneLayerDic_;
    for (const UI_SceneLayerWindows& layer : layers) {
      for (const std::string& name : layer.windowNames_) {
        CreateAndAddWindowObject(name, layer.layerName_, UIAddType::eNone, "");
      }
    }
    break;
  }
  RefreshRegisterCamera();
  mUI_DefaultCamera_.reset();
}

void UI_Manager::CreateShieldTouchesObject() {
  Registry& r = R();
  // One shield serves the whole run: it survives scene loads, and a second call finds it and
  // stops.
  if (r.mShieldTouchesCanvas_) return;
  engine::GameObject* go = engine::GameObject::CreateUI(kShieldTouchesName);
  engine::SceneManager::DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kShieldTouchesOrder);
  auto* image = go->AddComponent<engine::Image>();
  // Fully transparent but still a raycast target, so the image takes touches without being seen.
  // Enabling or disabling the canvas is what switches the shield.
  image->SetColor(engine::Color(0, 0, 0, 0));
  image->SetRaycastTarget(true);
  go->AddComponent<engine::GraphicRaycaster>();
  canvas->SetEnabled(false);
  r.mShieldTouchesCanvas_ = engine::Ref<engine::Canvas>(canvas);
}

// ---- creation ----------------------------------------------------------------------

bool UI_Manager::IsWindowRegistered(const std::string& windowName) const {
  const Registry& r = R();
  return r.uiWindowNamePrefabObjDic_.count(windowName) > 0 || r.uiWindowUseObjectRefDic_.count(windowName) > 0;
}

engine::GameObject* UI_Manager::InstantiateWindow(const std::string& windowName, const std::string& /*layerName*/,
                                                  engine::GameObject* layerNode) {
  // Makes the object and nothing else; naming and listing are left to ListCreated. Null covers
  // each failure alike: an absent or invalid reference, a template that does not load, an empty
  // path or an unknown template.
  Registry& r = R();
  if (r.uiWindowUseObjectRefDic_.count(windowName)) {
    auto ref = r.uiWindowNamePrefabObjRefDic_.find(windowName);
    if (ref == r.uiWindowNamePrefabObjRefDic_.end() || !ref->second.RuntimeKeyIsValid()) return nullptr;
    std::shared_ptr<GameObjectTemplate> tmpl = AddressableManager::GetInstance()->LoadAsset(ref->second);
    return tmpl ? tmpl->Instantiate(layerNode) : nullptr;
  }
  auto prefab = r.uiWindowNamePrefabObjDic_.find(windowName);
  if (prefab == r.uiWindowNamePrefabObjDic_.end() || prefab->second.empty()) return nullptr;
  if (!engine::Templates::Exists(prefab->second)) return nullptr;
  return engine::Templates::Instantiate(prefab->second, layerNode);
}

engine::GameObject* UI_Manager::CreateAndAddWindowObject(const std::string& windowName, const std::string& layerName,
                                                         UIAddType /*addType*/, const std::string& cameraName) {
  engine::GameObject* node = GetLayerNode(layerName);
  // An unknown layer or window gives null without a log line; the error below is for a registered
  // window that could not be instantiated.
  if (!node || !IsWindowRegistered(windowName)) return nullptr;
  engine::GameObject* instance = InstantiateWindow(windowName, layerName, node);
  if (!instance) {
    engine::Debug::LogError(engine::Format("Window Create Faild : Name = {0} LayerName = {1}", windowName, layerName));
    return nullptr;
  }
  return ListCreated(instance, windowName, layerName, cameraName);
}

engine::GameObject* UI_Manager::ListCreated(engine::GameObject* instance, const std::string& windowName,
                                            const std::string& layerName, const std::string& cameraName) {
  // Look-ups compare the object's name with the window name, so the name it got from its template
  // has to be replaced.
  instance->set_name(windowName);
  engine::GameObject* node = GetLayerNode(layerName);
  if (node && instance->parent() != node) instance->SetParent(node, true);
  LayerList& list = ListFor(layerName);
  list.windows.emplace_back(instance);
  // Index of the new entry, counted with any dead refs still in the list: the third entry gets 2.
  const int position = static_cast<int>(list.windows.size()) - 1;
  engine::Guard("[UI_Manager] OnWindowAdded", [&] { OnWindowAdded.Invoke(layerName, position); });
  auto* window = instance->GetComponent<UI_Window>();
  if (!window) return instance;
  auto* canvas = instance->GetComponent<engine::Canvas>();
  if (window->canvasRenderModeUseCamera_ && canvas) {
    // The camera choice goes from the named one to the UI default to the first registered. If none
    // is found, the canvas keeps the render mode it came with.
    engine::Camera* camera = GetRegisterCamera(cameraName);
    if (!camera) camera = mUI_DefaultCamera_.get();
    if (!camera) camera = GetDefaultRegisterCamera();
    if (camera) {
      canvas->SetWorldCamera(camera);
      canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    }
    if (!window->autoRegister_) {
      canvas->SetSortingLayerName(GetSortingLayerOfLayer(layerName));
      canvas->SetSortingOrder(TakeSortingOrder());
    }
  }
  return instance;
}

engine::Routine UI_Manager::CreateWindowObjectAsync(std::string windowName, std::string layerName, UIAddType addType,
                                                    std::string cameraName,
                                                    std::function<void(engine::GameObject*)> done) {
  // The strings and the callback are parameters by value because the coroutine can outlive the
  // caller's arguments. Each path calls done once if it is set, with null on failure. A window
  // registered by path, or one whose reference is invalid, takes the synchronous
  // CreateAndAddWindowObject at the end instead of the awaited load.
  if (!GetLayerNode(layerName) || !IsWindowRegistered(windowName)) {
    if (done) done(nullptr);
    co_return;
  }
  engine::GameObject* instance = nullptr;
  auto ref = R().uiWindowNamePrefabObjRefDic_.find(windowName);
  if (R().uiWindowUseObjectRefDic_.count(windowName) && ref != R().uiWindowNamePrefabObjRefDic_.end() &&
      ref->second.RuntimeKeyIsValid()) {
    std::shared_ptr<GameObjectTemplate> loaded;
    std::function<void(std::shared_ptr<GameObjectTemplate>)> store = [&loaded](std::shared_ptr<GameObjectTemplate> t) {
      loaded = std::move(t);
    };
    // Named first: a temporary inside a co_await is not safe with our compiler.
    engine::Routine load = AddressableManager::GetInstance()->LoadAssetAsync(ref->second, store);
    co_await std::move(load);
    // The layer node may have gone with a scene load while we waited.
    UI_Manager* self = GetInstance();
    engine::GameObject* node = self->GetLayerNode(layerName);
    if (loaded && node) instance = loaded->Instantiate(node);
    if (!instance) {
      engine::Debug::LogError(engine::Format("Window Create Faild : Name = {0} LayerName = {1}", windowName, layerName));
      if (done) done(nullptr);
      co_return;
    }
    engine::GameObject* result = self->ListCreated(instance, windowName, layerName, cameraName);
    if (done) done(result);
    co_return;
  }
  engine::GameObject* result = CreateAndAddWindowObject(windowName, layerName, addType, cameraName);
  if (done) done(result);
}

// ---- look-up -------------------------------------------------------------------------

UI_Manager::LayerList* UI_Manager::FindList(const std::string& layerName) {
  for (auto& l : uiFindWindowsDic_) {
    if (l.layer == layerName) return &l;
  }
  return nullptr;
}

const UI_Manager::LayerList* UI_Manager::FindList(const std::string& layerName) const {
  for (auto& l : uiFindWindowsDic_) {
    if (l.layer == layerName) return &l;
  }
  return nullptr;
}

UI_Manager::LayerList& UI_Manager::ListFor(const std::string& layerName) {
  if (LayerList* l = FindList(layerName)) return *l;
  // Lists are made on first use, so their order is that in which layers got a window, not the
  // drawing order.
  uiFindWindowsDic_.push_back(LayerList{layerName, {}});
  return uiFindWindowsDic_.back();
}

engine::GameObject* UI_Manager::GetLayerNode(const std::string& layerName) const {
  auto it = uiLayerNameNodeDic_.find(layerName);
  return it == uiLayerNameNodeDic_.end() ? nullptr : it->second.get();
}

engine::GameObject* UI_Manager::FindWindowObject(const std::string& windowName) const {
  // Answers the first live match: layers in order of first use, and the earliest listed window
  // within a layer.
  for (const auto& l : uiFindWindowsDic_) {
    for (const auto& w : l.windows) {
      if (IsLive(w, windowName)) return w.get();
    }
  }
  return nullptr;
}

engine::GameObject* UI_Manager::FindWindowObject(const std::string& windowName, const std::string& layerName) const {
  const LayerList* l = FindList(layerName);
  if (!l) return nullptr;
  for (const auto& w : l->windows) {
    if (IsLive(w, windowName)) return w.get();
  }
  return nullptr;
}

bool UI_Manager::AddWindowToLayer(engine::GameObject* window, const std::string& layerName, UIAddType /*addType*/,
                                  bool autoChangeSortingOrder) {
  // Takes in a window that already exists, moving it under the layer node. Calling this again for
  // the same layer adds no second entry. The window is not taken off another layer's list, and
  // OnWindowAdded is not raised. The result is true even when there is no UI_Window or Canvas to
  // set up.
  engine::GameObject* node = GetLayerNode(layerName);
  if (!node || !window) return false;
  if (window->parent() != node) window->SetParent(node, true);
  LayerList& list = ListFor(layerName);
  bool listed = std::any_of(list.windows.begin(), list.windows.end(), [&](const auto& w) { return w.get() == window; });
  if (!listed) list.windows.emplace_back(window);
  auto* settings = window->GetComponent<UI_Window>();
  auto* canvas = window->GetComponent<engine::Canvas>();
  if (!settings || !canvas) return true;
  // The UI default camera replaces whatever the canvas had; the main camera just fills a gap.
  if (mUI_DefaultCamera_) canvas->SetWorldCamera(mUI_DefaultCamera_.get());
  if (!canvas->worldCamera()) canvas->SetWorldCamera(engine::Camera::main());
  canvas->SetSortingLayerName(GetSortingLayerOfLayer(layerName));
  if (autoChangeSortingOrder) {
    canvas->SetSortingOrder(TakeSortingOrder());
    if (canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) KeepHigherLayersAbove(layerName);
  }
  return true;
}

void UI_Manager::KeepHigherLayersAbove(const std::string& layerName) {
  // Overlay canvases draw by order alone (camera ones by layer first): a
  // window that starts on a lower
  // layer (a level screen made again under an open account window) would
  // otherwise cover the windows of the layers above it.
  const auto& names = R().uiLayerNameList_;
  auto at = std::find(names.begin(), names.end(), layerName);
  if (at == names.end()) return;
  // With layers Main and Popup, a popup at order 5 and the counter at 8, a new Main window takes 8
  // and the popup is then moved to 9. Lower layers are renumbered first, so the layers stay in
  // sequence; within a layer the new orders follow the list, not the earlier orders.
  for (auto it = at + 1; it != names.end(); ++it) {
    const LayerList* list = FindList(*it);
    if (!list) continue;
    for (const auto& w : list->windows) {
      if (!w) continue;
      auto* above = w->GetComponent<engine::Canvas>();
      if (above && above->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
        above->SetSortingOrder(TakeSortingOrder());
      }
    }
  }
}

// True once a window has been listed on the layer since the lists were last dropped; a registered
// layer without windows answers false. RemoveAllWindowByLayerName leaves an empty list, for which
// this is still true.
bool UI_Manager::IsLayerExist(const std::string& layerName) const { return FindList(layerName) != nullptr; }

bool UI_Manager::IsWindowExistInlayer(const std::string& layerName) const { return GetWindowCountInLayer(layerName) > 0; }

bool UI_Manager::IsWindowExist(const std::string& windowName) const { return FindWindowObject(windowName) != nullptr; }

bool UI_Manager::HasWindowByLayerName(const std::string& layerName) const {
  // Asks the scene tree instead of the lists, so a child of the layer node that was never listed
  // counts too.
  engine::GameObject* node = GetLayerNode(layerName);
  return node && node->childCount() > 0;
}

int UI_Manager::GetWindowCountInLayer(const std::string& layerName) const {
  const LayerList* l = FindList(layerName);
  if (!l) return 0;
  return static_cast<int>(std::count_if(l->windows.begin(), l->windows.end(), [](const auto& w) { return w.get(); }));
}

engine::GameObject* UI_Manager::GetTopWindowByLayerName(const std::string& layerName) const {
  const LayerList* l = FindList(layerName);
  if (!l) return nullptr;
  // Top means listed last, not highest sortingOrder; the reverse walk passes over dead refs.
  for (auto it = l->windows.rbegin(); it != l->windows.rend(); ++it) {
    if (it->get()) return it->get();
  }
  return nullptr;
}

const UI_Manager::WindowList* UI_Manager::GetAllWindowByLayerName(const std::string& layerName) const {
  // Gives the manager's own list, dead refs included, so callers have to test each entry and
  // expect it to change as windows come and go.
  if (!GetLayerNode(layerName)) return nullptr;
  const LayerList* l = FindList(layerName);
  return l ? &l->windows : nullptr;
}

int UI_Manager::GetAllUIWindowCount() const { return GetUIWindowCountExcept({}); }

int UI_Manager::GetUIWindowCountExcept(const std::vector<std::string>& exceptWindows) const {
  int count = 0;
  for (const auto& l : uiFindWindowsDic_) {
    // Windows on TopMost are left out of both counts; a window listed on two other layers counts
    // twice.
    if (l.layer == "TopMost") continue;
    for (const auto& w : l.windows) {
      if (!w) continue;
      if (std::find(exceptWindows.begin(), exceptWindows.end(), w->name()) != exceptWindows.end()) continue;
      ++count;
    }
  }
  return count;
}

// ---- removal -----------------------------------------------------------------------

bool UI_Manager::RemoveWindowByObj(engine::GameObject* obj, bool releaseObj) {
  if (!obj) return false;
  // Every listing goes: a window registered on a second layer is listed there too.
  std::vector<std::pair<std::string, int>> left;
  for (auto& l : uiFindWindowsDic_) {
    int before = static_cast<int>(l.windows.size());
    auto end = std::remove_if(l.windows.begin(), l.windows.end(), [&](const auto& w) { return w.get() == obj; });
    if (end == l.windows.end()) continue;
    l.windows.erase(end, l.windows.end());
    left.emplace_back(l.layer, before);
  }
  // An unlisted object is refused and not destroyed, even with releaseObj.
  if (left.empty()) return false;
  // Events wait until every list is updated, so a handler sees the window gone from all layers and
  // may change the lists itself. The number passed is the list's size before removal: taking one
  // window out of three reports 3. The object is destroyed after the events.
  for (const auto& removed : left) {
    engine::Guard("[UI_Manager] OnWindowRemoved", [&] { OnWindowRemoved.Invoke(removed.first, removed.second); });
  }
  if (releaseObj) engine::GameObject::Destroy(obj);
  return true;
}

bool UI_Manager::RemoveWindowByName(const std::string& layerName, const std::string& windowName, bool releaseObj) {
  return RemoveWindowByObj(FindWindowObject(windowName, layerName), releaseObj);
}

bool UI_Manager::RemoveWindowByName(const std::string& windowName, bool releaseObj, float delayTime) {
  // Unlists the window at once and destroys it after delayTime; in between, look-ups no longer
  // return it although it still exists.
  engine::GameObject* obj = FindWindowObject(windowName);
  if (!RemoveWindowByObj(obj, false)) return false;
  if (releaseObj) engine::GameObject::Destroy(obj, delayTime);
  return true;
}

void UI_Manager::RemoveAllWindowByLayerName(const std::string& layerName) {
  // Works on the node's children, so unlisted ones go too. Listeners get a single event with the
  // value 1 for the whole layer, whatever number of windows it held.
  engine::GameObject* node = GetLayerNode(layerName);
  if (!node) return;
  TransformExtension::DestoryAllChildren(node->transform());
  if (LayerList* l = FindList(layerName)) l->windows.clear();
  engine::Guard("[UI_Manager] OnWindowRemoved", [&] { OnWindowRemoved.Invoke(layerName, 1); });
}

void UI_Manager::CloseSameLayerAllWindowUpon(const std::string& windowName, const std::string& layerName) {
  // Resolves a name to a window with a Canvas and passes it to the overload below. The loops do
  // not stop at a match, so among several windows of that name the one found last is used. An
  // empty layerName searches all layers.
  engine::GameObject* match = nullptr;
  const LayerList* matchList = nullptr;
  for (const auto& l : uiFindWindowsDic_) {
    if (!layerName.empty() && l.layer != layerName) continue;
    for (const auto& w : l.windows) {
      if (IsLive(w, windowName) && w->GetComponent<engine::Canvas>()) {
        match = w.get();
        matchList = &l;
      }
    }
  }
  if (match) CloseSameLayerAllWindowUpon(match, matchList->layer);
}

void UI_Manager::CloseSameLayerAllWindowUpon(engine::GameObject* window, const std::string& layerName) {
  engine::GameObject* match = nullptr;
  const LayerList* matchList = nullptr;
  for (const auto& l : uiFindWindowsDic_) {
    if (!layerName.empty() && l.layer != layerName) continue;
    for (const auto& w : l.windows) {
      if (w && w.get() == window && w->GetComponent<engine::Canvas>()) {
        match = w.get();
        matchList = &l;
      }
    }
  }
  if (!match) return;
  const int order = match->GetComponent<engine::Canvas>()->sortingOrder();
  // Gathered first and closed afterwards, because Close may change the list being walked. With the
  // window at order 4 and others at 3, 6 and 7, the last two are closed; an equal order stays
  // open, and so does a window lacking a Canvas or UI_WindowBase.
  std::vector<engine::Ref<UI_WindowBase>> above;
  for (const auto& w : matchList->windows) {
    if (!w || w.get() == match) continue;
    auto* canvas = w->GetComponent<engine::Canvas>();
    auto* base = w->GetComponent<UI_WindowBase>();
    if (canvas && base && canvas->sortingOrder() > order) above.emplace_back(base);
  }
  for (auto& base : above) {
    // Closing one window can take another with it, so each ref is tested again.
    if (base) base->Close(false);
  }
}

void UI_Manager::clearDataWhenSceneChanged() {
  // Keeps the layer entries, so IsLayerExist still answers true for them; InitWhenSceneChange
  // drops them as well.
  for (auto& l : uiFindWindowsDic_) l.windows.clear();
}

bool UI_Manager::NotifyWindowRunEnterOrOutAction(const std::string& windowName, bool enterActionRun) {
  for (const auto& l : uiFindWindowsDic_) {
    if (NotifyWindowRunEnterOrOutAction(l.layer, windowName, enterActionRun)) return true;
  }
  return false;
}

bool UI_Manager::NotifyWindowRunEnterOrOutAction(const std::string& layerName, const std::string& windowName,
                                                 bool enterActionRun) {
  const LayerList* l = FindList(layerName);
  if (!l) return false;
  for (const auto& w : l->windows) {
    if (!IsLive(w, windowName)) continue;
    // A match without UI_Window does not end the search: a later window of the same name may have
    // one.
    if (auto* settings = w->GetComponent<UI_Window>()) {
      if (enterActionRun) {
        settings->RunEnterAction();
      } else {
        settings->RunOutAction();
      }
      return true;
    }
  }
  return false;
}

// ---- sorting order, layers --------------------------------------------------------------

int UI_Manager::GetWindowsSortingOrder() const { return R().sWindowStaticIndex_; }
void UI_Manager::ResetWindowsSortingOder(int order) { R().sWindowStaticIndex_ = order; }
// With the counter at 7 this hands out 7 and leaves 8, so later windows get higher orders until
// ResetWindowsSortingOder sets another start.
int UI_Manager::TakeSortingOrder() { return R().sWindowStaticIndex_++; }

std::string UI_Manager::GetSortingLayerOfLayer(const std::string& layerName) const {
  auto it = R().uiLayerToSortingLayerDic_.find(layerName);
  if (it == R().uiLayerToSortingLayerDic_.end() || it->second.empty()) return "Default";
  return it->second;
}

// ---- cameras ----------------------------------------------------------------------------

void UI_Manager::RefreshRegisterCamera() {
  cameraRegisterDic_.clear();
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    const std::string& name = camera->gameObject()->name();
    // The first camera of a name is kept and later ones are skipped with a warning, so names in
    // cameraRegisterDic_ stay unique and GetRegisterCamera can stop at its first hit.
    if (IsCameraRegister(name)) {
      engine::Debug::LogWarning(engine::Format("当前场景中存在同名Camera {0},UI管理器中Camera注册异常", name));
      continue;
    }
    cameraRegisterDic_.emplace_back(name, engine::Ref<engine::Camera>(camera));
  }
}

void UI_Manager::ResetDefaultCamera() { mUI_DefaultCamera_.reset(); }

bool UI_Manager::IsCameraRegister(const engine::Camera* camera) const {
  if (!camera) return false;
  return std::any_of(cameraRegisterDic_.begin(), cameraRegisterDic_.end(),
                     [&](const auto& entry) { return entry.second.get() == camera; });
}

bool UI_Manager::IsCameraRegister(const std::string& cameraName) const {
  return std::any_of(cameraRegisterDic_.begin(), cameraRegisterDic_.end(),
                     [&](const auto& entry) { return entry.first == cameraName; });
}

engine::Camera* UI_Manager::GetRegisterCamera(const std::string& name) const {
  for (const auto& [cameraName, camera] : cameraRegisterDic_) {
    if (cameraName == name) return camera.get();
  }
  return nullptr;
}

engine::Camera* UI_Manager::GetDefaultRegisterCamera() const {
  // First in the order allCameras gave at the last refresh; null if that camera has since been
  // destroyed, even when others remain.
  return cameraRegisterDic_.empty() ? nullptr : cameraRegisterDic_.front().second.get();
}

engine::Camera* UI_Manager::GetUIDefaultCamera() const {
  if (engine::Camera* camera = mUI_DefaultCamera_.get()) return camera;
  return engine::Camera::main();
}

void UI_Manager::SetUIDefaultCamera(engine::Camera* camera) { mUI_DefaultCamera_ = engine::Ref<engine::Camera>(camera); }

// ---- refresh events ---------------------------------------------------------------------

void UI_Manager::RegisterRefreshEvent(engine::GameObject* obj, RefreshFunc func, const std::string& eventGroupName) {
  if (!obj) return;
  // Owners end up with either UI_Base or UI_AutoUnregisterRefreshEvent, and registering again adds
  // no second helper component.
  if (!obj->GetComponent<UI_Base>() && !obj->GetComponent<UI_AutoUnregisterRefreshEvent>()) {
    obj->AddComponent<UI_AutoUnregisterRefreshEvent>();
  }
  RefreshGroup* group = nullptr;
  for (auto& g : uiElementRefreshEventRegisterDic) {
    if (g.name == eventGroupName) group = &g;
  }
  if (!group) {
    uiElementRefreshEventRegisterDic.push_back(RefreshGroup{eventGroupName, {}});
    group = &uiElementRefreshEventRegisterDic.back();
  }
  // One entry per owner and group: a second function from the same owner joins its event instead
  // of replacing the first.
  for (auto& entry : group->entries) {
    if (entry.owner.get() == obj) {
      entry.event.Add(std::move(func));
      return;
    }
  }
  group->entries.push_back(RefreshEntry{engine::Ref<engine::GameObject>(obj), {}});
  group->entries.back().event.Add(std::move(func));
}

void UI_Manager::RegisterRefreshEvent(UI_Base* obj, RefreshFunc func, const std::string& eventGroupName) {
  if (obj) RegisterRefreshEvent(obj->gameObject(), std::move(func), eventGroupName);
}

void UI_Manager::UnRegisterRefreshEvent(const std::string& eventGroupName) {
  std::erase_if(uiElementRefreshEventRegisterDic, [&](const RefreshGroup& g) { return g.name == eventGroupName; });
}

void UI_Manager::UnRegisterRefreshEvent(const engine::GameObject* eventOwnerObj) {
  if (!eventOwnerObj) return;
  for (auto& g : uiElementRefreshEventRegisterDic) {
    // A destroying owner still reads live here: its hooks run before it goes.
    std::erase_if(g.entries, [&](const RefreshEntry& e) { return e.owner.get() == eventOwnerObj; });
  }
}

void UI_Manager::UnRegisterRefreshEvent(const UI_Base* eventOwnerObj) {
  if (eventOwnerObj) UnRegisterRefreshEvent(eventOwnerObj->gameObject());
}

void UI_Manager::InvokeRefreshEvent(const std::string& invokeParameter, const std::string& targetEventGroupName) {
  // Handlers may register or unregister while the pass runs, so it walks copies. An owner
  // registered during the pass waits for the next invoke, and one unregistered during it is still
  // called if alive.
  std::vector<std::pair<engine::Ref<engine::GameObject>, UIElementRefreshEvent>> pass;
  for (const auto& g : uiElementRefreshEventRegisterDic) {
    if (g.name != targetEventGroupName) continue;
    for (const auto& e : g.entries) pass.emplace_back(e.owner, e.event);
  }
  bool sawDead = false;
  for (auto& [owner, event] : pass) {
    if (!owner) {
      sawDead = true;
      continue;
    }
    // A throwing owner is logged and the remaining owners still get their refresh.
    try {
      event.Invoke(invokeParameter);
    } catch (const std::exception& e) {
      engine::Debug::LogWarning(std::string("***** UI_Manager InvokeRefreshEvent error ") + e.what());
    } catch (...) {
      engine::Debug::LogWarning("***** UI_Manager InvokeRefreshEvent error unknown exception");
    }
  }
  // Dead owners are purged after the loop, from all groups and not just this one.
  if (sawDead) PurgeDeadRefreshOwners();
}

void UI_Manager::PurgeDeadRefreshOwners() {
  for (auto& g : uiElementRefreshEventRegisterDic) {
    std::erase_if(g.entries, [](const RefreshEntry& e) { return !e.owner; });
  }
}

// ---- timed popup queue --------------------------------------------------------------------

void UI_Manager::AddPopUiAction(int priority, std::function<UI_WindowBase*()> action, float delay) {
  mPopList_.push_back(PopEntry{priority, std::move(action), delay});
}

void UI_Manager::ClearPopUiAction() { mPopList_.clear(); }

void UI_Manager::StepPopupQueue() {
  // A live popup holds the queue; once its window is gone the ref reads empty and the next entry
  // gets its turn.
  if (mCurPopUpWindow_ || mPopList_.empty()) return;
  if (!headChosen_) {
    // Choosing the next head. Equal priorities keep their order of arrival.
    std::stable_sort(mPopList_.begin(), mPopList_.end(),
                     [](const PopEntry& a, const PopEntry& b) { return a.priority > b.priority; });
    // The delay starts when the entry becomes head, not when it was added. Later arrivals, even of
    // higher priority, do not displace a head that is counting down.
    mInterval_ = mPopList_.front().delay;
    headChosen_ = true;
  }
  // With a delay of 0.5 and frames of 0.2, three steps take it to 0.3, 0.1 and -0.1, and the
  // fourth opens the popup; a zero delay opens it in the step that chose it. Unscaled time keeps
  // this going when the game is paused through the time scale.
  if (mInterval_ > 0) {
    mInterval_ -= engine::Time::unscaledDeltaTime();
    return;
  }
  mInterval_ = -1;
  headChosen_ = false;
  // Taken out of the list before the opener runs, so the opener can add entries or clear the
  // queue.
  PopEntry head = std::move(mPopList_.front());
  mPopList_.erase(mPopList_.begin());
  UI_WindowBase* opened = nullptr;
  if (head.action) engine::Guard("[UI_Manager] popup opener", [&] { opened = head.action(); });
  // An opener that is empty or returns null leaves this ref empty, and the next step moves on to
  // the next entry.
  mCurPopUpWindow_ = engine::Ref<UI_WindowBase>(opened);
}

void UI_Manager::Update() { StepPopupQueue(); }

// ---- touch shield ---------------------------------------------------------------------------

void UI_Manager::ShieldToushes(bool shield) {
  // A plain switch, not a counter: one false ends the shield whatever number of true calls came
  // before. Until the shield has been made, the call does nothing.
  if (engine::Canvas* canvas = R().mShieldTouchesCanvas_.get()) canvas->SetEnabled(shield);
}

bool UI_Manager::IsShieldTouches() const {
  engine::Canvas* canvas = R().mShieldTouchesCanvas_.get();
  return canvas && canvas->enabled();
}

// ---- registration data ------------------------------------------------------------------------

const std::vector<std::string>& UI_Manager::GetRegisterLayerNames() const { return R().uiLayerNameList_; }

const std::unordered_map<std::string, std::string>& UI_Manager::GetRegisterPrototypeWindowDic() const {
  return R().uiWindowNamePrefabObjDic_;
}

const std::unordered_map<std::string, AssetReference>& UI_Manager::GetRegisterPrefabObjRefDic() const {
  // Holds the references as they were read; whether a key is valid is tested at creation, so a
  // window listed here may still fail to open.
  return R().uiWindowNamePrefabObjRefDic_;
}

}  // namespace ZelmoCoreEx
