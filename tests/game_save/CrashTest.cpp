// A process killed in the middle of saving: a child saves records numbered
// 1, 2, 3... in a loop and reports each number before it tries and after a
// save returned true; the parent kills it at a random moment, then loads as
// the game would (main, then backup). The record found must be at least the
// last one reported saved and at most the last one attempted. This covers
// process death; power loss is what the fsyncs are for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>

#include "game/save/StoreDataManager.h"
#include "game/save/StoreFile.h"
#include "SaveTestSupport.h"

namespace {

using ScriptsCode::StoreDataControl;
using ScriptsCode::StoreDataManager;
using ScriptsCode::StoreFile;

struct Report {
  char kind;  // 'R' ready to save, 'A' attempted, 'S' saved
  int32_t number;
};

[[noreturn]] void SaveForever(int out, int32_t first) {
  StoreDataControl::Instance.reset();
  StoreDataManager store;
  auto record = store.Init();
  Report ready{'R', 0};
  if (::write(out, &ready, sizeof ready) != sizeof ready) ::_exit(3);
  for (int32_t n = first;; ++n) {
    record->UserStoreData().loadingTextId = n;
    Report attempt{'A', n};
    if (::write(out, &attempt, sizeof attempt) != sizeof attempt) ::_exit(3);
    if (store.Save()) {
      Report saved{'S', n};
      if (::write(out, &saved, sizeof saved) != sizeof saved) ::_exit(3);
    }
  }
}

// The number of the record a launch would load, or 0 for a fresh record.
int32_t LoadedNumber() {
  StoreFile file(StoreDataManager::kFileName, StoreDataManager::BuildObfuscationKey());
  std::shared_ptr<StoreDataControl> record;
  if (auto text = file.LoadMain()) record = StoreDataManager::Deserialize(*text);
  if (!record) {
    if (auto text = file.LoadBackup()) record = StoreDataManager::Deserialize(*text);
  }
  return record ? record->UserStoreData().loadingTextId : 0;
}

class CrashTest : public savetest::SaveFixture {};

TEST_F(CrashTest, AKilledSaveLeavesTheOldOrTheNewRecord) {
  std::mt19937 random(20260302);
  std::uniform_int_distribution<int> delayMicros(0, 6000);
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::seconds(6);

  int32_t lastAttempted = 0, lastSaved = 0;
  int kills = 0;
  // At least 50 kills however slow the machine; more while the budget lasts.
  while (kills < 50 || (kills < 300 && std::chrono::steady_clock::now() - start < budget)) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int32_t first = lastAttempted + 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(fds[1], first);
    }
    ::close(fds[1]);
    // The kill lands among the saves, not in the child's start-up. Every
    // other child first completes a save, so a slow disk (fsync under a
    // loaded machine) still sees kills after a finished save, mid-way into
    // the next one.
    Report report{};
    const char waitFor = kills % 2 == 0 ? 'R' : 'S';
    while (::read(fds[0], &report, sizeof report) == sizeof report) {
      if (report.kind == 'A') lastAttempted = report.number;
      if (report.kind == 'S') lastSaved = report.number;
      if (report.kind == waitFor) {
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        break;
      }
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;
    ++kills;

    while (::read(fds[0], &report, sizeof report) == sizeof report) {
      if (report.kind == 'A') lastAttempted = report.number;
      if (report.kind == 'S') lastSaved = report.number;
    }
    ::close(fds[0]);

    const int32_t loaded = LoadedNumber();
    ASSERT_GE(loaded, lastSaved) << "after kill " << kills;
    ASSERT_LE(loaded, lastAttempted) << "after kill " << kills;
  }
  // The run must have killed saves in flight, not only idle children.
  EXPECT_GT(lastSaved, 0);
}

}  // namespace
