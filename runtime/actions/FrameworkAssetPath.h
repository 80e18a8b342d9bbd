#pragma once
// Where a framework asset lives: its editor location constants turned into
// the resource path, "Resources/ZelmoCoreExData" + "GameActions.asset" ->
// "ZelmoCoreExData/GameActions".
#include <string>

namespace ZelmoCoreEx {

std::string FrameworkAssetPath(const std::string& dataFilePath, const std::string& dataFileName);

}  // namespace ZelmoCoreEx
