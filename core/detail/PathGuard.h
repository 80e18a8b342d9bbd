#pragma once
// The folders a path helper may touch: the persistent-data directory and the
// asset root (or anything inside them). Helpers that take any path from
// their caller check it here first, so a bad path cannot delete or read
// outside the game's own files.
#include <string>
#include <string_view>

namespace core::detail {

bool IsInGameFolders(const std::string& path);
// The check, with "[" + owner + "] refused a path outside the game's folders: "
// + path logged as an error when it fails.
bool CheckGamePath(std::string_view owner, const std::string& path);

}  // namespace core::detail
