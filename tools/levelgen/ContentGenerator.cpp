/*
 * Makes the level files from a seed, the options and the hand-made levels. GenerateContent lists
 * jobs in file order, threads run them through a shared Generator, and index ranges over the
 * outcomes are joined into files. A job draws its random numbers from the seed, a stream name, its
 * item and the attempt, so they do not depend on the thread that runs it. The generator discards
 * candidates until one passes the checks and, except for limited-time levels, a proof. The first
 * levels run ahead of the rest because later jobs build on their texts, and a single failed job
 * means no files are returned.
 */
#include "tools/levelgen/ContentGenerator.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <optional>
#include <thread>

#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/level/RecordText.h"
#include "tools/levelgen/LevelAssets.h"
#include "tools/levelgen/LevelBuilders.h"
#include "tools/levelgen/LevelChecks.h"
#include "tools/levelgen/LevelDifficulty.h"
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/RecordWriter.h"

namespace levelgen {

namespace tx = Data::text;

// February has 29 days here, so a leap day gets a record too. A month outside 1 to 12 has none, so
// loops over it do nothing.
int DaysInMonth(int month) {
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

namespace {

// Has to stay at or below 64, the room Index sets aside for the attempts of one item.
constexpr int kAttempts = 48;

enum class JobKind { HandMade, Normal, Overlay, Difficult, Coin, LimitedTime, Daily, BigPipe1 };

// Built with braces in this order, so a daily job is {Daily, day, month}, with the day in level.
struct Job {
  JobKind kind;
  int level = 0;  // level number, record number or day
  int file = 0;   // overlay file, or month
};

// Holds either ok with its texts or an error text. The figures feed the summary, and not all kinds
// of job fill them.
struct Outcome {
  bool ok = false;
  std::string error;
  std::vector<std::string> texts;  // the record lines (five for a difficult level)
  std::vector<int> difficulty;     // measured, per text (difficult variants)
  int solution = 0;
  int expanded = 0;
  int colors = 0;
  int pipes = 0;
};

struct Made {
  Data::NewLevelData record;
  Proof proof;
};

// The name selects the random stream, so the same level differs between overlays, and changing a
// name changes the levels drawn from it. The clamp keeps the index inside the array.
const char* OverlayStream(int file) {
  static constexpr const char* kStreams[3] = {"new", "new2", "ab3"};
  return kStreams[std::clamp(file, 0, 2)];
}

// Counts distinct ids other than 0: 3, 0, 3, 5 gives 2, and a record without ids gives 0.
int ColourCount(const Data::NewLevelData& r) {
  std::vector<int> seen;
  if (r.ids)
    for (int c : *r.ids)
      if (c != 0 && std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  return static_cast<int>(seen.size());
}

// Shared by all threads: after the constructor nothing in it changes and its methods are const. It
// keeps references to its arguments, so they have to outlive it.
class Generator {
public:
  Generator(const LevelContext& context, const std::vector<std::string>& handMade, const ContentOptions& options)
      : context_(context), handMade_(handMade), options_(options) {
    for (const auto& text : handMade_) {
      Data::NewLevelData r;
      const auto read = Data::ReadLevelRecord(text, r);
      // A text that cannot be read still takes a place, so level n stays at index n - 1.
      baseRecords_.push_back(read.ok() ? std::optional<Data::NewLevelData>(r) : std::nullopt);
    }
  }

  Outcome Run(const Job& job) const {
    switch (job.kind) {
      case JobKind::HandMade: return HandMade(job.level);
      case JobKind::Normal: return Normal(job.level, "normal", [&](LevelRng& rng) {
          return PlanNormalLevel(context_, job.level, 0, rng);
        });
      // An overlay level follows the base record of the same number when there is one; otherwise
      // it is planned like a normal level, from the overlay's own stream.
      case JobKind::Overlay: return Normal(job.level, OverlayStream(job.file), [&](LevelRng& rng) {
          return Base(job.level) ? SpecLike(context_, *Base(job.level), job.level)
                                 : PlanNormalLevel(context_, job.level, 0, rng);
        });
      case JobKind::Difficult: return Difficult(job.level);
      case JobKind::Coin: return Coin(job.level);
      case JobKind::LimitedTime: return LimitedTime(job.level);
      case JobKind::Daily: return Daily(job.file, job.level);
      case JobKind::BigPipe1: return BigPipe1();
    }
    return {};
  }

private:
  // Levels count from 1. Both a level past the end and one whose text did not read give nullptr,
  // and callers then plan from scratch or report an error.
  const Data::NewLevelData* Base(int level) const {
    if (level < 1 || level > static_cast<int>(baseRecords_.size()) || !baseRecords_[level - 1]) return nullptr;
    return &*baseRecords_[level - 1];
  }

  // Gives an item 64 numbers of its own: item 5 uses 320 to 383, so its attempt 3 is 323, and item
  // 6 starts at 384.
  std::uint64_t Index(int item, int attempt) const {
    return static_cast<std::uint64_t>(item) * 64 + static_cast<std::uint64_t>(attempt);
  }

  // Each attempt draws, builds, checks and proves afresh, and a miss at any step moves on to the
  // next attempt; why keeps the latest miss for the error text. The level decides which rules
  // apply while item picks the random numbers, because the variants of a difficult level share a
  // level but need different draws.
  template <class SpecFn>
  std::optional<Made> MakeNormal(int level, const char* stream, int item, SpecFn&& specFn, std::string& why) const {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      LevelRng rng = LevelRng::For(options_.seed, stream, Index(item, attempt));
      // The easing below works in steps of eight attempts: 16 to 23 lean by -1, 24 to 31 by -2,
      // and 40 to 47, the last ones, by -4.
      NormalSpec spec = specFn(rng);
      // After many misses, ease off: the blockers stay, the rest relaxes.
      if (attempt >= 16) spec = Lean(spec, -(attempt - 8) / 8, context_);
      std::string miss;
      auto record = BuildNormalRecord(context_, spec, rng, &miss);
      if (!record) {
        why = miss;
        continue;
      }
      auto problems = CheckNormalBoardRecord(context_, LevelKind::Normal, *record);
      if (level <= 3) {
        auto more = CheckTutorialNeeds(context_, *record, level);
        problems.insert(problems.end(), more.begin(), more.end());
      }
      if (!problems.empty()) {
        why = problems.front();
        continue;
      }
      Proof proof = ProveRecord(context_, LevelKind::Normal, *record, options_.solve);
      if (!proof.ok) {
        why = proof.why;
        continue;
      }
      return Made{std::move(*record), std::move(proof)};
    }
    return std::nullopt;
  }

  // Wants a record that has been proven: the figures come from its proof, and the text is written
  // here, so levelId has to be final by now.
  static Outcome Fill(const Made& made) {
    Outcome o;
    o.ok = true;
    o.texts.push_back(WriteRecord(made.record));
    o.solution = static_cast<int>(made.proof.settingOn.moves.size());
    o.expanded = made.proof.settingOn.expanded + made.proof.settingOff.expanded;
    o.colors = ColourCount(made.record);
    // Without a pipe count of its own, the record's ids are counted four to a pipe: 48 ids make 12
    // pipes.
    o.pipes = made.record.PipeCount() ? made.record.PipeCount() : static_cast<int>(made.record.ids->size() / 4);
    return o;
  }

  // Nothing is drawn here, so there is no second attempt: a level that fails a check or its proof
  // fails the job. The tutorial check runs for each of these levels, not just the first three.
  Outcome HandMade(int level) const {
    Outcome o;
    const Data::NewLevelData* record = Base(level);
    if (!record) {
      o.error = tx::Format("hand-made level {0} does not read as a level record", level);
      return o;
    }
    auto problems = CheckNormalBoardRecord(context_, LevelKind::Normal, *record);
    auto more = CheckTutorialNeeds(context_, *record, level);
    problems.insert(problems.end(), more.begin(), more.end());
    if (!problems.empty()) {
      o.error = tx::Format("hand-made level {0}: ", level) + problems.front();
      return o;
    }
    Proof proof = ProveRecord(context_, LevelKind::Normal, *record, options_.solve);
    if (!proof.ok) {
      o.error = tx::Format("hand-made level {0}: ", level) + proof.why;
      return o;
    }
    // Fill supplies the figures, and the next line puts the source text back in place of the
    // rewritten one.
    o = Fill(Made{*record, proof});
    o.texts = {handMade_[level - 1]};  // unchanged, byte for byte
    return o;
  }

  template <class SpecFn>
  Outcome Normal(int level, const char* stream, SpecFn&& specFn) const {
    std::string why;
    auto made = MakeNormal(level, stream, level, specFn, why);
    if (!made) {
      Outcome o;
      o.error = tx::Format("{0} level {1}: ", stream, level) + why;
      return o;
    }
    // Set before Fill, which turns the record into text.
    made->record.levelId = level;
    return Fill(*made);
  }

  // Makes five candidates with rising lean, sorts them by measured difficulty and numbers them by
  // place. The lean is just a starting point: a candidate made with k = 2 can end up as variant 3.
  Outcome Difficult(int level) const {
    struct Candidate {
      Made made;
      DifficultyScore score;
      int lean;
    };
    std::vector<Candidate> candidates;
    auto make = [&](int k, int retry, std::string& why) -> bool {
      // The item number keeps variants and retries on separate draws: retry * 8 + k is at most 53,
      // below the 64 between levels. For level 10, variant 3 uses 643 at first and 651 on its
      // first retry.
      auto made = MakeNormal(level, "difficult", level * 64 + retry * 8 + k, [&](LevelRng& rng) {
        // Centres the five on the base level: k of 1 to 5 leans by -2 to 2.
        if (const auto* base = Base(level)) return Lean(SpecLike(context_, *base, level), k - 3, context_);
        return PlanNormalLevel(context_, level, k, rng);
      }, why);
      if (!made) return false;
      made->record.levelId = level;
      const int length = static_cast<int>(made->proof.settingOn.moves.size());
      // Measured before the candidate takes over the record by move.
      DifficultyScore score = MeasureDifficulty(context_, LevelKind::Normal, made->record, length);
      candidates.push_back({std::move(*made), score, k});
      return true;
    };
    auto fail = [&](int k, const std::string& why) {
      Outcome o;
      o.error = tx::Format("difficult level {0} variant {1}: ", level, k) + why;
      return o;
    };
    for (int k = 1; k <= 5; ++k) {
      std::string why;
      // One variant that cannot be made fails the whole level, since a difficult level needs all
      // five.
      if (!make(k, 0, why)) return fail(k, why);
    }
    auto order = [&] {
      std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // Equal measures fall back to lean, so the order of a tied pair is fixed and so is the one
        // that gets remade.
        if (a.score.value != b.score.value) return a.score.value < b.score.value;
        return a.lean < b.lean;
      });
    };
    order();
    // Two variants that measure the same are one step apart in name only:
    // make the later one again.
    for (int retry = 1; retry <= 6; ++retry) {
      // Names the later member of the first equal pair, so a real tie is at least 1 and 0 can mean
      // none. Values 4, 6, 6, 9, 9 give 2.
      size_t tie = 0;
      for (size_t i = 1; i < candidates.size() && !tie; ++i)
        if (candidates[i].score.value == candidates[i - 1].score.value) tie = i;
      if (!tie) break;
      // Read before the erase, which shifts the later candidates down.
      const int k = candidates[tie].lean;
      candidates.erase(candidates.begin() + static_cast<long>(tie));
      std::string why;
      // The retry number changes the draws but keeps the lean. The new candidate may tie with
      // another one, hence the fresh sort and up to six rounds.
      if (!make(k, retry, why)) return fail(k, why);
      order();
    }
    // A tie that outlasts the retries is no error here; the summary in GenerateContent leaves such
    // a level out of its rising count.
    Outcome o;
    o.ok = true;
    for (size_t i = 0; i < candidates.size(); ++i) {
      auto& r = candidates[i].made.record;
      r.index = static_cast<int>(i) + 1;
      o.texts.push_back(WriteRecord(r));
      o.difficulty.push_back(candidates[i].score.value);
      o.expanded += candidates[i].made.proof.settingOn.expanded;
    }
    return o;
  }

  // The big-pipe counterpart of MakeNormal. There is no general easing here; specFn receives the
  // attempt number and can relax its own numbers.
  template <class SpecFn>
  Outcome BigPipe(LevelKind kind, int levelId, const char* stream, int item, SpecFn&& specFn) const {
    Outcome o;
    std::string why = "no record could be placed";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      LevelRng rng = LevelRng::For(options_.seed, stream, Index(item, attempt));
      BigPipeSpec spec = specFn(rng, attempt);
      auto record = BuildBigPipeRecord(context_, spec, levelId, rng);
      // The builder gives no reason, so why keeps its earlier text: the default one, or the latest
      // failed check or proof.
      if (!record) continue;
      auto problems = CheckBigPipeRecord(context_, kind, *record);
      if (!problems.empty()) {
        why = problems.front();
        continue;
      }
      Proof proof = ProveRecord(context_, kind, *record, options_.solve);
      if (!proof.ok) {
        why = proof.why;
        continue;
      }
      o.ok = true;
      o.texts.push_back(WriteRecord(*record));
      o.solution = static_cast<int>(proof.settingOn.moves.size());
      o.expanded = proof.settingOn.expanded;
      o.pipes = static_cast<int>(record->ids->size() / 4);
      return o;
    }
    o.error = tx::Format("{0} {1}: ", stream, item) + why;
    return o;
  }

