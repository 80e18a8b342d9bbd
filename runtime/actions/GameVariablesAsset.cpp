/*
 * Loads the variable list as a registered config kind from the path its constants give, and checks
 * whether a record's name is already in the list, leaving its other fields out of the comparison.
 */
#include "runtime/actions/GameVariablesAsset.h"

#include <algorithm>

#include "runtime/actions/FrameworkAssetPath.h"
#include "runtime/config/ConfigAsset.h"

namespace ZelmoCoreEx {

bool GameVariablesAsset::CheckVariableExist(const GameVariable& d) const {
  return std::any_of(mDatas_.begin(), mDatas_.end(), [&](const GameVariable& v) { return v.mName_ == d.mName_; });
}

std::string GameVariablesAsset::ResourcePath() { return FrameworkAssetPath(DataFilePath, DataFileName); }

std::shared_ptr<GameVariablesAsset> GameVariablesAsset::GetData() {
  runtime::RegisterConfigKind<GameVariablesAsset>();
  return engine::Resources::Load<GameVariablesAsset>(ResourcePath());
}

}  // namespace ZelmoCoreEx
