#pragma once
// Web addresses the game may hand to the system browser: https only, to a
// host on the allow list, no credentials, no spaces or control characters.
#include <string>
#include <vector>

namespace Zelmo {

bool IsAllowedUrl(const std::string& url, const std::vector<std::string>& allowedHosts);
// Opens url through the engine when allowed. An empty address or a refused
// one does nothing but log why, naming the link (what).
bool OpenAllowedUrl(const std::string& url, const std::vector<std::string>& allowedHosts, const std::string& what);

}  // namespace Zelmo
