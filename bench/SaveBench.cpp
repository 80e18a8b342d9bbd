// The save's two speed goals, on a root record with every member set:
//  - serialising and scrambling it: under 0.5 ms;
//  - a TrySave's work beyond its I/O (parse, scramble, read-back unscramble,
//    compare, parse): under 1 ms.
// BM_TrySaveOnDisk reports a whole save on the bench disk (wall time) with
// its file and directory fsync counts.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Json.h"
#include "game/save/StoreDataControl.h"
#include "game/save/StoreDataManager.h"
#include "game/save/StoreFile.h"

namespace {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::StoreDataControl;

// Every record filled, every prop kind held, no member at its default.
StoreDataControl FullRecord() {
  StoreDataControl root;
  // Runs before the fields are filled, because PlayData, PropStore and Settings are dereferenced
  // below without a check.
  root.OnInit();
  auto& user = root.UserStoreData();
  user.installTime = engine::DateTime::FromParts(2025, 11, 3, 9, 41, 7, 250);
  user.installVersion = "1.14.2";
  user.preLoginDayTime = 20514;
  user.lastQuitTime = "639041112223334445";
  user.lastQuitCPUTime = "1844674407";
  user.installDays = 120;
  user.liveDays = 87;
  user.loadingTextId = 4;
  user.isShownReviewToday = true;
  user.noAdGiftLastShowDate = user.winStreakLastShowDate = user.timedChallengeLastShowDate = 20513;
  user.IsReviewed = user.isShowStartGuide = user.isShowSpecialGuide1 = user.isShowSpecialGuide2 = true;
  user.interAdShowCount = 431;
  user.SetLastDayRewardAdShowCount(6);
  user.currentTeachStep = Zelmo::ETeachStep::Label_Teach;
  user.rewardAdShowCount_Today = 3;
  user.useTotalPropCount_Today = 9;
  user.totalLevelsComplete_Today = 14;
  user.totalLevelsStart_Today = 17;
  user.LastPowerRecoveryTime = 639041112223334445;
  user.UnlimitPowerEndTime = 639041132223334445;
  user.isGetOldPlayerAllJourneyReward = user.isShowedCardGuide = user.hasGainGiveGiftReward = true;
  user.isClickPreviewBtn = user.isShowedCleanMarkBtnGuide = true;

  auto& play = *root.PlayData;
  play.LoginType = Zelmo::EPlatform::PlayGames;
  play.pUID = "a3F9xQ2mT7kL0pZ8vB1nC4dE6gH5jK";
  play.Level = 1287;
  play.LevelIndex_Special = 12;
  play.LevelIndex_UnlimitedTime = 7;
  play.specialType_lastUse = GameMode::SpecialLevel_LimitedTime;
  play.passedSpecialLevelId = 1280;
  play.LevelId_CurDifficultLevel = 1285;
  play.Levelindex_CurDifficultLevelUse = 4;
  play.Levelindex_LastDifficultLevelUse = 5;
  play.LostTimes_LastDifficultLevel = 2;
  play.step_LevelReward = 3;
  play.finishLevelCount_OneDay = 14;

  // Each pass multiplies count by 7 before storing it, so the eight kinds get different amounts of
  // growing length: 21, 147, 1029 and so on up to 17294403. That still fits a 32-bit int; an
  // eleventh kind would overflow it.
  int count = 3;
  for (PropType kind : {PropType::RollBack, PropType::Tap, PropType::AddPipe, PropType::Gold, PropType::Power,
                        PropType::UnlimitPower, PropType::NoAd, PropType::CardPackage}) {
    root.PropStore->PropDataDict[kind] = PropData(kind, Card::Data::ECardPackageQuality::Blue, count *= 7);
  }
  root.Settings->languageType = ScriptsCode::ELanguageType::English;
  root.Settings->IsVibrate = ScriptsCode::SettingStatus::Open;
  root.Version = 1;
  return root;
}

// Owns a temporary directory for as long as it lives and points the engine's persistent data path
// at it, so the bench's saves do not land in a real profile. The console log is switched off
// first, which keeps logging out of the timings.
struct Setup {
  Setup() {
    engine::Debug::SetConsole(false);
    // mkdtemp needs the six trailing X characters and overwrites them in place, hence a mutable
    // string and data().
    std::string pattern = (std::filesystem::temp_directory_path() / "pourwell-savebench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) dir = pattern;
    engine::Files::SetPersistentDataPath(dir);
  }
  ~Setup() {
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
};

// The static is built on the first call and destroyed at program exit, so the benchmarks share one
// directory however often the library calls them. Each benchmark calls this before it builds its
// StoreFile, so that the data path is already set.
Setup& TheSetup() {
  static Setup setup;
  return setup;
}

void BM_SerialiseAndScramble(benchmark::State& state) {
  TheSetup();
  const StoreDataControl root = FullRecord();
  ScriptsCode::StoreFile file(ScriptsCode::StoreDataManager::kFileName,
                              ScriptsCode::StoreDataManager::BuildObfuscationKey());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::json::ToText(root);
    auto scrambled = file.Obfuscate(text);
    bytes = scrambled->size();
    benchmark::DoNotOptimize(scrambled);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseAndScramble)->Unit(benchmark::kMicrosecond);

// TrySave's steps without the disk: the JSON check, the scramble, the
// read-back's unscramble, the unit-for-unit compare and its parse.
void BM_TrySaveWorkBeyondIo(benchmark::State& state) {
  TheSetup();
  // Serialised once outside the loop: turning the record into text is timed by
  // BM_SerialiseAndScramble and is not part of this figure.
  const std::string json = engine::json::ToText(FullRecord());
  ScriptsCode::StoreFile file(ScriptsCode::StoreDataManager::kFileName,
                              ScriptsCode::StoreDataManager::BuildObfuscationKey());
  for (auto _ : state) {
    bool ok = nlohmann::json::accept(json);
    auto scrambled = file.Obfuscate(json);
    auto back = file.Deobfuscate(*scrambled);
    // The && short-circuits, so the second parse is timed only when the round trip gives back the
    // same text.
    ok = ok && *back == json && nlohmann::json::accept(*back);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_TrySaveWorkBeyondIo)->Unit(benchmark::kMicrosecond);

void BM_TrySaveOnDisk(benchmark::State& state) {
  TheSetup();
  const std::string json = engine::json::ToText(FullRecord());
  ScriptsCode::StoreFile file(ScriptsCode::StoreDataManager::kFileName,
                              ScriptsCode::StoreDataManager::BuildObfuscationKey());
  file.TrySave(json);  // a main exists, so every save is the exchange
  using Op = engine::Files::testing::Operation;
  // Reset after the first save, so that its fsyncs do not enter the per-save averages below.
  engine::Files::testing::ResetCounts();
  for (auto _ : state) {
    if (!file.TrySave(json)) state.SkipWithError("save failed");
  }
  const double saves = static_cast<double>(state.iterations());
  state.counters["fsync/save"] = engine::Files::testing::Calls(Op::Fsync) / saves;
  state.counters["dirfsync/save"] = engine::Files::testing::Calls(Op::FsyncDirectory) / saves;
}
// Real time, because a thread waiting for an fsync uses almost no CPU and CPU time would hide most
// of the cost.
BENCHMARK(BM_TrySaveOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
