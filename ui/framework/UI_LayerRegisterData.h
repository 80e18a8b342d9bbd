#pragma once
// The layer registration asset: which window layers exist, in which order,
// and the engine sorting layer each layer's windows draw on.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace ZelmoCoreEx {

struct UI_LayerRegisterAtomData {
  std::string registName_;
  // Takes effect only for canvases rendered with a camera.
  std::string sortingLayer_;
  std::string description_;

  UI_LayerRegisterAtomData() = default;
  UI_LayerRegisterAtomData(std::string name, std::string des)
      : registName_(std::move(name)), description_(std::move(des)) {}
  // The editor's list of choices; nothing while the game runs.
  const std::vector<std::string>* GetSortingLayer() const { return nullptr; }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("registName_", &UI_LayerRegisterAtomData::registName_),
                                                      engine::json::F("sortingLayer_", &UI_LayerRegisterAtomData::sortingLayer_),
                                                      engine::json::F("description_", &UI_LayerRegisterAtomData::description_));
};

class UI_LayerRegisterData {
public:
  static constexpr const char* DataFilePath = "Resources/ZelmoCoreEx";
  static constexpr const char* DataFileName = "UI_LayerRegisterData.asset";
  static constexpr const char* kAssetName = "UI_LayerRegisterData";
  // Without entries no screen can open.
  static constexpr bool kMustList = true;

  std::vector<UI_LayerRegisterAtomData> dataList_;

  // "ZelmoCoreEx/UI_LayerRegisterData"
  static std::string ResourcePath();
  // The asset, or null when it is missing or broken.
  static std::shared_ptr<UI_LayerRegisterData> getData();

  void AddNewAtomData(const std::string& registName, const std::string& des);
  bool IsDataRegisted(const std::string& registName) const;

  static constexpr auto Fields = engine::json::Fields(engine::json::F("dataList_", &UI_LayerRegisterData::dataList_));
};

}  // namespace ZelmoCoreEx
