/*
 * Checks finished level records and reports each problem as a line of text; an empty list means
 * none was found. The record checks first test the data itself, then build it on a headless board
 * and turn what the board logs into further problems. Most findings are gathered rather than
 * stopping at the first, except where later steps could not read the ids. ProveRecord is separate:
 * it runs the solver and says whether the level can be won, without calling the checks.
 */
#include "tools/levelgen/LevelChecks.h"

#include <algorithm>
#include <set>

#include "puzzle/level/LevelRows.h"
#include "puzzle/level/LevelValidator.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/model/SpecialPipeLimits.h"
#include "tools/levelgen/LogCapture.h"

namespace levelgen {

namespace tx = Data::text;
using ScriptsCode::Pipe::PipeCommonConfigs;

namespace {

// Keeps only the captured lines that IsBuildFault accepts and puts the step's name in front, so a
// fault from the build can be told from one after an added pipe.
void LayoutLines(const LogCapture& log, const std::string& what, std::vector<std::string>& problems) {
  for (const auto& line : log.lines())
    if (IsBuildFault(line)) problems.push_back(what + ": " + line.text);
}

// A template because the scale and the layout tables hold different entry types; all it needs is a
// pipeCountGroup in each entry.
template <class List>
bool Covers(const List& list, int count) {
  for (const auto& e : list)
    if (PipeCommonConfigs::GroupHasCount(e.pipeCountGroup, count)) return true;
  return false;
}

bool HasPositionId(const std::vector<ScriptsCode::Pipe::PipePositionConfig>& list, const std::string& id) {
  return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.Id == id; });
}

}  // namespace

// Besides errors, two layout messages count at any log level. They are found by their wording, so
// changing those texts where they are logged means changing them here too.
bool IsBuildFault(const CapturedLine& line) {
  return line.level >= engine::LogLevel::Error || line.text.find("间距不够") != std::string::npos ||
         line.text.find("may cause bottle to exceed bounds") != std::string::npos;
}

// True if the setting for hidden layers can matter to the record. An array of nothing but zeros
// counts as none. ProveRecord uses this to decide on a second solve.
bool HasHiddenLayers(const Data::NewLevelData& record) {
  if (record.forceMarkOn) return true;
  if (!record.markIds) return false;
  return std::any_of(record.markIds->begin(), record.markIds->end(), [](int m) { return m != 0; });
}

std::vector<std::string> CheckLayoutTables(const LevelContext& context, int pipeCount, bool threeRows) {
  std::vector<std::string> problems;
  const auto& c = context.pipeCommonConfigs;
  LogCapture quiet;  // the lookups below log their misses; we report them in our words
  // The tables must serve the starting count and each count the add-pipe prop can reach: 9 pipes
  // with 3 additions are tested for 9, 10, 11 and 12. The max keeps the starting count tested even
  // if the limit is negative.
  for (int n = pipeCount; n <= pipeCount + std::max(0, context.maxAddPipeCount); ++n) {
    const std::string at = tx::Format("{0} pipes", n);
    if (!Covers(c.PipeScaleConfigs, n)) problems.push_back(at + ": no PipeScaleConfigs entry");
    if (!Covers(c.PipeLayoutConfigs.PipeLayoutInfos, n)) problems.push_back(at + ": no PipeLayoutInfos entry");
    if (threeRows) {
      if (!Covers(c.LayoutConfig_Pipe_3.PipeScaleConfigs, n))
        problems.push_back(at + ": no three-row PipeScaleConfigs entry");
      if (!Covers(c.LayoutConfig_Pipe_3.PipeLayoutConfigs.PipeLayoutInfos, n))
        problems.push_back(at + ": no three-row PipeLayoutInfos entry");
    }
    // The position id is looked up only when a scale entry covers the count, as its absence is
    // already reported above. The same id must exist in both position tables.
    if (Covers(c.PipeScaleConfigs, n)) {
      const std::string id = c.GetPipePositionId(n, GameMode::Normal);
      if (!HasPositionId(c.PipePositionConfigs, id)) problems.push_back(at + ": no PipePositionConfigs \"" + id + "\"");
      if (!HasPositionId(c.ShortPipePositionConfigs, id))
        problems.push_back(at + ": no ShortPipePositionConfigs \"" + id + "\"");
    }
  }
  return problems;
}

