#pragma once
// What the level-data holder asks of the game around it: the level files
// (through the resource loader), the A/B values that pick overlays and
// difficult variants, the difficult-level state of the game state, the
// debug switch, the saved play indexes, the analytics trace, the
// limited-time manager and the clock. The game wires the real services;
// tests use fakes. Every hook has a harmless default (the files through the
// engine's resources, every switch off).
#include <memory>
#include <string>

namespace engine {
struct TextAsset;
}

namespace Data {
class NewLevelData;
}

class ILevelDataHost {
public:
  virtual ~ILevelDataHost() = default;

  // The text asset at a resource path (no extension), or null when there is
  // none. May throw; the holder logs and carries on.
  virtual std::shared_ptr<const engine::TextAsset> LoadTextAsset(const std::string& path);
  // Drops the assets nothing references any more (after a brace-mode read).
  virtual void UnloadUnusedAssets();

  // A/B values.
  virtual int IsOpen_ABLevelData_New() const { return 0; }
  virtual int IsOpen_ABLevelData_100() const { return 0; }
  virtual int Get_GameDifficultyLevel_Type() const { return 0; }
  // GameConstConfigs.IsUseSpecialLevel_Level1.
  virtual bool IsUseSpecialLevel_Level1() const { return false; }

  // The game state's difficult levels.
  virtual bool IsDifficultyLevel(int /*level*/) const { return false; }
  virtual int GetUseDifficultyLevelIndex() { return -1; }
  virtual void SetLevelindex_curDifficultLevelUse(int /*variant*/) {}

  // Debug switches.
  virtual bool IsDebug() const { return false; }
  virtual int LevelIndex_Difficult() const { return 0; }

  // Analytics: "hardlevel_start" with "level" = level + "_" + variant.
  virtual void DifficultLevelStartTrace(const std::string& /*level*/) {}

  // The saved play record.
  virtual int LevelIndex_Special() const { return 0; }
  virtual int LevelIndex_UnlimitedTime() const { return 0; }
  virtual std::string InstallVersion() const { return {}; }

  // LimitedTimeLevelManager.Init with the record just set.
  virtual void InitLimitedTimeLevel(Data::NewLevelData& /*levelData*/) {}

  // The local month, 1 to 12.
  virtual int CurrentMonth() const;
};
