#pragma once
// Reads the strategy record from the publisher's remote configuration, with
// the designers' default when the remote value is missing. A remote text
// that is not a valid record logs an error naming the key and gives the
// default too: it is remote input, and the settings window reads it.
#include <memory>
#include <string>

#include "core/singletons/Singleton.h"
#include "runtime/config/features/RemoteConfig.h"

namespace Zelmo::RemoteConfigs {

class RemoteConfigHelper : public ::Singleton<RemoteConfigHelper> {
public:
  // A sample strategy record; nothing reads it.
  std::string testJson = R"({"isShowSkip":1,"url":"https://example.com/"})";

  // The resource manager's asset (its defaults, logged, when it has none).
  const RemoteConfig& _remoteConfig();

  // The asset's own default record (the same object each time) when the
  // remote text is empty or invalid; otherwise a new record read from it.
  std::shared_ptr<const StrategyConfig> GetStrategyConfig();
  // The remote text under the asset's strategy key; the argument is not
  // used (its only caller passes that same key).
  std::string GetRemoteConfigString(const std::string& key);

private:
  std::shared_ptr<const RemoteConfig> asset_;
  std::shared_ptr<const StrategyConfig> default_;
  std::shared_ptr<const RemoteConfig> fallback_;
};

}  // namespace Zelmo::RemoteConfigs
