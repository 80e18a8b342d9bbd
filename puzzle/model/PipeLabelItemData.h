#pragma once
// One colour label: the pipe at (row, index) accepts only colorId until a
// pipe of that colour completes.
#include <string_view>

namespace ScriptsCode::Pipe {

struct PipeLabelItemData {
  int row = 0;    // 0-based (the level text is 1-based)
  int index = 0;  // 0-based
  int colorId = 0;

  // "r_i_c"; false (logged) unless exactly three integers.
  bool Init(std::string_view data);
};

}  // namespace ScriptsCode::Pipe
