#include "modes/dailychallenge/DailyChallengeManager.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "puzzle/level/LevelData.h"
#include "runtime/assets/GameResourceManager.h"
#include "runtime/config/GameCommonConfigs.h"

namespace Zelmo {

namespace {

const DailyChallengeConfigs* Configs() {
  auto* resources = GameResourceManager::I();
  return resources && resources->GameCommonConfigs ? resources->GameCommonConfigs->DailyChallengeConfigs.get() : nullptr;
}

}  // namespace

const ScriptsCode::Pipe::ChallengePipeConfig* DailyChallengeManager::GetChallengePipeConfig(int type) const {
  if (const DailyChallengeConfigs* configs = Configs())
    for (const auto& entry : configs->ChallengePipeConfigs)
      if (entry.type == type) return &entry;
  engine::Debug::LogError(engine::Format("配置错误 pipeType=  {0}", type));
  return nullptr;
}

const ScriptsCode::Pipe::ChallengePipeConfig* DailyChallengeManager::GetFirstChallengePipeConfig() const {
  const DailyChallengeConfigs* configs = Configs();
  return configs && !configs->ChallengePipeConfigs.empty() ? &configs->ChallengePipeConfigs.front() : nullptr;
}

std::string DailyChallengeManager::GetChallengeSmallPipe() const {
  const DailyChallengeConfigs* configs = Configs();
  return configs ? configs->smallPipe : std::string();
}

engine::Vector2 DailyChallengeManager::GetDailyChallengeSmallPipePosition(int i,
                                                                         const Data::DailyChallengeLevelData& data) const {
  const Data::PipePosition p = Data::SmallPipePosition(data, i);
  return {p.X, p.Y};
}

}  // namespace Zelmo
