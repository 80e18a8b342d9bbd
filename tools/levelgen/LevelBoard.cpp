/*
 * Wraps a game board so the tools can build level records under the rules of a given level kind.
 * The constructor fixes the mode through the host, and both Build overloads run Prepare before
 * handing their record to the board.
 */
#include "tools/levelgen/LevelBoard.h"

namespace levelgen {

GameMode ModeOf(LevelKind kind) {
  switch (kind) {
    case LevelKind::Normal: return GameMode::Normal;
    case LevelKind::LimitedTime: return GameMode::SpecialLevel_LimitedTime;
    case LevelKind::Coin: return GameMode::SpecialLevel_Gold;
    case LevelKind::Daily: return GameMode::DailyChallenge;
    case LevelKind::BigPipeLevel1: return GameMode::SpecialLevel_BigPipe;
  }
  return GameMode::Normal;
}

bool IsBigPipeKind(LevelKind kind) { return ScriptsCode::Pipe::IsBigPipeMode(ModeOf(kind)); }

// The context is held by pointer, so it must outlive this object; changes to it take effect at the
// next Build.
LevelBoard::LevelBoard(const LevelContext& context, LevelKind kind, bool markWaterSetting)
    : context_(&context), kind_(kind), board_(std::make_unique<BoardModel>()) {
  host_.mode = ModeOf(kind);
  host_.markWaterSetting = markWaterSetting;
  board_->SetHost(&host_);
}

// Settings go in before CreateStandardPipe and Init, and are copied afresh for each build.
void LevelBoard::Prepare() {
  BoardModel& b = *board_;
  b.pipeCommonConfigs = context_->pipeCommonConfigs;
  b.colorListCount = context_->colorListCount;
  b.PlayAreaSize = context_->playAreaSize;
  b.templates = context_->templates;
  b.CreateStandardPipe();
  b.Init();
}

// True only for the Built result; any other outcome counts as failure.
bool LevelBoard::Build(const Data::NewLevelData& record) {
  Prepare();
  return board_->InitNormalPipe(&record) == ScriptsCode::Pipe::EBoardBuildResult::Built;
}

bool LevelBoard::Build(const Data::DailyChallengeLevelData& record) {
  Prepare();
  return board_->InitDailyChallengePipes(&record) == ScriptsCode::Pipe::EBoardBuildResult::Built;
}

bool LevelBoard::IsCleanWin() const { return ScriptsCode::Pipe::IsCleanWin(*board_, IsBigPipeKind(kind_)); }

}  // namespace levelgen
