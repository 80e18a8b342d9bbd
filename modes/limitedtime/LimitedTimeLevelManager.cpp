/*
 * Holds the state of one limited-time level: its configuration, score, palette and finish latch.
 * Init picks the configuration by difficulty and clears the score, and SetLimitedTimePipesData
 * recolours the record from a palette that GetWaterColors_OnePipe later draws from. The score is
 * then measured against the reward steps, and LevelFinish ends the level through the shared win
 * helper. A configuration without steps makes the level scoreless, and the score queries check for
 * that first.
 */
#include "modes/limitedtime/LimitedTimeLevelManager.h"

#include <algorithm>

#include "core/collections/SystemExtend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Format.h"
#include "modes/goldlevel/SpecialLevelWin.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/level/LevelData.h"
#include "runtime/assets/GameResourceManager.h"

namespace {

// The last step stands for the top one, so the steps are expected in ascending order of needScore.
bool HasSteps(const LimitedTimeLevelConfigs& config) {
  return !config.RewardItems.empty() && config.RewardItems.back().needScore > 0;
}

int CountColouredUnits(const Data::NewLevelData& record) {
  int n = 0;
  for (const auto& pipe : record.pipeDatas)
    for (const auto& water : pipe.waterDatas) n += water.type > 0 ? 1 : 0;
  return n;
}

}  // namespace

const std::vector<LimitedTimeLevelConfigs>& LimitedTimeLevelManager::Configs_LimitedTime() const {
  // Static, so the returned reference stays valid when there are no configs.
  static const std::vector<LimitedTimeLevelConfigs> kNone;
  auto* resources = GameResourceManager::I();
  if (!resources || !resources->LevelConfigs) return kNone;
  return resources->LevelConfigs->specialLevelConfigs_LimitedTime.itemLists;
}

void LimitedTimeLevelManager::Init(const Data::NewLevelData& record) { Init(record, Configs_LimitedTime()); }

void LimitedTimeLevelManager::Init(const Data::NewLevelData& record, const std::vector<LimitedTimeLevelConfigs>& configs) {
  isLeveFinish = false;
  // A level left half played must not carry its score into the next one.
  gainScore = 0;
  isGetHighestScore = false;
  const auto matching = std::find_if(configs.begin(), configs.end(), [&](const LimitedTimeLevelConfigs& c) {
    return c.difficultyLevel == record.difficultyLevel;
  });
  if (matching != configs.end()) {
    levelConfigs = *matching;
  } else {
    engine::Debug::LogError(engine::Format(
        "[LimitedTimeLevelManager] no configuration for difficulty {0} (record {1}); the first with reward steps plays",
        record.difficultyLevel, record.levelId));
    // Falls back to the first configuration that can score; if none can, an empty one makes the
    // level scoreless.
    const auto stepped = std::find_if(configs.begin(), configs.end(), HasSteps);
    levelConfigs = stepped != configs.end() ? *stepped : LimitedTimeLevelConfigs{};
  }
  if (!HasSteps(levelConfigs)) {
    engine::Debug::LogError(engine::Format(
        "[LimitedTimeLevelManager] difficulty {0} has no reward steps; the level plays without score",
        record.difficultyLevel));
  }
}

bool LimitedTimeLevelManager::IsScoreless() const { return !HasSteps(levelConfigs); }

void LimitedTimeLevelManager::SetLimitedTimePipesData(Data::NewLevelData& record) {
  auto* resources = GameResourceManager::I();
  if (!resources || !resources->colorList) {
    engine::Debug::LogError("[LimitedTimeLevelManager] no colour table; the level keeps its colours");
    return;
  }
  SetLimitedTimePipesData(record, *resources->colorList);
}

void LimitedTimeLevelManager::SetLimitedTimePipesData(Data::NewLevelData& record,
                                                      const ScriptsCode::Pipe::ColorList& colors) {
  // Comes before the count: a record whose pipes are not built yet would count no units and keep
  // its colours.
  if (record.pipeDatas.empty() && record.ids) record.Init();
  const int n = CountColouredUnits(record);
  const std::vector<int> list = GetAllWaterColors(record, n, colors);
  if (list.empty()) return;
  size_t next = 0;
  for (auto& pipe : record.pipeDatas) {
    for (auto& water : pipe.waterDatas) {
      // The same test as in CountColouredUnits, so the list, one id per counted unit, ends with
      // the last coloured unit. Other units keep their type.
      if (water.type <= 0) continue;
      water.type = next < list.size() ? list[next++] : 0;
    }
  }
}

