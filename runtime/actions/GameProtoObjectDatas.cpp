/*
 * Builds the resource path from the folder and file constants, and registers the list's config
 * kind before asking Resources to load it.
 */
#include "runtime/actions/GameProtoObjectDatas.h"

#include "runtime/actions/FrameworkAssetPath.h"
#include "runtime/config/ConfigAsset.h"

namespace ZelmoCoreEx {

std::string GameProtoObjectDatas::ResourcePath() { return FrameworkAssetPath(DataFilePath, DataFileName); }

std::shared_ptr<GameProtoObjectDatas> GameProtoObjectDatas::getData() {
  runtime::RegisterConfigKind<GameProtoObjectDatas>();
  return engine::Resources::Load<GameProtoObjectDatas>(ResourcePath());
}

}  // namespace ZelmoCoreEx