// Serves normal and limited-time records alike. The kind decides which validator rules apply,
// whether pipes are added after the build, and which rules hold for the limited-time keys.
std::vector<std::string> CheckNormalBoardRecord(const LevelContext& context, LevelKind kind,
                                                const Data::NewLevelData& record) {
  std::vector<std::string> problems;
  Data::LevelValidationContext vc;
  vc.hiddenColorId = context.HiddenColorId();
  std::vector<int> keyIds;
  for (const auto& k : context.pipeCommonConfigs.PipeCurtainKeyConfigs) keyIds.push_back(k.keyId);
  vc.curtainKeyIds = keyIds;
  vc.normalBoard = kind != LevelKind::LimitedTime;
  for (const auto& issue : Data::LevelValidator::Validate(record, vc))
    problems.push_back(std::string(Data::ToString(issue.kind)) + ": " + issue.text);
  // Fewer than four ids make no pipe, so the row split and the board build are skipped. The
  // validator's findings are still returned.
  if (!record.ids || record.ids->size() < 4) {
    problems.push_back("no pipes");
    return problems;
  }

  const int n = static_cast<int>(record.ids->size() / 4);
  const auto rows = Data::LevelRows::Split(n, record.rowDatas);
  for (auto& p : CheckLayoutTables(context, n, rows.threeRows)) problems.push_back(std::move(p));

  {
    // The capture must stand before the board is made and built, or the build's messages would be
    // missed.
    LogCapture log;
    LevelBoard level(context, kind, true);
    if (!level.Build(record)) problems.push_back("the board refuses the record");
    LayoutLines(log, "build", problems);
    if (kind == LevelKind::Normal) {
      for (int k = 1; k <= context.maxAddPipeCount; ++k) {
        // Emptied before each added pipe; otherwise the lines of the build and of earlier
        // additions would be reported again under this one's name.
        log.Clear();
        if (!level.board().AddNewPiecePipe(4)) problems.push_back(tx::Format("add-pipe {0} refused", k));
        LayoutLines(log, tx::Format("add-pipe {0}", k), problems);
      }
    }
  }

  if (kind == LevelKind::LimitedTime) {
    if (record.allColorValue < 4)
      problems.push_back(tx::Format("allColorValue {0}: a refill needs four different colours", record.allColorValue));
    int found = 0;
    // Walks the palette as the limited-time builder does: in list order, skipping ids below the
    // start, until enough colours are found. With ids 1 to 6, 6 hidden, start 4 and three colours,
    // the walk is 4, 5, 6 and the last is reported. From start 5 it ends after two and the
    // shortage is reported.
    for (int id : context.paletteColorIds) {
      if (found >= record.allColorValue) break;
      if (id < record.startColorId) continue;
      ++found;
      if (id >= context.HiddenColorId())
        problems.push_back(tx::Format("the palette walk from {0} reaches the hidden colour", record.startColorId));
    }
    if (found < record.allColorValue)
      problems.push_back(tx::Format("the palette holds only {0} colours from {1}, not {2}", found, record.startColorId,
                                    record.allColorValue));
    const auto& levels = context.limitedTimeDifficultyLevels;
    if (std::find(levels.begin(), levels.end(), record.difficultyLevel) == levels.end())
      problems.push_back(tx::Format("difficultyLevel {0} has no limited-time configuration", record.difficultyLevel));
    // Rows count from 0 here and from 1 in the message.
    if (std::count(rows.row.begin(), rows.row.end(), 0) == 0) problems.push_back("row 1 holds no pipe");
    if (Data::NewLevelData::HasText(record.curtainData))
      problems.push_back("a curtain: keys are never collected here, so the lose check would stay held");
  } else if (record.startColorId != 0 || record.allColorValue != 0 || record.difficultyLevel != 1) {
    problems.push_back("limited-time keys on a normal record");
  }
  return problems;
}

