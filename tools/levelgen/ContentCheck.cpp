/*
 * Flattens the level files into one list of items, judges each item on a pool of threads, then
 * compares the verdicts across records. The load step appends one file's records and remembers
 * their half-open range, and verdicts[i] belongs to items[i], so later passes find a file's
 * results through its range. The workers share only an atomic counter and write separate slots,
 * which is why no lock is needed. Problems are gathered as text instead of stopping the run, and
 * the result is ok when none were found.
 */
#include "tools/levelgen/ContentCheck.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/level/RecordText.h"
#include "tools/levelgen/ContentGenerator.h"
#include "tools/levelgen/LevelAssets.h"
#include "tools/levelgen/LevelBuilders.h"
#include "tools/levelgen/LevelChecks.h"
#include "tools/levelgen/LevelDifficulty.h"
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/LogCapture.h"

namespace levelgen {

namespace tx = Data::text;

namespace {

// One record with all a worker has to know about it. Items are complete before the threads start
// and are only read afterwards.
struct Item {
  LevelKind kind = LevelKind::Normal;
  std::string file;  // resource path
  int position = 0;  // 1-based place in the file
  std::string text;
  bool prove = true;
  // Asks for a proof even where prove is false, because measuring needs the solution's length. The
  // big-pipe branch of CheckItem does not look at it.
  bool measure = false;
  bool tutorial = false;  // levels 1 to 3 of a normal file or overlay
};

// Fields keep their defaults when a record does not get that far: levelId and index stay 0 if it
// cannot be read, and difficulty stays 0 without a proof.
struct Verdict {
  std::vector<std::string> errors;
  bool proven = false;
  int levelId = 0;
  int index = 0;
  int difficulty = 0;
  std::array<bool, kBlockerKinds> blockers{};
};

// Goes from reading to rule checks to proof, and the proof runs only when the checks found
// nothing. Big-pipe kinds have their own record type and so their own branch.
Verdict CheckItem(const LevelContext& context, const Item& item, const SolveOptions& solve) {
  Verdict v;
  const std::string where = tx::Format("{0} record {1}", item.file, item.position);
  auto error = [&](const std::string& text) { v.errors.push_back(where + ": " + text); };
  if (IsBigPipeKind(item.kind)) {
    Data::DailyChallengeLevelData r;
    const auto read = Data::ReadLevelRecord(item.text, r);
    if (!read.ok()) {
      error("does not read: " + read.message);
      return v;
    }
    v.levelId = r.levelId;
    for (const auto& p : CheckBigPipeRecord(context, item.kind, r)) error(p);
    if (item.prove && v.errors.empty()) {
      Proof proof = ProveRecord(context, item.kind, r, solve);
      if (!proof.ok) error("not proven: " + proof.why);
      v.proven = proof.ok;
    }
    return v;
  }
  Data::NewLevelData r;
  const auto read = Data::ReadLevelRecord(item.text, r);
  if (!read.ok()) {
    error("does not read: " + read.message);
    return v;
  }
  v.levelId = r.levelId;
  v.index = r.index;
  // Stored before the checks, so the pass over blockers still sees this level when a check fails.
  v.blockers = BlockersIn(r);
  for (const auto& p : CheckNormalBoardRecord(context, item.kind, r)) error(p);
  if (item.tutorial)
    for (const auto& p : CheckTutorialNeeds(context, r, item.position)) error(p);
  // Limited-time records stop here: they get the rule checks but no proof, so they never count as
  // proven.
  if (item.kind == LevelKind::LimitedTime || !v.errors.empty()) return v;
  if (item.prove || item.measure) {
    Proof proof = ProveRecord(context, item.kind, r, solve);
    if (!proof.ok) error("not proven: " + proof.why);
    v.proven = proof.ok;
    // The measurement takes the number of moves in the settingOn solution, which a failed proof
    // does not offer.
    if (proof.ok && item.measure)
      v.difficulty = MeasureDifficulty(context, item.kind, r, static_cast<int>(proof.settingOn.moves.size())).value;
  }
  return v;
}

}  // namespace

CheckResult CheckShippedContent(const LevelContext& context, const std::string& root, const CheckOptions& options) {
  CheckResult result;
  std::vector<Item> items;
  std::map<std::string, std::pair<size_t, size_t>> ranges;  // file -> items [from, to)

  auto load = [&](const std::string& path, LevelKind kind, bool lines, bool measure, bool tutorial) {
    const std::string file = FindLevelFile(root, path);
    std::string text;
    if (file.empty() || !ReadFile(file, text)) {
      result.errors.push_back(path + ": missing");
      // An empty range lets the later passes treat a missing file as one with no records.
      ranges[path] = {items.size(), items.size()};
      return;
    }
    // Has to exist before the cutting starts, so that errors logged by the cutter are reported
    // under this file's path.
    LogCapture log;
    auto records = lines ? Data::LevelFileCutter::CutLines(text) : Data::LevelFileCutter::CutBraces(text);
    for (const auto& e : log.Errors()) result.errors.push_back(path + ": " + e);
    const size_t from = items.size();
    for (size_t i = 0; i < records.size(); ++i) {
      Item item;
      item.kind = kind;
      item.file = path;
      item.position = static_cast<int>(i) + 1;
      item.text = records[i];
      // Samples by place within each file: a proveEvery of 10 proves records 1, 11, 21 and so on.
      // The max keeps a zero from becoming a division by zero.
      item.prove = kind != LevelKind::LimitedTime && static_cast<int>(i) % std::max(1, options.proveEvery) == 0;
      item.measure = measure;
      item.tutorial = tutorial && i < 3;
      items.push_back(std::move(item));
    }
    ranges[path] = {from, items.size()};
  };
  load(LevelFilePaths::Normal, LevelKind::Normal, true, false, true);
  load(LevelFilePaths::New, LevelKind::Normal, true, false, true);
  load(LevelFilePaths::New2, LevelKind::Normal, true, false, true);
  load(LevelFilePaths::Ab3, LevelKind::Normal, true, false, true);
  load(LevelFilePaths::BigPipe1, LevelKind::BigPipeLevel1, true, false, false);
  load(LevelFilePaths::Difficult, LevelKind::Normal, false, options.measureDifficulty, false);
  load(LevelFilePaths::Gold, LevelKind::Coin, false, false, false);
  load(LevelFilePaths::LimitedTime, LevelKind::LimitedTime, false, false, false);
  for (int m = 1; m <= 12; ++m)
    load(std::string(LevelFilePaths::Daily) + std::to_string(m), LevelKind::Daily, false, false, false);

  // Sized before the threads start, so the vector never reallocates while they write to it.
  std::vector<Verdict> verdicts(items.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands out each index once, so no two threads share a verdict.
    for (size_t k = next.fetch_add(1); k < items.size(); k = next.fetch_add(1))
      verdicts[k] = CheckItem(context, items[k], options.solve);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: 8 threads means 7 started here, and 1 or
  // less means none.
  for (int t = 1; t < std::max(1, options.threads); ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();

  // Walks in item order after the join, so the list of errors does not depend on which thread
  // finished first.
  for (size_t i = 0; i < items.size(); ++i) {
    ++result.records;
    if (verdicts[i].proven) ++result.proven;
    for (const auto& e : verdicts[i].errors) result.errors.push_back(e);
  }

  auto count = [&](const std::string& path) {
    const auto [from, to] = ranges[path];
    return static_cast<int>(to - from);
  };
  const int normals = count(LevelFilePaths::Normal);
  if (normals < options.minNormalLevels)
    result.errors.push_back(tx::Format("{0} normal levels, fewer than {1}", normals, options.minNormalLevels));
  // An overlay cannot be asked for more levels than the normal file has: 100 wanted with 40 normal
  // levels means 40.
  for (const char* path : {LevelFilePaths::New, LevelFilePaths::New2, LevelFilePaths::Ab3})
    if (count(path) != std::min(options.overlayLevels, normals))
      result.errors.push_back(tx::Format("{0}: {1} records, not {2}", path, count(path), options.overlayLevels));
  if (count(LevelFilePaths::BigPipe1) != 1)
    result.errors.push_back(tx::Format("{0}: {1} records, not exactly 1", LevelFilePaths::BigPipe1,
                                       count(LevelFilePaths::BigPipe1)));
  if (count(LevelFilePaths::Gold) < options.minSpecialLevels)
    result.errors.push_back(tx::Format("{0} coin levels, fewer than {1}", count(LevelFilePaths::Gold), options.minSpecialLevels));
  if (count(LevelFilePaths::LimitedTime) < options.minSpecialLevels)
    result.errors.push_back(tx::Format("{0} limited-time levels, fewer than {1}", count(LevelFilePaths::LimitedTime),
                                       options.minSpecialLevels));

  // Normal levels and overlays: line n is level n; blockers first seen on
  // their TeachConfigs level, and (in the full file) seen again later.
  for (const char* path : {LevelFilePaths::Normal, LevelFilePaths::New, LevelFilePaths::New2, LevelFilePaths::Ab3}) {
    const auto [from, to] = ranges[path];
    const int levels = static_cast<int>(to - from);
    for (int k = 0; k < kBlockerKinds; ++k) {
      // Zero stands for not seen, which works because levels count from 1.
      int first = 0, again = 0;
      for (size_t i = from; i < to; ++i) {
        if (!verdicts[i].blockers[k]) continue;
        const int level = static_cast<int>(i - from) + 1;
        if (!first) {
          first = level;
        } else if (!again) {
          again = level;
        }
      }
      const int teach = k < static_cast<int>(context.teachLevels.size()) ? context.teachLevels[k] : 0;
      const std::string name = BlockerName(static_cast<Blocker>(k));
      // In a file of 100 levels, a blocker taught on level 40 has to appear first on 40, while one
      // taught on 150 must not appear at all, which the next test covers.
      if (teach <= levels && first != teach)
        result.errors.push_back(tx::Format("{0}: the {1} first appears on level {2}, TeachConfigs says {3}", path, name,
                                           first, teach));
      if (teach > levels && first)
        result.errors.push_back(tx::Format("{0}: the {1} appears on level {2}, before its TeachConfigs level {3}", path,
                                           name, first, teach));
      // Asked of the normal file alone; an overlay may end before the blocker returns.
      if (std::string(path) == LevelFilePaths::Normal && teach <= levels && !again)
        result.errors.push_back(tx::Format("{0}: the {1} never comes back after level {2}", path, name, teach));
      if (std::string(path) == LevelFilePaths::Normal)
        result.report.push_back(tx::Format("{0}: first on level {1}, again on level {2}", name, first, again));
    }
  }

  // Difficult variants: exactly 1..5 for every difficult level of the file,
  // none past it, measured difficulty rising with the variant number.
  {
    const auto [from, to] = ranges[LevelFilePaths::Difficult];
    std::map<int, std::map<int, int>> seen;  // level -> index -> difficulty
    for (size_t i = from; i < to; ++i) {
      auto& slot = seen[verdicts[i].levelId];
      if (slot.count(verdicts[i].index))
        result.errors.push_back(tx::Format("difficult level {0} variant {1} twice", verdicts[i].levelId, verdicts[i].index));
      // A repeated variant is reported above and then overwrites the earlier difficulty.
      slot[verdicts[i].index] = verdicts[i].difficulty;
    }
    int levels = 0;
    for (int l = 1; l <= normals; ++l) {
      if (!context.IsDifficultLevel(l)) continue;
      ++levels;
      const auto it = seen.find(l);
      // The map is sorted and its keys are distinct, so five whole numbers with lowest 1 and
      // highest 5 can only be 1 to 5.
      if (it == seen.end() || it->second.size() != 5 || it->second.begin()->first != 1 || it->second.rbegin()->first != 5) {
        result.errors.push_back(tx::Format("difficult level {0}: variants 1 to 5 are not all there", l));
        continue;
      }
      // Without measuring, all difficulties are 0 and the comparison below would report every
      // variant after the first.
      if (!options.measureDifficulty) continue;
      // Below any zero, so a first variant measured 0 passes. Measures of 3, 5, 5 report the
      // third, since equal does not count as rising.
      int last = -1;
      for (const auto& [index, d] : it->second) {
        if (d <= last)
          result.errors.push_back(tx::Format("difficult level {0}: variant {1} measures {2}, not above {3}", l, index, d, last));
        last = d;
      }
    }
    for (const auto& [level, variants] : seen)
      if (!context.IsDifficultLevel(level) || level > normals)
        result.errors.push_back(tx::Format("difficult variants for level {0}, which is not a difficult level of the file", level));
    result.report.push_back(tx::Format("difficult levels: {0}, variants: {1}", levels, to - from));
  }

  // Daily challenges: a record for every day of every month.
  for (int m = 1; m <= 12; ++m) {
    const std::string path = std::string(LevelFilePaths::Daily) + std::to_string(m);
    const auto [from, to] = ranges[path];
    std::set<int> days;
    // In daily files levelId holds the day of the month.
    for (size_t i = from; i < to; ++i) days.insert(verdicts[i].levelId);
    for (int d = 1; d <= DaysInMonth(m); ++d)
      if (!days.count(d)) result.errors.push_back(tx::Format("{0}: no record for day {1}", path, d));
    // With all days present, a matching total also rules out a day that occurs twice.
    if (static_cast<int>(to - from) != DaysInMonth(m))
      result.errors.push_back(tx::Format("{0}: {1} records for {2} days", path, to - from, DaysInMonth(m)));
  }
  result.report.push_back(tx::Format("records: {0}, proven: {1}", result.records, result.proven));
  result.ok = result.errors.empty();
  return result;
}

}  // namespace levelgen
