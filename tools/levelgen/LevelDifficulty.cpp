/*
 * Scores a record by letting seeded random players loose on one built board. The start state is
 * saved once and restored before each playout, which lists the legal pours, sorts them by appeal,
 * plays one and repeats until a win, a dead end or the pour limit. The share of lost games and the
 * solution length then make up the score.
 */
#include "tools/levelgen/LevelDifficulty.h"

#include <vector>

#include "puzzle/model/BoardStateCodec.h"
#include "tools/levelgen/LevelRng.h"
#include "tools/levelgen/LevelSolver.h"
#include "tools/levelgen/RecordWriter.h"

namespace levelgen {

namespace {

struct Choice {
  int from, to, weight;
};

// One casual player's game; true when it wins.
bool Playout(LevelBoard& level, LevelRng& rng, int limit) {
  BoardModel& b = level.board();
  const int n = b.PipeCount();
  int lastFrom = -1, lastTo = -1;
  for (int step = 0; step < limit; ++step) {
    std::vector<Choice> finishing, good, any;
    for (int from = 0; from < n; ++from) {
      const PipeModel& a = *b.Pipes[from];
      for (int to = 0; to < n; ++to) {
        if (to == from) continue;
        const PipeModel& t = *b.Pipes[to];
        if (!b.IsPlayablePour(a, t)) continue;
        // The reverse of the last pour is left out of all three lists, so a board where it is the
        // sole legal pour counts as lost.
        if (from == lastTo && to == lastFrom) continue;  // straight back
        const int run = b.GetWaterCount_Pour(a);
        const int room = t.maxVolume - t.GetTotalCount();
        const bool oneColour = a.TopWaterCount() == a.WaterCount();
        if (t.HasWater()) {
          const bool tidy = t.TopWaterCount() == t.WaterCount();
          // Counts as finishing even when part of the run stays behind: a one-colour target
          // holding 3 of 4 with a run of 2 gives 3 + min(2, 1) = 4.
          if (tidy && !t.IsShortPipe() && t.WaterCount() + std::min(run, room) == t.maxVolume) {
            finishing.push_back({from, to, 1});
          } else {
            good.push_back({from, to, run <= room ? 3 : 1});
          }
        } else if (!oneColour || a.IsShortPipe()) {
          // Moving a one-colour pipe into an empty one makes no progress, so unless the source is
          // a short pipe it stays in `any` alone.
          good.push_back({from, to, 1});
        }
        any.push_back({from, to, 1});
      }
    }
    if (any.empty()) return false;
    const std::vector<Choice>* pick = &any;
    if (!finishing.empty()) {
      pick = &finishing;
    } else if (!good.empty() && rng.Chance(800)) {
      pick = &good;
    }
    int total = 0;
    for (const auto& c : *pick) total += c.weight;
    // Weighted draw: with weights 3 and 1 the total is 4, rolls 0 to 2 take the first choice and
    // roll 3 the second.
    int roll = static_cast<int>(rng.Below(static_cast<std::uint64_t>(total)));
    const Choice* chosen = &pick->front();
    for (const auto& c : *pick) {
      if (roll < c.weight) {
        chosen = &c;
        break;
      }
      roll -= c.weight;
    }
    if (!b.PourInstant(*b.Pipes[chosen->from], *b.Pipes[chosen->to])) return false;
    b.FlushDeferred();
    lastFrom = chosen->from;
    lastTo = chosen->to;
    if (b.IsWon()) return level.IsCleanWin();
  }
  return false;
}

}  // namespace

DifficultyScore MeasureDifficulty(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                                  int solutionLength, int playouts) {
  Data::NewLevelData plain = record;
  plain.index = 0;
  std::uint64_t seed = 0xCBF29CE484222325ull;
  for (unsigned char c : WriteRecord(plain)) seed = (seed ^ c) * 0x100000001B3ull;
  DifficultyScore score;
  score.solution = solutionLength;
  LevelBoard level(context, kind, true);
  if (!level.Build(record)) {
    score.losses = 1000;
    score.value = 1000 + 10 * solutionLength;
    return score;
  }
  ScriptsCode::Pipe::BoardStateCodec codec(level.board());
  std::string start;
  codec.Save(start);
  // A solution of 20 pours allows 90 before the playout is given up as lost.
  const int limit = 3 * solutionLength + 30;
  int lost = 0;
  for (int k = 0; k < playouts; ++k) {
    codec.Restore(start);
    // A separate stream per playout keeps game k the same however many numbers the earlier games
    // drew.
    LevelRng rng = LevelRng::For(seed, "playout", static_cast<std::uint64_t>(k));
    if (!Playout(level, rng, limit)) ++lost;
  }
  score.losses = playouts > 0 ? 1000 * lost / playouts : 0;
  score.value = score.losses + 10 * solutionLength;
  return score;
}

}  // namespace levelgen
