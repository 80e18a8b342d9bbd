/*
 * Creates, empties and deletes directories and files through engine::Files. The helpers that
 * change the disk first ask CheckGamePath, then look at what is there, then act. LogFailure turns
 * a failed result into a log line, so callers get no sign of it in the return value. CombinePath
 * only joins text and skips the check.
 */
#include "core/util/IOExtentions.h"

#include <filesystem>

#include "core/detail/PathGuard.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace ZelmoCoreEx {
namespace {

constexpr const char* kOwner = "IOExtentions";

void LogFailure(const engine::IoResult& result) {
  if (!result) engine::Debug::LogError(std::string("[") + kOwner + "] " + result.message);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  // The error_code overload answers false for a missing or unreadable path instead of throwing.
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

std::string IOExtentions::CreateDirIfNotExists(const std::string& dirFullPath) {
  if (core::detail::CheckGamePath(kOwner, dirFullPath) && !IsDirectory(dirFullPath)) {
    LogFailure(engine::Files::CreateDirectories(dirFullPath));
  }
  return dirFullPath;
}

void IOExtentions::DeleteDirIfExists(const std::string& dirFullPath) {
  if (!core::detail::CheckGamePath(kOwner, dirFullPath)) return;
  if (IsDirectory(dirFullPath)) LogFailure(engine::Files::DeleteDirectory(dirFullPath));
}

void IOExtentions::EmptyDirIfExists(const std::string& dirFullPath) {
  if (!core::detail::CheckGamePath(kOwner, dirFullPath)) return;
  if (IsDirectory(dirFullPath)) LogFailure(engine::Files::DeleteDirectory(dirFullPath));
  LogFailure(engine::Files::CreateDirectories(dirFullPath));
}

bool IOExtentions::DeleteFileIfExists(const std::string& fileFullPath) {
  if (!core::detail::CheckGamePath(kOwner, fileFullPath)) return false;
  if (!engine::Files::Exists(fileFullPath)) return false;
  LogFailure(engine::Files::DeleteFile(fileFullPath));
  // True means the file was found, even if deleting it failed and was logged.
  return true;
}

std::string IOExtentions::CombinePath(const std::string& selfPath, const std::string& toCombinePath) {
  // An absolute second path replaces the first: "a" and "/b" give "/b".
  return (std::filesystem::path(selfPath) / toCombinePath).string();
}

}  // namespace ZelmoCoreEx
