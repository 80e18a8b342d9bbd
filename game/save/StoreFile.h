#pragma once
// The save file: "LocalStore/v1<name>" in the persistent-data directory,
// with its backup (".bak", the save before the last one) and the temporary
// copy a save is written through (".tmp"). Owns the paths, the obfuscation
// of the text and every file step of a save and a load; it knows nothing of
// the records inside.
//
// A save is written to .tmp and flushed, read back and compared, then
// exchanged with the main file in one rename, the old main becoming the
// backup. A process killed at any point leaves a loadable main or backup
// holding the old or the new save.
//
// The obfuscation XORs the text's UTF-16 code units with the key's; it
// keeps casual edits out of the file and protects nothing.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace ScriptsCode {

class StoreFile {
public:
  // Copies rejected by a load that are kept aside, at most.
  static constexpr int kRejectedCopiesKept = 3;

  // Builds the paths and creates the directory. The key's characters must
  // lie below U+0400 (so that a scrambled text stays valid UTF-8); an empty
  // key writes plain JSON. Throws std::invalid_argument for another key.
  StoreFile(const std::string& fileName, std::string_view keyString);
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  // The JSON text of the main save or the backup when it reads, unscrambles
  // and parses as JSON; nothing otherwise (a missing file silently).
  std::optional<std::string> LoadMain();
  std::optional<std::string> LoadBackup();
  // Copies a readable backup over the main file; true when the main then reads.
  bool RestoreBackup();
  // Writes a new save. False leaves the old main and backup untouched.
  bool TrySave(std::string_view json);
  // Reports that a save exists but nothing usable was read.
  void TraceLoadFailureIfSaveExists();

  // A copy that a load rejected goes aside under a timestamped name before
  // anything overwrites it; only the newest kRejectedCopiesKept stay.
  // Returns the new path, or nothing when the copy does not exist or could
  // not be moved.
  std::optional<std::string> KeepMainAside();
  std::optional<std::string> KeepBackupAside();

  bool MainExists() const;
  bool BackupExists() const;

  // The same operation both ways. Nothing for text that is not UTF-8.
  std::optional<std::string> Obfuscate(std::string_view json) const { return ObfuscateOrDeobfuscate(json); }
  std::optional<std::string> Deobfuscate(std::string_view data) const { return ObfuscateOrDeobfuscate(data); }

  // Runs right after the temporary copy is written and flushed, before it is
  // read back: tests change it there to stand for a device that stored
  // something else. An empty function removes the hook.
  static void SetAfterTempWriteHookForTests(std::function<void(const std::string& tempPath)> hook);

  const std::string& StorePath() const { return storePath; }
  std::string GetBackupPath() const { return storePath + ".bak"; }
  std::string GetTempPath() const { return storePath + ".tmp"; }

private:
  struct LoadOutcome {
    std::optional<std::string> text;
    std::string error;  // set when a present file failed to read
  };
  LoadOutcome TryLoad(const std::string& path) const;
  bool ReplaceWithBackup(const std::string& tempPath, const std::string& backupPath, std::string& error);
  bool FallbackReplace(const std::string& tempPath, const std::string& backupPath, std::string& error);
  void TryDelete(const std::string& path);
  void SyncDirectory();
  std::optional<std::string> KeepAside(const std::string& path);
  std::optional<std::string> ObfuscateOrDeobfuscate(std::string_view value) const;

  std::string directory;
  std::string storePath;
  std::u16string _secret;
  mutable std::recursive_mutex _fileLock;
};

}  // namespace ScriptsCode
