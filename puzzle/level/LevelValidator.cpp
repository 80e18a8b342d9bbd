/*
 * Rebuilds a record's rows, short-pipe queues and colour totals without a board and turns each
 * mismatch into a finding. Validate makes one Check and calls Run once. The passes share members:
 * the row split and the addresses come first, the short-pipe queues next, and the later passes
 * look pipes up in both. Colour totals and the colours that cloths and labels wait for pile up on
 * the way and are compared at the end.
 */
#include "puzzle/level/LevelValidator.h"

#include <algorithm>
#include <map>
#include <set>

#include "puzzle/level/LevelRows.h"
#include "puzzle/level/RecordText.h"

namespace Data {

namespace tx = text;

const char* ToString(ELevelIssue issue) {
  switch (issue) {
    case ELevelIssue::Ids: return "Ids";
    case ELevelIssue::RowData: return "RowData";
    case ELevelIssue::HiddenFlag: return "HiddenFlag";
    case ELevelIssue::ColourId: return "ColourId";
    case ELevelIssue::ColourUnits: return "ColourUnits";
    case ELevelIssue::ShortPipe: return "ShortPipe";
    case ELevelIssue::CurtainKey: return "CurtainKey";
    case ELevelIssue::FullPipe: return "FullPipe";
    case ELevelIssue::BlockerItem: return "BlockerItem";
  }
  // Reached only by a number that is no enumerator; without a default case the compiler can still
  // warn about a new one left out.
  return "?";
}

namespace {

std::string Join(const std::vector<int>& values) {
  std::string s;
  for (int v : values) {
    if (!s.empty()) s += ',';  // appended: GCC 12 misreads "," + std::to_string as an overlapping copy
    s += std::to_string(v);
  }
  return s;
}

// Good for a single Run: the findings are moved out and the maps stay filled. It holds references
// only, so the record and the context must outlive it.
class Check {
public:
  Check(const NewLevelData& r, const LevelValidationContext& c) : record(r), context(c) {}

  std::vector<LevelIssue> Run() {
    if (!record.ids) {
      Add(ELevelIssue::Ids, "no \"ids\": the board has no pipes");
      return std::move(issues);
    }
    const auto& ids = *record.ids;
    // Compared while still a size_t, before the count is narrowed to int and before a pass walks
    // the pipes.
    if (ids.size() / 4 > static_cast<std::size_t>(context.largestBoardPipes)) {
      Add(ELevelIssue::Ids, tx::Format("the record has {0} pipes; the largest layout holds {1}", ids.size() / 4,
                                       context.largestBoardPipes));
      return std::move(issues);
    }
    pipes = static_cast<int>(ids.size() / 4);
    if (ids.size() % 4 != 0)
      Add(ELevelIssue::Ids, tx::Format("\"ids\" has {0} entries; the last {1} are ignored", ids.size(), ids.size() % 4));
    // The order matters: Rows fills rows and address, which ShortPipes and the item passes search;
    // ShortPipes fills shortQueues, which IsShort reads for Pipes, Marks and Curtains.
    Rows();
    ShortPipes();
    Pipes();
    Marks();
    Curtains();
    Runs(record.linkData, ',', "link", true);
    Runs(record.scrollData, '|', "scroll", false);
    Labels();
    Cloths();
    Units();
    return std::move(issues);
  }

private:
  void Add(ELevelIssue kind, std::string text) { issues.push_back({kind, std::move(text)}); }

  // Gives a true answer only after ShortPipes has run; before that every pipe looks tall.
  bool IsShort(int pipe) const { return shortQueues.count(pipe) > 0; }
  // Four ids per pipe, so pipe 2, slot 1 is ids[9]. Nothing is range-checked here: callers keep
  // pipe below pipes and k within 0..3.
  int Slot(int pipe, int k) const { return (*record.ids)[4 * pipe + k]; }

  // The colour range check, when the palette is known; negative ids are
  // always wrong (the board reads them as empty slots).
  void Colour(int colour, const std::string& where) {
    // With hiddenColorId 12 the colours 1..11 pass, and 0 or 12 is reported. With 0 only negative
    // colours are.
    if (colour < 0 || (context.hiddenColorId > 0 && (colour < 1 || colour >= context.hiddenColorId)))
      Add(ELevelIssue::ColourId, tx::Format("{0}: colour {1} is outside 1..{2}", where, colour,
                                            context.hiddenColorId > 0 ? context.hiddenColorId - 1 : 0));
  }

