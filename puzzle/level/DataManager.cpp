/*
 * Loads level files as lists of raw record texts and parses a record only when it is needed. At
 * launch the base list of normal levels is read, other files overwrite its leading entries, and
 * one month's daily-challenge list is picked. A level start then finds its record, stores it and
 * calls Init on it. Normal and limited-time starts share normallevelData, while coin,
 * daily-challenge and big-pipe starts share dailyChallengeData, so a start replaces whatever its
 * slot held. A failed start clears its slot, so no earlier record is left to play.
 */
#include "puzzle/level/DataManager.h"

#include <cstdint>
#include <exception>

#include "core/util/GameUtil.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/io/Resources.h"
#include "puzzle/level/LevelFileCutter.h"
#include "puzzle/level/LevelRecordReader.h"
#include "puzzle/level/RecordText.h"
#include "puzzle/level/TestLevelConfig.h"
#include "core/util/PathString.h"

namespace {

namespace tx = Data::text;
using Data::ELevelRecordRead;
using ScriptsCode::Common::PathString;

// Message templates for one kind of level; the constants below fill them by position, so the
// member order matters.
struct ParseMessages {
  const char* empty;      // {0}: the number
  const char* nothing;    // {0}: the number, {1}: the text
  const char* exception;  // {0}: the number, {1}: the message
};
constexpr ParseMessages kLevelMessages{"关卡 {0} 的JSON数据为空", "关卡 {0} JSON解析失败，原始数据：{1}",
                                       "读取关卡 {0} 时发生异常：{1}"};
constexpr ParseMessages kLimitedTimeMessages{"限时挑战关卡 {0} 的JSON数据为空",
                                             "限时挑战关卡 {0} JSON解析失败，原始数据：{1}",
                                             "限时挑战关卡 {0} 时发生异常：{1}"};

// There is no stack trace to show in C++; the exception's type stands in for it.
void LogTrace(const std::string& type) { engine::Debug::LogError("堆栈跟踪：" + type); }

// Logs every result but Ok and returns the status. Callers parse into a new object and store it
// only on Ok, so a bad text leaves the record in use untouched.
template <class Record>
ELevelRecordRead Parse(std::string_view text, int number, const ParseMessages& m, Record& out) {
  const auto read = Data::ReadLevelRecord(text, out);
  switch (read.status) {
    case ELevelRecordRead::Ok: break;
    case ELevelRecordRead::Empty: engine::Debug::LogError(tx::Format(m.empty, number)); break;
    case ELevelRecordRead::ParsedNothing: engine::Debug::LogError(tx::Format(m.nothing, number, text)); break;
    case ELevelRecordRead::Exception:
      engine::Debug::LogError(tx::Format(m.exception, number, read.message));
      LogTrace(read.exceptionType);
      break;
  }
  return read.status;
}

std::string ExceptionType(const std::exception& e) { return engine::DemangledFullName(typeid(e)); }

// "1, 2,,3" -> 1, 2, 3; items that are not integers are logged and left out.
std::optional<std::vector<int>> IntList(const std::string& text, const char* key) {
  std::vector<int> values;
  for (auto item : tx::Split(text, ',')) {
    item = tx::Trim(item);
    if (item.empty()) continue;
    if (auto v = tx::ParseInt(item)) {
      values.push_back(*v);
    } else {
      engine::Debug::LogError("[DataManager] " + std::string(key) + ": not a number: '" + std::string(item) + "'");
    }
  }
  return values;
}

}  // namespace

DataManager::DataManager(ILevelDataHost* host) { SetHost(host); }

// A null host selects the built-in default, so host_ always points at something. A host passed in
// is not owned here and has to outlive its use.
void DataManager::SetHost(ILevelDataHost* host) { host_ = host ? host : &defaultHost_; }

// ---------------------------------------------------------------- reading files

std::vector<std::string> DataManager::LoadNormalLevelData(const std::string& path) {
  // Failures come back as an empty list, the same as a file without records; the callers test for
  // empty and need no other error path.
  try {
    auto asset = host().LoadTextAsset(path);
    if (!asset) {
      engine::Debug::LogError("未找到文件: " + path);
      return {};
    }
    return Data::LevelFileCutter::CutLines(asset->text);
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("读取关卡数据失败: ") + e.what());
    return {};
  }
}

