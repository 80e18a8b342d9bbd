/*
 * Forwards the text side of an A/B read to two SDK singletons and writes parse failures to the
 * log; nothing is parsed or cached here.
 */
#include "services/ab/ABProperty.h"

#include "engine/core/Log.h"
#include "services/sdk/DorvickSDK.h"
#include "services/sdk/ZelmoSdk.h"

namespace Brantle::detail {

std::optional<std::string> RemoteConfigText(const std::string& key) {
  auto& bridge = com::zelmo::sdk::ZelmoSdk::Instance();
  // Separates an absent key from an empty text: only the absent one skips the JSON parse.
  if (!bridge.HasZelmoRemoteConfigKey(key)) return std::nullopt;
  return bridge.GetZelmoRemoteConfigString(key);
}

std::string AbConfigText(const std::string& key, const std::string& defaultText) {
  return DorvickSDK::Instance().GetAbConfigString(key, defaultText);
}

void LogParseError(const std::string& key, const std::string& reason) {
  engine::Debug::LogError("ABProperty parse error key:" + key);
  engine::Debug::LogError(reason);
}

}  // namespace Brantle::detail