std::vector<int> LimitedTimeLevelManager::GetAllWaterColors(const Data::NewLevelData& record, int n,
                                                            const ScriptsCode::Pipe::ColorList& colors) {
  allColorId_CurLevel.clear();
  // The last entry colours hidden layers: a water of it would pass for one.
  const int usable = colors.Count() - 1;
  // Takes up to allColorValue ids, in table order, starting from startColorId: from id 3 with four
  // colours, a table of ids 1 to 10 gives 3, 4, 5 and 6.
  for (int i = 0; i < usable && static_cast<int>(allColorId_CurLevel.size()) < record.allColorValue; ++i) {
    const auto& entry = colors.colorList[static_cast<size_t>(i)];
    if (entry.colorId >= record.startColorId) allColorId_CurLevel.push_back(entry.colorId);
  }
  if (allColorId_CurLevel.empty()) {
    engine::Debug::LogError(engine::Format(
        "[LimitedTimeLevelManager] record {0}: no palette colour from id {1} for {2} colours; it keeps its colours",
        record.levelId, record.startColorId, record.allColorValue));
    return {};
  }
  std::vector<int> list;
  const int palette = static_cast<int>(allColorId_CurLevel.size());
  // Three units of the first colour, then the other n - 3 in turn through the palette, n in all.
  // With 8 units and colours a, b, c that is a a a, then a b c a b: five a, two b and one c.
  for (int i = 0; i < 3 && i < n; ++i) list.push_back(allColorId_CurLevel[0]);
  for (int i = 0; i <= n - 4; ++i) list.push_back(allColorId_CurLevel[static_cast<size_t>(i % palette)]);
  SystemExtend::Shuffle(list);
  return list;
}

// Four colours for one pipe. With more than three in the palette, each draw leaves a copy of it,
// so no entry comes twice; a smaller palette has to repeat. Empty until GetAllWaterColors has
// filled the palette.
std::vector<int> LimitedTimeLevelManager::GetWaterColors_OnePipe() const {
  if (allColorId_CurLevel.empty()) return {};
  std::vector<int> out;
  if (allColorId_CurLevel.size() > 3) {
    std::vector<int> left = allColorId_CurLevel;
    while (out.size() < 4) out.push_back(SystemExtend::RemoveRandomOne(left));
  } else {
    while (out.size() < 4) out.push_back(SystemExtend::GetRandomOne(allColorId_CurLevel));
  }
  return out;
}

// Tells whether the coming gain reaches the top step, without adding it to gainScore. An add of
// zero or less stands for the configured score of one gain.
bool LimitedTimeLevelManager::CheckIsGetHighestScore(int add) {
  if (IsScoreless()) return false;
  if (add <= 0) add = levelConfigs.score;
  if (gainScore + add < TopScore()) return false;
  isGetHighestScore = true;
  return true;
}

std::optional<LimitedTimeLevel_Reward> LimitedTimeLevelManager::GetRewardsData() const {
  if (IsScoreless()) return std::nullopt;
  const auto& steps = levelConfigs.RewardItems;
  // Searched from the top down, so the highest step reached wins: with steps 10, 20 and 30, a
  // score of 25 gives 20. A score below the first step still gets the first.
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    if (it->needScore <= gainScore) return *it;
  }
  return steps.front();
}

bool LimitedTimeLevelManager::LevelFinish() {
  if (isLeveFinish) return false;
  // Set before the win is booked, so a call arriving during the booking stops at the check above.
  isLeveFinish = true;
  return specialwin::FinishAsWon("LimitedTimeLevelManager");
}

// Keeps the configuration and palette, so the same level can be played again without Init.
void LimitedTimeLevelManager::Restart() {
  gainScore = 0;
  isLeveFinish = false;
  isGetHighestScore = false;
}

void LimitedTimeLevelManager::ClearData() {
  Restart();
  allColorId_CurLevel.clear();
}

// Puts a new score token under poolRoot, last among its siblings. Null without a pool or when
// loading fails, so the caller must check.
engine::GameObject* LimitedTimeLevelManager::SwapPipeScoreFlyItemControl(engine::Transform* poolRoot) {
  auto* resources = GameResourceManager::I();
  if (!poolRoot || !resources) {
    engine::Debug::LogError("[LimitedTimeLevelManager] no pool for the score token");
    return nullptr;
  }
  engine::GameObject* token = resources->Load<engine::GameObject>(kScoreTokenPath, poolRoot);
  if (token) token->transform()->SetAsLastSibling();
  return token;
}
