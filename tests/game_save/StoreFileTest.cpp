#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "engine/core/Clock.h"
#include "engine/io/Files.h"
#include "game/save/StoreFile.h"
#include "SaveTestSupport.h"

namespace {

using engine::Files;
using Op = engine::Files::testing::Operation;
using ScriptsCode::StoreFile;
using savetest::Exists;
using savetest::ReadRaw;
using savetest::WriteRaw;

// Being ASCII, the key changes only the low seven bits of a UTF-16 unit. The expectations below
// depend on its first character, 'p' (0x70): 0xE9 XOR 0x70 is 0x99.
constexpr const char* kKey = "pourwell.local.store.";

class StoreFileTest : public savetest::SaveFixture {
protected:
  StoreFile file{"LocalStoreData", kKey};

  // These helpers dereference the optional result unchecked, so use them only on text or files
  // known to convert. For damaged content, compare ReadRaw instead.
  std::string Scrambled(const std::string& json) const { return *file.Obfuscate(json); }
  std::string MainText() const { return *file.Deobfuscate(ReadRaw(MainPath())); }
  std::string BackupText() const { return *file.Deobfuscate(ReadRaw(BackupPath())); }
};

// ---- obfuscation ------------------------------------------------------------

TEST_F(StoreFileTest, ObfuscationWorksOnUtf16UnitsAndRoundTrips) {
  // "é" is one unit (U+00E9): XOR 'p' gives U+0099, two UTF-8 bytes. A byte-wise
  // XOR of its two bytes would give something else entirely.
  auto scrambled = file.Obfuscate("\xC3\xA9");
  ASSERT_TRUE(scrambled);
  EXPECT_EQ(*scrambled, "\xC2\x99");

  // A character outside the basic plane takes two key positions and stays
  // one (other) character; 'p' XOR 'p' is a NUL that must survive.
  const std::string text = "p\xF0\x9F\x98\x80{\"a\":\"\xE6\xB0\xB4\"}";
  auto out = file.Obfuscate(text);
  ASSERT_TRUE(out);
  EXPECT_EQ((*out)[0], '\0');
  // The length holds because an ASCII key keeps a unit within its UTF-8 size class: ASCII stays
  // one byte, the three-byte character stays three, and the surrogate halves D83D and DE00 become
  // D852 and DE75, still a valid pair.
  EXPECT_EQ(out->size(), text.size());
  EXPECT_EQ(file.Deobfuscate(*out), text);
}

TEST_F(StoreFileTest, EmptyKeyWritesPlainJson) {
  // Uses the same store name as the fixture's file, so MainPath() points at what this second store
  // writes.
  StoreFile plain("LocalStoreData", "");
  ASSERT_TRUE(plain.TrySave(R"({"a":1})"));
  EXPECT_EQ(ReadRaw(MainPath()), R"({"a":1})");
}

TEST_F(StoreFileTest, KeysThatWouldBreakUtf8AreRefused) {
  // A key unit above the low bits could turn one surrogate half into the other, as D83D XOR 0400
  // gives DC3D, which has no UTF-8 form alone. The second key is not valid UTF-8 at all.
  EXPECT_THROW(StoreFile("X", "\xD0\x80"), std::invalid_argument);  // U+0400
  EXPECT_THROW(StoreFile("X", "\xFF"), std::invalid_argument);
}

// ---- loading ----------------------------------------------------------------

TEST_F(StoreFileTest, LoadAcceptsAByteOrderMarkAndAnyJsonValue) {
  // The mark sits in front of the scrambled bytes, so it has to be dropped before decoding;
  // otherwise it would use up the first key position and shift the rest.
  WriteRaw(MainPath(), "\xEF\xBB\xBF" + Scrambled("[1,2]"));
  EXPECT_EQ(file.LoadMain(), "[1,2]");
}

TEST_F(StoreFileTest, MissingFilesLoadNothingSilently) {
  EXPECT_FALSE(file.LoadMain());
  EXPECT_FALSE(file.LoadBackup());
  file.TraceLoadFailureIfSaveExists();
  EXPECT_TRUE(traces.empty());
  EXPECT_TRUE(app.log().Errors().empty());
}

TEST_F(StoreFileTest, UnreadableCopiesLoadNothingWithTheReason) {
  struct Case {
    std::string bytes;
    std::string reason;
  };
  const Case cases[] = {
      {Scrambled("  \n "), "Save is empty"},
      {Scrambled("{\"a\":"), "parse error"},
      {"\xC3(", "not UTF-8"},
      {"", "Save is empty"},
  };
  for (const auto& c : cases) {
    // Without clearing, a reason logged by an earlier case would satisfy the check of a later one,
    // since two cases share "Save is empty".
    app.log().Clear();
    WriteRaw(BackupPath(), c.bytes);
    EXPECT_FALSE(file.LoadBackup()) << c.reason;
    EXPECT_TRUE(app.log().Contains("[StoreFile] Failed to read save path=" + BackupPath() + ": ")) << c.reason;
    EXPECT_TRUE(app.log().Contains(c.reason)) << c.reason;
  }
  // Only a damaged backup exists: that is a failed load worth reporting.
  file.TraceLoadFailureIfSaveExists();
  // Exactly one trace after four failed loads shows that LoadBackup only logs; the trace comes
  // from the separate reporting call.
  EXPECT_EQ(traces, std::vector<std::string>{"game_launch_fail_step FailStep=LoadMainStoreDataFailed"});
  EXPECT_TRUE(app.log().Contains("[StoreFile] No valid save could be loaded: " + MainPath()));
}

// ---- saving -----------------------------------------------------------------

TEST_F(StoreFileTest, FirstSaveMakesNoBackupAndTheSecondKeepsTheFirst) {
  ASSERT_TRUE(file.TrySave(R"({"n":1})"));
  EXPECT_EQ(MainText(), R"({"n":1})");
  EXPECT_FALSE(Exists(BackupPath()));
  EXPECT_FALSE(Exists(TempPath()));

  ASSERT_TRUE(file.TrySave(R"({"n":2})"));
  EXPECT_EQ(MainText(), R"({"n":2})");
  EXPECT_EQ(BackupText(), R"({"n":1})");
  EXPECT_FALSE(Exists(TempPath()));

  ASSERT_TRUE(file.TrySave(R"({"n":3})"));
  EXPECT_EQ(BackupText(), R"({"n":2})");
}

TEST_F(StoreFileTest, EachSaveSyncsOneFileAndTheDirectoryOnce) {
  for (int n = 1; n <= 2; ++n) {  // the plain first move, then the exchange
    Files::testing::ResetCounts();
    ASSERT_TRUE(file.TrySave("{\"n\":" + std::to_string(n) + "}"));
    // One sync covers the temporary file's data and one the directory entries, whichever way the
    // file reaches the main path.
    EXPECT_EQ(Files::testing::Calls(Op::Fsync), 1) << n;
    EXPECT_EQ(Files::testing::Calls(Op::FsyncDirectory), 1) << n;
  }
}

TEST_F(StoreFileTest, BlankOrInvalidJsonTouchesNoFile) {
  ASSERT_TRUE(file.TrySave(R"({"n":1})"));
  const std::string before = ReadRaw(MainPath());
  Files::testing::ResetCounts();
  EXPECT_FALSE(file.TrySave(" \t"));
  EXPECT_FALSE(file.TrySave("{\"n\":"));
  EXPECT_EQ(Files::testing::Calls(Op::Write), 0);
  EXPECT_EQ(Files::testing::Calls(Op::Rename), 0);
  EXPECT_EQ(ReadRaw(MainPath()), before);
  EXPECT_TRUE(app.log().Contains("[StoreFile] Save rejected because JSON is empty."));
  EXPECT_TRUE(app.log().Contains("保存失败，因为 JSON 无效: "));
  // Rejected input is logged but not traced, unlike a save that fails on file operations.
  EXPECT_TRUE(traces.empty());
}

// Two saves made, so main and backup both exist; every case then tries a
// third and must fail leaving both as they were, with the temporary file gone.
class StoreFileFailureTest : public StoreFileTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(file.TrySave(R"({"n":1})"));
    ASSERT_TRUE(file.TrySave(R"({"n":2})"));
    mainBefore = ReadRaw(MainPath());
    backupBefore = ReadRaw(BackupPath());
    // ExpectUntouched wants exactly one failure trace, so counting starts after the two preparing
    // saves.
    traces.clear();
  }
  void ExpectUntouched(const std::string& what) {
    EXPECT_EQ(ReadRaw(MainPath()), mainBefore) << what;
    EXPECT_EQ(ReadRaw(BackupPath()), backupBefore) << what;
    EXPECT_FALSE(Exists(TempPath())) << what;
    EXPECT_EQ(TraceCount("game_launch_fail_step FailStep=SaveMainDataFailed"), 1) << what;
    EXPECT_TRUE(app.log().Contains("[StoreFile] Save failed; existing save was preserved: ")) << what;
  }
  std::string mainBefore, backupBefore;
};

