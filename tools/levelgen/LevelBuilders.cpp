/*
 * Builds level records from specs by random choice, with one builder each for normal, big-pipe and
 * limited-time boards, plus a check that puts a tutorial record on a real board. The normal
 * builder keeps one PipePlan per pipe and fills it in steps: roles, blockers, dealt units, cloth
 * colours, curtain keys, hidden marks. Only then are the plans turned into the record's arrays and
 * strings. The steps depend on this order, because keys and cloths need dealt layers. Every record
 * stores four ids per pipe, top first, with zeros above the water. All draws come from the
 * caller's LevelRng in sequence, so adding or moving one shifts the later ones.
 */
#include "tools/levelgen/LevelBuilders.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "puzzle/level/LevelRows.h"
#include "puzzle/level/RecordText.h"

namespace levelgen {

namespace tx = Data::text;

namespace {

// Fill pipes share the dealt units, Empty ones are the spares, Mono is a spare that got a few
// units of one colour, and Short holds no layers because its units wait in a queue.
enum class Role { Fill, Empty, Short, Mono };

// The working state of one pipe, indexed in board order like the row data. The blocker steps set
// the flags, and the deal later reads role and size to fill the layers.
struct PipePlan {
  Role role = Role::Fill;
  int monoColor = 0, monoCount = 0;
  bool base = false, package = false, linked = false, scroll = false, curtain = false, carrier = false;
  int cloth = 0, label = 0;
  int size = 0;             // units dealt (fill pipes)
  std::vector<int> layers;  // top first
  bool Covered() const { return cloth > 0 || package || scroll || curtain; }
  // Wider than Covered: it also counts blockers that leave the water in reach, and the short pipe,
  // so that a blocker asking here does not land on them.
  bool Taken() const { return Covered() || base || linked || carrier || label > 0 || role == Role::Short; }
};

// Length of the single-colour run at the top: {2,2,5} gives 2 and {5,2,2} gives 1. A result equal
// to the layer count means the pipe holds one colour only.
int TopRun(const std::vector<int>& layers) {
  if (layers.empty()) return 0;
  int n = 0;
  for (int c : layers) {
    if (c != layers.front()) break;
    ++n;
  }
  return n;
}

// Rows and places count from 0 in LevelRows but from 1 in the record strings, so the third pipe of
// the first row becomes "1_3".
std::string RowIndex(const Data::LevelRows& rows, int pipe) {
  return tx::Format("{0}_{1}", rows.row[pipe] + 1, rows.indexInRow[pipe] + 1);
}

// The pipes of one row in board order.
std::vector<int> RowPipes(const Data::LevelRows& rows, int row) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(rows.row.size()); ++i)
    if (rows.row[i] == row) out.push_back(i);
  return out;
}

// Highest row index plus one. The empty case is answered first because max_element would have
// nothing to point at.
int RowCount(const Data::LevelRows& rows) {
  return rows.row.empty() ? 0 : *std::max_element(rows.row.begin(), rows.row.end()) + 1;
}

}  // namespace

