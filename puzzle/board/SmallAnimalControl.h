#pragma once
// The duckling on the big pipe of the daily challenge and of coin levels:
// it idles, pours along now and then while the big pipe fills in a daily
// challenge, and jumps when a coin level is won (the result follows its
// jump). Hidden on level 1 played on the big-pipe board.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"
#include "puzzle/model/GameTypes.h"

#include <string>

namespace engine {
class SkeletonGraphic;
class TrackEntry;
}  // namespace engine

namespace ScriptsCode::Pipe {

class PipeManager;

enum class ESmallAnimalState { None = 0, Loop_Pipe = 1, Pour_Pipe = 2, Win_UI = 3, Loop_UIWin = 4, Jump = 5 };

class SmallAnimalControl : public engine::Component {
public:
  engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
  std::string pipeLoopName = "loop";
  std::string pipePourName = "pour";
  std::string uiWinName = "vin";
  std::string JumpName = "vin1";
  std::string uiLoopName = "vin_loop";
  engine::Vector3 goldPigScale{1, 1, 1};
  engine::Vector3 goldPigPositionOffset{};
  int Count_PlayPour = 3;
  float time_PourAnimation = 2;
  int PlayCount = 0;
  GameMode gameMode = GameMode::None;

  // As it wakes on its board: the mode, hidden on level 1's big pipe.
  void Init(PipeManager& board);
  ESmallAnimalState State() const { return state_; }
  // None for a pour in a coin level, a gone animal or the state it is in.
  engine::TrackEntry* PlayAnimation(ESmallAnimalState state, bool isLoop, float tiemScale);
  // A fill of the big pipe began (daily challenge): the 1st, 4th, 7th ... pour along.
  bool TryPlayPourAnimation(ESmallAnimalState state);
  void ResetStandState();

protected:
  void Start() override;

private:
  std::string NameOf(ESmallAnimalState state) const;
  engine::Ref<PipeManager> board_;
  ESmallAnimalState state_ = ESmallAnimalState::None;
};

}  // namespace ScriptsCode::Pipe
