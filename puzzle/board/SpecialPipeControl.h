#pragma once
// The big pipe of a big-pipe board: a pipe set up from the level record
// rather than from layers, held at its fill stage on "rig_stand", and always
// drawn in the special colour whatever was poured into it. It is never
// selected by a tap (the pour rules refuse it); SpecialPipeSelected is a
// development aid that selects it all the same.
#include <functional>

#include "puzzle/board/PipeControl.h"
#include "puzzle/level/LevelData.h"

namespace ScriptsCode::Pipe {

class SpecialPipeControl : public PipeControl {
public:
  Data::DailyChallengeLevelData levelData;

  // Set-up from the record (the model holds its layers already).
  void InitPipe(const Data::DailyChallengeLevelData& data);
  void InitNormalPipe() override;
  void ResetPipeStandState(int curStage, std::function<void()> callBack) override;
  void ResetAllWaterColor() override;
  void SetAllWaterColorBeforeFill() override;
  engine::TrackEntry* UpdateStandState(int stage);
  void SpecialPipeSelected();

  static constexpr const char* kObjectName = "Pipe_Spical";

private:
  void PaintSpecialColor();
};

}  // namespace ScriptsCode::Pipe