  void Rows() {
    std::optional<std::vector<int>> split;
    if (record.rowDatas) {
      const auto& d = *record.rowDatas;
      if (d.size() == 2 || d.size() == 3) {
        // Wider than int, so that large entries cannot overflow the sum.
        long long sum = 0;
        bool negative = false;
        for (int v : d) {
          sum += v;
          negative = negative || v < 0;
        }
        if (negative) {
          // A negative row hides the sum finding, so one bad entry is not reported twice.
          Add(ELevelIssue::RowData, "rowDatas [" + Join(d) + "] has a negative row");
        } else if (sum != pipes) {
          Add(ELevelIssue::RowData,
              tx::Format("rowDatas [{0}] add up to {1}; the record has {2} pipes", Join(d), sum, pipes));
        }
        split = d;
      } else {
        Add(ELevelIssue::RowData, tx::Format("rowDatas has {0} entries (2 or 3 expected)", d.size()));
        // Split cuts by the first two entries whenever there are more than three, so two are
        // enough here and its error log stays quiet. With one entry or none, split stays empty and
        // the pipe count decides, as it would inside Split.
        if (d.size() > 3) split = std::vector<int>{d[0], d[1]};  // the same split, without the row log
      }
    }
    rows = LevelRows::Split(pipes, split);
    // Keys are written the way records address pipes: with rows of 4 and 3, pipe 5 (0-based) is
    // row 1, place 1, and gets the key "2_2".
    for (int i = 0; i < pipes; ++i) address[tx::Format("{0}_{1}", rows.row[i] + 1, rows.indexInRow[i] + 1)] = i;
  }

  int PipeAt(int row0, int index0) const {
    for (int i = 0; i < pipes; ++i)
      if (rows.row[i] == row0 && rows.indexInRow[i] == index0) return i;
    return -1;
  }
  // Takes 0-based numbers. The sum is widened so that a huge count from the record cannot
  // overflow; a count of zero or less finds nothing.
  std::vector<int> PipesInRow(int row0, int start0, int count) const {
    std::vector<int> found;
    for (int i = 0; i < pipes; ++i)
      if (rows.row[i] == row0 && rows.indexInRow[i] >= start0 &&
          rows.indexInRow[i] < static_cast<long long>(start0) + count)
        found.push_back(i);
    return found;
  }

  // Works in two steps: first the queues are gathered, where a later item for the same pipe
  // replaces the earlier one, then the colours of the surviving queues are counted. Counting in
  // the first loop would add the units of a replaced queue too.
  void ShortPipes() {
    if (!NewLevelData::HasText(record.shortPipeData)) return;
    for (auto piece : tx::Split(*record.shortPipeData, '|')) {
      if (tx::Trim(piece).empty()) continue;
      auto parts = tx::Split(piece, ':');
      if (parts.size() < 2) {
        Add(ELevelIssue::BlockerItem, "short pipe item without ':' (the board refuses the level): " + std::string(piece));
        continue;
      }
      // The address is compared as written, without trimming, so " 1_2" matches no pipe.
      auto it = address.find(std::string(parts[0]));
      if (it == address.end()) {
        Add(ELevelIssue::BlockerItem, "short pipe address matches no pipe: " + std::string(piece));
        continue;
      }
      shortQueues[it->second] = std::string(parts[1]);
    }
    for (const auto& [pipe, text] : shortQueues) {
      const std::string where = tx::Format("short pipe {0}", pipe + 1);
      int colours = 0;
      // An empty queue still yields one empty piece, so "1_2:" gives two findings: a colour that
      // is not a number, and a pipe without colours.
      for (auto part : tx::Split(text, ',')) {
        auto id = tx::ParseInt(part);
        if (!id) {
          Add(ELevelIssue::BlockerItem, where + ": colour is not a number: '" + std::string(part) + "'");
          continue;
        }
        ++colours;
        Colour(*id, where);
        // Zero and negative colours count towards the queue's length but not towards the units.
        if (*id > 0) ++units[*id];
      }
      if (colours == 0) Add(ELevelIssue::ShortPipe, where + " has no colour");
      if (colours == 1) Add(ELevelIssue::ShortPipe, where + " has a single colour: its base never breaks");
    }
  }

