/*
 * Exercises engine::Files against real files in a scratch directory: reads, writes, copies, moves,
 * the replace that keeps a backup, and the choice of the persistent-data directory. Errors that a
 * healthy disk will not give on demand come from InjectFault, which makes a chosen operation fail
 * with a chosen errno, while Calls() tells how often an operation ran. Both sit behind static
 * functions and outlast a test, so the FilesTest fixture resets them. DataPathTest does the same
 * kind of housekeeping for the environment variables it changes.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include <sys/stat.h>

#include "engine/core/Clock.h"

#include "IoTestSupport.h"

using engine::DirectorySync;
using engine::Files;
using engine::ReplaceStatus;
using Op = engine::Files::testing::Operation;
using iotest::ReadFile;
using iotest::WriteFile;

namespace {

class FilesTest : public ::testing::Test {
protected:
  // Faults are cleared here and in TearDown, so one left unspent by a test that stopped early
  // cannot hit the next. The counts start from zero, which lets tests compare them with exact
  // numbers.
  void SetUp() override {
    Files::testing::ClearFaults();
    Files::testing::ResetCounts();
  }
  void TearDown() override { Files::testing::ClearFaults(); }
  iotest::TempDir dir;
};

TEST_F(FilesTest, TextReadDropsTheByteOrderMarkButBytesKeepIt) {
  WriteFile(dir / "bom.txt", "\xEF\xBB\xBF{\"a\":1}");
  EXPECT_EQ(Files::ReadAllText(dir / "bom.txt"), "{\"a\":1}");
  EXPECT_EQ(Files::ReadAllBytes(dir / "bom.txt"), "\xEF\xBB\xBF{\"a\":1}");
  // Only a leading mark is dropped; a NUL inside stays.
  WriteFile(dir / "plain.txt", std::string("a\0\xEF\xBB\xBF", 5));
  // The explicit length 5 is needed: a string built from the bare literal would end at the NUL
  // after "a".
  EXPECT_EQ(Files::ReadAllText(dir / "plain.txt"), std::string("a\0\xEF\xBB\xBF", 5));
}

TEST_F(FilesTest, ReadOfAMissingFileOrAnInjectedFaultSaysWhy) {
  engine::IoResult failure;
  EXPECT_EQ(Files::ReadAllText(dir / "none", &failure), std::nullopt);
  EXPECT_EQ(failure.error, ENOENT);
  // The message must name the full path, so that a log line made from it tells which file was
  // meant.
  EXPECT_NE(failure.message.find(dir / "none"), std::string::npos);

  WriteFile(dir / "f", "x");
  Files::testing::InjectFault(Op::Read, EIO);
  EXPECT_EQ(Files::ReadAllBytes(dir / "f", &failure), std::nullopt);
  EXPECT_EQ(failure.error, EIO);
  EXPECT_EQ(Files::ReadAllBytes(dir / "f"), "x");  // the fault was for one call
}

// A device or a pipe given where a file belongs must fail at once rather
// than read forever (or wait for a writer), and a file past its kind's
// limit is refused instead of filling the memory.
TEST_F(FilesTest, ReadRefusesWhatIsNotARegularFileOrIsTooLarge) {
  engine::IoResult failure;
  EXPECT_EQ(Files::ReadAllText("/dev/zero", engine::ReadLimit::Script, &failure), std::nullopt);
  EXPECT_EQ(failure.error, EINVAL);
  EXPECT_NE(failure.message.find("not a regular file"), std::string::npos);

  // Nothing opens this fifo for writing, so a read that opened it in blocking mode would hang the
  // test instead of failing an expectation.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(Files::ReadAllBytes(dir / "fifo", &failure), std::nullopt);
  EXPECT_EQ(failure.error, EINVAL);

  EXPECT_EQ(Files::ReadAllBytes(dir.path(), &failure), std::nullopt);
  // A directory gets its own errno, unlike the device and the fifo, which both give EINVAL.
  EXPECT_EQ(failure.error, EISDIR);

  WriteFile(dir / "ten", "0123456789");
  // The limit is inclusive: ten bytes pass a limit of 10 and are refused with EFBIG at 9.
  EXPECT_EQ(Files::ReadAllBytes(dir / "ten", 10), "0123456789");
  EXPECT_EQ(Files::ReadAllText(dir / "ten", 9, &failure), std::nullopt);
  EXPECT_EQ(failure.error, EFBIG);
  EXPECT_NE(failure.message.find("larger than 9 bytes"), std::string::npos);
  EXPECT_NE(failure.message.find(dir / "ten"), std::string::npos);
}

TEST_F(FilesTest, ExclusiveWriteTruncatesAndSyncsOnlyWhenAsked) {
  WriteFile(dir / "f", "a much longer old content");
  // The new text is shorter on purpose. Without truncation the file would read "newuch longer old
  // content".
  ASSERT_TRUE(Files::WriteAllTextExclusive(dir / "f", "new", false));
  EXPECT_EQ(ReadFile(dir / "f"), "new");
  EXPECT_EQ(Files::testing::Calls(Op::Fsync), 0);

  ASSERT_TRUE(Files::WriteAllTextExclusive(dir / "g", std::string("a\0b", 3), true));
  EXPECT_EQ(ReadFile(dir / "g"), std::string("a\0b", 3));
  // The count runs over the whole test, so 1 means that the second write synced and the first did
  // not.
  EXPECT_EQ(Files::testing::Calls(Op::Fsync), 1);
}

TEST_F(FilesTest, ExclusiveWriteReportsInjectedFaultsWithTheirErrno) {
  struct Case {
    Op op;
    int error;
  };
  for (Case c : {Case{Op::Write, ENOSPC}, Case{Op::Fsync, EIO}}) {
    SCOPED_TRACE(static_cast<int>(c.op));
    // Each fault is spent within its own round: the first stops the write itself, the second lets
    // the write through and fails the sync after it.
    Files::testing::InjectFault(c.op, c.error);
    engine::WriteResult r = Files::WriteAllTextExclusive(dir / "f", "text", true);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, c.error);
    EXPECT_NE(r.message.find(dir / "f"), std::string::npos);
  }
  // With both faults spent the same call succeeds, so a failed write does not leave the path
  // unusable.
  EXPECT_TRUE(Files::WriteAllTextExclusive(dir / "f", "text", true));
}

TEST_F(FilesTest, FaultsCanSkipCallsAndLastSeveralCalls) {
  WriteFile(dir / "f", "x");
  // The last two arguments are how many calls fail and how many are let through first. With 2 and
  // 1, read one succeeds, reads two and three fail, and read four succeeds. Failed calls are
  // counted too, hence 4.
  Files::testing::InjectFault(Op::Read, EIO, 2, 1);
  EXPECT_TRUE(Files::ReadAllBytes(dir / "f"));
  EXPECT_FALSE(Files::ReadAllBytes(dir / "f"));
  EXPECT_FALSE(Files::ReadAllBytes(dir / "f"));
  EXPECT_TRUE(Files::ReadAllBytes(dir / "f"));
  EXPECT_EQ(Files::testing::Calls(Op::Read), 4);
}

TEST_F(FilesTest, CopyHonoursOverwriteAndRefusesToCopyAFileOntoItself) {
  WriteFile(dir / "a", "from a");
  WriteFile(dir / "b", "old b");
  engine::IoResult r = Files::Copy(dir / "a", dir / "b", false);
  EXPECT_EQ(r.error, EEXIST);
  EXPECT_EQ(ReadFile(dir / "b"), "old b");

  // The third argument allows overwriting and the fourth asks for a sync, which accounts for the
  // single fsync counted below.
  EXPECT_TRUE(Files::Copy(dir / "a", dir / "b", true, true));
  EXPECT_EQ(ReadFile(dir / "b"), "from a");
  EXPECT_EQ(Files::testing::Calls(Op::Fsync), 1);

  // Truncating the destination first would have wiped the only copy.
  EXPECT_FALSE(Files::Copy(dir / "a", dir / "a", true));
  EXPECT_EQ(ReadFile(dir / "a"), "from a");

  Files::testing::InjectFault(Op::Copy, ENOSPC);
  // A copy that fails must leave nothing at the destination, or a later Exists() would take it for
  // a finished file.
  EXPECT_EQ(Files::Copy(dir / "a", dir / "c", true).error, ENOSPC);
  EXPECT_FALSE(Files::Exists(dir / "c"));
}

TEST_F(FilesTest, MoveDeleteAndDirectories) {
  ASSERT_TRUE(Files::CreateDirectories(dir / "x/y/z"));
  WriteFile(dir / "x/y/z/f", "1");
  WriteFile(dir / "x/g", "2");
  EXPECT_TRUE(Files::Move(dir / "x/y/z/f", dir / "x/g"));  // overwrites
  EXPECT_EQ(ReadFile(dir / "x/g"), "1");
  EXPECT_FALSE(Files::Exists(dir / "x/y/z/f"));

  EXPECT_TRUE(Files::DeleteFile(dir / "x/g"));
  EXPECT_TRUE(Files::DeleteFile(dir / "x/g"));  // already gone is fine
  // x still contains y/z, so the delete has to take the whole tree and not just an empty
  // directory.
  EXPECT_TRUE(Files::DeleteDirectory(dir / "x"));
  EXPECT_FALSE(Files::Exists(dir / "x"));

  WriteFile(dir / "file", "");
  // The path is taken by a regular file, which must not pass for a directory that already exists.
  EXPECT_FALSE(Files::CreateDirectories(dir / "file"));
  Files::testing::InjectFault(Op::Delete, EACCES);
  EXPECT_EQ(Files::DeleteFile(dir / "file").error, EACCES);
  EXPECT_TRUE(Files::Exists(dir / "file"));
}

// ---- ReplaceKeepingBackup ----------------------------------------------------

class ReplaceTest : public FilesTest {
protected:
  // These initialisers use dir, which the base class has already built. All three paths share one
  // directory, so the renames between them stay on one filesystem.
  std::string tmp = dir / "save.tmp";
  std::string mainPath = dir / "save";
  std::string bak = dir / "save.bak";
};

TEST_F(ReplaceTest, FirstReplaceMovesIntoPlaceWithoutBackup) {
  WriteFile(tmp, "v1");
  // With no main file there is nothing to exchange: the temp file is moved by one plain rename,
  // followed by one directory sync, and no backup appears.
  auto r = Files::ReplaceKeepingBackup(tmp, mainPath, bak);
  EXPECT_EQ(r.status, ReplaceStatus::Ok);
  EXPECT_EQ(ReadFile(mainPath), "v1");
  EXPECT_FALSE(Files::Exists(tmp));
  EXPECT_FALSE(Files::Exists(bak));
  EXPECT_EQ(Files::testing::Calls(Op::RenameExchange), 0);
  EXPECT_EQ(Files::testing::Calls(Op::FsyncDirectory), 1);
}

TEST_F(ReplaceTest, ReplaceKeepsTheOldMainAsBackupOverAnOlderOne) {
  WriteFile(mainPath, "v1");
  WriteFile(bak, "v0");
  WriteFile(tmp, "v2");
  // The replace works in two steps. The exchange puts v2 at the main path and v1 at the temp path;
  // the rename then moves v1 from the temp path over v0 in the backup. The main path holds a
  // complete file throughout.
  auto r = Files::ReplaceKeepingBackup(tmp, mainPath, bak);
  EXPECT_EQ(r.status, ReplaceStatus::Ok);
  EXPECT_TRUE(r.committed());
  EXPECT_EQ(ReadFile(mainPath), "v2");
  EXPECT_EQ(ReadFile(bak), "v1");
  EXPECT_FALSE(Files::Exists(tmp));
  EXPECT_EQ(Files::testing::Calls(Op::FsyncDirectory), 2);  // after each rename
}

TEST_F(ReplaceTest, LeaveToCallerSyncsNoDirectory) {
  WriteFile(mainPath, "v1");
  WriteFile(tmp, "v2");
  auto r = Files::ReplaceKeepingBackup(tmp, mainPath, bak, DirectorySync::LeaveToCaller);
  EXPECT_EQ(r.status, ReplaceStatus::Ok);
  // Both renames still happen, as the backup shows; a caller that picks this mode has to sync the
  // directory itself if the renames must survive a power loss.
  EXPECT_EQ(Files::testing::Calls(Op::FsyncDirectory), 0);
  EXPECT_EQ(ReadFile(bak), "v1");
}

TEST_F(ReplaceTest, EachFailedSwapIsReportedAsItsKindAndChangesNothing) {
  struct Case {
    int error;
    ReplaceStatus status;
  };
  // The status groups errno values by kind: Unsupported when the exchange is not available,
  // IoError for a failing, full or read-only disk, and OtherError for the rest, such as EACCES.
  const Case cases[] = {
      {EINVAL, ReplaceStatus::Unsupported}, {ENOSYS, ReplaceStatus::Unsupported},
      {EOPNOTSUPP, ReplaceStatus::Unsupported}, {EIO, ReplaceStatus::IoError},
      {ENOSPC, ReplaceStatus::IoError},    {EDQUOT, ReplaceStatus::IoError},
      {EROFS, ReplaceStatus::IoError},     {EACCES, ReplaceStatus::OtherError},
      {EXDEV, ReplaceStatus::OtherError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    WriteFile(mainPath, "v1");
    WriteFile(bak, "v0");
    WriteFile(tmp, "v2");
    // The exchange is the first step, so when it fails nothing has moved yet and all three files
    // must still hold what this round wrote.
    Files::testing::InjectFault(Op::RenameExchange, c.error);
    auto r = Files::ReplaceKeepingBackup(tmp, mainPath, bak);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.error, c.error);
    EXPECT_FALSE(r.committed());
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(ReadFile(mainPath), "v1");
    EXPECT_EQ(ReadFile(bak), "v0");
    EXPECT_EQ(ReadFile(tmp), "v2");
  }
}

TEST_F(ReplaceTest, AFailedBackupMoveStillCommitsTheSwap) {
  WriteFile(mainPath, "v1");
  WriteFile(bak, "v0");
  WriteFile(tmp, "v2");
  // Rename and RenameExchange are separate operations here. The exchange therefore goes through,
  // and the fault hits the second step, the move of the old main to the backup path.
  Files::testing::InjectFault(Op::Rename, EIO);
  auto r = Files::ReplaceKeepingBackup(tmp, mainPath, bak);
  EXPECT_EQ(r.status, ReplaceStatus::OkBackupFailed);
  // The status is not plain Ok, yet the new content is in place, so callers should ask committed()
  // whether the save took effect.
  EXPECT_TRUE(r.committed());
  EXPECT_EQ(r.error, EIO);
  EXPECT_EQ(ReadFile(mainPath), "v2");
  EXPECT_EQ(ReadFile(tmp), "v1");  // the old main waits at the temp path
  EXPECT_EQ(ReadFile(bak), "v0");
}

TEST_F(ReplaceTest, AFailedFirstMoveIsAnErrorAndAFailedDirectorySyncIsNotAFailure) {
  WriteFile(tmp, "v1");
  // The same fault as in the test above, but here no main file exists and the plain rename is the
  // first step. Nothing is committed, so the result is an error.
  Files::testing::InjectFault(Op::Rename, EIO);
  auto r = Files::ReplaceKeepingBackup(tmp, mainPath, bak);
  EXPECT_EQ(r.status, ReplaceStatus::IoError);
  EXPECT_FALSE(Files::Exists(mainPath));
  EXPECT_EQ(ReadFile(tmp), "v1");

  // The files moved; the sync error is reported beside the status.
  Files::testing::InjectFault(Op::FsyncDirectory, EIO);
  // The failed attempt left the temp file where it was, so the replace can simply be repeated.
  r = Files::ReplaceKeepingBackup(tmp, mainPath, bak);
  EXPECT_EQ(r.status, ReplaceStatus::Ok);
  EXPECT_EQ(r.syncError, EIO);
  EXPECT_EQ(ReadFile(mainPath), "v1");
}

TEST_F(ReplaceTest, PathMixUpsAreRefusedWithoutLosingTheMain) {
  WriteFile(mainPath, "v1");
  // Carried out, this would exchange the file with itself and then rename it to the backup path,
  // leaving no main file.
  auto self = Files::ReplaceKeepingBackup(mainPath, mainPath, bak);
  EXPECT_EQ(self.status, ReplaceStatus::OtherError);
  WriteFile(tmp, "v2");
  // Carried out, this would swap v2 in and then rename the old v1 back over it, losing v2. The
  // status shows the refusal, since the main file would read v1 either way.
  auto ontoMain = Files::ReplaceKeepingBackup(tmp, mainPath, mainPath);
  EXPECT_EQ(ontoMain.status, ReplaceStatus::OtherError);
  EXPECT_EQ(ReadFile(mainPath), "v1");

  auto noSource = Files::ReplaceKeepingBackup(dir / "absent", mainPath, bak);
  EXPECT_EQ(noSource.status, ReplaceStatus::OtherError);
  EXPECT_EQ(noSource.error, ENOENT);
  EXPECT_EQ(ReadFile(mainPath), "v1");
}

// ---- persistent-data directory ---------------------------------------------

class DataPathTest : public ::testing::Test {
protected:
  // The environment belongs to the whole process, so the values are saved before being removed. An
  // optional tells a variable that was unset from one that was empty, and the string copy is
  // needed because changing the environment can invalidate the pointer from getenv.
  void SetUp() override {
    for (const char* name : {"POURWELL_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (auto& [name, value] : saved) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
    // Done after the variables are back, so that a path resolved by a later test is based on the
    // real environment.
    Files::SetPersistentDataPath("");
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  iotest::TempDir dir;
};

// The sources are added from the weakest to the strongest and none is removed, so each expectation
// shows that the new one beats those already set.
TEST_F(DataPathTest, FlagThenEnvironmentThenXdgThenHome) {
  ::setenv("HOME", (dir / "home").c_str(), 1);
  Files::SetPersistentDataPath("");
  EXPECT_EQ(Files::PersistentDataPath(), dir / "home/.local/share/pourwell");

  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  Files::SetPersistentDataPath("");
  // A relative XDG_DATA_HOME is skipped and the HOME path still wins.
  EXPECT_EQ(Files::PersistentDataPath(), dir / "home/.local/share/pourwell");

  ::setenv("XDG_DATA_HOME", (dir / "xdg/").c_str(), 1);
  Files::SetPersistentDataPath("");
  // The trailing slash is not doubled: "xdg/" gives "xdg/pourwell".
  EXPECT_EQ(Files::PersistentDataPath(), dir / "xdg/pourwell");

  ::setenv("POURWELL_DATA_DIR", (dir / "env").c_str(), 1);
  Files::SetPersistentDataPath("");
  // This variable names the directory itself, so no "pourwell" is appended, unlike with the XDG
  // and HOME bases.
  EXPECT_EQ(Files::PersistentDataPath(), dir / "env");

  Files::SetPersistentDataPath(dir / "flag/");
  EXPECT_EQ(Files::PersistentDataPath(), dir / "flag");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "flag"));  // created on first use
}

// Every file of the game asks for the directory; one that cannot be made
// must not flood the log.
TEST_F(DataPathTest, ADirectoryThatCannotBeMadeIsLoggedOnceThenOnceAMinute) {
  // A regular file in the middle of the path makes creation fail even for root, whom permission
  // bits would not stop.
  WriteFile(dir / "file", "x");
  engine::Clock::UseFake(1'700'000'000'000);
  iotest::LogCapture log;
  Files::SetPersistentDataPath(dir / "file/data");
  // The first call logs and the other 99 are only counted.
  for (int i = 0; i < 100; ++i) Files::PersistentDataPath();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  engine::Clock::AdvanceFake(59);
  // This call, 59 seconds on, is still held back and brings the silent failures to 100, the number
  // that the next logged line reports.
  Files::PersistentDataPath();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  engine::Clock::AdvanceFake(1);
  Files::PersistentDataPath();
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_NE(log.lines.back().text.find("failed 100 more times since"), std::string::npos);
  // Another directory is a new failure, logged at once.
  Files::SetPersistentDataPath(dir / "file/other");
  Files::PersistentDataPath();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
  engine::Clock::UseReal();
}

}  // namespace
