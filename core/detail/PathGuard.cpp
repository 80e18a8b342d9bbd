/*
 * Decides whether a path lies within one of the two game folders. The path and each root are
 * resolved in the same way and then compared part by part; a path that cannot be resolved becomes
 * empty and is refused.
 */
#include "core/detail/PathGuard.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

namespace core::detail {
namespace {

namespace fs = std::filesystem;

// Resolved as far as the disk allows (symbolic links of existing parts
// included), so "a/../../b" and links cannot step outside.
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(fs::path(path), ec);
  if (ec) return {};
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  if (ec) return {};
  return resolved.lexically_normal();
}

// Comparing whole parts instead of a text prefix keeps "/data/game2" from counting as inside
// "/data/game". An empty root must fail, or the loop would run zero times and accept every path.
bool Inside(const fs::path& path, const fs::path& root) {
  if (path.empty() || root.empty()) return false;
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

}  // namespace

bool IsInGameFolders(const std::string& path) {
  if (path.empty()) return false;
  const fs::path resolved = Resolved(path);
  return Inside(resolved, Resolved(engine::Files::PersistentDataPath())) ||
         Inside(resolved, Resolved(engine::Resources::Root()));
}

bool CheckGamePath(std::string_view owner, const std::string& path) {
  if (IsInGameFolders(path)) return true;
  std::string line = "[";
  line += owner;
  line += "] refused a path outside the game's folders: ";
  line += path;
  engine::Debug::LogError(line);
  return false;
}

}  // namespace core::detail