  void Pipes() {
    for (int p = 0; p < pipes; ++p) {
      // A short pipe is filled from its queue, not from its ids; counting both would spoil the
      // totals.
      if (IsShort(p)) continue;
      const std::string where = tx::Format("pipe {0}", p + 1);
      bool seenLayer = false, gap = false;
      for (int k = 0; k < 4; ++k) {
        const int id = Slot(p, k);
        if (id > 0) {
          seenLayer = true;
          ++units[id];
        } else if (seenLayer) {
          // Slots run from top to bottom. In 0, 3, 0, 5 the layer 3 is seen first, so the 0 after
          // it is a gap; the leading 0 is just free space.
          gap = true;
        }
        if (id != 0) Colour(id, where);
      }
      if (gap) Add(ELevelIssue::Ids, where + ": an empty slot below a layer (the layers fall together)");
      if (context.normalBoard && Slot(p, 0) > 0 && Slot(p, 0) == Slot(p, 1) && Slot(p, 1) == Slot(p, 2) &&
          Slot(p, 2) == Slot(p, 3))
        Add(ELevelIssue::FullPipe, where + " starts full of one colour");
    }
  }

  // Marks run parallel to ids, four per pipe, so entry 9 belongs to pipe 2, slot 1 (0-based).
  void Marks() {
    if (!record.markIds) return;
    const auto& marks = *record.markIds;
    for (size_t i = 0; i < marks.size(); ++i) {
      if (marks[i] == 0) continue;
      const int p = static_cast<int>(i / 4), k = static_cast<int>(i % 4);
      if (p >= pipes) {
        Add(ELevelIssue::HiddenFlag, tx::Format("markIds entry {0} lies past \"ids\"", i));
        continue;
      }
      const std::string where = tx::Format("pipe {0} slot {1}", p + 1, k + 1);
      if (IsShort(p)) {
        Add(ELevelIssue::HiddenFlag, where + ": a short pipe's layer is never hidden");
        continue;
      }
      int layers = 0;
      for (int s = 0; s < 4; ++s) layers += Slot(p, s) > 0;
      // Ids 0, 0, 3, 5 make two layers, so top is 2: marks on slots 0 and 1 hide nothing, slot 2
      // is the top, and only slot 3 may be hidden. An empty pipe gives top 4, so each of its marks
      // counts as one on an empty slot.
      const int top = 4 - layers;  // slot of the top layer, as the board lays layers out
      if (k < top) Add(ELevelIssue::HiddenFlag, where + ": a hidden flag on an empty slot");
      if (k == top) Add(ELevelIssue::HiddenFlag, where + ": the top layer cannot start hidden");
    }
  }

  // Each item pairs a curtain with its key: "1_2_3,2_1_1_7" covers three pipes of row 1 from place
  // 2, and its key, id 7, sits in row 2, place 1, layer 1.
  void Curtains() {
    if (!NewLevelData::HasText(record.curtainData)) return;
    std::set<int> keyIds;
    for (auto entry : tx::Split(*record.curtainData, '|')) {
      auto parts = tx::Split(entry, ',');
      if (parts.size() != 2) {
        Add(ELevelIssue::BlockerItem, "curtain item is not a pair (no curtain is shown): " + std::string(entry));
        // Ends the whole pass, not just this item: with one malformed pair no curtain is shown, so
        // findings about the others would mean nothing.
        return;
      }
      auto curtain = tx::ParseInts(parts[0], '_', 3);
      if (!curtain) {
        Add(ELevelIssue::BlockerItem, "curtain does not parse: " + std::string(parts[0]));
        continue;
      }
      const auto covered = PipesInRow(tx::ZeroBased((*curtain)[0]), tx::ZeroBased((*curtain)[1]), (*curtain)[2]);
      if (covered.empty()) {
        Add(ELevelIssue::BlockerItem, "curtain covers no pipe: " + std::string(parts[0]));
        continue;
      }
      // The curtain hangs from its row's tall pipes; short ones alone give it no height.
      bool tallInRow = false;
      // All covered pipes share one row, so the first of them stands for it.
      for (int i = 0; i < pipes; ++i) tallInRow = tallInRow || (rows.row[i] == rows.row[covered.front()] && !IsShort(i));
      if (!tallInRow) Add(ELevelIssue::BlockerItem, "curtain over a row of short pipes only: " + std::string(parts[0]));
      auto key = tx::ParseInts(parts[1], '_', 4);
      if (!key) {
        Add(ELevelIssue::BlockerItem, "curtain key does not parse: " + std::string(parts[1]));
        continue;
      }
      const int keyPipe = PipeAt(tx::ZeroBased((*key)[0]), tx::ZeroBased((*key)[1]));
      const int layer = (*key)[2], keyId = (*key)[3];
      if (keyPipe < 0) {
        Add(ELevelIssue::BlockerItem, "curtain key lies on no pipe: " + std::string(entry));
      } else if (layer < 1 || layer > 4) {
        Add(ELevelIssue::BlockerItem, "curtain key layer outside 1..4 (the curtain never opens): " + std::string(entry));
      } else if (std::find(covered.begin(), covered.end(), keyPipe) != covered.end()) {
        Add(ELevelIssue::BlockerItem, "curtain key lies under its own curtain: " + std::string(entry));
      }
      // Checked even when the key's place was just reported, since the id can be wrong on its own.
      // An item dropped earlier by continue does not take its id.
      if (!keyIds.insert(keyId).second)
        Add(ELevelIssue::BlockerItem, tx::Format("curtain key id {0} is used twice (the second never opens)", keyId));
      if (context.curtainKeyIds &&
          std::find(context.curtainKeyIds->begin(), context.curtainKeyIds->end(), keyId) == context.curtainKeyIds->end())
        Add(ELevelIssue::CurtainKey, tx::Format("curtain key id {0} has no look in PipeCurtainKeyConfigs", keyId));
    }
  }

