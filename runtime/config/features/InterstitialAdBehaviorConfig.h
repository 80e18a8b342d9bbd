#pragma once
// The numbers of the popups around an interstitial: the seconds the
// countdown before it shows and the rewards of the notice after it.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

struct InterstitialAdPreviewConfig {
  int _countdown = 3;

  int Countdown() const { return _countdown; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_countdown", &InterstitialAdPreviewConfig::_countdown));
};

struct InterstitialAdFinishedConfig {
  // The first entry's count is the number shown on the notice.
  std::vector<ScriptsCode::PropData> _rewards;

  const std::vector<ScriptsCode::PropData>& Rewards() const { return _rewards; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_rewards", &InterstitialAdFinishedConfig::_rewards));
};

struct InterstitialAdBehaviorConfig {
  Zelmo::InterstitialAdPreviewConfig InterstitialAdPreviewConfig;
  Zelmo::InterstitialAdFinishedConfig InterstitialAdFinishedConfig;

  static constexpr auto Fields = engine::json::Fields(
      engine::json::F("InterstitialAdPreviewConfig", &InterstitialAdBehaviorConfig::InterstitialAdPreviewConfig),
      engine::json::F("InterstitialAdFinishedConfig", &InterstitialAdBehaviorConfig::InterstitialAdFinishedConfig));
};

}  // namespace Zelmo