std::vector<std::string> CheckBigPipeRecord(const LevelContext& context, LevelKind kind,
                                            const Data::DailyChallengeLevelData& record) {
  std::vector<std::string> problems;
  // The ids are read in groups of four below, so a partial pipe would lead past the end of the
  // array; hence the early return.
  if (!record.ids || record.ids->empty() || record.ids->size() % 4 != 0) {
    problems.push_back("\"ids\" must hold four ids per small pipe");
    return problems;
  }
  const auto& ids = *record.ids;
  const int n = static_cast<int>(ids.size() / 4);
  const int hidden = context.HiddenColorId();
  auto colour = [&](int c, const std::string& where) {
    if (c < 1 || c >= hidden) problems.push_back(tx::Format("{0}: colour {1} outside 1..{2}", where, c, hidden - 1));
  };
  colour(record.specialColorId, "specialColorId");
  int specialUnits = 0;
  for (int p = 0; p < n; ++p) {
    // Slots run from top to bottom, so zeros are fine until the first unit. The slots 0, 3, 0, 5
    // are reported once, for the third.
    bool seenWater = false;
    for (int k = 0; k < 4; ++k) {
      const int id = ids[4 * p + k];
      if (id == 0) {
        if (seenWater) problems.push_back(tx::Format("small pipe {0}: an empty slot under water", p + 1));
        continue;
      }
      seenWater = true;
      colour(id, tx::Format("small pipe {0}", p + 1));
      if (id == record.specialColorId) ++specialUnits;
    }
  }
  if (record.startValue < 1)
    problems.push_back("startValue below 1: the big pipe would take any first colour and could win with it");
  // The big pipe must be filled exactly by the special units found in ids: start value 1 with four
  // units needs 5.
  if (record.maxValue != record.startValue + specialUnits)
    problems.push_back(tx::Format("maxValue {0} is not startValue {1} + {2} units on the small pipes: the level "
                                  "would win through the default win",
                                  record.maxValue, record.startValue, specialUnits));
  if (record.maxValue > ScriptsCode::Pipe::kSpecialPipeMaxValue)
    problems.push_back(tx::Format("maxValue {0} past the skeletons' {1}", record.maxValue,
                                  ScriptsCode::Pipe::kSpecialPipeMaxValue));
  const auto& types = context.specialPipeTypes;
  if (std::find(types.begin(), types.end(), record.specialPipeType) == types.end())
    problems.push_back(tx::Format("specialPipeType {0} is not a configured big pipe", record.specialPipeType));

  // Rectangles on the board (pivot at the top centre; y up).
  struct Box {
    float left, right, top, bottom;
  };
  const float W = context.playAreaSize.x, H = context.playAreaSize.y;
  std::vector<Box> boxes;
  auto place = [&](float x, float y, float w, float h, const std::string& what) {
    // The position is the top centre and y points up, so the pipe hangs down from it: x 0, y 690,
    // width 200 and height 600 give -100 to 100 across and 690 down to 90.
    Box b{x - w / 2, x + w / 2, y, y - h};
    if (b.left < -W / 2 || b.right > W / 2 || b.top > H / 2 || b.bottom < -H / 2)
      problems.push_back(what + " reaches past the board");
    // Index 0 is the big pipe and index i is small pipe i. This holds because the big pipe is
    // placed first and every box is stored, even one already reported. The comparisons are strict,
    // so pipes that only touch do not overlap.
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& o = boxes[i];
      if (b.left < o.right && o.left < b.right && b.bottom < o.top && o.bottom < b.top)
        problems.push_back(what + tx::Format(" overlaps pipe {0}", i == 0 ? std::string("big") : std::to_string(i)));
    }
    boxes.push_back(b);
  };
  place(record.specialPosition.x, record.specialPosition.y, context.templates.special.x, context.templates.special.y,
        "the big pipe");
  const int positions = record.normalPositions ? static_cast<int>(record.normalPositions->size()) : 0;
  if (positions != n) problems.push_back(tx::Format("{0} normalPositions for {1} small pipes", positions, n));
  // Stops at the shorter of the two counts; a mismatch was reported just above, and the pipes that
  // have a position are still tested.
  for (int i = 0; i < std::min(n, positions); ++i) {
    const auto& p = (*record.normalPositions)[i];
    // Small pipes are measured at the record's scale, the big pipe at its full template size.
    place(p.X, p.Y, context.templates.small.x * record.smallPipeScale, context.templates.small.y * record.smallPipeScale,
          tx::Format("small pipe {0}", i + 1));
  }

  LogCapture log;
  LevelBoard level(context, kind, true);
  if (!level.Build(record)) problems.push_back("the board refuses the record");
  for (const auto& e : log.Errors()) problems.push_back("build: " + e);
  return problems;
}

// Solves the record with the hidden-layer setting on and, if it has hidden layers, again with it
// off; both must succeed. The caller's markWaterSetting is overridden in copies, while its other
// options apply to both runs. The first failure ends the proof and is named in why.
Proof ProveRecord(const LevelContext& context, LevelKind kind, const Data::NewLevelData& record,
                  const SolveOptions& options) {
  Proof proof;
  // Rejected before any solving, so ok stays unset and settingOn holds no result for these kinds.
  if (kind == LevelKind::LimitedTime || IsBigPipeKind(kind)) {
    proof.why = "not a normal-board kind that can be proven";
    return proof;
  }
  SolveOptions on = options;
  on.markWaterSetting = true;
  proof.settingOn = SolveLevel(context, kind, record, on);
  if (!proof.settingOn.solved()) {
    proof.why = std::string("hidden-layer setting on: ") + ToString(proof.settingOn.outcome);
    return proof;
  }
  if (HasHiddenLayers(record)) {
    SolveOptions off = options;
    off.markWaterSetting = false;
    proof.settingOff = SolveLevel(context, kind, record, off);
    if (!proof.settingOff.solved()) {
      proof.why = std::string("hidden-layer setting off: ") + ToString(proof.settingOff.outcome);
      return proof;
    }
  }
  proof.ok = true;
  return proof;
}

// Big-pipe records are solved once with the caller's options as they are, so here markWaterSetting
// is not overridden. The outcome goes into why only on failure.
Proof ProveRecord(const LevelContext& context, LevelKind kind, const Data::DailyChallengeLevelData& record,
                  const SolveOptions& options) {
  Proof proof;
  if (!IsBigPipeKind(kind)) {
    proof.why = "not a big-pipe kind";
    return proof;
  }
  proof.settingOn = SolveLevel(context, kind, record, options);
  proof.ok = proof.settingOn.solved();
  if (!proof.ok) proof.why = ToString(proof.settingOn.outcome);
  return proof;
}

}  // namespace levelgen