TEST_F(StoreFileFailureTest, AReadBackThatDiffersFailsTheSave) {
  // The hook runs between writing the temporary file and reading it back. Its replacement is
  // itself valid JSON, so the save must compare content, not just parse it.
  StoreFile::SetAfterTempWriteHookForTests([](const std::string& temp) { WriteRaw(temp, "{}"); });
  EXPECT_FALSE(file.TrySave(R"({"n":3})"));
  ExpectUntouched("mismatch");
  EXPECT_TRUE(app.log().Contains("Temp save verification failed"));
}

TEST_F(StoreFileFailureTest, InjectedFailuresBeforeTheCommitLeaveBothFiles) {
  struct Fault {
    Op op;
    int error;
    const char* what;
  };
  // The exchange refused outright, or a fallback whose first step fails.
  const std::vector<std::vector<Fault>> cases = {
      {{Op::Write, ENOSPC, "write"}},
      {{Op::Fsync, EIO, "fsync"}},
      {{Op::Read, EIO, "read back"}},
      {{Op::RenameExchange, EPERM, "exchange, other error"}},
      {{Op::RenameExchange, ENOSYS, "exchange unsupported"}, {Op::Copy, EIO, "fallback copy"}},
      {{Op::RenameExchange, EINVAL, "exchange refused"}, {Op::Copy, EIO, "fallback copy"}},
      {{Op::RenameExchange, EOPNOTSUPP, "exchange refused"}, {Op::Copy, EIO, "fallback copy"}},
      {{Op::RenameExchange, EIO, "exchange I/O"}, {Op::Copy, EIO, "fallback copy"}},
  };
  // A refused exchange normally ends in a successful fallback, so those cases also need the Copy
  // fault to fail. EPERM needs no second fault: that error does not lead to the fallback.
  for (const auto& faults : cases) {
    std::string what;
    for (const auto& f : faults) {
      Files::testing::InjectFault(f.op, f.error);
      what += std::string(f.what) + "; ";
    }
    traces.clear();
    app.log().Clear();
    EXPECT_FALSE(file.TrySave(R"({"n":3})")) << what;
    ExpectUntouched(what);
    // Drops faults a case did not use up, so they cannot leak into the next one.
    Files::testing::ClearFaults();
  }
}

