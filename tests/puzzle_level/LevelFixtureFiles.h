#pragma once
// Generated full-size level files for the holder's tests and the loading
// benchmark: a normal file of any length (record n has "levelId" n), A/B
// overlays (ids offset by 100000 per overlay), the difficult variants of
// every fifth level from 15 on, a daily file per month, coin and
// limited-time files. Records look like the shipped ones: 8 to 18 pipes,
// hidden layers, rows and blocker strings. Deterministic.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace pourwell_test {

struct LevelFixtureSizes {
  int normal = 1500;
  int overlayNew = 40, overlayNew2 = 40, overlay3 = 40, overlay2 = 40;
  int difficultStart = 15, difficultInterval = 5, variants = 5;
  int days = 31;
  std::vector<int> months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  int gold = 200, limitedTime = 200;
};

namespace fixture_detail {

inline std::string Ints(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) s += ',';  // appended: GCC 12 misreads "," + std::to_string as an overlapping copy
    s += std::to_string(v[i]);
  }
  return s;
}

// The board part of a normal record: ids of c colours in c + 2 pipes, marks, rows, blockers.
inline std::string Board(std::mt19937& rng, bool bigPipe) {
  const int colours = 6 + static_cast<int>(rng() % 11);  // 6..16
  const int pipes = colours + 2;
  std::vector<int> units;
  for (int c = 1; c <= colours; ++c)
    for (int k = 0; k < 4; ++k) units.push_back(c);
  std::shuffle(units.begin(), units.end(), rng);
  std::vector<int> ids(units);
  ids.resize(static_cast<size_t>(pipes) * 4, 0);
  std::string s = "\"ids\":[" + Ints(ids) + "]";
  if (bigPipe) return s;
  std::vector<int> marks(ids.size(), 0);
  for (int p = 0; p < colours; ++p)
    for (int k = 1; k < 4; ++k) marks[4 * p + k] = rng() % 3 == 0;
  s += ",\"markIds\":[" + Ints(marks) + "]";
  if (rng() % 4 == 0) s += ",\"rowDatas\":[" + std::to_string(pipes / 3) + "," + std::to_string(pipes / 3) + "," +
                           std::to_string(pipes - 2 * (pipes / 3)) + "]";
  if (rng() % 3 == 0) s += ",\"clothIds\":[0,0," + std::to_string(1 + rng() % colours) + "]";
  if (rng() % 3 == 0) s += ",\"linkData\":\"1_1_2,2_2_2\"";
  if (rng() % 4 == 0) s += ",\"curtainData\":\"2_1_2,1_3_4_1\"";
  if (rng() % 4 == 0) s += ",\"scrollData\":\"2_3_2\"";
  if (rng() % 4 == 0) s += ",\"labelData\":\"1_2_" + std::to_string(1 + rng() % colours) + "\"";
  return s;
}

inline std::string Normal(std::mt19937& rng, int levelId) {
  return "{\"levelId\":" + std::to_string(levelId) + "," + Board(rng, false) + "}";
}

inline std::string Variant(std::mt19937& rng, int levelId, int index) {
  return "{\"levelId\":" + std::to_string(levelId) + ",\"index\":" + std::to_string(index) + "," + Board(rng, false) + "}";
}

inline std::string BigPipe(std::mt19937& rng, int levelId) {
  std::string positions;
  for (int i = 0; i < 6; ++i)
    positions += std::string(i ? "," : "") + "{\"X\":" + std::to_string(-250 + 100 * i) + ",\"Y\":-300.5}";
  return "{\"levelId\":" + std::to_string(levelId) + "," + Board(rng, true) +
         ",\"specialColorId\":2,\"specialPipeType\":1,\"startValue\":2,\"maxValue\":12,\"smallPipeScale\":0.6,"
         "\"specialPosition\":{\"x\":0,\"y\":250.5},\"normalPositions\":[" +
         positions + "]}";
}

inline std::string LimitedTime(std::mt19937& rng, int levelId) {
  return "{\"levelId\":" + std::to_string(levelId) + "," + Board(rng, false) +
         ",\"startColorId\":3,\"allColorValue\":8,\"difficultyLevel\":" + std::to_string(1 + rng() % 3) + "}";
}

}  // namespace fixture_detail

// Resource path (no extension) -> text.
inline std::map<std::string, std::string> MakeLevelFixture(const LevelFixtureSizes& sizes = {}) {
  using namespace fixture_detail;
  std::mt19937 rng(20240611);
  std::map<std::string, std::string> files;

  auto lines = [&](int count, int idBase, bool firstBigPipe) {
    std::string text;
    for (int n = 1; n <= count; ++n)
      text += (n == 1 && firstBigPipe ? BigPipe(rng, idBase + n) : Normal(rng, idBase + n)) + "\r\n";
    return text;
  };
  files["LevelConfigs/NormalLevelData"] = lines(sizes.normal, 0, false);
  if (sizes.overlayNew > 0) files["LevelConfigs/NormalLevelData_New"] = lines(sizes.overlayNew, 100000, false);
  if (sizes.overlayNew2 > 0) files["LevelConfigs/NormalLevelData_New2"] = lines(sizes.overlayNew2, 200000, false);
  if (sizes.overlay3 > 0) files["LevelConfigs/NormalLevelData_3"] = lines(sizes.overlay3, 300000, false);
  if (sizes.overlay2 > 0) files["LevelConfigs/NormalLevelData_2"] = lines(sizes.overlay2, 400000, true);

  // Brace-mode files are written as the tools write them: a bracketed list,
  // one object per line, separated by commas.
  auto braces = [](const std::vector<std::string>& records) {
    std::string text = "[\n";
    for (size_t i = 0; i < records.size(); ++i) text += "  " + records[i] + (i + 1 < records.size() ? ",\n" : "\n");
    return text + "]\n";
  };
  std::vector<std::string> variants;
  for (int level = sizes.difficultStart; level <= sizes.normal; level += sizes.difficultInterval)
    for (int v = 1; v <= sizes.variants; ++v) variants.push_back(Variant(rng, level, v));
  files["LevelConfigs/ABDifficultLevelData"] = braces(variants);

  for (int month : sizes.months) {
    std::vector<std::string> days;
    for (int d = 1; d <= sizes.days; ++d) days.push_back(BigPipe(rng, d));
    files["DaliyChallengeLevelConfigs/DaliyChallengeLevelData_" + std::to_string(month)] = braces(days);
  }
  std::vector<std::string> gold, limited;
  for (int i = 1; i <= sizes.gold; ++i) gold.push_back(BigPipe(rng, 500000 + i));
  for (int i = 1; i <= sizes.limitedTime; ++i) limited.push_back(LimitedTime(rng, 600000 + i));
  files["LevelConfigs/SpecialLevelData_GoldLevel"] = braces(gold);
  files["LevelConfigs/SpecialLevelData_LimitedTimeLevel"] = braces(limited);
  return files;
}

// Writes the files as "<root>/<path>.txt".
inline void WriteLevelFixture(const std::filesystem::path& root, const std::map<std::string, std::string>& files) {
  for (const auto& [path, text] : files) {
    const auto file = root / (path + ".txt");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
}

}  // namespace pourwell_test
