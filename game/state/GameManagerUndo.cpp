// The undo stack and the difficult-level variants.
#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "puzzle/model/PipeModel.h"
#include "runtime/config/GameConstConfigs.h"

using ScriptsCode::Pipe::PipeModel;

// Adds one pour to the undo stack. A negative index or count is logged and dropped, while a count
// of 0 is accepted. A missing stack is created on the spot, so the move that finds it missing is
// still recorded.
void GameManager::PushMove(int from, int to, int pourCount, bool tap) {
  if (from < 0) {
    engine::Debug::LogError(engine::Format("无效的起始位置: {0}", from));
    return;
  }
  if (to < 0) {
    engine::Debug::LogError(engine::Format("无效的目标位置: {0}", to));
    return;
  }
  if (pourCount < 0) {
    engine::Debug::LogError(engine::Format("无效的倾倒数量: {0}", pourCount));
    return;
  }
  if (!moveStack) {
    engine::Debug::LogError("移动栈未初始化！");
    moveStack.emplace();
  }
  moveStack->emplace_back(from, to, pourCount, tap);
}

// Tests what PopMove needs to finish an undo, without changing the stack: a record, a board, both
// pipes, and water in the target.
bool GameManager::CanPopMove() {
  if (MoveStackCount() == 0) return false;
  IGameBoard* board = FindBoard().get();
  if (!board) return false;
  const Move& last = moveStack->back();
  PipeModel* source = board->FindPipe(last.from);
  PipeModel* target = board->FindPipe(last.to);
  return source && target && target->HasWater();
}

void GameManager::PopMove() {
  if (MoveStackCount() == 0) {
    engine::Debug::LogWarning("没有可以撤销的移动操作");
    return;
  }
  // Copied by value, because pop_back destroys the record a reference would point to. The record
  // is gone from here on, even if the board or a pipe turns out to be missing.
  const Move move = moveStack->back();
  moveStack->pop_back();
  IGameBoard* board = FindBoard().get();
  if (!board) return;
  PipeModel* source = board->FindPipe(move.from);
  PipeModel* target = board->FindPipe(move.to);
  if (source) board->ReStartRig(*source);
  if (target) board->ReStartRig(*target);
  if (!source || !target || !target->HasWater()) return;
  // The colour is read from the target's top before its layers are removed; the other order could
  // read the colour beneath. A tap record skips both steps and goes straight to PipeCanceled.
  if (!move.tap) {
    source->AddWatersToTop_UseRollBackProp(target->TopWaterColorId(), move.count, true);
    target->RemoveWatersFromTop_UseRollbackProp(move.count, true);
  }
  board->PipeCanceled(*target, true);
}

void GameManager::CleanMoveStack() {
  if (moveStack) moveStack->clear();
}

// Removes the records that touch this pipe on either side and keeps the rest in order, so a later
// undo passes over those moves.
void GameManager::PeekMoveStack(int pipeIndex) {
  if (!moveStack) return;
  std::erase_if(*moveStack, [pipeIndex](const Move& m) { return m.from == pipeIndex || m.to == pipeIndex; });
}

// ---- difficult levels ----------------------------------------------------------------

namespace {

// A difficulty interval of 0 or less means no difficulty levels (logged once).
bool OnInterval(int level, int interval) {
  if (interval <= 0) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      engine::Debug::LogError(engine::Format("[GameManager] DifficultInterval is {0}; no level is a difficulty level",
                                             interval));
    }
    return false;
  }
  return level % interval == 0;
}

}  // namespace

// With a start level of 20 and an interval of 5, levels 20 and 25 qualify; 15 is too early and 22
// is off the interval.
bool GameManager::IsDifficultyLevel(int level) const {
  return gameMode == GameMode::Normal && level >= Consts().DifficultStartLevel &&
         OnInterval(level, Consts().DifficultInterval);
}

int GameManager::GetUseDifficultyLevelIndex() {
  const int level = currentLevel;
  if (!OnInterval(level, Consts().DifficultInterval)) return -1;
  auto* play = Play();
  if (!play) return -1;
  // A level that already has a variant keeps it, so asking again after a loss does not pick a new
  // one.
  if (level == play->LevelId_CurDifficultLevel) {
    Levelindex_curDifficultLevelUse = play->Levelindex_CurDifficultLevelUse;
    return Levelindex_curDifficultLevelUse;
  }
  const int last = play->Levelindex_LastDifficultLevelUse;
  const int lost = play->LostTimes_LastDifficultLevel;
  int variant = 3;
  // A count of -1 gives variant 3. Fewer than two losses move one variant up, to 5 at most; two or
  // more move one down, to 1 at least. From variant 3, one loss gives 4 and two give 2.
  if (lost == -1) {
    variant = 3;
  } else if (lost < 2) {
    variant = std::min(last + 1, 5);
  } else {
    variant = std::max(last - 1, 1);
  }
  Levelindex_curDifficultLevelUse = variant;
  play->LevelId_CurDifficultLevel = level;
  play->Levelindex_CurDifficultLevelUse = variant;
  return variant;
}

void GameManager::UpdateDifficultyLevelLostTimes() {
  if (gameMode != GameMode::Normal || currentLevel < Consts().DifficultStartLevel ||
      !OnInterval(currentLevel, Consts().DifficultInterval)) {
    return;
  }
  ++lostTime_CurDifficultLevel;
  if (auto* play = Play()) play->LostTimes_LastDifficultLevel = lostTime_CurDifficultLevel;
}

void GameManager::UpdateDifficultLevelData() {
  // Expects currentLevel to have moved on already: at 21, the level whose result is stored is 20.
  if (!IsDifficultyLevel(currentLevel - 1)) return;
  // Left at -1, the next choice would fall back to variant 3; 0 lets it move up from the last
  // variant.
  if (lostTime_CurDifficultLevel == -1) lostTime_CurDifficultLevel = 0;
  if (auto* play = Play()) {
    play->LostTimes_LastDifficultLevel = lostTime_CurDifficultLevel;
    play->Levelindex_LastDifficultLevelUse = Levelindex_curDifficultLevelUse;
  }
  lostTime_CurDifficultLevel = 0;
}

void GameManager::InitDifficultLevelData() {
  auto& play = engine::Require(Play(), "StoreDataControl.PlayData");
  Levelindex_curDifficultLevelUse = play.Levelindex_LastDifficultLevelUse;
  lostTime_CurDifficultLevel = play.LostTimes_LastDifficultLevel;
}