// Fails on the first thing that cannot be placed and never retries with another layout; only the
// deal of units is repeated. The caller can call again with the same rng to get different draws.
std::optional<Data::NewLevelData> BuildNormalRecord(const LevelContext& context, const NormalSpec& spec, LevelRng& rng,
                                                    std::string* why) {
  // The reason is stored only if the caller passed a string, since why defaults to null. Each
  // failing step returns through here.
  auto fail = [why](std::string text) -> std::optional<Data::NewLevelData> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  const int hidden = context.HiddenColorId();
  std::vector<int> palette;
  // Usable colours run from 1 to one below the hidden colour, which is the last palette entry:
  // with 12 entries the builder picks from 1 to 11.
  for (int c = 1; c < hidden; ++c) palette.push_back(c);
  const int C = spec.colors;
  if (C < 1 || C > static_cast<int>(palette.size())) return fail("not enough colours in the palette");
  rng.Shuffle(palette);
  std::vector<int> colors(palette.begin(), palette.begin() + C);

  const int shorts = std::min(1, spec.count(Blocker::ShortPipe));
  const int needPool = spec.count(Blocker::Base) + spec.count(Blocker::Link) + spec.count(Blocker::Label);
  // Each base, link and label uses up a spare, so the spares are raised to at least one more than
  // their number: two bases and one link ask for four. A link may also take a second spare as its
  // partner, so later steps can still run out and must check.
  const int spares = std::max(spec.spares, needPool > 0 ? needPool + 1 : spec.spares);
  const int T = C + spares + shorts;
  if (T > context.maxBoardPipes) return fail(tx::Format("{0} pipes do not fit the board", T));

  Data::NewLevelData record;
  record.levelId = spec.level;
  if (spec.threeRows && T >= 9) {
    // Splits the pipes as evenly as possible with the longer rows first: 10 pipes give 4, 3, 3 and
    // 11 give 4, 4, 3. Below 9 pipes rowDatas stays unset and LevelRows chooses the split.
    const int a = (T + 2) / 3, b = (T - a + 1) / 2;
    record.rowDatas = std::vector<int>{a, b, T - a - b};
  }
  const auto rows = Data::LevelRows::Split(T, record.rowDatas);
  std::vector<PipePlan> plans(T);

  // Roles: the short pipe ends the last row; spares anywhere (not the first
  // pipe of a tutorial level, where the finger starts).
  for (int s = 0; s < shorts; ++s) plans[T - 1 - s].role = Role::Short;
  std::vector<int> candidates;
  for (int i = 0; i < T; ++i)
    if (plans[i].role != Role::Short && !(spec.tutorial && i == 0)) candidates.push_back(i);
  rng.Shuffle(candidates);
  std::vector<int> pool;
  // The candidates are already shuffled, so taking the first ones is a random choice. The pool
  // keeps that order, and takePool and the links walk it from the front.
  for (int k = 0; k < spares && k < static_cast<int>(candidates.size()); ++k) {
    plans[candidates[k]].role = Role::Empty;
    pool.push_back(candidates[k]);
  }
  std::set<int> monoColors;
  // Turns a spare into a Mono pipe with the given chance per thousand, otherwise leaves it empty.
  // A colour serves one Mono pipe at most and gives it at most three of its four units, so such a
  // pipe never starts finished and takeUnit finds all it asks for.
  auto makeMono = [&](PipePlan& p, int chance) {
    if (!rng.Chance(chance)) return;
    std::vector<int> free;
    for (int c : colors)
      if (!monoColors.count(c)) free.push_back(c);
    if (free.empty()) return;
    p.role = Role::Mono;
    p.monoColor = rng.Pick(free);
    monoColors.insert(p.monoColor);
    p.monoCount = spec.forceMarkOn ? 1 : rng.Range(1, 3);
  };
  auto takePool = [&]() -> int {
    for (int i : pool)
      if (!plans[i].Taken()) return i;
    return -1;
  };

  for (int k = 0; k < spec.count(Blocker::Base); ++k) {
    const int p = takePool();
    if (p < 0) return fail("no pipe for a base");
    plans[p].base = true;
    // Called after the flag is set; the role change from Empty to Mono does not free the pipe,
    // because Taken looks at the base flag.
    makeMono(plans[p], 600);
  }
  std::vector<std::string> links;
  for (int k = 0; k < spec.count(Blocker::Link); ++k) {
    bool placed = false;
    for (int p : pool) {
      if (plans[p].Taken()) continue;
      // A partner must be the direct neighbour in the same row and still free. It may be a filled
      // pipe or another spare; the short pipe is ruled out by Taken.
      std::vector<int> sides;
      for (int q = 0; q < T; ++q)
        if (q != p && rows.row[q] == rows.row[p] && std::abs(rows.indexInRow[q] - rows.indexInRow[p]) == 1 &&
            !plans[q].Taken())
          sides.push_back(q);
      if (sides.empty()) continue;
      const int q = rng.Pick(sides);
      plans[p].linked = plans[q].linked = true;
      makeMono(plans[p], 500);
      // The string names the left pipe of the pair and the length 2. Pipes at indexes 2 and 3 of
      // the first row give "1_3_2", whichever of them came from the pool.
      const int first = std::min(rows.indexInRow[p], rows.indexInRow[q]);
      links.push_back(tx::Format("{0}_{1}_2", rows.row[p] + 1, first + 1));
      placed = true;
      break;
    }
    if (!placed) return fail("no room for a link");
  }
  std::vector<std::string> labels;
  for (int k = 0; k < spec.count(Blocker::Label); ++k) {
    const int p = takePool();
    if (p < 0) return fail("no pipe for a label");
    plans[p].label = rng.Pick(colors);
    labels.push_back(RowIndex(rows, p) + "_" + std::to_string(plans[p].label));
  }

  // Runs of covered pipes: a scroll at the end of a row, a curtain at its start.
  auto freeRun = [&](int row, int start, int n) {
    const auto list = RowPipes(rows, row);
    if (start < 0 || start + n > static_cast<int>(list.size())) return false;
    for (int k = start; k < start + n; ++k)
      if (plans[list[k]].Taken()) return false;
    return true;
  };
  std::vector<std::string> scrolls;
  for (int k = 0; k < spec.count(Blocker::Scroll); ++k) {
    bool placed = false;
    // Searches from the last row upwards and from the right end of each row. Start stops at 1, so
    // the first pipe of a row is never covered: a row of five with n = 2 tries starts 3, 2 and 1.
    for (int row = RowCount(rows) - 1; row >= 0 && !placed; --row) {
      const auto list = RowPipes(rows, row);
      const int len = static_cast<int>(list.size());
      if (len < 3) continue;
      const int n = len >= 5 && rng.Chance(500) ? 2 : 1;
      for (int start = len - n; start >= 1 && !placed; --start) {
        if (!freeRun(row, start, n)) continue;
        for (int j = start; j < start + n; ++j) plans[list[j]].scroll = true;
        scrolls.push_back(tx::Format("{0}_{1}_{2}", row + 1, start + 1, n));
        placed = true;
      }
    }
    if (!placed) return fail("no room for a scroll");
  }
  struct CurtainRun {
    int row, start, n;
  };
  std::vector<CurtainRun> curtains;
  for (int k = 0; k < spec.count(Blocker::Curtain); ++k) {
    bool placed = false;
    const int rowsHere = RowCount(rows);
    // With several rows the search begins at the second and wraps round, so the first row is tried
    // last: three rows go 1, 2, 0. With a single row it begins there.
    const int firstRow = rowsHere > 1 ? 1 : 0;
    for (int r = 0; r < rowsHere && !placed; ++r) {
      const int row = (firstRow + r) % rowsHere;
      const auto list = RowPipes(rows, row);
      const int n = static_cast<int>(list.size()) >= 4 && rng.Chance(400) ? 2 : 1;
      for (int start = 0; start + n <= static_cast<int>(list.size()) && !placed; ++start) {
        if (!freeRun(row, start, n)) continue;
        for (int j = start; j < start + n; ++j) plans[list[j]].curtain = true;
        curtains.push_back({row, start, n});
        placed = true;
      }
    }
    if (!placed) return fail("no room for a curtain");
  }
  for (int k = 0; k < spec.count(Blocker::Package); ++k) {
    std::vector<int> fit;
    for (int p = 0; p < T; ++p) {
      // Only filled pipes can be packaged, and each needs a direct neighbour in its row that is
      // neither the short pipe nor a package when the choice is made.
      if (plans[p].role != Role::Fill || plans[p].Taken()) continue;
      for (int q = 0; q < T; ++q)
        if (q != p && rows.row[q] == rows.row[p] && std::abs(rows.indexInRow[q] - rows.indexInRow[p]) == 1 &&
            plans[q].role != Role::Short && !plans[q].package) {
          fit.push_back(p);
          break;
        }
    }
    if (fit.empty()) return fail("no pipe for a package");
    plans[rng.Pick(fit)].package = true;
  }
  std::vector<int> clothPipes;
  for (int k = 0; k < spec.count(Blocker::Cloth); ++k) {
    std::vector<int> fit;
    for (int p = 0; p < T; ++p)
      if (plans[p].role == Role::Fill && !plans[p].Taken()) fit.push_back(p);
    if (fit.empty()) return fail("no pipe for a cloth");
    const int p = rng.Pick(fit);
    plans[p].cloth = -1;  // coloured once the layers are dealt
    clothPipes.push_back(p);
  }

  // Units: four of each colour; the mono pipes and the short pipe's queue
  // take theirs first, the rest is dealt to the filled pipes.
  std::vector<int> units;
  for (int c : colors)
    for (int j = 0; j < 4; ++j) units.push_back(c);
  // Removes one unit of the colour, so what stays in units is what is still to be dealt. Skipping
  // this for a Mono pipe would put more than four units of its colour on the board.
  auto takeUnit = [&](int color) {
    auto it = std::find(units.begin(), units.end(), color);
    if (it != units.end()) units.erase(it);
  };
  for (auto& p : plans)
    if (p.role == Role::Mono)
      for (int j = 0; j < p.monoCount; ++j) takeUnit(p.monoColor);
  std::vector<int> queue;
  if (shorts) {
    const int q = rng.Range(2, spec.level < 200 ? 3 : 4);
    rng.Shuffle(units);
    queue.push_back(units.back());
    units.pop_back();
    // Looks for a unit of another colour than the first, so the queue mixes at least two colours
    // whenever the remaining units allow it. The loop must stop after the erase, as the indexes
    // have moved.
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i] != queue.front()) {
        queue.push_back(units[i]);
        units.erase(units.begin() + static_cast<long>(i));
        break;
      }
    }
    while (static_cast<int>(queue.size()) < q && !units.empty()) {
      queue.push_back(units.back());
      units.pop_back();
    }
    // Without this the first two entries would always differ, because of how they were picked.
    rng.Shuffle(queue);
  }
  std::vector<int> fills;
  for (int p = 0; p < T; ++p)
    if (plans[p].role == Role::Fill) fills.push_back(p);
  if (fills.empty()) return fail("no pipe to fill");
  // Slots left over once every unit has a place. Five filled pipes hold 20; if the queue took 3
  // units and a Mono pipe 2, then 15 remain and the deficit is 5.
  int deficit = 4 * static_cast<int>(fills.size()) - static_cast<int>(units.size());
  if (deficit < 0) return fail("more units than room");
  for (int p : fills) plans[p].size = 4;
  // Takes one slot at a time from a random pipe, never below two units. Each pass lowers the
  // deficit or fails, so the loop ends, and afterwards the sizes add up to exactly units.size(),
  // which the deal relies on for its slices.
  while (deficit > 0) {
    std::vector<int> shrinkable;
    for (int p : fills)
      if (plans[p].size > 2) shrinkable.push_back(p);
    if (shrinkable.empty()) return fail("too much room left to deal");
    --plans[rng.Pick(shrinkable)].size;
    --deficit;
  }
  bool dealt = false;
  // Reshuffles until a deal passes or 80 tries are spent. A pipe with four of one colour rejects
  // the deal, as does a second pipe with a top run of three or more. Pipes of a single colour,
  // such as {3,3}, are limited to one below level 30 and to none from there on.
  for (int attempt = 0; attempt < 80 && !dealt; ++attempt) {
    rng.Shuffle(units);
    size_t at = 0;
    int longRuns = 0, oneColour = 0;
    bool full = false;
    for (int p : fills) {
      auto& layers = plans[p].layers;
      layers.assign(units.begin() + static_cast<long>(at), units.begin() + static_cast<long>(at + plans[p].size));
      at += plans[p].size;
      const int run = TopRun(layers);
      if (run == 4) full = true;
      if (run >= 3) ++longRuns;
      if (run == static_cast<int>(layers.size())) ++oneColour;
    }
    dealt = !full && longRuns <= 1 && oneColour <= (spec.level < 30 ? 1 : 0);
  }
  if (!dealt) return fail("no deal without a finished pipe");
  // Mono pipes get their layers only after the deal, which hands units to filled pipes alone;
  // their units were taken out beforehand.
  for (auto& p : plans)
    if (p.role == Role::Mono) p.layers.assign(p.monoCount, p.monoColor);
  if (shorts) plans[T - 1].layers.clear();

  // Colours for the cloths: one that still has units the player can reach.
  auto reachable = [&](int color) {
    int n = 0;
    for (const auto& p : plans)
      if (!p.Covered())
        for (int c : p.layers) n += c == color;
    for (int c : queue) n += c == color;
    return n;
  };
  for (int p : clothPipes) {
    // A colour needs at least two units within reach, and units waiting in the short pipe's queue
    // count towards that.
    std::vector<int> fit;
    for (int c : colors)
      if (reachable(c) >= 2) fit.push_back(c);
    if (fit.empty()) return fail("no colour for a cloth");
    plans[p].cloth = rng.Pick(fit);
  }

  // Curtain keys: on a layer under the top run of an uncovered pipe.
  const auto& keyLooks = context.pipeCommonConfigs.PipeCurtainKeyConfigs;
  std::vector<std::string> curtainItems;
  for (const auto& run : curtains) {
    if (keyLooks.empty()) return fail("no curtain key looks");
    std::vector<int> fit;
    for (int p : fills) {
      const auto& l = plans[p].layers;
      // The pipe must be free of blockers, so a key never ends up behind a curtain, and must have
      // a layer of another colour under its top run. Marking it as carrier keeps a second key off
      // it.
      if (!plans[p].Taken() && l.size() >= 2 && TopRun(l) < static_cast<int>(l.size())) fit.push_back(p);
    }
    if (fit.empty()) return fail("no pipe for a curtain key");
    const int p = rng.Pick(fit);
    plans[p].carrier = true;
    const int n = static_cast<int>(plans[p].layers.size());
    const int t = TopRun(plans[p].layers);
    // Layers count from 1 at the top slot to 4 at the bottom. With n = 3 layers and a top run of t
    // = 1, the water fills 2 to 4 and the run is 2, so the key goes on 3 or 4.
    const int layer = rng.Range(4 - n + t + 1, 4);
    const int keyId = rng.Pick(keyLooks).keyId;
    curtainItems.push_back(tx::Format("{0}_{1}_{2},", run.row + 1, run.start + 1, run.n) + RowIndex(rows, p) +
                           tx::Format("_{0}_{1}", layer, keyId));
  }

  // Hidden layers: under the top of pipes that can pour them out.
  std::vector<int> marks(4 * T, 0);
  bool anyMark = false;
  if (!spec.forceMarkOn && spec.hiddenPerMille > 0) {
    for (int p : fills) {
      const int n = static_cast<int>(plans[p].layers.size());
      for (int k = 5 - n; k < 4; ++k) {  // slots below the top layer (slot 4 - n)
        if (rng.Chance(spec.hiddenPerMille)) {
          marks[4 * p + k] = 1;
          anyMark = true;
        }
      }
    }
  }

  std::vector<int> ids(4 * T, 0), cloth(T, 0), base(T, 0), package(T, 0);
  bool anyCloth = false, anyBase = false, anyPackage = false;
  for (int p = 0; p < T; ++p) {
    const auto& l = plans[p].layers;
    // Pushes the layers down to the bottom slots: three layers fill slots 1 to 3 and slot 0 stays
    // 0. The big-pipe check reports a zero under water as a fault, so the zeros must be on top.
    for (size_t k = 0; k < l.size(); ++k) ids[4 * p + (4 - l.size()) + k] = l[k];
    if (plans[p].cloth > 0) cloth[p] = plans[p].cloth, anyCloth = true;
    if (plans[p].base) base[p] = 1, anyBase = true;
    if (plans[p].package) package[p] = 1, anyPackage = true;
  }
  record.ids = ids;
  // The optional arrays are set only if some entry is not zero, so a record without a blocker
  // carries no array for it.
  if (anyMark) record.markIds = marks;
  record.forceMarkOn = spec.forceMarkOn;
  if (anyCloth) record.clothIds = cloth;
  if (anyBase) record.BaseIds = base;
  if (anyPackage) record.PackageIds = package;
  if (shorts) {
    std::string list;
    for (int c : queue) list += (list.empty() ? "" : ",") + std::to_string(c);
    // The queue is written after the pipe's position, as in "2_4:3,1,5". The short pipe is always
    // the last one, at T - 1.
    record.shortPipeData = RowIndex(rows, T - 1) + ":" + list;
  }
  auto join = [](const std::vector<std::string>& items, const char* separator) {
    std::string s;
    for (const auto& i : items) s += (s.empty() ? "" : separator) + i;
    return s;
  };
  // A curtain item holds a comma between its run and its key, so the items need a different
  // separator.
  if (!curtainItems.empty()) record.curtainData = join(curtainItems, "|");
  if (!links.empty()) record.linkData = join(links, ",");
  if (!scrolls.empty()) record.scrollData = join(scrolls, "|");
  if (!labels.empty()) record.labelData = join(labels, "|");
  return record;
}

