#pragma once
// The framework's directory and file helpers. Every helper that touches the
// disk works only inside the persistent-data directory or the asset root:
// any other path is refused with a logged error and changes nothing.
#include <string>

namespace ZelmoCoreEx {

class IOExtentions {
public:
  // Makes the directory with its missing parents; returns the path.
  static std::string CreateDirIfNotExists(const std::string& dirFullPath);
  // Deletes the directory with everything in it, when it exists.
  static void DeleteDirIfExists(const std::string& dirFullPath);
  // Deletes it with its contents when it exists, then makes it empty.
  static void EmptyDirIfExists(const std::string& dirFullPath);
  // Whether the file existed (it is deleted when it did).
  static bool DeleteFileIfExists(const std::string& fileFullPath);
  static std::string CombinePath(const std::string& selfPath, const std::string& toCombinePath);
};

}  // namespace ZelmoCoreEx
