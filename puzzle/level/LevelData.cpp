/*
 * Turns the flat "ids" of a parsed record into one PipeData per pipe and looks up small-pipe
 * positions; both Init versions share BuildPipes and differ only in whether mark ids are handed
 * on.
 */
#include "puzzle/level/LevelData.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace Data {

using ScriptsCode::Pipe::PipeData;
using ScriptsCode::Pipe::WaterData;

bool LevelData::Init() {
  BuildPipes(nullptr);
  return ids.has_value();
}

void LevelData::BuildPipes(const std::optional<std::vector<int>>* markIds) {
  pipeDatas.clear();
  if (!ids) return;
  const auto& all = *ids;
  const int pipes = static_cast<int>(all.size() / 4);  // ids past the last full four are ignored
  pipeDatas.reserve(pipes);
  for (int p = 0; p < pipes; ++p) {
    PipeData data;
    data.index = p;
    data.waterDatas.reserve(4);
    for (int k = 0; k < 4; ++k) {
      const int id = all[4 * p + k];
      // A slot with id 0 gets 0 as its second value, one with another id gets 1.
      data.waterDatas.push_back(WaterData{id, id != 0 ? 1 : 0});
      // Pipe 2, slot 1 reads mark 9; where the list is shorter PerPipe gives 0, so markData still
      // gets four entries.
      if (markIds) data.markData.push_back(NewLevelData::PerPipe(*markIds, 4 * p + k));
    }
    pipeDatas.push_back(std::move(data));
  }
}

bool NewLevelData::Init() {
  BuildPipes(&markIds);
  return ids.has_value();
}

int NewLevelData::PerPipe(const std::optional<std::vector<int>>& values, int i) {
  if (!values || i < 0 || i >= static_cast<int>(values->size())) return 0;
  return (*values)[i];
}

PipePosition SmallPipePosition(const DailyChallengeLevelData& data, int i) {
  if (data.normalPositions && i >= 0 && i < static_cast<int>(data.normalPositions->size()))
    return (*data.normalPositions)[static_cast<size_t>(i)];
  engine::Debug::LogError(text::Format("没有找到瓶子位置数据 index= {0}", i));
  return {1, 1};
}

}  // namespace Data
