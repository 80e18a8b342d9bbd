/*
 * Files pipes under their row number and finds the shortest row; the lists hold plain pointers and
 * do not own the pipes.
 */
#include "puzzle/model/RowPipesData.h"

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace ScriptsCode::Pipe {

void RowPipesData::AddPipe(int row, PipeModel* pipe) { pipes_Row[row].push_back(pipe); }

const std::vector<PipeModel*>* RowPipesData::GetPipes(int row) const {
  // An empty map gives null without a log.
  if (pipes_Row.empty()) return nullptr;
  auto it = pipes_Row.find(row);
  if (it == pipes_Row.end()) {
    engine::Debug::LogError(Data::text::Format("没有 这行 row== {0}", row));
    return nullptr;
  }
  return &it->second;
}

int RowPipesData::GetRow_CountLeast() const {
  if (pipes_Row.empty()) {
    engine::Debug::LogError("字典为空！");
    return -1;
  }
  // -1 marks that no row is taken yet. Rows 0, 1, 2 with 3, 2, 2 pipes give 2.
  int best = -1;
  size_t bestCount = 0;
  for (const auto& [row, list] : pipes_Row) {
    if (best < 0 || list.size() <= bestCount) {  // rows ascend, so "<=" hands ties to the higher row
      best = row;
      bestCount = list.size();
    }
  }
  return best;
}

}  // namespace ScriptsCode::Pipe
