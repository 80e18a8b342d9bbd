/*
 * Turns a registration asset's folder and file name into the path LoadRegisterAsset takes.
 */
#include "ui/framework/RegisterDataAsset.h"

#include "runtime/actions/FrameworkAssetPath.h"

namespace ZelmoCoreEx::detail {

std::string RegisterAssetPath(const std::string& dataFilePath, const std::string& dataFileName) {
  return FrameworkAssetPath(dataFilePath, dataFileName);
}

}  // namespace ZelmoCoreEx::detail