std::optional<std::vector<std::string>> DataManager::LoadLevelData(const std::string& resourcePath) {
  if (resourcePath.empty()) {
    engine::Debug::LogError("资源路径不能为空！");
    return std::nullopt;
  }
  std::optional<std::vector<std::string>> records;
  try {
    auto asset = host().LoadTextAsset(resourcePath);
    if (!asset) {
      engine::Debug::Log("找不到Resources下的TXT文件！路径：" + resourcePath);
    } else if (asset->text.empty()) {
      engine::Debug::LogError("TXT文件内容为空！");
    } else {
      records = Data::LevelFileCutter::CutBraces(asset->text);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("加载失败：") + e.what() + "\n" + ExceptionType(e));
    records.reset();
  }
  // Runs after failures too, in a block of its own so that an exception here cannot cost the
  // records already cut. The asset pointer went out of scope with the block above, so it no longer
  // keeps the text in use.
  try {
    host().UnloadUnusedAssets();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("[DataManager] releasing unused assets failed: ") + e.what());
  }
  return records;
}

// ---------------------------------------------------------------- launch

void DataManager::LoadLevelConfigData_New() {
  // Set before loading, so it tells that the launch load was begun, not that it succeeded.
  IsInitialized = true;
  normalLevelData = LoadNormalLevelData(PathString::AllNormalLeveData);
  UpdateLevelData();

  const int month = host().CurrentMonth();
  // The current month comes first; otherwise the lowest month with a readable file is taken, so
  // the list may belong to another month. If all twelve fail, dailyChallengeLevelData is left
  // without a value.
  if (!LoadDailyChallengeLevel(month)) {
    for (int m = 1; m <= 12; ++m) {
      if (m == month) continue;  // already tried
      if (LoadDailyChallengeLevel(m)) break;
    }
  }
}

void DataManager::UpdateLevelData() {
  if (!normalLevelData || normalLevelData->empty()) {
    engine::Debug::LogError("基础关卡数据为空，无法更新关卡数据");
    return;
  }
  // At most one of these three overlays is applied: a 2 or 1 from the first setting wins, and the
  // second setting counts only otherwise.
  const int abNew = host().IsOpen_ABLevelData_New();
  if (abNew == 2) {
    ApplyLevelData(PathString::AllNormalLevelData_New2);
  } else if (abNew == 1) {
    ApplyLevelData(PathString::AllNormalLevelData_New);
  } else if (host().IsOpen_ABLevelData_100() >= 1) {
    ApplyLevelData(PathString::AllNormalLeveData_3);
  }
  // Applied last, so its records win over those of the overlay above at the same places.
  if (host().IsUseSpecialLevel_Level1()) ApplyLevelData(PathString::AllNormalLeveData_2);
}

// Replaces records by position, not by level id. With 100 base records, an overlay of 30 replaces
// the first 30 and keeps the other 70; one of 120 replaces all 100, and its last 20 are dropped
// with an error. The base length never changes, so levels loop at the same point with or without
// an overlay.
void DataManager::ApplyLevelData(const std::string& levelDataPath) {
  if (levelDataPath.empty() || !normalLevelData) return;
  auto overlay = LoadNormalLevelData(levelDataPath);
  if (overlay.empty()) return;
  auto& base = *normalLevelData;
  const size_t k = std::min(base.size(), overlay.size());
  for (size_t i = 0; i < k; ++i) base[i] = std::move(overlay[i]);
  if (overlay.size() > base.size())
    engine::Debug::LogError(tx::Format("关卡配置 {0} 包含 {1} 条数据，超出基础配置长度 {2}，仅替换前 {3} 条", levelDataPath,
                                       overlay.size(), base.size(), k));
}

bool DataManager::LoadDailyChallengeLevel(int Month) {
  dailyChallengeLevelData = LoadLevelData(PathString::DaliyChallengeLevelData + std::to_string(Month));
  return dailyChallengeLevelData.has_value();
}

void DataManager::LoadSpecialLevel() {
  specialLevelData_Gold = LoadLevelData(PathString::SpecialLevelData_GoldLevel);
  specialLevelData_LlimitedTime = LoadLevelData(PathString::SpecialLevelData_LimitedTimeLevel);
}

bool DataManager::LoadABLevelData() {
  // Emptied before the read, so a failed load leaves no variants behind and the difficult-level
  // search finds nothing.
  abDifficultLevelDatas_.clear();
  abDifficultTexts_.clear();
  abDifficultParsed_ = 0;
  auto records = LoadLevelData(PathString::ABDifficultLevelData);
  if (!records) {
    engine::Debug::LogError("[DataManager] the difficult-level variants cannot be read; normal records are played");
    return false;
  }
  // Parsing all of them takes longer than a frame: they are parsed when a difficult level needs them.
  abDifficultTexts_ = std::move(*records);
  abDifficultLevelDatas_.reserve(abDifficultTexts_.size());
  return true;
}

