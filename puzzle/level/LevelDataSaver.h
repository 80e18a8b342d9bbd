#pragma once
// Development aid: writes big-pipe records as a daily-challenge level file
// (one JSON record per line) into the persistent-data folder, and the small
// helpers the level editor used for array sizes. Nothing in play calls it.
#include <string>
#include <vector>

#include "puzzle/level/LevelData.h"

namespace Data {

// The editor's list of big-pipe records.
struct LevelDatas {
  std::vector<DailyChallengeLevelData> specialLevelDatas;
};

class LevelDataSaver {
public:
  // Writes fileName + ".txt"; each record gets "levelId" = its 1-based place
  // and "specialColorId" 2. False (logged) for no records, an empty or
  // non-plain file name, or a failed write.
  static bool SaveLevelDatasToJsonTxt(const LevelDatas* levelDatas, const std::string& fileName);
  // The one line a record is written as.
  static std::string RecordLine(const DailyChallengeLevelData& record, int levelId);
  // A record as it stands, with the keys of the level files.
  static std::string RecordText(const DailyChallengeLevelData& record);
  // Three sample records into "DaliyChallengeLevelData_2".
  static bool TestSaveJsonTxt();

  // The editor's per-level array sizes: 4 on level 3, 3 on level 2, else 2.
  static int GetClothIdsCount(int level) { return SizeFor(level); }
  static int GetBaseIdsCount(int level) { return SizeFor(level); }
  static int GetPackageIdsCount(int level) { return SizeFor(level); }

private:
  static int SizeFor(int level) { return level == 3 ? 4 : level == 2 ? 3 : 2; }
};

}  // namespace Data
