/*
 * Joins folder and file name with a slash after cutting "Resources/" from one and ".asset" from
 * the other.
 */
#include "runtime/actions/FrameworkAssetPath.h"

namespace ZelmoCoreEx {

namespace {
// Cuts the first match only, wherever it stands; text without the part comes back unchanged.
std::string Without(std::string text, const std::string& part) {
  if (auto at = text.find(part); at != std::string::npos) text.erase(at, part.size());
  return text;
}
}  // namespace

std::string FrameworkAssetPath(const std::string& dataFilePath, const std::string& dataFileName) {
  return Without(dataFilePath, "Resources/") + "/" + Without(dataFileName, ".asset");
}

}  // namespace ZelmoCoreEx
