/*
 * Turns a level number into a spec, or reads a spec back from a finished record. PlanNormalLevel
 * settles colours and spares first, then hidden layers, then blockers, each step adjusting what
 * the earlier ones chose, and Lean shifts the result for variants. The random draws come from one
 * generator in a fixed order, so adding or moving a draw changes the plans that follow from a
 * seed.
 */
#include "tools/levelgen/LevelPlan.h"

#include <algorithm>
#include <set>

#include "puzzle/level/RecordText.h"

namespace levelgen {

namespace tx = Data::text;

const char* BlockerName(Blocker kind) {
  switch (kind) {
    case Blocker::Cloth: return "cloth";
    case Blocker::Base: return "base";
    case Blocker::Package: return "package";
    case Blocker::Link: return "link";
    case Blocker::Curtain: return "curtain";
    case Blocker::ShortPipe: return "short pipe";
    case Blocker::Scroll: return "scroll";
    case Blocker::Label: return "label";
  }
  return "?";
}

namespace {
bool AnyPositive(const std::optional<std::vector<int>>& values) {
  return values && std::any_of(values->begin(), values->end(), [](int v) { return v > 0; });
}
int CountPositive(const std::optional<std::vector<int>>& values) {
  return values ? static_cast<int>(std::count_if(values->begin(), values->end(), [](int v) { return v > 0; })) : 0;
}
// Counts the pieces that hold more than blanks: "a| |b" split at '|' gives 2.
int Items(const std::optional<std::string>& text, char separator) {
  if (!Data::NewLevelData::HasText(text)) return 0;
  int n = 0;
  for (auto piece : tx::Split(*text, separator))
    if (!tx::Trim(piece).empty()) ++n;
  return n;
}
}  // namespace

std::array<bool, kBlockerKinds> BlockersIn(const Data::NewLevelData& r) {
  std::array<bool, kBlockerKinds> in{};
  in[static_cast<int>(Blocker::Cloth)] = AnyPositive(r.clothIds);
  in[static_cast<int>(Blocker::Base)] = AnyPositive(r.BaseIds);
  in[static_cast<int>(Blocker::Package)] = AnyPositive(r.PackageIds);
  in[static_cast<int>(Blocker::Link)] = Data::NewLevelData::HasText(r.linkData);
  in[static_cast<int>(Blocker::Curtain)] = Data::NewLevelData::HasText(r.curtainData);
  in[static_cast<int>(Blocker::ShortPipe)] = Data::NewLevelData::HasText(r.shortPipeData);
  in[static_cast<int>(Blocker::Scroll)] = Data::NewLevelData::HasText(r.scrollData);
  in[static_cast<int>(Blocker::Label)] = Data::NewLevelData::HasText(r.labelData);
  return in;
}

// Entry k belongs to the blocker with value k, so Cloth starts at 33 and Label at 152; reordering
// the list or the enum changes which blocker is taught where.
std::vector<int> DefaultTeachLevels() { return {33, 47, 62, 78, 96, 114, 133, 152}; }

BlockerRules BlockerRulesFor(const LevelContext& context, int level) {
  BlockerRules rules;
  const auto& teach = context.teachLevels;
  for (int k = 0; k < kBlockerKinds; ++k) {
    // A kind without an entry gets a level too high to reach in practice, which keeps it out of
    // the plan.
    const int at = k < static_cast<int>(teach.size()) ? teach[k] : 10000000;
    rules.allowed[k] = level >= at;
    rules.required[k] = level == at;
  }
  return rules;
}

int MaxColors(const LevelContext& context) {
  // Two spares and a short pipe must still fit the layout tables.
  const int byPalette = std::max(2, context.colorListCount - 1);
  const int byBoard = std::max(3, context.maxBoardPipes - 3);
  // With 13 listed colours and 14 board pipes this is min(12, 11, 12) = 11.
  return std::min({byPalette, byBoard, 12});
}

// Works on its own copy, and the sign of `steps` decides which loop runs. Three steps easier from
// 8 colours, 1 spare and 400 hidden: the first halves hidden to 200, the second raises spares to
// 2, the third halves hidden to 100, which drops to 0.
NormalSpec Lean(NormalSpec spec, int steps, const LevelContext& context) {
  const int top = MaxColors(context);
  for (int s = 0; s < -steps; ++s) {
    if (spec.hiddenPerMille > 0 && s % 2 == 0) {
      spec.hiddenPerMille = spec.hiddenPerMille / 2;
      // Below 120 per mille the hidden layers go altogether, so repeated halving ends and later
      // steps can ease something else.
      if (spec.hiddenPerMille < 120) spec.hiddenPerMille = 0;
      spec.forceMarkOn = false;
    } else if (spec.spares < 2) {
      spec.spares = 2;
    } else if (spec.colors > 3) {
      --spec.colors;
    } else {
      spec.spares = 3;
    }
  }
  for (int s = 0; s < steps; ++s) {
    if (s % 2 == 0 && spec.colors < top) {
      // Harder steps alternate: two of them at level 100 take 8 colours and 0 hidden to 9 colours
      // and 200 hidden. Up to level 40 no hidden layers are added, and both steps go into colours
      // while there is room.
      ++spec.colors;
    } else if (spec.level > 40) {
      spec.hiddenPerMille = std::min(700, spec.hiddenPerMille + 200);
    } else if (spec.colors < top) {
      ++spec.colors;
    }
  }
  return spec;
}

NormalSpec PlanNormalLevel(const LevelContext& context, int level, int variant, LevelRng& rng) {
  NormalSpec spec;
  spec.level = level;
  const int top = MaxColors(context);
  // The first three levels are fixed: they draw no random numbers and ignore the variant.
  if (level <= 3) {
    spec.tutorial = level;
    spec.colors = std::min(top, level == 1 ? 2 : 3);
    spec.spares = level == 1 ? 1 : 2;
    return spec;
  }
  // The colour count climbs fast at first and flattens out; a ten-level
  // cycle puts a harder level on every tenth and a rest after it.
  int colors = 4 + 9 * level / (level + 300);
  // Indexed by the level's last digit. Level 100 starts from 4 + 900 / 400 = 6 colours and gets 7;
  // level 101 also starts from 6 and gets 5. The base alone can't pass 12, as the fraction stays
  // below 9.
  static constexpr int kCycle[10] = {1, -1, -1, 0, 0, 0, 0, 0, 1, 0};
  if (level > 10) colors += kCycle[level % 10];
  if (level > 60 && rng.Chance(150)) colors += rng.Chance(500) ? 1 : -1;
  spec.colors = std::clamp(colors, 3, top);
  spec.spares = 2;

  const BlockerRules rules = BlockerRulesFor(context, level);
  bool teaching = false;
  for (int k = 0; k < kBlockerKinds; ++k) {
    if (!rules.required[k]) continue;
    spec.blockers[k] = 1;
    teaching = true;
  }
  if (teaching) {
    // A blocker's first level shows it on a calm board.
    spec.colors = std::clamp(spec.colors - 1, 3, top);
    // Variants 1 to 5 become -2 to +2 steps, so variant 3 keeps the spec as planned.
    return variant > 0 ? Lean(spec, variant - 3, context) : spec;
  }

  // Fewer spare pipes later on, on a board with fewer colours.
  const int oneSpare = level < 150 ? 0 : std::min(400, (level - 150) / 3);
  // The chance is 0 at level 150, 100 per mille at 450 and stops at 400 from level 1350.
  if (rng.Chance(oneSpare)) {
    spec.spares = 1;
    spec.colors = std::clamp(spec.colors - 2, 4, top);
  }

  // Hidden layers from level 41.
  if (level >= 41) {
    const int share = std::min(600, 300 + (level - 41) / 4);
    if (rng.Chance(share)) {
      // Grows from 250 per mille at level 41 to the cap of 650 at level 1241, where the share of
      // such levels reaches its own cap of 600.
      spec.hiddenPerMille = std::min(650, 250 + (level - 41) / 3);
      if (level > 200 && rng.Chance(60)) spec.forceMarkOn = true;
    }
  }

  // Blockers: the kinds introduced so far, the newest a little more often;
  // every kind comes back within a few levels of its introduction.
  std::vector<int> kinds;
  for (int k = 0; k < kBlockerKinds; ++k)
    if (rules.allowed[k]) kinds.push_back(k);
  if (!kinds.empty()) {
    std::set<int> chosen;
    const auto& teach = context.teachLevels;
    for (int k : kinds) {
      const int since = level - teach[k];
      // A kind taught at level 33 is sure to return at 36, 40 and 45, whatever the roll below
      // says.
      if (since == 3 || since == 7 || since == 12) chosen.insert(k);
    }
    const int roll = static_cast<int>(rng.Below(100));
    // Rolls 0 to 34 ask for no kind, 35 to 79 for one and the rest for two. This is a minimum,
    // since kinds already forced in stay even when the roll asks for fewer.
    int wanted = roll < 35 ? 0 : roll < 80 ? 1 : 2;
    if (level > 400 && roll >= 90) wanted = 3;
    std::vector<int> pool;
    for (int k : kinds) {
      const int since = level - teach[k];
      const int weight = since < 30 ? 3 : since < 100 ? 2 : 1;
      // Repeats in the pool act as weights. Each kind goes in at least once, so the draw below can
      // still reach any kind not yet chosen.
      for (int w = 0; w < weight; ++w) pool.push_back(k);
    }
    while (static_cast<int>(chosen.size()) < wanted && chosen.size() < kinds.size()) chosen.insert(rng.Pick(pool));
    for (int k : chosen) {
      const auto b = static_cast<Blocker>(k);
      int count = 1;
      if ((b == Blocker::Cloth || b == Blocker::Package) && level > 150 && rng.Chance(350)) count = 2;
      spec.blockers[k] = count;
    }
    // Several kinds at once make a board tight, so this takes back a single-spare choice made
    // above and halves the hidden chance.
    if (chosen.size() >= 2) spec.spares = std::max(spec.spares, 2);
    if (chosen.size() >= 2 && spec.hiddenPerMille > 0) spec.hiddenPerMille /= 2;
  }
  if (spec.colors + spec.spares >= 11 && context.supportsThreeRows && rng.Chance(300)) spec.threeRows = true;
  // Leaning comes after the last draw, so from the same generator state the variants all start
  // from the same plan.
  if (variant > 0) spec = Lean(spec, variant - 3, context);
  return spec;
}

NormalSpec SpecLike(const LevelContext& context, const Data::NewLevelData& record, int level) {
  NormalSpec spec;
  spec.level = level;
  if (level <= 3) spec.tutorial = level;
  std::set<int> colors;
  int empty = 0, hideable = 0, hidden = 0;
  // The conditional yields a vector by value that the reference keeps alive; absent ids read as a
  // board with no pipes.
  const auto& ids = record.ids ? *record.ids : std::vector<int>{};
  const int pipes = static_cast<int>(ids.size() / 4);
  // The full number is needed to correct the empty pipes below; only afterwards is it cut to 1.
  if (Data::NewLevelData::HasText(record.shortPipeData)) spec.count(Blocker::ShortPipe) = Items(record.shortPipeData, '|');
  for (int p = 0; p < pipes; ++p) {
    int n = 0;
    for (int k = 0; k < 4; ++k) {
      const int c = ids[4 * p + k];
      if (c == 0) continue;
      colors.insert(c);
      ++n;
    }
    if (n == 0) ++empty;
    // A pipe's top layer can't start hidden, so four layers add 3 here.
    hideable += std::max(0, n - 1);
    for (int k = 0; k < 4; ++k)
      if (Data::NewLevelData::PerPipe(record.markIds, 4 * p + k) != 0) ++hidden;
  }
  // Four empty pipes of which two are short leave 2 spares.
  empty = std::max(0, empty - spec.count(Blocker::ShortPipe));  // a short pipe's own ids are empty
  spec.colors = std::clamp(static_cast<int>(colors.size()), 2, MaxColors(context));
  spec.spares = std::clamp(empty, 1, 3);
  // 12 hidden layers out of 30 that could hide give 400 per mille.
  spec.hiddenPerMille = hideable > 0 ? std::min(900, 1000 * hidden / hideable) : 0;
  spec.forceMarkOn = record.forceMarkOn;
  spec.threeRows = record.rowDatas && record.rowDatas->size() == 3;
  spec.count(Blocker::Cloth) = CountPositive(record.clothIds) > 0 ? std::min(2, CountPositive(record.clothIds)) : 0;
  spec.count(Blocker::Base) = std::min(1, CountPositive(record.BaseIds));
  spec.count(Blocker::Package) = std::min(2, CountPositive(record.PackageIds));
  spec.count(Blocker::Link) = std::min(1, Items(record.linkData, ','));
  spec.count(Blocker::Curtain) = std::min(1, Items(record.curtainData, '|'));
  spec.count(Blocker::ShortPipe) = std::min(1, spec.count(Blocker::ShortPipe));
  spec.count(Blocker::Scroll) = std::min(1, Items(record.scrollData, '|'));
  spec.count(Blocker::Label) = std::min(1, Items(record.labelData, '|'));
  return spec;
}

}  // namespace levelgen