std::vector<std::string> CheckTutorialNeeds(const LevelContext& context, const Data::NewLevelData& record, int level) {
  std::vector<std::string> problems;
  // Other levels have no tutorial needs and pass at once. Level 3 only has to build.
  if (level < 1 || level > 3) return problems;
  LevelBoard level_(context, LevelKind::Normal, true);
  if (!level_.Build(record)) return {"the board refuses the record"};
  const auto& b = level_.board();
  // Looks for another interactive pipe for which the board's own answer equals the wanted one:
  // legal = true finds a pour that is allowed, false one that is refused.
  auto targets = [&](const PipeModel& from, bool legal) {
    for (const auto& to : b.Pipes)
      if (to.get() != &from && to->IsCanInteractive() && b.IsPlayablePour(from, *to) == legal) return true;
    return false;
  };
  if (level == 1) {
    if (b.Pipes.empty() || !b.Pipes[0]->HasWater() || !targets(*b.Pipes[0], true))
      problems.push_back("level 1: the first pipe must hold water and have a legal target");
  }
  if (level == 2) {
    bool both = false;
    // Both targets must belong to the same source pipe; one pipe with a legal and another with an
    // illegal target is not enough.
    for (const auto& p : b.Pipes)
      if (p->HasWater() && p->IsCanBeSelected() && targets(*p, true) && targets(*p, false)) both = true;
    if (!both) problems.push_back("level 2: no pipe has both a legal and an illegal target");
  }
  return problems;
}

