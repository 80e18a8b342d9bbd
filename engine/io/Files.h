#pragma once
// The file system, as the game sees it: the persistent-data directory,
// whole-file reads and writes, copy/move/delete and the atomic replace the
// save file stands on. The only code that calls the OS for files; tests can
// make any primitive fail through Files::testing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Outcome of a primitive that changes the disk. error is the errno value
// (0 on success); message is a readable text with the path and strerror.
struct IoResult {
  bool ok = true;
  int error = 0;
  std::string message;
  explicit operator bool() const { return ok; }
};
using WriteResult = IoResult;

enum class ReplaceStatus {
  Ok,              // source is in place; the old destination (if any) is at backup
  OkBackupFailed,  // swap committed, but the old destination stays at source's path
  Unsupported,     // the exchange-rename is refused here (EINVAL, ENOSYS, EOPNOTSUPP)
  IoError,         // the device or file system failed (EIO, ENOSPC, EDQUOT, EROFS, ...)
  OtherError,      // anything else; nothing was changed
};

const char* ReplaceStatusName(ReplaceStatus status);

struct ReplaceResult {
  ReplaceStatus status = ReplaceStatus::Ok;
  int error = 0;         // errno of the failed step (0 when Ok)
  std::string message;   // readable text of the failed step
  // A directory fsync that failed after the files had already moved. The
  // status still says what happened to the files.
  int syncError = 0;
  std::string syncMessage;
  // True when destination now holds source's content (Ok, OkBackupFailed).
  bool committed() const { return status == ReplaceStatus::Ok || status == ReplaceStatus::OkBackupFailed; }
};

// Who syncs the directory after ReplaceKeepingBackup's renames.
enum class DirectorySync {
  AfterEachRename,  // the replace fsyncs the parent directory after every rename
  LeaveToCaller,    // no directory fsync; the caller does one FsyncDirectory at the end
};

// The largest file each kind of outside input may be; a read of a bigger
// file fails instead of filling the memory. Well above what the game writes
// or ships (the biggest level file is under 1 MiB, a save a few KiB).
struct ReadLimit {
  static constexpr std::size_t Script = 4u << 20;        // a replay script
  static constexpr std::size_t Save = 16u << 20;         // a save, its backup, a prepared save
  static constexpr std::size_t Preferences = 4u << 20;   // prefs.json
  static constexpr std::size_t Config = 16u << 20;       // configuration records, simulator files, cloud documents
  static constexpr std::size_t LevelFile = 64u << 20;    // a level file
  static constexpr std::size_t Asset = 64u << 20;        // any other asset (art, sound)
  static constexpr std::size_t Default = Asset;
};

class Files {
public:
  // The directory for saves and preferences. Set by --data-dir; otherwise
  // $POURWELL_DATA_DIR, $XDG_DATA_HOME/pourwell or ~/.local/share/pourwell.
  // Created on first use. No trailing slash.
  static std::string PersistentDataPath();
  // An empty path goes back to the environment's choice.
  static void SetPersistentDataPath(const std::string& path);

  static bool Exists(const std::string& path);
  static IoResult CreateDirectories(const std::string& path);
  // Deleting something already gone is a success.
  static IoResult DeleteFile(const std::string& path);
  static IoResult DeleteDirectory(const std::string& path);  // recursive
  // Rename, replacing an existing destination file; copies across devices.
  static IoResult Move(const std::string& from, const std::string& to);
  // Copies a file's bytes. With fsync set the copy is flushed to the device.
  // Copying a file onto itself is refused (it would truncate the source).
  static IoResult Copy(const std::string& from, const std::string& to, bool overwrite, bool fsync = false);

