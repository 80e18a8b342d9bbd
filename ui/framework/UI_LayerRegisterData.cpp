/*
 * Loads the layer asset through the shared register-asset helpers and adds or looks up layers by
 * name.
 */
#include "ui/framework/UI_LayerRegisterData.h"

#include "ui/framework/RegisterDataAsset.h"

namespace ZelmoCoreEx {

std::string UI_LayerRegisterData::ResourcePath() { return detail::RegisterAssetPath(DataFilePath, DataFileName); }

std::shared_ptr<UI_LayerRegisterData> UI_LayerRegisterData::getData() {
  return detail::LoadRegisterAsset<UI_LayerRegisterData>(ResourcePath());
}

// A name already listed is ignored, so its old description stays; a new entry starts with an empty
// sortingLayer_.
void UI_LayerRegisterData::AddNewAtomData(const std::string& registName, const std::string& des) {
  if (IsDataRegisted(registName)) return;
  dataList_.emplace_back(registName, des);
}

bool UI_LayerRegisterData::IsDataRegisted(const std::string& registName) const {
  for (const auto& d : dataList_) {
    if (d.registName_ == registName) return true;
  }
  return false;
}

}  // namespace ZelmoCoreEx
