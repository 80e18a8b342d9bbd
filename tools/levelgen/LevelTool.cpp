// levelgen: makes and checks the game's level files.
//
//   levelgen generate [--assets DIR] [--seed N] [--threads N]
//       makes every level file from the seed and writes it under DIR
//   levelgen check [--assets DIR] [--threads N] [--prove-every N]
//       reads the shipped files with the game's reader and proves them
//   levelgen solve [--assets DIR] [--kind normal|coin|daily|bigpipe1] RECORD
//       proves one record (its JSON text) and prints the shortest solution,
//       then which of its pours release a blocker
//
// Exit code 0 on success, 1 when something could not be made or checked,
// 2 on a usage error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "puzzle/level/LevelRecordReader.h"
#include "tools/levelgen/LevelBoard.h"
#include "tools/levelgen/LevelChecks.h"
#include "tools/levelgen/ContentCheck.h"
#include "tools/levelgen/ContentGenerator.h"
#include "tools/levelgen/LevelAssets.h"

using namespace levelgen;

namespace {

// The match is exact, so "Normal" gives nullopt. Parse uses that to turn down a solve with an
// unknown kind, which is why main can dereference the result without a test of its own.
std::optional<LevelKind> KindNamed(const std::string& name) {
  if (name == "normal") return LevelKind::Normal;
  if (name == "coin") return LevelKind::Coin;
  if (name == "daily") return LevelKind::Daily;
  if (name == "bigpipe1") return LevelKind::BigPipeLevel1;
  return std::nullopt;
}

// The result of Parse. ok starts true and is only ever cleared, so one bad argument is enough to
// make main print the usage and return 2, whatever follows it.
struct Args {
  std::string command;
  std::string assets = "assets";
  std::uint64_t seed = 0x506F7572;  // the shipped content's seed
  int threads = 0;
  int proveEvery = 1;
  int normalLevels = 1500;
  std::string kind = "normal";
  std::string record;
  bool ok = true;
};

// Every option is accepted with every command and ignored where it has no use, so "check --seed 5"
// runs as a plain "check". The counts go through atoi, which gives 0 for text that is no number,
// so "--threads many" ends up as the hardware count.
Args Parse(int argc, char** argv) {
  Args a;
  if (argc < 2) {
    a.ok = false;
    return a;
  }
  a.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string key = argv[i];
    // Takes the argument after the key by moving the loop's own index, so the value is not read as
    // a key on the next turn. At the end of the line it returns "0" rather than null, because the
    // result goes straight into strtoull, atoi or a std::string.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        a.ok = false;
        return "0";
      }
      return argv[++i];
    };
    if (key == "--assets") {
      a.assets = value();
    } else if (key == "--seed") {
      // Base 0 lets the prefix choose the base: "16" and "0x10" both give 16, and "010" gives 8.
      a.seed = std::strtoull(value(), nullptr, 0);
    } else if (key == "--threads") {
      a.threads = std::atoi(value());
    } else if (key == "--prove-every") {
      a.proveEvery = std::atoi(value());
    } else if (key == "--normal-levels") {
      a.normalLevels = std::atoi(value());
    } else if (key == "--kind") {
      a.kind = value();
    } else if (a.command == "solve" && a.record.empty() && key.rfind("--", 0) != 0) {
      // Only the first argument without a leading "--" lands here. A second one falls through to
      // the usage error, so a record that the shell has split at its spaces is refused.
      a.record = key;
    } else {
      a.ok = false;
    }
  }
  if (a.command != "generate" && a.command != "check" && a.command != "solve") a.ok = false;
  if (a.command == "solve" && (a.record.empty() || !KindNamed(a.kind))) a.ok = false;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  if (a.threads <= 0) a.threads = std::max(1u, std::thread::hardware_concurrency());
  return a;
}

void Print(const std::string& line) { std::printf("%s\n", line.c_str()); }

// What holds a pipe: the blocker fields, each named as the board dumps them.
struct Hold {
  const char* field;
  int (*value)(const PipeModel&);
};
// The row order is the order of the values in HoldsOf, and ReleasingPours turns an index back into
// a row. Both take the length from the table, so a new row is needed only here. The bool becomes 1
// or 0 to compare like the other fields.
constexpr Hold kHolds[] = {
    {"ClothType", [](const PipeModel& p) { return p.ClothType; }},
    {"BaseType", [](const PipeModel& p) { return p.BaseType; }},
    {"PackageType", [](const PipeModel& p) { return p.PackageType; }},
    {"LabelType", [](const PipeModel& p) { return p.LabelType; }},
    {"LinkType", [](const PipeModel& p) { return p.LinkType; }},
    {"scrollType", [](const PipeModel& p) { return p.scrollType; }},
    {"curtainType", [](const PipeModel& p) { return p.curtainType; }},
    {"shortPipeBaseBroken", [](const PipeModel& p) { return p.shortPipeBaseBroken ? 1 : 0; }},
};

// One flat snapshot, pipe after pipe, with one value per row of kHolds. With eight rows, pipe 2
// fills the indices 16 to 23.
std::vector<int> HoldsOf(const BoardModel& board) {
  std::vector<int> state;
  for (const auto& p : board.Pipes)
    for (const Hold& h : kHolds) state.push_back(h.value(*p));
  return state;
}