  // The whole file; a leading UTF-8 byte-order mark is dropped. Nothing when
  // it cannot be read, is not a regular file (a device, a pipe, a directory)
  // or is larger than limit bytes; failure (if given) then says why.
  static std::optional<std::string> ReadAllText(const std::string& path, std::size_t limit,
                                                IoResult* failure = nullptr);
  static std::optional<std::string> ReadAllBytes(const std::string& path, std::size_t limit,
                                                 IoResult* failure = nullptr);
  // The same with ReadLimit::Default.
  static std::optional<std::string> ReadAllText(const std::string& path, IoResult* failure = nullptr) {
    return ReadAllText(path, ReadLimit::Default, failure);
  }
  static std::optional<std::string> ReadAllBytes(const std::string& path, IoResult* failure = nullptr) {
    return ReadAllBytes(path, ReadLimit::Default, failure);
  }

  // Creates or truncates path, holding an exclusive lock on it while writing
  // every byte of text; with fsync set, flushes the file to the device.
  static WriteResult WriteAllTextExclusive(const std::string& path, std::string_view text, bool fsync);

  // A file that a load refused goes aside, before anything can overwrite it,
  // as "<base>.rejected-yyyyMMdd-HHmmss" (local time; "-2", "-3"... within
  // one second), and only the newest `keep` copies of base stay: they are
  // listed, oldest first, in "<base>.rejected.list" (a lost list only means
  // older copies are no longer pruned). base is usually path itself; a backup
  // shares its main file's base. Returns the new path; nothing when path does
  // not exist or could not be moved (failure then says why). The directory
  // is not synced.
  static std::optional<std::string> KeepAside(const std::string& path, const std::string& base, int keep,
                                              IoResult* failure = nullptr);
  // The same for a file of its own, keeping kRejectedCopiesKept copies.
  static std::optional<std::string> KeepAside(const std::string& path, IoResult* failure = nullptr) {
    return KeepAside(path, path, kRejectedCopiesKept, failure);
  }
  static constexpr int kRejectedCopiesKept = 3;

  static IoResult FsyncDirectory(const std::string& directory);
  // The directory part of a path ("." for a bare file name).
  static std::string DirectoryOf(const std::string& path);

  // Puts source in place of destination in one step and keeps the old
  // destination as backup (replacing an older backup):
  //  - destination exists: renameat2(RENAME_EXCHANGE) swaps the two, then the
  //    old destination (now at source's path) is renamed to backup. Once the
  //    swap succeeded the result is committed; if only the second rename
  //    fails the status is OkBackupFailed and the old content stays at source.
  //  - no destination: a plain rename, no backup.
  // A failed swap or rename changes nothing on disk.
  // With DirectorySync::LeaveToCaller no directory is synced: the caller
  // fsyncs the parent directory once afterwards (one sync per save).
  static ReplaceResult ReplaceKeepingBackup(const std::string& source, const std::string& destination,
                                            const std::string& backup,
                                            DirectorySync sync = DirectorySync::AfterEachRename);

  // The errno classes of a failed exchange-rename.
  static ReplaceStatus ClassifyReplaceError(int errnoValue);

  class testing;
};

// Test seam: make the next matching primitive fail with a chosen errno, and
// count the calls that reached each primitive.
class Files::testing {
public:
  enum class Operation {
    Write,           // the write of WriteAllTextExclusive (after the file was truncated)
    Fsync,           // fsync of a file (WriteAllTextExclusive, Copy)
    FsyncDirectory,  // FsyncDirectory and the replace's directory syncs
    RenameExchange,  // the swap of ReplaceKeepingBackup
    Rename,          // Move, and the plain renames of ReplaceKeepingBackup
    Copy,            // Copy (before anything is written)
    Read,            // ReadAllText, ReadAllBytes
    Delete,          // DeleteFile, DeleteDirectory
  };
  // The next count matching calls, after the first `after` ones, fail with
  // errnoValue without touching the disk. A new fault replaces an older one
  // for the same operation.
  static void InjectFault(Operation op, int errnoValue, int count = 1, int after = 0);
  static void ClearFaults();
  // Calls that reached op since the last ResetCounts (injected failures included).
  static int Calls(Operation op);
  static void ResetCounts();
};

}  // namespace engine
