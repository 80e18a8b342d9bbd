#pragma once
// The plain records of one pipe: a layer (`Water`), a level slot (`WaterData`),
// a pipe's level entry (`PipeData`), the news of a completion handed to cloths,
// and a pourer's record of its layer move.
#include <vector>

namespace ScriptsCode::Pipe {

// One layer. Every layer the game creates is one unit.
struct Water {
  int colorId = 0;  // the real colour, also while hidden
  int stage = 0;    // height from the bottom: 1 is the bottom layer
  int count = 0;
  bool IsMark = false;  // drawn hidden (display side; the rules read the pipe's MarkData)

  Water() = default;
  Water(int colorId_, int stage_, int count_) : colorId(colorId_), stage(stage_), count(count_) {}
};

// One slot of level data; type 0 is an empty slot.
struct WaterData {
  int type = 0;
  int count = 1;
};

// One pipe of a level record, top slot first.
struct PipeData {
  std::vector<WaterData> waterDatas;
  std::vector<int> markData;  // non-zero: the layer in that slot starts hidden
  int index = 0;

  PipeData() = default;
  PipeData(std::vector<WaterData> waters, std::vector<int> marks)
      : waterDatas(std::move(waters)), markData(std::move(marks)) {}
};

struct CompletePipeData {
  int pipeID = 0;
  int colorID = 0;
  bool clothAnim = false;
};

enum class EPipeDataState { None = 0, Updated = 1, Ready = 2 };

struct PipePouringData_A {
  EPipeDataState pipeDataState = EPipeDataState::None;
  void CleanData() { pipeDataState = EPipeDataState::None; }
};

}  // namespace ScriptsCode::Pipe
