#pragma once
// Makes every level file the game ships, from one seed: the normal file
// (the hand-made levels first, unchanged), the three alternative openings
// and the big-pipe level 1, the difficult variants, the coin and
// limited-time levels and the daily challenges of every month. Each level
// is made and proven on its own, with its own random stream, so the files
// are the same whatever the number of threads; results are assembled in
// level order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/levelgen/LevelBoard.h"
#include "tools/levelgen/LevelSolver.h"

namespace levelgen {

struct ContentOptions {
  std::uint64_t seed = 1;
  int threads = 8;
  int normalLevels = 1500;
  int overlayLevels = 100;
  int coinLevels = 60;
  int limitedTimeLevels = 60;
  bool dailyChallenges = true;
  SolveOptions solve;
  // Progress lines for a person watching (not part of the output).
  std::function<void(const std::string&)> progress;
};

// Resource paths of the files, as the game's PathString names them.
struct LevelFilePaths {
  static constexpr const char* Normal = "LevelConfigs/NormalLevelData";
  static constexpr const char* New = "LevelConfigs/NormalLevelData_New";
  static constexpr const char* New2 = "LevelConfigs/NormalLevelData_New2";
  static constexpr const char* Ab3 = "LevelConfigs/NormalLevelData_3";
  static constexpr const char* BigPipe1 = "LevelConfigs/NormalLevelData_2";
  static constexpr const char* Difficult = "LevelConfigs/ABDifficultLevelData";
  static constexpr const char* Gold = "LevelConfigs/SpecialLevelData_GoldLevel";
  static constexpr const char* LimitedTime = "LevelConfigs/SpecialLevelData_LimitedTimeLevel";
  static constexpr const char* Daily = "DaliyChallengeLevelConfigs/DaliyChallengeLevelData_";
};

struct LevelFile {
  std::string resourcePath;  // without extension
  std::string text;
};

struct ContentResult {
  bool ok = false;
  std::vector<LevelFile> files;
  std::vector<std::string> errors;  // what could not be made or checked
  std::vector<std::string> report;  // a summary of the content for the README and the log
};

// handMade: the records of the hand-made normal levels (level n is entry
// n - 1), taken over as they stand after being checked and proven.
ContentResult GenerateContent(const LevelContext& context, const std::vector<std::string>& handMade,
                              const ContentOptions& options);

// Days in a month of the daily challenge (February has a 29th for leap years).
int DaysInMonth(int month);

}  // namespace levelgen
