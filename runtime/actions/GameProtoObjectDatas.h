#pragma once
// The designers' list of prototype objects: named resources (templates,
// sounds, any asset) with their resource paths and groups, stored as JSON at
// ZelmoCoreExData/GameProtoObjects. The keys are the field names.
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Json.h"

namespace ZelmoCoreEx {

struct GameProtoObjectData {
  std::string mName_;
  std::string mPath_;  // in the built-in resources
  std::string mDescription_;
  std::string mGroup_;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("mName_", &GameProtoObjectData::mName_), engine::json::F("mPath_", &GameProtoObjectData::mPath_),
      engine::json::F("mDescription_", &GameProtoObjectData::mDescription_),
      engine::json::F("mGroup_", &GameProtoObjectData::mGroup_));
};

class GameProtoObjectDatas {
public:
  static constexpr const char* DataFilePath = "Resources/ZelmoCoreExData";
  static constexpr const char* DataFileName = "GameProtoObjects.asset";

  std::vector<GameProtoObjectData> mDatas_;
  std::vector<std::string> mGroupNames_;  // for the editor's pick list

  static constexpr auto Fields = engine::json::Fields(engine::json::F("mDatas_", &GameProtoObjectDatas::mDatas_),
                                                      engine::json::F("mGroupNames_", &GameProtoObjectDatas::mGroupNames_));

  // "ZelmoCoreExData/GameProtoObjects".
  static std::string ResourcePath();
  // The asset, or nothing when it is missing (silently) or broken (logged).
  static std::shared_ptr<GameProtoObjectDatas> getData();
};

}  // namespace ZelmoCoreEx
