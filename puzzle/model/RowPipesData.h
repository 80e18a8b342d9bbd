#pragma once
// The board's pipes grouped by row, in the order they were added. Used by
// the layout and to pick the row that receives an added pipe.
#include <map>
#include <vector>

namespace ScriptsCode::Pipe {

class PipeModel;

class RowPipesData {
public:
  std::map<int, std::vector<PipeModel*>> pipes_Row;

  void AddPipe(int row, PipeModel* pipe);
  // The row's list; a missing row is logged ("没有 这行 row== {0}") and gives null.
  const std::vector<PipeModel*>* GetPipes(int row) const;
  // The shortest row, ties to the highest row number; -1 ("字典为空！") when empty.
  int GetRow_CountLeast() const;
  int GetTotalRowCount() const { return static_cast<int>(pipes_Row.size()); }
  void ClearData() { pipes_Row.clear(); }
};

}  // namespace ScriptsCode::Pipe