TEST_F(StoreFileTest, AnUnsupportedOrFailingExchangeFallsBackToCopies) {
  struct Case {
    int error;
    const char* message;
  };
  const Case cases[] = {
      {ENOSYS, "当前设备平台不支持 File.Replace，使用兼容替代流程 1"},
      {EINVAL, "文件系统或运行时明确表示不支持 File.Replace，使用兼容替代流程 2"},
      {EOPNOTSUPP, "文件系统或运行时明确表示不支持 File.Replace，使用兼容替代流程 2"},
      {EIO, "Replace 的 I/O 失败，使用兼容替代流程 3"},
  };
  int n = 1;
  // The exchange is used only once a main file exists, so this first save must come before the
  // faults.
  ASSERT_TRUE(file.TrySave("{\"n\":1}"));
  for (const auto& c : cases) {
    app.log().Clear();
    Files::testing::InjectFault(Op::RenameExchange, c.error);
    ++n;
    ASSERT_TRUE(file.TrySave("{\"n\":" + std::to_string(n) + "}")) << c.message;
    // The saves chain: the first case writes 2 over 1, the next 3 over 2, so the backup always
    // trails the main by one.
    EXPECT_EQ(MainText(), "{\"n\":" + std::to_string(n) + "}");
    EXPECT_EQ(BackupText(), "{\"n\":" + std::to_string(n - 1) + "}");
    EXPECT_FALSE(Exists(TempPath()));
    const auto errors = app.log().Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.message), errors.end()) << c.message << " as an error";
  }
  EXPECT_TRUE(traces.empty());
}

