/*
 * Finds and adds window records by exact name, walking dataList_ from the front, and loads the
 * asset that holds them.
 */
#include "ui/framework/UI_WindowRegisterData.h"

#include "engine/text/Format.h"
#include "ui/framework/RegisterDataAsset.h"

namespace ZelmoCoreEx {

std::string UI_WindowRegisterAtomData::GetShowInEditorName() const {
  return engine::Format("{0}  [{1}]", registName_, description_);
}

std::string UI_WindowRegisterData::ResourcePath() { return detail::RegisterAssetPath(DataFilePath, DataFileName); }

std::shared_ptr<UI_WindowRegisterData> UI_WindowRegisterData::getData() {
  return detail::LoadRegisterAsset<UI_WindowRegisterData>(ResourcePath());
}

void UI_WindowRegisterData::AddNewAtomData(const std::string& registName, const std::string& des,
                                           const std::string& prefab) {
  // The first record wins: a second call with the same name changes neither its description nor
  // its prefab.
  if (IsDataRegisted(registName)) return;
  dataList_.emplace_back(registName, des, prefab);
}

bool UI_WindowRegisterData::IsDataRegisted(const std::string& registName) const {
  for (const auto& d : dataList_) {
    if (d.registName_ == registName) return true;
  }
  return false;
}

UI_WindowRegisterAtomData* UI_WindowRegisterData::getWindowRegisterAtomData(const std::string& name) {
  for (auto& d : dataList_) {
    // Points into dataList_, so adding a record later can leave the pointer dangling when the
    // vector grows.
    if (d.registName_ == name) return &d;
  }
  return nullptr;
}

}  // namespace ZelmoCoreEx