// Returns nullopt without a reason when the spec does not fit the palette or the slots, or when no
// shuffle is good enough.
std::optional<Data::DailyChallengeLevelData> BuildBigPipeRecord(const LevelContext& context, const BigPipeSpec& spec,
                                                                int levelId, LevelRng& rng) {
  const int hidden = context.HiddenColorId();
  std::vector<int> palette;
  for (int c = 1; c < hidden; ++c) palette.push_back(c);
  if (static_cast<int>(palette.size()) < spec.otherColors + 1 || spec.smallPipes < 1) return std::nullopt;
  rng.Shuffle(palette);
  const int special = palette[0];
  std::vector<int> others(palette.begin() + 1, palette.begin() + 1 + spec.otherColors);
  const int P = spec.smallPipes;
  // Units on the small pipes: four pipes with 4 free slots hold 12. There must be room for the big
  // pipe's colour and at least one unit of each other colour.
  const int total = 4 * P - spec.freeSlots;
  if (total < spec.specialUnits + spec.otherColors || spec.specialUnits < 1) return std::nullopt;

  std::vector<int> sizes(P, 4);
  // Free slots are removed one by one, so one pipe may lose all four and start empty.
  for (int k = 0; k < spec.freeSlots; ++k) {
    std::vector<int> fit;
    for (int p = 0; p < P; ++p)
      if (sizes[p] > 0) fit.push_back(p);
    --sizes[rng.Pick(fit)];
  }
  std::vector<std::vector<int>> layers(P);
  if (spec.topOnly) {
    // The big pipe's colour on top of the first pipes, the rest below.
    std::vector<int> rest;
    // Deals the other colours in turn to keep their counts within one of each other: 8 units of
    // two colours give 4 each.
    for (int k = 0; k < total - spec.specialUnits; ++k) rest.push_back(others[k % others.size()]);
    rng.Shuffle(rest);
    int left = spec.specialUnits;
    // Layers are listed top first, so the special units go in before the rest. With sizes 3, 3, 2,
    // 4 and four special units, the first pipe is all special and the second has one on top of two
    // others.
    for (int p = 0; p < P; ++p) {
      int put = std::min(left, sizes[p]);
      for (int k = 0; k < put; ++k) layers[p].push_back(special);
      left -= put;
      while (static_cast<int>(layers[p].size()) < sizes[p] && !rest.empty()) {
        layers[p].push_back(rest.back());
        rest.pop_back();
      }
    }
    if (left > 0) return std::nullopt;
  } else {
    std::vector<int> units(spec.specialUnits, special);
    for (int k = 0; k < total - spec.specialUnits; ++k) units.push_back(others[k % others.size()]);
    bool fine = false;
    for (int attempt = 0; attempt < 60 && !fine; ++attempt) {
      rng.Shuffle(units);
      size_t at = 0;
      int buried = 0, onTop = 0;
      for (int p = 0; p < P; ++p) {
        layers[p].assign(units.begin() + static_cast<long>(at), units.begin() + static_cast<long>(at + sizes[p]));
        at += sizes[p];
        for (size_t k = 0; k < layers[p].size(); ++k) (k == 0 ? onTop : buried) += layers[p][k] == special;
      }
      // At least half of the special units must lie under a top layer and at least one on top: of
      // four, two or more buried. A single unit can never meet both, so this branch needs two or
      // more.
      fine = buried * 2 >= spec.specialUnits && onTop >= 1;
    }
    if (!fine) return std::nullopt;
  }

  Data::DailyChallengeLevelData r;
  r.levelId = levelId;
  std::vector<int> ids(4 * P, 0);
  for (int p = 0; p < P; ++p)
    for (size_t k = 0; k < layers[p].size(); ++k) ids[4 * p + (4 - layers[p].size()) + k] = layers[p][k];
  r.ids = ids;
  r.specialColorId = special;
  r.startValue = spec.startValue;
  // Start value plus every special unit, so the big pipe is full exactly when all of them are in;
  // CheckBigPipeRecord tests the same sum.
  r.maxValue = spec.startValue + spec.specialUnits;
  const auto& types = context.specialPipeTypes;
  // The type grows with the capacity: 5 gives the first configured type, 10 the second and 14 the
  // third. A shorter list falls back to its last entry.
  const int band = r.maxValue <= 8 ? 0 : r.maxValue <= 12 ? 1 : 2;
  r.specialPipeType = types.empty() ? 1 : types[std::min<size_t>(band, types.size() - 1)];
  r.smallPipeScale = spec.smallPipeScale;

  // The big pipe at the top, the small pipes in one or two rows below it.
  const float H = context.playAreaSize.y;
  const float w = context.templates.small.x * spec.smallPipeScale;
  const float h = context.templates.small.y * spec.smallPipeScale;
  r.specialPosition = {0, std::round(H / 2 - 60)};
  const int rowsHere = P <= 4 ? 1 : 2;
  // The upper row takes the extra pipe: five pipes give 3 and 2.
  const int upper = (P + rowsHere - 1) / rowsHere;
  std::vector<Data::PipePosition> positions;
  for (int p = 0; p < P; ++p) {
    const int row = p < upper ? 0 : 1;
    const int inRow = row == 0 ? upper : P - upper;
    const int index = row == 0 ? p : p - upper;
    const float step = w + 60;
    // Centres each row on x = 0: three pipes stand at -step, 0 and step, two at half a step either
    // side. Positions mark the top centre of a pipe, so the second row starts one pipe height plus
    // 80 lower.
    const float x = (static_cast<float>(index) - static_cast<float>(inRow - 1) / 2) * step;
    const float y = -static_cast<float>(row) * (h + 80);
    positions.push_back({std::round(x), std::round(y)});
  }
  r.normalPositions = positions;
  return r;
}