// Returns false only when no text is left. A text that cannot be parsed still returns true and
// adds nothing, so callers go on to the next one and must not take true to mean a new record.
bool DataManager::ParseNextVariant() {
  if (abDifficultParsed_ >= abDifficultTexts_.size()) return false;
  // The index advances before parsing and the text is moved out, so each loaded text is parsed at
  // most once and released afterwards.
  std::string text = std::move(abDifficultTexts_[abDifficultParsed_++]);
  if (auto record = ReadLevel(text)) abDifficultLevelDatas_.push_back(std::move(record));
  return true;
}

const std::vector<std::shared_ptr<Data::NewLevelData>>& DataManager::DifficultVariants() {
  while (ParseNextVariant()) {
  }
  return abDifficultLevelDatas_;
}

std::shared_ptr<Data::NewLevelData> DataManager::ReadLevel(std::string_view jsonData) const {
  auto record = std::make_shared<Data::NewLevelData>();
  const auto read = Data::ReadLevelRecord(jsonData, *record);
  switch (read.status) {
    case ELevelRecordRead::Ok: return record;
    case ELevelRecordRead::Empty: engine::Debug::LogError("关卡   的JSON数据为空"); break;
    case ELevelRecordRead::ParsedNothing:
      engine::Debug::LogError("关卡  JSON解析失败，原始数据：" + std::string(jsonData));
      break;
    case ELevelRecordRead::Exception:
      engine::Debug::LogError("读取关卡" + std::string(jsonData) + "   时发生异常：" + read.message);
      LogTrace(read.exceptionType);
      break;
  }
  return nullptr;
}

// ---------------------------------------------------------------- normal levels

bool DataManager::SetNormalLevelData(int level) {
  if (!ReadNormalLevel(level)) {
    // A failed read leaves the previous record in place, so it is dropped here; otherwise the
    // level could start on old data.
    normallevelData.reset();
    engine::Debug::LogError(tx::Format("[DataManager] no record for level {0}; the level cannot start", level));
    return false;
  }
  normallevelData->Init();
  // Findings are only logged as warnings and do not stop the start.
  LogFindings(*normallevelData, level);
  return true;
}

bool DataManager::ReadNormalLevel(int level) {
  if (!normalLevelData || normalLevelData->empty()) {
    engine::Debug::LogError(tx::Format("关卡数据数组为空，无法读取关卡 {0}", level));
    return false;
  }
  // The variant is looked up by the level as requested, before looping, and then takes the place
  // of the normal record.
  if (TryUseABDifficultLevelData(level)) return true;
  const int n = CheckAndLoopLevel(level, static_cast<int>(normalLevelData->size()));
  return SetNormalLevelData((*normalLevelData)[n - 1], n);
}

bool DataManager::SetNormalLevelData(std::string_view jsonData, int level) {
  auto record = std::make_shared<Data::NewLevelData>();
  if (Parse(jsonData, level, kLevelMessages, *record) != ELevelRecordRead::Ok) return false;
  normallevelData = std::move(record);
  return true;
}

// Levels past the end loop over the range from startLoopLevel to maxLevel. With maxLevel 100 and a
// loop start of 51 the loop is 50 long: level 101 has remainder 1 and plays 51, level 150 has
// remainder 0 and plays 100, and 151 plays 51 again. The result lies in 1..maxLevel whenever
// maxLevel is at least 1, so the caller can index with it minus one.
int DataManager::CheckAndLoopLevel(int currentLevel, int maxLevel) const {
  if (currentLevel < 1) return 1;
  if (currentLevel <= maxLevel) return currentLevel;
  if (maxLevel < 1) return 1;  // no records: the caller refuses before indexing

  const std::int64_t loopLength = static_cast<std::int64_t>(maxLevel) - startLoopLevel + 1;
  std::int64_t n = 0;
  if (loopLength > 0) {
    const std::int64_t r = (static_cast<std::int64_t>(currentLevel) - maxLevel) % loopLength;
    n = r == 0 ? maxLevel : startLoopLevel + r - 1;
  }
  if (loopLength > 0 && n >= 1 && n <= maxLevel) return static_cast<int>(n);

  // A file shorter than the loop start: loop over the whole file instead.
  const int fallback = (currentLevel - 1) % maxLevel + 1;
  // With 40 records and a loop start of 51, level 45 lands here as 44 % 40 + 1 = 5.
  engine::Debug::LogError(tx::Format("关卡索引越界：level={0}, processedLevel={1}, index={2}, arrayLength={3}",
                                     currentLevel, loopLength > 0 ? n : fallback, (loopLength > 0 ? n : fallback) - 1,
                                     maxLevel));
  return fallback;
}

