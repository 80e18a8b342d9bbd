#pragma once
// The falling water between a pourer's mouth and a receiver: each receiving
// pipe owns a small pool of column items. A column reaches the water 0.13 s
// of real time after it starts; then it moves the layers pourers left
// pending and starts, retimes or replays the receiver's fill. The control's
// state is what pourers read to decide whether to start another column.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/skeleton/SkeletonComponent.h"
#include "puzzle/board/RigTypes.h"
#include "puzzle/model/PipeEnums.h"

namespace ScriptsCode::Pipe {
class PipeControl;
}

namespace ScriptsCode::UI {

class WaterLineControl;

class WaterLineItem : public engine::Component {
public:
  static constexpr const char* RigName = "rig_line_";
  static constexpr float ArrivalDelay = 0.13f;

  EWaterLineState state = EWaterLineState::None;
  engine::Ref<engine::SkeletonGraphic> graphic;
  engine::Ref<Pipe::PipeControl> PipeControl_A;
  engine::Ref<Pipe::PipeControl> PipeControl_B;
  engine::Ref<WaterLineControl> waterLineControl;
  EDirection direction = EDirection::None;
  int PipeBStartWaterCount = 0;
  bool isStartPouring = false;
  int waterColor = 0;

  bool IsFree() const;
  void Clean();
  void SetWaterLineColor(int colorIndex);
  // Plays "rig_line_" + the state's number from a clean skeleton; null when the data lacks it.
  engine::TrackEntry* Play(EWaterLineState lineState, bool loop);
  // The arrival of the column started as `serial`: the receiver fills even
  // when the column was ended (or its item reused) during the fall.
  void StartPlayWaterUpAnimation(Pipe::PipeControl& receiver, int startCount, EDirection dir, int serial);
  int serial = 0;  // bumps at every start
};

class WaterLineControl : public engine::Component {
public:
  static constexpr float WaterLineEnd_SafetyBuffer = 0.2f;

  std::vector<engine::Ref<WaterLineItem>> waterLines;  // the pool, in order
  EWaterLineState state = EWaterLineState::None;
  std::map<std::string, bool> waterLineHiddenFlags;
  engine::Ref<Pipe::PipeControl> pipeControl_B;

  WaterLineItem* WaterLineItem_1() const { return waterLines.size() > 0 ? waterLines[0].get() : nullptr; }
  WaterLineItem* WaterLineItem_2() const { return waterLines.size() > 1 ? waterLines[1].get() : nullptr; }

  void PlayWaterLineStartAnimation(Pipe::PipeControl* a, Pipe::PipeControl* b, int startCount, EDirection direction,
                                   int waterColor);
  void PlayEndAnimation();
  void UpdateStateAfterHide();
  // Every item hidden and the state cleared (a new level).
  void ResetAll();
  int ActiveCount() const;

protected:
  void Awake() override;

private:
  friend class WaterLineItem;
  void SafePlayEndAnimation(WaterLineItem* item);
  void SafeHide(WaterLineItem* item, const std::string& id, int kind);
  // What a column does when it reaches the water, with or without an item.
  static void ReachWater(Pipe::PipeControl& receiver, int startCount, int countNow, EDirection direction);
  int endCounter_ = 0;
};

}  // namespace ScriptsCode::UI
