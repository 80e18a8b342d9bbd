/*
 * Finds the current configuration asset, reads the remote text under its strategy key and turns it
 * into a record, falling back to the asset's default. GetStrategyConfig depends on _remoteConfig
 * having run first, since that call sets default_.
 */
#include "services/sdk/RemoteConfigHelper.h"

#include "engine/core/Log.h"
#include "runtime/assets/GameResourceManager.h"
#include "services/sdk/ZelmoSdk.h"

namespace Zelmo::RemoteConfigs {

const RemoteConfig& RemoteConfigHelper::_remoteConfig() {
  std::shared_ptr<const RemoteConfig> held = GameResourceManager::I()->remoteConfig;
  if (!held) {
    // Built once and kept, so the error is logged once per helper and repeated calls return the
    // same object.
    if (!fallback_) {
      engine::Debug::LogError("[RemoteConfigHelper] the resource manager holds no remote configuration; using its defaults");
      fallback_ = std::make_shared<const RemoteConfig>();
    }
    held = fallback_;
  }
  if (held != asset_) {
    asset_ = held;
    // Points at the record inside the asset while sharing ownership of the whole asset, so a
    // default already handed out stays valid after the manager switches to another one.
    default_ = std::shared_ptr<const StrategyConfig>(asset_, &asset_->Default_StrategyConfig);
  }
  return *asset_;
}

std::string RemoteConfigHelper::GetRemoteConfigString(const std::string&) {
  return com::zelmo::sdk::ZelmoSdk::Instance().GetZelmoRemoteConfigString(_remoteConfig().key_StrategyConfig);
}

std::shared_ptr<const StrategyConfig> RemoteConfigHelper::GetStrategyConfig() {
  const std::string key = _remoteConfig().key_StrategyConfig;
  const std::string text = GetRemoteConfigString(key);
  engine::Debug::Log("远端获取的key_StrategyConfig为: " + key);
  if (text.empty()) return default_;
  // Parsing fills a fresh record, so a text that fails halfway leaves the default untouched.
  auto record = std::make_shared<StrategyConfig>();
  std::string error;
  if (!engine::json::FromText(text, *record, &error)) {
    engine::Debug::LogError("[RemoteConfigHelper] the remote value of " + key + " is not a strategy record (" + error +
                            "); using the default");
    return default_;
  }
  return record;
}

}  // namespace Zelmo::RemoteConfigs
