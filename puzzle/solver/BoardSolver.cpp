#include "puzzle/solver/BoardSolver.h"

#include <algorithm>
#include <map>
#include <queue>
#include <string_view>
#include <unordered_map>

namespace ScriptsCode::Pipe {

const char* ToString(SolveOutcome outcome) {
  switch (outcome) {
    case SolveOutcome::Solved: return "solved";
    case SolveOutcome::Unsolvable: return "unsolvable";
    case SolveOutcome::OutOfBudget: return "out of budget";
    case SolveOutcome::BuildFailed: return "build failed";
    case SolveOutcome::ReplayFailed: return "replay failed";
  }
  return "?";
}

bool IsCleanWin(const BoardModel& b, bool bigPipe) {
  if (!b.IsWon()) return false;
  for (const auto& p : b.Pipes)
    if (p->shortPipeData && !p->shortPipeData->IsEmpty()) return false;
  if (bigPipe) return b.specialPipe && b.specialPipe->WaterCount() >= b.specialPipe->maxVolume;
  return true;
}

int EstimatePours(const BoardModel& board, bool bigPipe) {
  int pours = 0;
  if (bigPipe) {
    // Every run of the big pipe's colour must go in, and every run above one
    // must get out of its way first.
    const PipeModel* special = board.specialPipe;
    if (!special) return 0;
    const int color = special->HasWater() ? special->TopWaterColorId() : special->specialColorId;
    for (const auto& p : board.Pipes) {
      if (p->PipeType != EPipeType::Normal) continue;
      bool below = false;
      for (auto it = p->Container.rbegin(); it != p->Container.rend(); ++it) {
        const bool runStart = (it + 1 == p->Container.rend()) || (it + 1)->colorId != it->colorId;
        if (it->colorId == color) below = true;
        if (runStart && (it->colorId == color || below)) ++pours;
      }
    }
    return pours;
  }
  // Each run that sits on another colour must be poured at least once; of the
  // bottom runs of a colour, at most one per pipe's worth may stay.
  std::map<int, int> bottoms, units;
  for (const auto& p : board.Pipes) {
    if (p->IsShortPipe()) {
      pours += p->WaterCount() + (p->shortPipeData ? p->shortPipeData->GetWaterCount() : 0);
      for (const auto& w : p->Container) ++units[w.colorId];
      if (p->shortPipeData)
        for (int c : p->shortPipeData->colorIds) ++units[c];
      continue;
    }
    if (p->Container.empty()) continue;
    for (size_t i = 0; i + 1 < p->Container.size(); ++i)
      if (p->Container[i].colorId != p->Container[i + 1].colorId) ++pours;
    ++bottoms[p->Container.back().colorId];
    for (const auto& w : p->Container) ++units[w.colorId];
  }
  for (const auto& [color, count] : bottoms) {
    const int homes = std::max(1, units[color] / 4);
    if (count > homes) pours += count - homes;
  }
  return pours;
}

namespace {

// The search's view of one level: a board, its compact copies and the
// canonical form that merges boards differing only in interchangeable pipes.
class Searcher {
public:
  Searcher(BoardModel& board, BoardStateCodec& codec, bool bigPipe, const SearchOptions& options)
      : board_(board), codec_(codec), options_(options), bigPipe_(bigPipe) {}

  SolveResult Run();

private:
  // A node keeps the board as it really stands (the canonical form only
  // merges boards), so a path is the real pours that reached it.
  struct Node {
    int parent = -1;
    int g = 0;
    PourMove move;      // the pour from the parent
    std::string state;  // the board's own copy
  };
  struct Open {
    int f, g, h, id;
    bool operator<(const Open& o) const {  // a max-heap on the reverse order
      if (f != o.f) return f > o.f;
      if (g != o.g) return g < o.g;
      return id > o.id;
    }
  };

  std::string Canonical() const;
  std::vector<PourMove> Candidates() const;
  // Pours and settles; 1 = a board to go on with, 2 = the clean win, 0 = dead.
  int Play(const PourMove& move);

