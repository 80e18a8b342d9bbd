/*
 * Stands in for the game around the level data code, so tests can steer it without real files or
 * settings. A test fills the public fields of the fake host, hands its address to the code under
 * test, then reads back what was recorded: requested paths, unload calls, stored variants, traces
 * and limited-time levels. The helpers build line-mode level text and legal test names, and the
 * base fixture keeps the log off the console while a test runs.
 */
#pragma once
// The level-data holder's test fakes: a host whose files are texts in memory
// (or failures), with every switch and index settable, and a log catcher.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "puzzle/level/DataManager.h"
#include "tests/puzzle_model/BoardFixture.h"

namespace pourwell_test {

class FakeLevelHost : public ILevelDataHost {
public:
  // Keys must match the requested path exactly, without an extension, as in
  // "LevelConfigs/Level_7".
  std::map<std::string, std::string> files;  // resource path -> text
  std::map<std::string, std::string> throwing;  // resource path -> the message thrown
  std::vector<std::string> requested;
  int unloads = 0;

  int abNew = 0, ab100 = 0, difficultyType = 0;
  bool specialLevel1 = false;
  std::vector<int> difficultLevels;
  int variant = 3;
  bool debug = false;
  int debugVariant = 0;
  std::vector<int> storedVariants;
  std::vector<std::string> traces;
  int indexSpecial = 0, indexUnlimitedTime = 0;
  std::string installVersion;
  std::vector<int> limitedTimeInits;  // levelIds handed to the limited-time manager
  int month = 5;

  std::shared_ptr<const engine::TextAsset> LoadTextAsset(const std::string& path) override {
    // Recorded before the lookup, so paths that are absent or set to throw are listed as well.
    requested.push_back(path);
    // Checked ahead of files, so a path entered in both maps throws.
    if (auto t = throwing.find(path); t != throwing.end()) throw std::runtime_error(t->second);
    auto it = files.find(path);
    if (it == files.end()) return nullptr;
    // A new asset holding a copy of the text is made per call, so changing files later does not
    // alter an asset already handed out.
    auto asset = std::make_shared<engine::TextAsset>();
    asset->text = it->second;
    return asset;
  }
  void UnloadUnusedAssets() override { ++unloads; }
  int IsOpen_ABLevelData_New() const override { return abNew; }
  int IsOpen_ABLevelData_100() const override { return ab100; }
  int Get_GameDifficultyLevel_Type() const override { return difficultyType; }
  bool IsUseSpecialLevel_Level1() const override { return specialLevel1; }
  bool IsDifficultyLevel(int level) const override {
    for (int l : difficultLevels)
      if (l == level) return true;
    return false;
  }
  int GetUseDifficultyLevelIndex() override { return variant; }
  // Only recorded; it does not change what GetUseDifficultyLevelIndex returns, which stays at
  // variant until the test sets it.
  void SetLevelindex_curDifficultLevelUse(int v) override { storedVariants.push_back(v); }
  bool IsDebug() const override { return debug; }
  int LevelIndex_Difficult() const override { return debugVariant; }
  void DifficultLevelStartTrace(const std::string& level) override { traces.push_back(level); }
  int LevelIndex_Special() const override { return indexSpecial; }
  int LevelIndex_UnlimitedTime() const override { return indexUnlimitedTime; }
  std::string InstallVersion() const override { return installVersion; }
  void InitLimitedTimeLevel(Data::NewLevelData& d) override { limitedTimeInits.push_back(d.levelId); }
  int CurrentMonth() const override { return month; }
};

// Lines of normal records {"levelId":first..} in line mode.
inline std::string NormalLines(int count, int firstId = 1, const std::string& lineEnd = "\n") {
  // With count 2 and firstId 5 the records have levelId 5 and 6. The last line gets lineEnd too.
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "{\"levelId\":" + std::to_string(firstId + i) + ",\"ids\":[0,0,1,1,0,0,1,1]}" + lineEnd;
  return text;
}

// A readable case name made of the characters test names allow.
inline std::string CaseName(std::string name) {
  // The cast matters because isalnum is undefined for negative char values. Names that differ only
  // in punctuation become equal, "a b" and "a-b" both giving "a_b", and googletest rejects
  // duplicate names within a suite.
  for (auto& ch : name)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

class QuietTest : public ::testing::Test {
protected:
  // As the base class, this runs before a derived fixture's constructor, and its destructor runs
  // after the derived one, so their setup and cleanup are quiet too.
  QuietTest() { engine::Debug::SetConsole(false); }
  ~QuietTest() override { engine::Debug::SetConsole(true); }
};

}  // namespace pourwell_test
