#pragma once
// Links of one level, rule side: runs of pipes on a shared base that cannot
// be selected until one of them completes. The bases are the view's.
#include <memory>
#include <string_view>
#include <vector>

namespace ScriptsCode::Pipe {
class BoardModel;
class PipeModel;
}  // namespace ScriptsCode::Pipe

namespace ScriptsCode::UI {

struct PipeLinkItemData {
  int row = 0;         // 1-based, as written
  int startIndex = 0;  // 1-based, as written
  int pipeCount = 0;
  std::vector<Pipe::PipeModel*> linkPipeControls;  // sorted by index in row

  // "r_s_n": marks the linked pipes. False (logged) when it does not parse
  // or links no pipe of the board.
  bool Init(std::string_view data, Pipe::BoardModel& board);
  bool Contains(int pipeId) const;
};

class PipeLinkControl {
public:
  std::vector<std::shared_ptr<PipeLinkItemData>> pipeLinkItemDatas;

  // Items are separated by "," (not "|").
  void Init(std::string_view data, Pipe::BoardModel& board);
  void TryUpdateLinkState(Pipe::BoardModel& board);
};

}  // namespace ScriptsCode::UI
