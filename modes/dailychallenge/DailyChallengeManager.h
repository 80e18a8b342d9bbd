#pragma once
// The daily challenge. Stand-in until the mode lands: closed, nothing to
// initialise; the chosen calendar day starts as today. What the big-pipe
// boards read of its configuration (the templates per big-pipe type, the
// small pipes' template, where small pipe i stands) is here already: the
// level-1 big-pipe board and the coin levels use it too.
#include <memory>
#include <string>

#include "core/singletons/Singleton.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "puzzle/config/ChallengePipeConfig.h"

namespace Data {
class DailyChallengeLevelData;
}

namespace ScriptsCode {
struct StoreDataControl;
}

namespace Zelmo {

class DailyChallengeManager : public Singleton<DailyChallengeManager> {
public:
  engine::DateTime curSelectDay = engine::Clock::Now();

  void Initialize(const std::shared_ptr<ScriptsCode::StoreDataControl>& /*storeDataControl*/) {}
  // Closed until the mode lands.
  bool IsOpen() const { return false; }

  // The first template of that big-pipe type; none (logged) when the
  // configuration has no such type.
  const ScriptsCode::Pipe::ChallengePipeConfig* GetChallengePipeConfig(int type) const;
  // The first configured template, for a board whose type is missing.
  const ScriptsCode::Pipe::ChallengePipeConfig* GetFirstChallengePipeConfig() const;
  std::string GetChallengeSmallPipe() const;
  // Entry i of the record's small-pipe positions; (1, 1), logged, past its end.
  engine::Vector2 GetDailyChallengeSmallPipePosition(int i, const Data::DailyChallengeLevelData& data) const;
};

}  // namespace Zelmo