bool DataManager::TryUseABDifficultLevelData(int level) {
  if (host().Get_GameDifficultyLevel_Type() <= 0 || !host().IsDifficultyLevel(level)) return false;
  int variant = host().GetUseDifficultyLevelIndex();
  // In debug mode a positive chosen index overrides the assigned variant and is reported back to
  // the host.
  if (host().IsDebug() && host().LevelIndex_Difficult() > 0) {
    variant = host().LevelIndex_Difficult();
    host().SetLevelindex_curDifficultLevelUse(variant);
  }
  // Traced before the search, so the trace is written even when no variant matches and the normal
  // record is played.
  host().DifficultLevelStartTrace(tx::Format("{0}_{1}", level, variant));
  // The first record of the file that matches, parsing on only as far as it.
  size_t next = 0;
  // The position survives the parsing steps, so records already compared are not compared again. A
  // text that failed to parse leaves the inner loop nothing to do, and the next text is tried.
  do {
    for (; next < abDifficultLevelDatas_.size(); ++next) {
      const auto& record = abDifficultLevelDatas_[next];
      if (record->levelId == level && record->index == variant) {
        normallevelData = record;  // the same object at every start; Init rebuilds its pipes
        return true;
      }
    }
  } while (ParseNextVariant());
  return false;
}

void DataManager::LogFindings(const Data::NewLevelData& record, int level) const {
  for (const auto& issue : Data::LevelValidator::Validate(record, validationContext))
    engine::Debug::LogWarning(tx::Format("[DataManager] level {0}: {1}", level, issue.text));
}

// ---------------------------------------------------------------- limited-time and coin levels

bool DataManager::SetLimitedTimeLevelData(int /*levelId*/) {
  // The index comes from the host, not from the parameter; at or past the record count it starts
  // again at 0.
  int i = host().LevelIndex_UnlimitedTime();
  if (i >= GetLimitedTimeLevelDataCount()) i = 0;
  if (!ReadLimitedTimeLevel(i)) {
    normallevelData.reset();
    engine::Debug::LogError("[DataManager] no limited-time record; the level cannot start");
    return false;
  }
  normallevelData->Init();
  host().InitLimitedTimeLevel(*normallevelData);
  return true;
}

bool DataManager::ReadLimitedTimeLevel(int levelIndex) {
  if (!specialLevelData_LlimitedTime) {
    engine::Debug::LogError(tx::Format("限时挑战关卡数据数组为空，无法读取关卡 {0}", levelIndex));
    return false;
  }
  const auto& list = *specialLevelData_LlimitedTime;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(list.size())) {
    engine::Debug::LogError(tx::Format("检测限时挑战关卡  数据索引{0}超出范围，重置为0", levelIndex));
    levelIndex = 0;
  }
  // Has to come before the list is indexed: with an empty list even the reset index 0 is out of
  // range.
  if (list.empty()) {
    engine::Debug::LogError(tx::Format("限时挑战关卡数据数组为空，无法读取关卡 {0}", levelIndex));
    return false;
  }
  auto record = std::make_shared<Data::NewLevelData>();
  if (Parse(list[levelIndex], levelIndex, kLimitedTimeMessages, *record) != ELevelRecordRead::Ok) return false;
  normallevelData = std::move(record);
  return true;
}

// Works like the limited-time start, but the record is a DailyChallengeLevelData and goes to
// dailyChallengeData.
bool DataManager::SetGoldLevelData(int /*levelId*/) {
  int i = host().LevelIndex_Special();
  if (i >= GetSpecialLevelDataCount()) i = 0;
  if (!SetGoldLevel(i)) {
    dailyChallengeData.reset();
    engine::Debug::LogError("[DataManager] no coin-level record; the level cannot start");
    return false;
  }
  dailyChallengeData->Init();
  return true;
}

bool DataManager::SetGoldLevel(int levelIndex) {
  if (!specialLevelData_Gold) {
    engine::Debug::LogError(tx::Format("关卡数据数组为空，无法读取关卡 {0}", levelIndex));
    return false;
  }
  const auto& list = *specialLevelData_Gold;
  if (levelIndex < 0 || levelIndex >= static_cast<int>(list.size())) {
    engine::Debug::LogError(tx::Format("检测数据索引{0}超出范围，重置为0", levelIndex));
    levelIndex = 0;
  }
  if (list.empty()) {
    engine::Debug::LogError(tx::Format("关卡数据数组为空，无法读取关卡 {0}", levelIndex));
    return false;
  }
  auto record = std::make_shared<Data::DailyChallengeLevelData>();
  if (Parse(list[levelIndex], levelIndex, kLevelMessages, *record) != ELevelRecordRead::Ok) return false;
  dailyChallengeData = std::move(record);
  return true;
}