  Outcome Coin(int index) const {
    return BigPipe(LevelKind::Coin, index, "coin", index, [index](LevelRng& rng, int attempt) {
      BigPipeSpec s;
      // Growth follows the index, and twelve failed attempts take 10 off it. Index 50 on attempt
      // 25 gives 49 - 20 = 29, hence 6 small pipes, 8 or 9 special units, 3 other colours and 5
      // free slots.
      const int grow = std::max(0, index - 1 - attempt / 12 * 10);
      s.smallPipes = std::min(8, 4 + grow / 14);
      s.specialUnits = std::min(11, 4 + grow / 7 + rng.Range(0, 1));
      s.otherColors = std::min(4, 2 + grow / 20);
      s.freeSlots = std::max(4, 6 - grow / 25);
      s.startValue = rng.Range(1, 3);
      return s;
    });
  }

  Outcome Daily(int month, int day) const {
    // Days stay below 32, so month * 32 + day is different for each date: day 3 of month 3 is 99.
    return BigPipe(LevelKind::Daily, day, "daily", month * 32 + day, [day](LevelRng& rng, int attempt) {
      BigPipeSpec s;
      // A week's rhythm: easier at its start, harder towards its end.
      const int weekday = (day - 1) % 7;
      const int ease = attempt / 12;
      s.smallPipes = std::max(4, 5 + weekday / 3 - ease);
      // Day 7 asks for 11 to 13 units at first. From attempt 24 ease is 2, which takes off 4 and
      // leaves 7 to 9; the floor of 4 holds however far it eases.
      s.specialUnits = std::max(4, 5 + weekday + rng.Range(0, 2) - 2 * ease);
      s.otherColors = std::max(2, 2 + weekday / 3 - ease);
      s.freeSlots = std::max(4, 5 - weekday / 4);
      s.startValue = rng.Range(1, 3);
      return s;
    });
  }

