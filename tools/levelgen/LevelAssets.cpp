/*
 * Loads the generator's inputs from an asset root into a LevelContext and reads and writes level
 * files. LoadLevelContext gathers settings, palette, hand-made records and tutorial levels,
 * putting blocking faults in problems and fallback choices in notes, and reports ok only if
 * problems stays empty. Once the inputs pass, FindBoardLimits measures what the layout tables can
 * hold by building trial boards, so the tables and the add-pipe count must already be in the
 * context.
 */
#include "tools/levelgen/LevelAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/text/Json.h"
#include "puzzle/config/ColorList.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/level/RecordText.h"
#include "tools/levelgen/LevelChecks.h"
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/LogCapture.h"

namespace levelgen {

namespace fs = std::filesystem;
namespace tx = Data::text;

// Binary mode keeps line endings as they are on disk, which the byte comparison in
// WriteFileIfChanged relies on. When the file can't be opened, text keeps its old value.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Returns true without touching the disk when the content already matches, so an unchanged file
// keeps its modification time.
bool WriteFileIfChanged(const std::string& path, const std::string& text) {
  std::string old;
  if (ReadFile(path, old) && old == text) return true;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // The text goes to a sibling ".part" file first and is renamed over the target, so a failed
  // write leaves the old file in place. The inner block closes the stream before the rename.
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out) return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

std::string FindLevelFile(const std::string& root, const std::string& resourcePath) {
  for (const char* ext : {".json", ".txt", ".bytes"}) {
    const fs::path p = fs::path(root) / (resourcePath + ext);
    if (fs::exists(p)) return p.string();
  }
  return {};
}

// The extension includes its dot, so callers can append it straight to a resource path.
std::string LevelFileExtension(const std::string& root) {
  const std::string normal = FindLevelFile(root, "LevelConfigs/NormalLevelData");
  return normal.empty() ? ".txt" : fs::path(normal).extension().string();
}

namespace {

// Tests one board size by really building it: the table check first, then a record of zero ids,
// four per pipe, then the most pipes a player may add. A build fault logged at any of these
// building steps rejects the size.
bool BoardFits(const LevelContext& context, int pipes, bool threeRows) {
  if (!CheckLayoutTables(context, pipes, threeRows).empty()) return false;
  Data::NewLevelData record;
  record.ids = std::vector<int>(4 * pipes, 0);
  if (threeRows) {
    // Splits the pipes as evenly as possible, longer rows first: 10 gives 4, 3, 3 and 11 gives 4,
    // 4, 3.
    const int a = (pipes + 2) / 3, b = (pipes - a + 1) / 2;
    record.rowDatas = std::vector<int>{a, b, pipes - a - b};
  }
  LogCapture log;
  LevelBoard level(context, LevelKind::Normal, true);
  if (!level.Build(record)) return false;
  // Added pipes need layout room too, so a start count fits only if the board still works after
  // all maxAddPipeCount additions.
  for (int k = 0; k < context.maxAddPipeCount; ++k) level.board().AddNewPiecePipe(4);
  for (const auto& line : log.lines())
    if (IsBuildFault(line)) return false;
  return true;
}

}  // namespace

// Stops at the first size that fails, so every count from 1 to maxBoardPipes fits, with 24 as the
// ceiling. Three-row support is all or nothing: one failing size from 9 up to that limit turns it
// off.
void FindBoardLimits(LevelContext& context) {
  int most = 0;
  for (int n = 1; n <= 24 && BoardFits(context, n, false); ++n) most = n;
  context.maxBoardPipes = most;
  context.supportsThreeRows = true;
  for (int n = 9; n <= most; ++n)
    if (!BoardFits(context, n, true)) context.supportsThreeRows = false;
}

AssetLoad LoadLevelContext(const std::string& root, LevelContext& context, std::vector<std::string>& handMade) {
  AssetLoad load;
  // Records a problem for an unreadable file but lets loading go on, so one run can report several
  // missing inputs.
  auto need = [&](const std::string& rel, std::string& text) {
    if (!ReadFile((fs::path(root) / rel).string(), text)) {
      load.problems.push_back("cannot read " + rel);
      return false;
    }
    return true;
  };

  std::string text;
  if (need("Configs/PipeCommonConfigs.json", text)) {
    std::string error;
    if (!engine::json::FromText(text, context.pipeCommonConfigs, &error))
      load.problems.push_back("Configs/PipeCommonConfigs.json: " + error);
    if (context.pipeCommonConfigs.PipeScaleConfigs.empty())
      load.problems.push_back("Configs/PipeCommonConfigs.json has no layout tables yet");
  }
  if (need("Configs/ColorList.json", text)) {
    ScriptsCode::Pipe::ColorList colors;
    std::string error;
    if (!engine::json::FromText(text, colors, &error)) load.problems.push_back("Configs/ColorList.json: " + error);
    context.colorListCount = colors.Count();
    // Cleared first so that loading into a used context doesn't append the palette twice.
    context.paletteColorIds.clear();
    for (const auto& c : colors.colorList) context.paletteColorIds.push_back(c.colorId);
    if (context.colorListCount < 5) load.problems.push_back("Configs/ColorList.json has too few colours");
  }
  if (need("Configs/GameConstConfigs.json", text)) {
    // Parsing with exceptions off turns bad JSON into a discarded value that is not an object, so
    // each readInt below keeps the context's present number and adds a note.
    auto j = nlohmann::json::parse(text, nullptr, false);
    auto readInt = [&](const char* key, int& out) {
      if (j.is_object() && j.contains(key) && j[key].is_number_integer()) {
        out = j[key].get<int>();
      } else {
        load.notes.push_back(std::string("GameConstConfigs has no ") + key + ", using " + std::to_string(out));
      }
    };
    readInt("DifficultStartLevel", context.difficultStartLevel);
    readInt("DifficultInterval", context.difficultInterval);
    readInt("MaxValue_UseAddPipePropCount", context.maxAddPipeCount);
  }

  // The hand-made levels head the normal file; a regenerated file keeps them there.
  const std::string normal = FindLevelFile(root, "LevelConfigs/NormalLevelData");
  handMade.clear();
  if (normal.empty() || !ReadFile(normal, text)) {
    load.notes.push_back("no LevelConfigs/NormalLevelData yet: levels 1 to 30 are generated too");
  } else {
    // Captures log output while the file is cut into records.
    LogCapture quiet;
    auto lines = Data::LevelFileCutter::CutLines(text);
    if (static_cast<int>(lines.size()) < kHandMadeLevels)
      load.problems.push_back(tx::Format("LevelConfigs/NormalLevelData holds {0} levels, not the {1} hand-made ones",
                                         lines.size(), kHandMadeLevels));
    // Keeps only the head: a file of 1500 levels gives 30 records, while a shorter one keeps what
    // it has and has already raised a problem.
    lines.resize(std::min<size_t>(lines.size(), kHandMadeLevels));
    handMade = std::move(lines);
  }

  // Tutorial levels: the hub's, else ours; the hand-made levels must agree.
  std::vector<int> firstSeen(kBlockerKinds, 0);
  for (size_t i = 0; i < handMade.size(); ++i) {
    Data::NewLevelData r;
    // An unreadable record is skipped here and doesn't count towards firstSeen, where 0 means
    // never seen and levels count from 1.
    if (!Data::ReadLevelRecord(handMade[i], r).ok()) continue;
    const auto in = BlockersIn(r);
    for (int k = 0; k < kBlockerKinds; ++k)
      if (in[k] && !firstSeen[k]) firstSeen[k] = static_cast<int>(i) + 1;
  }
  std::vector<int> hub;
  if (need("Configs/GameCommonConfigs.json", text)) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("teachConfigs") && j["teachConfigs"].is_object() &&
        j["teachConfigs"].contains("Datas") && j["teachConfigs"]["Datas"].is_array())
      for (const auto& d : j["teachConfigs"]["Datas"])
        if (d.is_object() && d.contains("level") && d["level"].is_number_integer()) hub.push_back(d["level"].get<int>());
  }
  // The hub's list is used only if it covers every blocker kind; surplus entries are dropped. A
  // shorter list is ignored entirely in favour of the defaults, overridden by the level where a
  // hand-made record first shows that blocker.
  if (static_cast<int>(hub.size()) >= kBlockerKinds) {
    hub.resize(kBlockerKinds);
    context.teachLevels = hub;
    context.teachLevelsFromHub = true;
  } else {
    context.teachLevels = DefaultTeachLevels();
    for (int k = 0; k < kBlockerKinds; ++k)
      if (firstSeen[k]) context.teachLevels[k] = firstSeen[k];
    std::string list;
    for (int k = 0; k < kBlockerKinds; ++k)
      list += tx::Format("{0}{1} {2}", k ? ", " : "", BlockerName(static_cast<Blocker>(k)), context.teachLevels[k]);
    load.notes.push_back("the hub has no TeachConfigs levels; using " + list);
  }
  for (int k = 0; k < kBlockerKinds; ++k) {
    const int teach = context.teachLevels[k];
    if (teach < 3) load.problems.push_back(tx::Format("TeachConfigs entry {0} is on level {1}, before level 3", k + 1, teach));
    // Comparing only with earlier entries reports each clashing pair once.
    for (int j = 0; j < k; ++j)
      if (context.teachLevels[j] == teach)
        load.problems.push_back(tx::Format("TeachConfigs entries {0} and {1} share level {2}", j + 1, k + 1, teach));
    if (firstSeen[k] && firstSeen[k] != teach)
      load.problems.push_back(tx::Format("the hand-made levels bring the {0} in on level {1}, TeachConfigs on {2}",
                                         BlockerName(static_cast<Blocker>(k)), firstSeen[k], teach));
    // With 30 hand-made levels, a blocker taught on level 20 must appear among them, since those
    // levels are not generated; one taught on level 31 or later need not.
    if (!firstSeen[k] && teach <= static_cast<int>(handMade.size()))
      load.problems.push_back(tx::Format("TeachConfigs introduces the {0} on hand-made level {1}, which has none",
                                         BlockerName(static_cast<Blocker>(k)), teach));
  }

  // Trial boards depend on the inputs checked above, so they are built only when no problem was
  // found.
  if (load.problems.empty()) {
    FindBoardLimits(context);
    if (context.maxBoardPipes < 8)
      load.problems.push_back(tx::Format("the layout tables fit boards of only {0} pipes", context.maxBoardPipes));
    load.notes.push_back(tx::Format("boards of up to {0} pipes fit the layout tables{1}", context.maxBoardPipes,
                                    context.supportsThreeRows ? ", three-row boards too" : ""));
  }
  load.ok = load.problems.empty();
  return load;
}

}  // namespace levelgen
