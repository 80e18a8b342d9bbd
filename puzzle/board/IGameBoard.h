#pragma once
// What the game state needs of the board manager: building a level's board,
// its per-level tallies and its pipes for the undo stack. The board manager
// (a scene component) implements it and installs a locator; the game holds
// it through a Ref, so a board destroyed between frames reads as gone.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace Data {
class NewLevelData;
class DailyChallengeLevelData;
}  // namespace Data

namespace ScriptsCode::Pipe {
class PipeModel;
}

class IGameBoard {
public:
  virtual ~IGameBoard() = default;

  // Clears the board for a new level (sets the game state Playing).
  virtual void Init() = 0;
  virtual void InitNormalPipe(Data::NewLevelData& levelData) = 0;
  virtual void InitDailyChallengePipes(Data::DailyChallengeLevelData& levelData) = 0;

  // Whether a prop was used in this level; the pours made in it.
  virtual bool IsUseProp_CurLevel() const { return false; }
  virtual int pourTimes_CurLevel() const { return 0; }

  // Wins the level now unless it is won already, through the board's win
  // latch (which books the win); false when it was won before. A board
  // without a latch wins nothing.
  virtual bool ForceWin() { return false; }

  // The first pipe in board order whose index is id, or null.
  virtual ScriptsCode::Pipe::PipeModel* FindPipe(int id) = 0;
  // The pipe's skeleton animation unfrozen.
  virtual void ReStartRig(ScriptsCode::Pipe::PipeModel& /*pipe*/) {}
  // The pipe deselected and moved back down (with its animation).
  virtual void PipeCanceled(ScriptsCode::Pipe::PipeModel& /*pipe*/, bool /*playAnimation*/) {}
};

// A board manager as the game holds it: the component's Ref and its board face.
struct GameBoardRef {
  engine::Ref<engine::Component> owner;
  IGameBoard* board = nullptr;

  IGameBoard* get() const { return owner ? board : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
};
