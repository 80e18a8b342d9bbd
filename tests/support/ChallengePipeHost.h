#pragma once
// A board host with big-pipe templates, as the daily challenge's configuration
// gives them, over any test host.
#include <vector>

#include "puzzle/config/ChallengePipeConfig.h"

namespace testsupport {

template <class Host>
struct ChallengePipeHost : Host {
  std::vector<ScriptsCode::Pipe::ChallengePipeConfig> configs;
  const ScriptsCode::Pipe::ChallengePipeConfig* GetChallengePipeConfig(int type) const override {
    for (const auto& c : configs)
      if (c.type == type) return &c;
    return nullptr;
  }
  const ScriptsCode::Pipe::ChallengePipeConfig* GetFirstChallengePipeConfig() const override {
    return configs.empty() ? nullptr : &configs.front();
  }
};

}  // namespace testsupport
