/*
 * Looks up and edits the layers and windows recorded for each scene, and loads the asset that
 * holds them. The delete and move methods search by exact name and do nothing when the layer or
 * window is absent, so callers need not check first. A window's place in its list is its creation
 * order, so moving it means swapping it with a neighbour.
 */
#include "ui/framework/UI_SceneRegisterData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "ui/framework/RegisterDataAsset.h"

namespace ZelmoCoreEx {

// The pointer leads into the record itself, so changes through it are edits; adding or erasing
// layers can invalidate it.
std::vector<std::string>* UI_SceneRegisterAtomData::FindLayer(const std::string& layerName) {
  for (auto& layer : sceneLayerDic_) {
    if (layer.layerName_ == layerName) return &layer.windowNames_;
  }
  return nullptr;
}

void UI_SceneRegisterAtomData::deleteLayerDataByName(const std::string& name) {
  auto it = std::find_if(sceneLayerDic_.begin(), sceneLayerDic_.end(),
                         [&](const UI_SceneLayerWindows& l) { return l.layerName_ == name; });
  if (it != sceneLayerDic_.end()) sceneLayerDic_.erase(it);
}

void UI_SceneRegisterAtomData::deleteWindowDataByName(const std::string& layerName, const std::string& windowName) {
  std::vector<std::string>* list = FindLayer(layerName);
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), windowName);
  if (it == list->end()) return;
  list->erase(it);
  // A layer that loses its last window is dropped too. This erases the vector that list points to,
  // so list must not be used afterwards.
  if (list->empty()) deleteLayerDataByName(layerName);
}

void UI_SceneRegisterAtomData::moveForwardWindowDataByName(const std::string& layerName, const std::string& windowName) {
  std::vector<std::string>* list = FindLayer(layerName);
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), windowName);
  if (it == list->end() || it == list->begin()) return;
  // In A, B, C, moving C forward gives A, C, B; the first window stays where it is.
  std::iter_swap(it, it - 1);
}

void UI_SceneRegisterAtomData::moveBackwardWindowDataByName(const std::string& layerName,
                                                            const std::string& windowName) {
  std::vector<std::string>* list = FindLayer(layerName);
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), windowName);
  // The end() test comes first because it + 1 is not valid on end().
  if (it == list->end() || it + 1 == list->end()) return;
  std::iter_swap(it, it + 1);
}

std::string UI_SceneRegisterData::ResourcePath() { return detail::RegisterAssetPath(DataFilePath, DataFileName); }

std::shared_ptr<UI_SceneRegisterData> UI_SceneRegisterData::getData() {
  return detail::LoadRegisterAsset<UI_SceneRegisterData>(ResourcePath());
}

void UI_SceneRegisterData::AddNewSceneRegisterAtomData(const std::string& scene) {
  if (IsSceneRegisted(scene)) {
    engine::Debug::LogError("已注册场景");
    return;
  }
  dataList_.emplace_back(scene);
}

bool UI_SceneRegisterData::IsSceneRegisted(const std::string& scene) const {
  for (const auto& d : dataList_) {
    if (d.scenePath_ == scene) return true;
  }
  return false;
}

}  // namespace ZelmoCoreEx