  // The spec is fixed, so attempts differ only in what the builder draws from rng.
  Outcome BigPipe1() const {
    return BigPipe(LevelKind::BigPipeLevel1, 1, "bigpipe1", 1, [](LevelRng&, int) {
      BigPipeSpec s;
      s.smallPipes = 3;
      s.specialUnits = 3;
      s.otherColors = 2;
      s.freeSlots = 3;
      s.startValue = 1;
      s.topOnly = true;
      return s;
    });
  }

  // Accepts the first record that can be built and passes the checks; unlike the other makers it
  // runs no proof, so solution stays 0.
  Outcome LimitedTime(int index) const {
    Outcome o;
    std::string why = "no record could be placed";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      LevelRng rng = LevelRng::For(options_.seed, "limited", Index(index, attempt));
      LimitedTimeSpec spec;
      const auto& levels = context_.limitedTimeDifficultyLevels;
      // Spreads the records evenly over the listed difficulty levels. With 4 levels and 60
      // records, 1 to 15 get tier 0, 16 gets 15 * 4 / 60 = 1 and 60 gets 3. An empty list makes
      // this -1, which the next line covers.
      const int tier = std::min<int>(static_cast<int>(levels.size()) - 1, (index - 1) * static_cast<int>(levels.size()) /
                                                                              std::max(1, options_.limitedTimeLevels));
      spec.difficultyLevel = levels.empty() ? 1 : levels[std::max(0, tier)];
      spec.sources = 3 + (index % 3 == 0 ? 1 : 0);
      spec.others = 5 + rng.Range(0, 2);
      // Odd records get three rows where the context supports them, and fall back after 24 failed
      // attempts.
      spec.threeRows = context_.supportsThreeRows && attempt < 24 && index % 2 == 1;
      // Tier 2 asks for 6 or 7; with a colorListCount of 7 the cap is 6. The cap itself never
      // drops below 4.
      spec.allColorValue = std::min(4 + tier + rng.Range(0, 1), std::max(4, context_.colorListCount - 1));
      auto record = BuildLimitedTimeRecord(context_, spec, index, rng);
      if (!record) continue;
      auto problems = CheckNormalBoardRecord(context_, LevelKind::LimitedTime, *record);
      if (!problems.empty()) {
        why = problems.front();
        continue;
      }
      o.ok = true;
      o.texts.push_back(WriteRecord(*record));
      o.pipes = static_cast<int>(record->ids->size() / 4);
      return o;
    }
    o.error = tx::Format("limited-time level {0}: ", index) + why;
    return o;
  }

  const LevelContext& context_;
  const std::vector<std::string>& handMade_;
  const ContentOptions& options_;
  std::vector<std::optional<Data::NewLevelData>> baseRecords_;
};