// ---------------------------------------------------------------- big-pipe levels

bool DataManager::SetDailyChallengeLevelData(int day) {
  bool found = ReadDailyChallengeLevel(day);
  if (!found && dailyChallengeLevelData) {
    // Falls back to the lowest day from 1 to 30 whose record can be read. Each attempt walks the
    // month's texts from the start and parses them again, so the cost grows with every day missed.
    for (int d = 1; d <= 30 && !found; ++d)
      if (d != day) found = ReadDailyChallengeLevel(d);
  }
  if (!found) {
    dailyChallengeData.reset();
    engine::Debug::LogError(tx::Format("[DataManager] no daily-challenge record for day {0}; the level cannot start", day));
    return false;
  }
  dailyChallengeData->Init();
  return true;
}

bool DataManager::ReadDailyChallengeLevel(int day) {
  if (!dailyChallengeLevelData) {
    engine::Debug::LogError(tx::Format("关卡数据数组为空，无法读取关卡 {0}", day));
    return false;
  }
  for (const auto& text : *dailyChallengeLevelData) {
    auto record = std::make_shared<Data::DailyChallengeLevelData>();
    switch (Parse(text, day, kLevelMessages, *record)) {
      case ELevelRecordRead::Ok: break;
      case ELevelRecordRead::Exception: continue;  // a broken record does not hide the later days
      default: return false;
    }
    if (record->levelId == day) {
      dailyChallengeData = std::move(record);
      return true;
    }
  }
  return false;
}

// Level 1's normal text is read here as a big-pipe record and goes to dailyChallengeData. The
// first entry already reflects the overlays applied at launch.
bool DataManager::SetLevel1_UseBigPipe() {
  if (!normalLevelData || normalLevelData->empty()) {
    engine::Debug::LogError(tx::Format("关卡数据数组为空，无法读取关卡 {0}", 1));
    dailyChallengeData.reset();
    return false;
  }
  auto record = std::make_shared<Data::DailyChallengeLevelData>();
  if (Parse(normalLevelData->front(), 1, kLevelMessages, *record) != ELevelRecordRead::Ok) {
    dailyChallengeData.reset();
    engine::Debug::LogError("[DataManager] no big-pipe record for level 1; the level cannot start");
    return false;
  }
  dailyChallengeData = std::move(record);
  dailyChallengeData->Init();
  return true;
}

// ---------------------------------------------------------------- the rest

bool DataManager::Version_1_0_3() const {
  try {
    // Equal versions count as true. When the comparison throws, the answer is false, as for an
    // older install.
    return ScriptsCode::Common::GameUtil::CompareVersions(host().InstallVersion(), "1.0.3") >= 0;
  } catch (const std::exception& e) {
    engine::Debug::LogError("[DataManager] install version \"" + host().InstallVersion() + "\" does not compare: " +
                            e.what());
    return false;
  }
}

// Builds a record from a development file's comma-separated lists. It is only returned, neither
// stored in normallevelData nor passed to Init, so both are left to the caller.
std::shared_ptr<Data::NewLevelData> DataManager::LoadLevel(int level) {
  const std::string path = PathString::LevelDataPath + std::to_string(level);
  std::shared_ptr<const engine::TextAsset> asset;
  try {
    asset = host().LoadTextAsset(path);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[DataManager] " + path + ": " + e.what());
    return nullptr;
  }
  if (!asset) {
    engine::Debug::LogError("[DataManager] no development level at " + path);
    return nullptr;
  }
  Data::TestLevelConfig config;
  std::string error;
  if (!engine::json::FromText(asset->text, config, &error)) {
    engine::Debug::LogError("[DataManager] " + path + ": " + error);
    return nullptr;
  }
  auto record = std::make_shared<Data::NewLevelData>();
  record->levelId = level;
  record->ids = IntList(config.ids, "ids");
  record->clothIds = IntList(config.clothIds, "clothIds");
  record->BaseIds = IntList(config.BaseIds, "BaseIds");
  record->PackageIds = IntList(config.PackageIds, "PackageIds");
  return record;  // markIds are not taken over
}
