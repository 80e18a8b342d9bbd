/*
 * Builds a board from a record, searches it for a winning line and plays that line again on a
 * second board. SolveLevel reports ReplayFailed when the search claims a solution the replay
 * rejects. The templates Solve and Replay hold the shared logic, and the public overloads pick the
 * record type and the hidden-layer setting.
 */
#include "tools/levelgen/LevelSolver.h"

namespace levelgen {

namespace {

template <class Record>
SolveResult Solve(const LevelContext& context, LevelKind kind, const Record& record, const SolveOptions& options) {
  LevelBoard level(context, kind, options.markWaterSetting);
  // A refused record returns a default result without any search.
  if (!level.Build(record)) return {};
  ScriptsCode::Pipe::BoardStateCodec codec(level.board());
  return ScriptsCode::Pipe::SolveBoard(level.board(), codec, IsBigPipeKind(kind), options);
}

template <class Record>
bool Replay(const LevelContext& context, LevelKind kind, const Record& record, bool markWaterSetting,
            const std::vector<PourMove>& moves, std::string* why) {
  // `why` may be null, as it is when SolveLevel checks its own result; the text is then dropped.
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  LevelBoard level(context, kind, markWaterSetting);
  if (!level.Build(record)) return fail("the board refused the record");
  BoardModel& b = level.board();
  for (size_t k = 0; k < moves.size(); ++k) {
    const auto& m = moves[k];
    const int n = b.PipeCount();
    // The indexes are checked before they reach Pipes, against the pipe count at this point of the
    // replay. Pours are numbered from 1 in the messages.
    if (m.from < 0 || m.from >= n || m.to < 0 || m.to >= n) return fail("pour " + std::to_string(k + 1) + " names no pipe");
    // The win has to come with the last pour, so a list with moves left over after it fails.
    if (b.IsWon()) return fail("the level was won before pour " + std::to_string(k + 1));
    PipeModel& from = *b.Pipes[m.from];
    PipeModel& to = *b.Pipes[m.to];
    if (!b.IsPlayablePour(from, to) || !b.PourInstant(from, to))
      return fail("pour " + std::to_string(k + 1) + " is not one a player can make");
    // Deferred work is flushed before the next pour or the final win check looks at the board, the
    // same order the playouts of MeasureDifficulty use.
    b.FlushDeferred();
  }
  // Tells two failures apart: a win latched while something is left to play, and no win at all. An
  // empty move list ends up here too.
  if (!level.IsCleanWin()) return fail(b.IsWon() ? "won with something left to play" : "not won");
  return true;
}

}  // namespace

SolveResult SolveLevel(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                       const SolveOptions& options) {
  SolveResult r = Solve(context, kind, record, options);
  if (r.solved() && !Replay(context, kind, record, options.markWaterSetting, r.moves, nullptr))
    r.outcome = SolveOutcome::ReplayFailed;
  return r;
}

SolveResult SolveLevel(const LevelContext& context, LevelKind kind, const Data::DailyChallengeLevelData& record,
                       const SolveOptions& options) {
  SolveResult r = Solve(context, kind, record, options);
  if (r.solved() && !Replay(context, kind, record, true, r.moves, nullptr)) r.outcome = SolveOutcome::ReplayFailed;
  return r;
}

bool ReplaySolution(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                    bool markWaterSetting, const std::vector<PourMove>& moves, std::string* why) {
  return Replay(context, kind, record, markWaterSetting, moves, why);
}

bool ReplaySolution(const LevelContext& context, LevelKind kind, const Data::DailyChallengeLevelData& record,
                    const std::vector<PourMove>& moves, std::string* why) {
  return Replay(context, kind, record, true, moves, why);
}

}  // namespace levelgen
