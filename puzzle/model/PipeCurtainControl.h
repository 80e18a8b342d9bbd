#pragma once
// Curtains of one level, rule side: which pipes each curtain covers and the
// key that opens it. The curtain drawings are the view's; they follow these
// records (IBoardView).
#include <memory>
#include <string_view>
#include <vector>

#include "puzzle/model/PipeCurtainKeyData.h"

namespace ScriptsCode::Pipe {
class BoardModel;
class PipeModel;
}  // namespace ScriptsCode::Pipe

namespace ScriptsCode::UI {

struct PipeCurtainItemData {
  int row = 0;         // 0-based
  int startIndex = 0;  // 0-based
  int pipeCount = 0;
  std::vector<Pipe::PipeModel*> curtainPipeControls;  // sorted by index in row
  int keyId = 0;

  // "r_s_n": marks the covered pipes. False (logged) when it does not parse
  // or covers no pipe of the board.
  bool Init(std::string_view data, Pipe::BoardModel& board);
};

class PipeCurtainControl {
public:
  std::vector<std::shared_ptr<PipeCurtainItemData>> pipeCurtianItemDatas;
  std::vector<Pipe::PipeCurtainKeyData> pipeCurtainKeyDatas;

  // Parses "r_s_n,R_P_L_K|..." and hands every key to its pipe. An entry
  // that is not a pair ends the set-up with no curtain at all; a curtain
  // whose key cannot be placed (unparsable, no such pipe, layer below 1, or
  // a pipe under that same curtain) is rejected and its pipes uncovered, so
  // no pipe stays covered by a curtain that can never open.
  void Init(std::string_view data, Pipe::BoardModel& board);
  // Re-applies curtains after the rows were laid out again (add-pipe).
  void TryUpdateLinkState(Pipe::BoardModel& board);

private:
  static void Uncover(PipeCurtainItemData& item);
  void LoadAndInitCurtain(Pipe::BoardModel& board);
};

}  // namespace ScriptsCode::UI
