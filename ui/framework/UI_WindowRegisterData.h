#pragma once
// The window registration asset: every window the game can open, under its
// class name, with its template: a template builder's path held directly, or
// an addressable reference loaded when the window is first created.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Json.h"
#include "runtime/assets/AssetReference.h"

namespace ZelmoCoreEx {

struct UI_WindowRegisterAtomData {
  std::string registName_;
  bool mUseWindowRefPrefab_ = false;
  // The template builder's path (engine::Templates) when held directly.
  std::string windowPrefab_;
  AssetReference windowPrefabRef_;
  std::string description_;
  // An editor validation mark; nothing reads it while the game runs.
  bool invaildWindowPrefabData_ = true;

  UI_WindowRegisterAtomData() = default;
  UI_WindowRegisterAtomData(std::string rn, std::string des, std::string go)
      : registName_(std::move(rn)), windowPrefab_(std::move(go)), description_(std::move(des)) {}
  // "Name  [description]"
  std::string GetShowInEditorName() const;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("registName_", &UI_WindowRegisterAtomData::registName_),
      engine::json::F("mUseWindowRefPrefab_", &UI_WindowRegisterAtomData::mUseWindowRefPrefab_),
      engine::json::F("windowPrefab_", &UI_WindowRegisterAtomData::windowPrefab_),
      engine::json::F("windowPrefabRef_", &UI_WindowRegisterAtomData::windowPrefabRef_),
      engine::json::F("description_", &UI_WindowRegisterAtomData::description_),
      engine::json::F("invaildWindowPrefabData_", &UI_WindowRegisterAtomData::invaildWindowPrefabData_));
};

class UI_WindowRegisterData {
public:
  static constexpr const char* DataFilePath = "Resources/ZelmoCoreExData";
  static constexpr const char* DataFileName = "UI_WindowRegisterData.asset";
  static constexpr const char* kAssetName = "UI_WindowRegisterData";
  // Without entries no screen can open.
  static constexpr bool kMustList = true;

  std::vector<UI_WindowRegisterAtomData> dataList_;

  // "ZelmoCoreExData/UI_WindowRegisterData"
  static std::string ResourcePath();
  static std::shared_ptr<UI_WindowRegisterData> getData();

  // Appends a record held directly, unless the name is taken.
  void AddNewAtomData(const std::string& registName, const std::string& des, const std::string& prefab);
  bool IsDataRegisted(const std::string& registName) const;
  // The first record of exactly that name; null when none.
  UI_WindowRegisterAtomData* getWindowRegisterAtomData(const std::string& name);

  static constexpr auto Fields = engine::json::Fields(engine::json::F("dataList_", &UI_WindowRegisterData::dataList_));
};

}  // namespace ZelmoCoreEx
