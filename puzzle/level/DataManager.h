#pragma once
// The level-data holder: reads the level files once at launch and keeps
// their records as text (the normal file with its A/B overlays, this month's
// daily file, the coin and limited-time files) plus the parsed difficult
// variants; at every level start it parses the record the level needs into
// the current record the board is built from. A lookup that finds no usable
// record clears the current record and answers false, so a level start never
// plays a stale record. What it needs of the game comes through ILevelDataHost.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/level/ILevelDataHost.h"
#include "puzzle/level/LevelData.h"
#include "puzzle/level/LevelValidator.h"

class DataManager {
public:
  // Without a host the defaults serve: the engine's resources, every switch off.
  explicit DataManager(ILevelDataHost* host = nullptr);
  void SetHost(ILevelDataHost* host);
  ILevelDataHost& host() const { return *host_; }

  // --- the records, as text; absent when their file was missing or unreadable ---
  std::optional<std::vector<std::string>> normalLevelData;  // entry n - 1 is level n
  std::optional<std::vector<std::string>> specialLevelData_Gold;
  std::optional<std::vector<std::string>> specialLevelData_LlimitedTime;
  std::optional<std::vector<std::string>> dailyChallengeLevelData;  // the month read at launch
  // The difficult variants, parsed in file order as far as a lookup needs
  // (a record that does not parse is logged then and skipped); all of them
  // parsed by the first call.
  const std::vector<std::shared_ptr<Data::NewLevelData>>& DifficultVariants();
  bool IsInitialized = false;

  // --- the current records ---
  std::shared_ptr<Data::NewLevelData> normallevelData;              // normal, difficult variant, limited-time
  std::shared_ptr<Data::DailyChallengeLevelData> dailyChallengeData;  // daily, coin, big-pipe level 1

  int startLoopLevel = 1001;  // levels past the end of the normal file cycle from here
  // What the holder's check of each normal record knows of the palette and key looks.
  Data::LevelValidationContext validationContext;

  // --- launch steps ---
  void LoadLevelConfigData_New();  // "LoadLevelConfig": normal file, overlays, this month's daily file
  void LoadSpecialLevel();         // "LoadSpecialLevel": coin and limited-time files
  // "LoadABLevelData": false when the variant file cannot be read (the step
  // counts as failed). Its records stay text until a difficult level needs one.
  bool LoadABLevelData();

  // --- level starts: true with the current record set and initialised ---
  bool SetNormalLevelData(int level);
  bool SetLimitedTimeLevelData(int levelId);  // levelId is not consulted: the saved index decides
  bool SetGoldLevelData(int levelId);         // levelId is not consulted: the saved index decides
  bool SetDailyChallengeLevelData(int day);
  bool SetLevel1_UseBigPipe();

  int GetSpecialLevelDataCount() const { return Count(specialLevelData_Gold); }
  int GetLimitedTimeLevelDataCount() const { return Count(specialLevelData_LlimitedTime); }
  // True when the saved install version is 1.0.3 or later.
  bool Version_1_0_3() const;

  // --- the steps, open for the launch, the tools and tests ---
  // Line mode; a missing or unreadable file gives an empty list (logged).
  std::vector<std::string> LoadNormalLevelData(const std::string& path);
  // Brace mode; nothing when the path is empty, the asset missing or empty, or reading throws.
  std::optional<std::vector<std::string>> LoadLevelData(const std::string& resourcePath);
  void UpdateLevelData();
  void ApplyLevelData(const std::string& levelDataPath);
  bool LoadDailyChallengeLevel(int Month);
  int CheckAndLoopLevel(int currentLevel, int maxLevel) const;
  bool TryUseABDifficultLevelData(int level);
  bool ReadDailyChallengeLevel(int day);
  // A difficult-variant record, or null (logged).
  std::shared_ptr<Data::NewLevelData> ReadLevel(std::string_view jsonData) const;

  // Development: a level from the hand-written asset "LevelConfigs/Level_" + level, or null.
  std::shared_ptr<Data::NewLevelData> LoadLevel(int level);

private:
  // Parses the next difficult-variant record; false when none is left.
  bool ParseNextVariant();
  std::vector<std::string> abDifficultTexts_;
  size_t abDifficultParsed_ = 0;  // records of abDifficultTexts_ parsed so far
  std::vector<std::shared_ptr<Data::NewLevelData>> abDifficultLevelDatas_;
  static int Count(const std::optional<std::vector<std::string>>& list) {
    return list ? static_cast<int>(list->size()) : 0;
  }
  bool ReadNormalLevel(int level);
  bool SetNormalLevelData(std::string_view jsonData, int level);
  bool SetGoldLevel(int levelIndex);
  bool ReadLimitedTimeLevel(int levelIndex);
  void LogFindings(const Data::NewLevelData& record, int level) const;

  ILevelDataHost defaultHost_;
  ILevelDataHost* host_ = &defaultHost_;
};