  BoardModel& board_;
  BoardStateCodec& codec_;
  SearchOptions options_;
  bool bigPipe_;
  std::unordered_map<std::string, int> seen_;  // canonical board -> node
  std::vector<Node> nodes_;
};

std::string Searcher::Canonical() const {
  std::string bytes;
  codec_.Save(bytes);
  std::string_view head;
  std::vector<std::string_view> pipes;
  codec_.Split(bytes, head, pipes);
  std::vector<int> plain;
  std::vector<std::string_view> segments;
  for (int i = 0; i < static_cast<int>(pipes.size()); ++i) {
    if (codec_.IsPlainPipe(i)) {
      plain.push_back(i);
      segments.push_back(pipes[i]);
    }
  }
  if (plain.size() < 2) return bytes;
  std::sort(segments.begin(), segments.end());
  for (size_t k = 0; k < plain.size(); ++k) pipes[plain[k]] = segments[k];
  std::string out(head);
  for (auto s : pipes) out.append(s);
  return out;
}

std::vector<PourMove> Searcher::Candidates() const {
  std::vector<PourMove> moves;
  const auto& pipes = board_.Pipes;
  const int n = static_cast<int>(pipes.size());
  std::vector<bool> plain(n);
  for (int i = 0; i < n; ++i) plain[i] = codec_.IsPlainPipe(i);
  for (int from = 0; from < n; ++from) {
    const PipeModel& a = *pipes[from];
    // A plain pipe of one visible colour gains nothing by moving whole into
    // an empty plain pipe: the same board with the pipes swapped.
    const bool wholeRun = plain[from] && a.WaterCount() < a.maxVolume && a.TopWaterCount() == a.WaterCount() &&
                          board_.GetWaterCount_Pour(a) == a.WaterCount();
    bool emptyPlainTried = false;
    for (int to = 0; to < n; ++to) {
      if (to == from) continue;
      const PipeModel& b = *pipes[to];
      const bool emptyPlain = plain[to] && !b.HasWater();
      if (emptyPlain && (wholeRun || emptyPlainTried)) continue;
      if (!board_.IsPlayablePour(a, b)) continue;
      if (emptyPlain) emptyPlainTried = true;
      moves.push_back({from, to});
    }
  }
  return moves;
}

int Searcher::Play(const PourMove& move) {
  const bool wonBefore = board_.IsWon();
  if (!board_.PourInstant(*board_.Pipes[move.from], *board_.Pipes[move.to])) return 0;
  board_.FlushDeferred();
  if (!codec_.IsAtRest()) return 0;
  if (!wonBefore && board_.IsWon()) return IsCleanWin(board_, bigPipe_) ? 2 : 0;  // the level is over either way
  return 1;
}

SolveResult Searcher::Run() {
  SolveResult result;
  if (!codec_.IsUsable() || !codec_.IsAtRest()) return result;
  std::string built;
  codec_.Save(built);

  std::priority_queue<Open> open;
  auto add = [&](int parent, int g, const PourMove& move) -> int {
    auto [it, fresh] = seen_.emplace(Canonical(), static_cast<int>(nodes_.size()));
    if (!fresh) return -1;
    Node node{parent, g, move, {}};
    codec_.Save(node.state);
    nodes_.push_back(std::move(node));
    return it->second;
  };
  const int root = add(-1, 0, {});
  auto push = [&](int id, int h, int weight) {
    open.push({nodes_[id].g * 10 + h * weight, nodes_[id].g, h, id});
  };
  int weight = options_.weightTenths;
  push(root, EstimatePours(board_, bigPipe_), weight);

  int best = -1;  // node id of the best goal
  int bestLength = 0;
  int budget = options_.nodeBudget;
  bool improving = false;
  bool exhausted = false;
  std::vector<int> goals;  // goal nodes (kept apart: a goal is never expanded)

  while (true) {
    if (open.empty()) {
      exhausted = true;
      break;
    }
    if (result.expanded >= budget) break;
    const Open top = open.top();
    open.pop();
    const int g = nodes_[top.id].g;
    if (best >= 0 && g + 1 >= bestLength) continue;  // cannot beat what we have
    ++result.expanded;
    const std::string state = nodes_[top.id].state;  // nodes_ grows below
    codec_.Restore(state);
    const auto moves = Candidates();
    bool first = true;
    for (const auto& m : moves) {
      if (!first) codec_.Restore(state);
      first = false;
      const int r = Play(m);
      if (r == 0) continue;
      if (r == 2) {
        const int id = add(top.id, g + 1, m);
        if (id >= 0 && (best < 0 || g + 1 < bestLength)) {
          best = id;
          bestLength = g + 1;
          if (!result.firstLength) result.firstLength = bestLength;
        }
        continue;
      }
      const int id = add(top.id, g + 1, m);
      if (id < 0) continue;
      push(id, EstimatePours(board_, bigPipe_), improving ? 10 : weight);
    }
    if (best >= 0 && !improving) {
      if (options_.improveBudget <= 0) break;
      // Go on as plain A* for a shorter solution.
      improving = true;
      budget = result.expanded + options_.improveBudget;
      std::priority_queue<Open> again;
      while (!open.empty()) {
        Open o = open.top();
        open.pop();
        again.push({o.g * 10 + o.h * 10, o.g, o.h, o.id});
      }
      open.swap(again);
    }
  }
  result.distinct = static_cast<int>(nodes_.size());
  if (best < 0) {
    codec_.Restore(built);
    result.outcome = exhausted ? SolveOutcome::Unsolvable : SolveOutcome::OutOfBudget;
    return result;
  }
  for (int id = best; nodes_[id].parent >= 0; id = nodes_[id].parent) result.moves.push_back(nodes_[id].move);
  std::reverse(result.moves.begin(), result.moves.end());
  codec_.Restore(built);
  result.outcome = SolveOutcome::Solved;
  return result;
}

}  // namespace

SolveResult SolveBoard(BoardModel& board, BoardStateCodec& codec, bool bigPipe, const SearchOptions& options) {
  Searcher searcher(board, codec, bigPipe, options);
  return searcher.Run();
}

}  // namespace ScriptsCode::Pipe