  // exclusive: a pipe may lie in one run only (links: the board keeps one item per pipe).
  void Runs(const std::optional<std::string>& data, char separator, const char* what, bool exclusive) {
    if (!NewLevelData::HasText(data)) return;
    std::set<int> taken;
    for (auto item : tx::Split(*data, separator)) {
      auto v = tx::ParseInts(item, '_', 3);
      if (!v) {
        Add(ELevelIssue::BlockerItem, std::string(what) + " does not parse: '" + std::string(item) + "'");
        continue;
      }
      const auto covered = PipesInRow(tx::ZeroBased((*v)[0]), tx::ZeroBased((*v)[1]), (*v)[2]);
      if (covered.empty()) {
        Add(ELevelIssue::BlockerItem, std::string(what) + " covers no pipe: " + std::string(item));
        continue;
      }
      // Two links over one pipe: both are released by it, but the board keeps only one of them.
      for (int p : covered)
        if (exclusive && !taken.insert(p).second)
          Add(ELevelIssue::BlockerItem, tx::Format("{0} {1} shares pipe {2} with another {0}", what, item, p + 1));
    }
  }

  // Items are row_place_colour. Only a label that lies on a pipe passes its colour on to Units.
  void Labels() {
    if (!NewLevelData::HasText(record.labelData)) return;
    for (auto item : tx::Split(*record.labelData, '|')) {
      auto v = tx::ParseInts(item, '_', 3);
      if (!v) {
        Add(ELevelIssue::BlockerItem, "label does not parse: '" + std::string(item) + "'");
        continue;
      }
      if (PipeAt(tx::ZeroBased((*v)[0]), tx::ZeroBased((*v)[1])) < 0) {
        Add(ELevelIssue::BlockerItem, "label lies on no pipe: " + std::string(item));
        continue;
      }
      Colour((*v)[2], "label " + std::string(item));
      labelColours.push_back((*v)[2]);
    }
  }

  void Cloths() {
    for (int p = 0; p < pipes; ++p) {
      const int c = NewLevelData::PerPipe(record.clothIds, p);
      if (c <= 0) continue;
      Colour(c, tx::Format("cloth on pipe {0}", p + 1));
      clothColours.push_back(c);
    }
  }

  // Run last: the short pipes, the pipes, the labels and the cloths add their colours first.
  void Units() {
    if (context.normalBoard)
      for (const auto& [colour, n] : units)
        if (n % 4 != 0)
          Add(ELevelIssue::ColourUnits, tx::Format("colour {0} has {1} units, not a multiple of 4", colour, n));
    for (int c : clothColours)
      if (units.count(c) == 0) Add(ELevelIssue::BlockerItem, tx::Format("a cloth of colour {0} never falls: no units", c));
    for (int c : labelColours)
      if (units.count(c) == 0) Add(ELevelIssue::BlockerItem, tx::Format("a label of colour {0} never falls: no units", c));
  }

  const NewLevelData& record;
  const LevelValidationContext& context;
  std::vector<LevelIssue> issues;
  int pipes = 0;
  LevelRows rows;
  std::map<std::string, int> address;     // "row_position" (1-based) -> pipe (0-based)
  std::map<int, std::string> shortQueues;  // pipe (0-based) -> colour list
  std::map<int, int> units;                // colour -> units on the board
  // Duplicates are kept, so two cloths waiting for the same missing colour give two findings.
  std::vector<int> clothColours, labelColours;
};

}  // namespace

// The default context is a temporary that lives until the call returns, long enough for the
// reference in Check; the findings come back by value.
std::vector<LevelIssue> LevelValidator::Validate(const NewLevelData& record, const LevelValidationContext& context) {
  return Check(record, context).Run();
}

}  // namespace Data
