#pragma once
// The scene registration asset: for each scene, the windows created on each
// layer when that scene loads, in creation order. Layers keep the order the
// designer gave them, so the map is a list of (layer, window names).
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace ZelmoCoreEx {

struct UI_SceneLayerWindows {
  std::string layerName_;
  std::vector<std::string> windowNames_;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("layerName_", &UI_SceneLayerWindows::layerName_),
                                                      engine::json::F("windowNames_", &UI_SceneLayerWindows::windowNames_));
};

struct UI_SceneRegisterAtomData {
  // The scene's name or asset path.
  std::string scenePath_;
  std::vector<UI_SceneLayerWindows> sceneLayerDic_;

  UI_SceneRegisterAtomData() = default;
  explicit UI_SceneRegisterAtomData(std::string sa) : scenePath_(std::move(sa)) {}

  // The layer's list, null when the layer has no entry.
  std::vector<std::string>* FindLayer(const std::string& layerName);
  void deleteLayerDataByName(const std::string& name);
  void deleteWindowDataByName(const std::string& layerName, const std::string& windowName);
  // One step earlier (forward) or later (backward) in the layer's creation order.
  void moveForwardWindowDataByName(const std::string& layerName, const std::string& windowName);
  void moveBackwardWindowDataByName(const std::string& layerName, const std::string& windowName);

  static constexpr auto Fields = engine::json::Fields(engine::json::F("scenePath_", &UI_SceneRegisterAtomData::scenePath_),
                                                      engine::json::F("sceneLayerDic_", &UI_SceneRegisterAtomData::sceneLayerDic_));
};

class UI_SceneRegisterData {
public:
  static constexpr const char* DataFilePath = "Resources/ZelmoCoreExData";
  static constexpr const char* DataFileName = "UI_SceneRegisterData.asset";
  static constexpr const char* kAssetName = "UI_SceneRegisterData";
  // A scene may open no window of its own.
  static constexpr bool kMustList = false;

  std::vector<UI_SceneRegisterAtomData> dataList_;

  // "ZelmoCoreExData/UI_SceneRegisterData"
  static std::string ResourcePath();
  static std::shared_ptr<UI_SceneRegisterData> getData();

  // Logs "已注册场景" and adds nothing when the path has a record.
  void AddNewSceneRegisterAtomData(const std::string& scene);
  bool IsSceneRegisted(const std::string& scene) const;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("dataList_", &UI_SceneRegisterData::dataList_));
};

}  // namespace ZelmoCoreEx
