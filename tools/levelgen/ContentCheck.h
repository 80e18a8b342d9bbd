#pragma once
// Checks the level files as shipped: every file cut and read with the game's
// own reader, every record through the record checks, every normal, overlay,
// difficult, coin and daily record proven with the game's rules, and the
// promises across records: the counts, blockers first seen on their
// TeachConfigs level and then again, the difficult variants complete and
// rising in measured difficulty, a record for every day of every month.
#include <string>
#include <vector>

#include "tools/levelgen/LevelBoard.h"
#include "tools/levelgen/LevelSolver.h"

namespace levelgen {

struct CheckOptions {
  int threads = 8;
  SolveOptions solve;
  // Prove one record in this many (1: all). The cross-record checks always see every record.
  int proveEvery = 1;
  bool measureDifficulty = true;
  int minNormalLevels = 1500;
  int overlayLevels = 100;
  int minSpecialLevels = 60;
};

struct CheckResult {
  bool ok = false;
  std::vector<std::string> errors;
  std::vector<std::string> report;
  int records = 0;
  int proven = 0;
};

CheckResult CheckShippedContent(const LevelContext& context, const std::string& root, const CheckOptions& options);

}  // namespace levelgen
