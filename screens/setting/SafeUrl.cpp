/*
 * Decides whether a web address may be opened, and opens it if so. IsAllowedUrl strips scheme,
 * path and port in turn, refusing at the first misfit, until a bare host is left to compare with
 * the list; OpenAllowedUrl asks it before calling the engine.
 */
#include "screens/setting/SafeUrl.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/input/Application.h"
#include "screens/setting/SettingLinksConfig.h"

namespace Zelmo {

namespace {

// Goes through unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool IsAllowedUrl(const std::string& url, const std::vector<std::string>& allowedHosts) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || Lower(url.substr(0, kScheme.size())) != kScheme) return false;
  for (unsigned char c : url) {
    // Browsers may read a backslash as a slash and so see another host than the one compared here.
    if (c <= ' ' || c == 0x7f || c == '\\') return false;
  }
  const std::string rest = url.substr(kScheme.size());
  // Without a delimiter, end is npos and substr takes the whole rest.
  const std::size_t end = rest.find_first_of("/?#");
  const std::string authority = rest.substr(0, end);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  std::string host = authority;
  if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
    const std::string port = host.substr(colon + 1);
    if (port.empty() || !std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); })) {
      return false;
    }
    host = host.substr(0, colon);
  }
  host = Lower(host);
  // Whole names must match, so a subdomain needs its own entry, and an empty list refuses
  // everything.
  return std::any_of(allowedHosts.begin(), allowedHosts.end(),
                     [&host](const std::string& allowed) { return !allowed.empty() && Lower(allowed) == host; });
}

bool OpenAllowedUrl(const std::string& url, const std::vector<std::string>& allowedHosts, const std::string& what) {
  if (url.empty()) {
    engine::Debug::LogWarning("[SettingUI] the " + what + " link has no address (set it in " +
                              SettingLinksConfig::kPath + ")");
    return false;
  }
  if (!IsAllowedUrl(url, allowedHosts)) {
    engine::Debug::LogWarning("[SettingUI] the " + what + " link is not opened (https to an allowed host only): " + url);
    return false;
  }
  engine::Application::OpenURL(url);
  return true;
}

}  // namespace Zelmo
