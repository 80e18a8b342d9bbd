#pragma once
// The limited-time special level: the running level's configuration and
// score, the palette it is recoloured from, the refill colours of emptied
// first-row pipes, the reward step reached and the finish. The HUD shows the
// count-down and the bar; the board reports completed pipes.
#include <optional>
#include <vector>

#include "core/singletons/Singleton.h"
#include "runtime/config/features/LevelConfigs.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Data {
class NewLevelData;
}

namespace ScriptsCode::Pipe {
class ColorList;
}

class LimitedTimeLevelManager : public Singleton<LimitedTimeLevelManager> {
public:
  static constexpr const char* kScoreTokenPath = "Pipe/LimitedTimeLevelPipeScore";

  LimitedTimeLevelConfigs levelConfigs;  // the running level's; scoreless until Init
  int gainScore = 0;
  bool isLeveFinish = false;
  bool isGetHighestScore = false;
  std::vector<int> allColorId_CurLevel;  // the level palette's colour ids

  // The shipped configurations (empty without the configuration asset).
  const std::vector<LimitedTimeLevelConfigs>& Configs_LimitedTime() const;

  // Picks the configuration of the record's difficulty; without one the
  // first that has reward steps (logged); without any, none (scoreless).
  void Init(const Data::NewLevelData& record);
  void Init(const Data::NewLevelData& record, const std::vector<LimitedTimeLevelConfigs>& configs);

  // A configuration without reward steps (or a top score of 0) plays
  // without score: no boxes, no top score, no reward.
  bool IsScoreless() const;
  int TopScore() const { return IsScoreless() ? 0 : levelConfigs.RewardItems.back().needScore; }

  // Recolours the board's copy of the record from a fresh draw of the level
  // palette, pipe by pipe and slot by slot; left as it is without a palette.
  void SetLimitedTimePipesData(Data::NewLevelData& record);
  void SetLimitedTimePipesData(Data::NewLevelData& record, const ScriptsCode::Pipe::ColorList& colors);
  // Rebuilds the palette and deals the shuffled list of n colour units:
  // three of the first palette colour, then the palette in turn. Empty, with
  // an error naming the record, when the palette takes no colour.
  std::vector<int> GetAllWaterColors(const Data::NewLevelData& record, int n, const ScriptsCode::Pipe::ColorList& colors);
  // Four colours for an emptied first-row pipe: different ones from a
  // palette of more than three, independent picks from a smaller one.
  std::vector<int> GetWaterColors_OnePipe() const;

  // Whether the score plus add (the configured pipe score when add is not
  // above 0) reaches the top score; sets isGetHighestScore when it does.
  bool CheckIsGetHighestScore(int add);
  // The highest step reached, the first below its score; none when scoreless.
  std::optional<LimitedTimeLevel_Reward> GetRewardsData() const;

  // Ends the level as won, once; false when it had ended already.
  bool LevelFinish();
  void Restart();
  void ClearData();

  // A new score token, the last child of the HUD's pool; none (logged by
  // the loader) when the template or the pool is missing.
  engine::GameObject* SwapPipeScoreFlyItemControl(engine::Transform* poolRoot);
  engine::GameObject* GetPipeScoreFlyItemControl(engine::Transform* poolRoot) { return SwapPipeScoreFlyItemControl(poolRoot); }
};