TEST_F(StoreFileFailureTest, AFallbackBrokenHalfWayPutsThePreviousSaveBack) {
  Files::testing::InjectFault(Op::RenameExchange, ENOSYS);
  Files::testing::InjectFault(Op::Rename, EIO);  // the move of .tmp to the main path
  EXPECT_FALSE(file.TrySave(R"({"n":3})"));
  // Only the main file is pinned here; the backup is left unchecked, so ExpectUntouched is not
  // used.
  EXPECT_EQ(MainText(), R"({"n":2})");
  EXPECT_EQ(TraceCount("game_launch_fail_step FailStep=saveDataFail_FallbackReplaceFailed"), 1);
  EXPECT_EQ(TraceCount("game_launch_fail_step FailStep=SaveMainDataFailed"), 1);
  EXPECT_FALSE(Exists(TempPath()));
}

TEST_F(StoreFileFailureTest, AfterTheExchangeTheSaveIsCommittedEvenWithoutABackupMove) {
  Files::testing::InjectFault(Op::Rename, EIO);  // .tmp (the old main) -> .bak
  // Once the exchange is done, main holds 3, the temporary file 2 and the backup 1. Failing the
  // last move therefore costs no data, and the save reports success.
  EXPECT_TRUE(file.TrySave(R"({"n":3})"));
  EXPECT_EQ(MainText(), R"({"n":3})");
  EXPECT_EQ(ReadRaw(BackupPath()), backupBefore);  // the older backup stays
  EXPECT_EQ(ReadRaw(TempPath()), mainBefore);      // the previous save is kept, whole
  EXPECT_TRUE(traces.empty());

  // The next save simply overwrites the leftover.
  EXPECT_TRUE(file.TrySave(R"({"n":4})"));
  // The backup goes from 1 straight to 3: the leftover holding 2 was overwritten by the new
  // temporary file.
  EXPECT_EQ(BackupText(), R"({"n":3})");
  EXPECT_FALSE(Exists(TempPath()));
}

// ---- restore and keeping copies aside ------------------------------------------

TEST_F(StoreFileTest, RestoreBackupCopiesAReadableBackupOverTheMain) {
  EXPECT_FALSE(file.RestoreBackup());  // no backup
  ASSERT_TRUE(file.TrySave(R"({"n":1})"));
  ASSERT_TRUE(file.TrySave(R"({"n":2})"));
  WriteRaw(MainPath(), "garbage");
  EXPECT_TRUE(file.RestoreBackup());
  EXPECT_EQ(MainText(), R"({"n":1})");

  // The backup is checked before the main file is replaced, so an empty one leaves the restored
  // save in place.
  WriteRaw(BackupPath(), Scrambled(""));
  EXPECT_FALSE(file.RestoreBackup());
  EXPECT_EQ(MainText(), R"({"n":1})");
}

TEST_F(StoreFileTest, RejectedCopiesGoAsideAndOnlyTheNewestFewStay) {
  EXPECT_FALSE(file.KeepMainAside());  // nothing to keep
  std::vector<std::string> kept;
  for (int i = 0; i < 5; ++i) {
    WriteRaw(MainPath(), "bad " + std::to_string(i));
    auto aside = file.KeepMainAside();
    ASSERT_TRUE(aside);
    // The rejected file is moved, not copied, which frees the main path for a new save.
    EXPECT_FALSE(Exists(MainPath()));
    EXPECT_EQ(ReadRaw(*aside), "bad " + std::to_string(i));
    kept.push_back(*aside);
    // The first three copies share one second and need a counter to stay distinct; the fourth,
    // taken after the step, starts again with a bare timestamp.
    if (i == 2) engine::Clock::AdvanceFake(1);  // a new second: no counter in the name
  }
  EXPECT_EQ(kept[0], MainPath() + ".rejected-20260302-100000");
  EXPECT_EQ(kept[1], MainPath() + ".rejected-20260302-100000-2");
  EXPECT_EQ(kept[3], MainPath() + ".rejected-20260302-100001");
  // The three newest remain.
  EXPECT_FALSE(Exists(kept[0]));
  EXPECT_FALSE(Exists(kept[1]));
  EXPECT_EQ(AsideFiles().size(), 3u);
  EXPECT_TRUE(Exists(kept[2]) && Exists(kept[3]) && Exists(kept[4]));
  EXPECT_TRUE(app.log().Contains("[StoreFile] Rejected save kept aside: " + MainPath() + " -> " + kept[4]));
}

}  // namespace
