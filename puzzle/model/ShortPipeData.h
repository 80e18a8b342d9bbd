#pragma once
// The colour queue of a short pipe's base: the first colour fills the pipe
// when it is built, the rest enter one per refill.
#include <deque>
#include <string_view>
#include <vector>

namespace ScriptsCode::Pipe {

class ShortPipeData {
public:
  std::deque<int> colorIds;
  int pipeIndex = 0;  // board index + 1, for messages

  // Splits the text at ","; a part that is not an integer is logged and left out.
  void Init(std::string_view strData, int pipeIndex_);
  // Takes the next colour; 0 (logged) when the queue is empty.
  int GetColorId();
  bool IsEmpty() const { return colorIds.empty(); }
  int GetWaterCount() const { return static_cast<int>(colorIds.size()); }
};

}  // namespace ScriptsCode::Pipe
