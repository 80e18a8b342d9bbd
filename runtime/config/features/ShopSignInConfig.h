#pragma once
// The shop's sign-in ladder as the designers set it: the steps in order,
// each with a day label (nothing reads it) and the one reward it pays.
#include <vector>

#include "engine/text/Json.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

struct SingleSignInConfig {
  int _day = 0;
  ScriptsCode::PropData _reward;

  int Day() const { return _day; }
  const ScriptsCode::PropData& Reward() const { return _reward; }

  static constexpr auto Fields = engine::json::Fields(engine::json::F("_day", &SingleSignInConfig::_day),
                                                      engine::json::F("_reward", &SingleSignInConfig::_reward));
};

struct ShopSignInConfig {
  std::vector<SingleSignInConfig> _signInConfigs;

  const std::vector<SingleSignInConfig>& SignInConfigs() const { return _signInConfigs; }

  static constexpr auto Fields =
      engine::json::Fields(engine::json::F("_signInConfigs", &ShopSignInConfig::_signInConfigs));
};

}  // namespace Zelmo