// Each line gets its own newline, the last one included.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  return text;
}

}  // namespace

ContentResult GenerateContent(const LevelContext& context, const std::vector<std::string>& handMade,
                              const ContentOptions& options) {
  ContentResult result;
  std::vector<Job> jobs;
  const int handCount = std::min<int>(static_cast<int>(handMade.size()), options.normalLevels);
  // Level l sits at index l - 1; the head run and the summary both count on that.
  for (int l = 1; l <= options.normalLevels; ++l) jobs.push_back({l <= handCount ? JobKind::HandMade : JobKind::Normal, l, 0});
  // These marks cut the outcomes back into files, each ending where the next begins, so the kinds
  // have to be pushed in this order.
  const size_t overlaysAt = jobs.size();
  for (int f = 0; f < 3; ++f)
    for (int l = 1; l <= std::min(options.overlayLevels, options.normalLevels); ++l) jobs.push_back({JobKind::Overlay, l, f});
  const size_t bigPipeAt = jobs.size();
  jobs.push_back({JobKind::BigPipe1, 1, 0});
  const size_t difficultAt = jobs.size();
  for (int l = 1; l <= options.normalLevels; ++l)
    if (context.IsDifficultLevel(l)) jobs.push_back({JobKind::Difficult, l, 0});
  const size_t coinAt = jobs.size();
  for (int i = 1; i <= options.coinLevels; ++i) jobs.push_back({JobKind::Coin, i, 0});
  const size_t limitedAt = jobs.size();
  for (int i = 1; i <= options.limitedTimeLevels; ++i) jobs.push_back({JobKind::LimitedTime, i, 0});
  const size_t dailyAt = jobs.size();
  if (options.dailyChallenges)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= DaysInMonth(m); ++d) jobs.push_back({JobKind::Daily, d, m});

  // Parallel to jobs and sized up front, so threads write separate elements without a lock.
  std::vector<Outcome> outcomes(jobs.size());
  std::atomic<size_t> done{0};
  auto runAll = [&](const Generator& generator, size_t from, size_t to) {
    // The slowest jobs first, so the threads finish together.
    std::vector<size_t> order;
    for (size_t i = from; i < to; ++i) order.push_back(i);
    // Reorders the work list, not the jobs, so the outcomes stay in file order.
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return jobs[i].kind == JobKind::Difficult; });
    std::atomic<size_t> next{0};
    auto work = [&] {
      while (true) {
        const size_t k = next.fetch_add(1);
        if (k >= order.size()) return;
        outcomes[order[k]] = generator.Run(jobs[order[k]]);
        // done lives outside runAll, so progress counts on over both runs.
        const size_t finished = done.fetch_add(1) + 1;
        if (options.progress && finished % 250 == 0)
          options.progress(tx::Format("{0} of {1} levels made", finished, jobs.size()));
      }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, options.threads); ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
  };

  // The head of the normal file first: the openings and difficult variants
  // of those levels follow what the head holds, so a run over its own output
  // (the head then read back as the hand-made levels) makes the same files.
  const size_t head = static_cast<size_t>(std::min(kHandMadeLevels, options.normalLevels));
  // The temporary generator lives until runAll returns, and by then its threads have been joined.
  runAll(Generator(context, handMade, options), 0, head);
  std::vector<std::string> headTexts;
  for (size_t i = 0; i < head; ++i)
    if (outcomes[i].ok && !outcomes[i].texts.empty()) headTexts.push_back(outcomes[i].texts.front());
  // headTexts is indexed by level, so a single gap would shift the later ones; the run ends here
  // instead.
  if (headTexts.size() != head) {
    for (size_t i = 0; i < head; ++i)
      if (!outcomes[i].ok) result.errors.push_back(outcomes[i].error);
    return result;
  }
  // This generator's base records are the head just made, so overlays and difficult variants of
  // those levels are modelled on what the normal file really holds.
  runAll(Generator(context, headTexts, options), head, jobs.size());

  for (size_t i = 0; i < outcomes.size(); ++i)
    if (!outcomes[i].ok) result.errors.push_back(outcomes[i].error);
  if (!result.errors.empty()) return result;

  // Takes outcomes from from up to but not including to. A difficult job adds five lines, so lines
  // and jobs do not match one to one.
  auto collect = [&](size_t from, size_t to) {
    std::vector<std::string> lines;
    for (size_t i = from; i < to; ++i)
      for (const auto& t : outcomes[i].texts) lines.push_back(t);
    return lines;
  };
  result.files.push_back({LevelFilePaths::Normal, JoinLines(collect(0, overlaysAt))});
  // The overlays were pushed one file after another with equal lengths: 300 jobs make 100 each.
  const size_t perOverlay = (bigPipeAt - overlaysAt) / 3;
  const char* overlayPaths[3] = {LevelFilePaths::New, LevelFilePaths::New2, LevelFilePaths::Ab3};
  for (size_t f = 0; f < 3; ++f)
    result.files.push_back({overlayPaths[f], JoinLines(collect(overlaysAt + f * perOverlay, overlaysAt + (f + 1) * perOverlay))});
  result.files.push_back({LevelFilePaths::BigPipe1, JoinLines(collect(bigPipeAt, difficultAt))});
  result.files.push_back({LevelFilePaths::Difficult, JoinLines(collect(difficultAt, coinAt))});
  result.files.push_back({LevelFilePaths::Gold, JoinLines(collect(coinAt, limitedAt))});
  result.files.push_back({LevelFilePaths::LimitedTime, JoinLines(collect(limitedAt, dailyAt))});
  if (options.dailyChallenges) {
    size_t at = dailyAt;
    for (int m = 1; m <= 12; ++m) {
      // Has to step by the same month lengths that were used to queue the daily jobs.
      const size_t n = static_cast<size_t>(DaysInMonth(m));
      result.files.push_back({std::string(LevelFilePaths::Daily) + std::to_string(m), JoinLines(collect(at, at + n))});
      at += n;
    }
  }

  // A summary: the curve per hundred levels and the difficult variants.
  for (int from = 1; from <= options.normalLevels; from += 100) {
    int colors = 0, pipes = 0, pours = 0, n = 0;
    // n counts the levels really visited, so a short last block is averaged over its own size:
    // 1450 levels end with a block of 50.
    for (int l = from; l < from + 100 && l <= options.normalLevels; ++l, ++n) {
      colors += outcomes[l - 1].colors;
      pipes += outcomes[l - 1].pipes;
      pours += outcomes[l - 1].solution;
    }
    if (n)
      result.report.push_back(tx::Format("levels {0}-{1}: {2} colours, {3} pipes, {4} pours on average", from,
                                         from + n - 1, tx::FloatText(colors / static_cast<double>(n)),
                                         tx::FloatText(pipes / static_cast<double>(n)),
                                         tx::FloatText(pours / static_cast<double>(n))));
  }
  int rising = 0, variants = 0;
  for (size_t i = difficultAt; i < coinAt; ++i) {
    ++variants;
    const auto& d = outcomes[i].difficulty;
    // Sorted with no equal neighbours means strictly rising; 3, 5, 5 is sorted but does not count.
    if (std::is_sorted(d.begin(), d.end()) && std::adjacent_find(d.begin(), d.end()) == d.end()) ++rising;
  }
  result.report.push_back(tx::Format("difficult levels: {0}, with strictly rising measured difficulty: {1}", variants,
                                     rising));
  result.ok = true;
  return result;
}

}  // namespace levelgen