// The pours of a solution that release a blocker, as "pour:pipe.field"
// (the pour counted from 1, the pipe's board id from 0), one per changed hold.
std::string ReleasingPours(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                           const SolveResult& solution) {
  LevelBoard play(context, kind, true);
  if (!play.Build(record)) return "";
  std::string out;
  const size_t holds = std::size(kHolds);
  for (size_t i = 0; i < solution.moves.size(); ++i) {
    BoardModel& board = play.board();
    const auto before = HoldsOf(board);
    PipeModel* from = board.GetPipeById(solution.moves[i].from);
    PipeModel* to = board.GetPipeById(solution.moves[i].to);
    // A missing pipe or a refused pour ends the replay, since the later moves were found for a
    // board that is now out of reach. The releases collected so far are still returned.
    if (!from || !to || !board.PourInstant(*from, *to)) break;
    // Deferred work has to run before the second snapshot; a hold changed by it later would be
    // missing from this pour's list.
    board.FlushDeferred();
    const auto after = HoldsOf(board);
    for (size_t k = 0; k < after.size() && k < before.size(); ++k) {
      if (after[k] == before[k]) continue;
      // With eight rows, index 19 is pipe 19 / 8 = 2 and row 19 % 8 = 3. If the first pour changed
      // it, the text gains " 1:2.LabelType".
      out += ' ';
      out += std::to_string(i + 1);
      out += ':';
      out += std::to_string(k / holds);
      out += '.';
      out += kHolds[k % holds].field;
    }
  }
  return out;
}

// A record that does not read ends the run at once, but problems found by the checks do not stop
// the proof: both are printed, and the result is 0 only when the proof holds and the problem list
// is empty.
template <class Record>
int SolveOne(const LevelContext& context, LevelKind kind, const std::string& text) {
  Record record;
  const auto read = Data::ReadLevelRecord(text, record);
  if (!read.ok()) {
    Print("error: the record does not read: " + read.message);
    return 1;
  }
  std::vector<std::string> problems;
  // Only the branch that fits Record is compiled, so each check is called with its own record type
  // alone.
  if constexpr (std::is_same_v<Record, Data::NewLevelData>) {
    problems = CheckNormalBoardRecord(context, kind, record);
  } else {
    problems = CheckBigPipeRecord(context, kind, record);
  }
  for (const auto& p : problems) Print("problem: " + p);
  const Proof proof = ProveRecord(context, kind, record);
  auto show = [](const char* what, const SolveResult& r) {
    std::string moves;
    for (const auto& m : r.moves) {
      // Appended piece by piece: GCC 12 misreads " " + std::to_string as an overlapping copy.
      moves += ' ';
      // Pipes are counted from 1 here: a move from id 0 to id 2 shows as " 1>3". ReleasingPours
      // keeps the ids, so the same two pipes are 0 and 2 in its list.
      moves += std::to_string(m.from + 1);
      moves += '>';
      moves += std::to_string(m.to + 1);
    }
    std::printf("%s: %s, %zu pours, %d boards expanded:%s\n", what, ToString(r.outcome), r.moves.size(), r.expanded,
                moves.c_str());
  };
  show("setting on", proof.settingOn);
  if (proof.settingOff.expanded) show("setting off", proof.settingOff);
  if constexpr (std::is_same_v<Record, Data::NewLevelData>) {
    if (proof.settingOn.solved()) Print("releases:" + ReleasingPours(context, kind, record, proof.settingOn));
  }
  return proof.ok && problems.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = Parse(argc, argv);
  if (!args.ok) {
    std::fprintf(stderr,
                 "usage: levelgen generate [--assets DIR] [--seed N] [--threads N] [--normal-levels N]\n"
                 "       levelgen check [--assets DIR] [--threads N] [--prove-every N]\n"
                 "       levelgen solve [--assets DIR] [--kind normal|coin|daily|bigpipe1] RECORD\n");
    return 2;
  }
  engine::Debug::SetConsole(false);
  const auto started = std::chrono::steady_clock::now();

  LevelContext context;
  std::vector<std::string> handMade;
  const AssetLoad load = LoadLevelContext(args.assets, context, handMade);
  for (const auto& n : load.notes) Print("note: " + n);
  if (!load.ok) {
    for (const auto& p : load.problems) Print("error: " + p);
    return 1;
  }

  int failures = 0;
  if (args.command == "generate") {
    ContentOptions options;
    options.seed = args.seed;
    options.threads = args.threads;
    options.normalLevels = args.normalLevels;
    options.progress = Print;
    const ContentResult result = GenerateContent(context, handMade, options);
    for (const auto& e : result.errors) Print("error: " + e);
    // Leaves before the first write, so a failed generation changes no level file.
    if (!result.ok) return 1;
    const std::string ext = LevelFileExtension(args.assets);
    for (const auto& f : result.files) {
      const std::string existing = FindLevelFile(args.assets, f.resourcePath);
      // A level file that is already there keeps its own path and extension; only a new one gets
      // the extension found for this asset folder.
      const std::string path = existing.empty() ? args.assets + "/" + f.resourcePath + ext : existing;
      if (!WriteFileIfChanged(path, f.text)) {
        Print("error: cannot write " + path);
        ++failures;
      }
    }
    for (const auto& r : result.report) Print(r);
  } else if (args.command == "solve") {
    const LevelKind kind = *KindNamed(args.kind);
    failures = IsBigPipeKind(kind) ? SolveOne<Data::DailyChallengeLevelData>(context, kind, args.record)
                                   : SolveOne<Data::NewLevelData>(context, kind, args.record);
  } else {
    CheckOptions options;
    options.threads = args.threads;
    options.proveEvery = args.proveEvery;
    const CheckResult result = CheckShippedContent(context, args.assets, options);
    for (const auto& e : result.errors) Print("error: " + e);
    for (const auto& r : result.report) Print(r);
    if (!result.ok) ++failures;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s in %.1f s on %d threads\n", failures ? "failed" : "done", seconds, args.threads);
  return failures ? 1 : 0;
}