std::optional<Data::NewLevelData> BuildLimitedTimeRecord(const LevelContext& context, const LimitedTimeSpec& spec,
                                                         int levelId, LevelRng& rng) {
  const int hidden = context.HiddenColorId();
  // Starting points whose palette walk stays below the hidden colour.
  std::vector<int> starts;
  const auto& ids = context.paletteColorIds;
  // The walk is the first allColorValue palette entries, in list order, whose id is not below the
  // start. With ids 1 to 6, 6 hidden and three colours wanted, start 3 gives 3, 4, 5 and is kept;
  // start 4 reaches 6 and start 5 finds only two, so both are dropped.
  for (size_t i = 0; i < ids.size(); ++i) {
    std::vector<int> walk;
    for (size_t j = 0; j < ids.size() && static_cast<int>(walk.size()) < spec.allColorValue; ++j)
      if (ids[j] >= ids[i]) walk.push_back(ids[j]);
    if (static_cast<int>(walk.size()) == spec.allColorValue &&
        std::all_of(walk.begin(), walk.end(), [&](int c) { return c >= 1 && c < hidden; }))
      starts.push_back(ids[i]);
  }
  if (starts.empty()) return std::nullopt;
  Data::NewLevelData r;
  r.levelId = levelId;
  r.startColorId = rng.Pick(starts);
  r.allColorValue = spec.allColorValue;
  r.difficultyLevel = spec.difficultyLevel;
  std::vector<int> walk;
  for (int c : ids)
    if (c >= r.startColorId && static_cast<int>(walk.size()) < spec.allColorValue) walk.push_back(c);

  const int T = spec.sources + spec.others;
  if (spec.threeRows) {
    // The first row always holds the sources; the others are split with the extra pipe in the
    // second row, so five give 3 and 2.
    const int b = (spec.others + 1) / 2;
    r.rowDatas = std::vector<int>{spec.sources, b, spec.others - b};
  } else {
    r.rowDatas = std::vector<int>{spec.sources, spec.others};
  }
  std::vector<int> all(4 * T, 0);
  for (int p = 0; p < spec.sources; ++p) {
    // Sources start as a refill leaves them: four different colours.
    std::vector<int> four = walk;
    rng.Shuffle(four);
    // The colours differ only if the walk has at least four; a shorter one repeats, which
    // CheckNormalBoardRecord reports through allColorValue.
    for (int k = 0; k < 4; ++k) all[4 * p + k] = four[k % four.size()];
  }
  for (int p = spec.sources; p < T; ++p) {
    if (rng.Chance(450)) continue;  // an empty pipe to pour into
    // One to three units at the bottom, so each of these pipes keeps a free slot: n = 2 fills
    // slots 2 and 3.
    const int n = rng.Range(1, 3);
    for (int k = 4 - n; k < 4; ++k) all[4 * p + k] = rng.Pick(walk);
  }
  r.ids = all;
  return r;
}

}  // namespace levelgen
