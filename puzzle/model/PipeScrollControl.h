#pragma once
// Scrolls of one level, rule side: runs of pipes rolled away, one given back
// (the highest index) at every completion on the board. The scroll drawings
// are the view's.
#include <memory>
#include <string_view>
#include <vector>

namespace ScriptsCode::Pipe {

class BoardModel;
class PipeModel;

struct PipeScrollItemData {
  int row = 0;         // 0-based
  int startIndex = 0;  // 0-based
  int pipeCount = 0;
  std::vector<PipeModel*> scrollPipeControls;  // still covered, sorted by index in row

  // "r_s_n": marks the covered pipes. False (logged) when it does not parse
  // or covers no pipe of the board.
  bool Init(std::string_view data, BoardModel& board);
  // Releases the last covered pipe; returns it (null when none is left).
  PipeModel* UpdateData();
};

class PipeScrollControl {
public:
  std::vector<std::shared_ptr<PipeScrollItemData>> PipeScrollItemDatas;

  void Init(std::string_view data, BoardModel& board);
  void TryUpdateScrollState(BoardModel& board);
};

}  // namespace ScriptsCode::Pipe
