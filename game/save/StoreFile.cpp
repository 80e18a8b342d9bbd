/*
 * Moves the scrambled save text between memory and disk through a main, a backup and a temporary
 * file. A load reads a file, unscrambles it and checks that it is JSON. A save checks the text
 * first, writes and verifies the temporary copy, and only then exchanges it with the main file,
 * using copy and move steps where the exchange is not available. Loads, saves and moves aside hold
 * one recursive lock. File failures come back as false or nothing with a log line, whereas an
 * unusable key makes the constructor throw.
 */
#include "game/save/StoreFile.h"

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"
#include "engine/io/Files.h"
#include "engine/text/Json.h"
#include "engine/text/Utf8.h"
#include "services/analytics/LogServer.h"

namespace ScriptsCode {
namespace {

using engine::Debug;
using engine::Files;

bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  }
  return true;
}

// Empty when the text is one JSON value; else the parser's complaint.
std::string JsonError(std::string_view text) {
  // Depth is tested before the parser runs, so text nested too deeply is refused without being
  // parsed.
  if (!engine::json::NestingWithin(text)) {
    return "nested deeper than " + std::to_string(engine::json::kMaxDepth) + " levels";
  }
  // accept checks the text without building a tree. The full parse below runs only on refused
  // text, to get the message from its exception.
  if (nlohmann::json::accept(text.begin(), text.end())) return {};
  try {
    auto parsed = nlohmann::json::parse(text.begin(), text.end());
    (void)parsed;
  } catch (const std::exception& e) {
    return e.what();
  }
  // Keeps the result non-empty for refused text even if parse did not throw, because callers read
  // an empty string as valid.
  return "not JSON";
}

// UTF-8 <-> code points. Decode rejects what is not well-formed UTF-8:
// truncated or overlong sequences, encoded surrogates, values past U+10FFFF.
bool DecodeOne(std::string_view text, std::size_t& i, uint32_t& cp) {
  // The caller guarantees i < text.size(). i moves only on success, by the length of the sequence:
  // E2 82 AC gives 0x2000 | 0x80 | 0x2C = U+20AC and moves i by 3. cont tests the bound before it
  // reads, so a sequence cut off at the end fails cleanly.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const auto cont = [&](std::size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
  const unsigned char c = byte(i);
  if (c < 0x80) {
    cp = c;
    i += 1;
    return true;
  }
  if ((c & 0xE0) == 0xC0) {
    if (!cont(i + 1)) return false;
    cp = (uint32_t(c & 0x1F) << 6) | (byte(i + 1) & 0x3F);
    // C0 80 would decode to 0, which has a one-byte form. Accepting it would break the round trip,
    // since encoding writes the short form back.
    if (cp < 0x80) return false;
    i += 2;
    return true;
  }
  if ((c & 0xF0) == 0xE0) {
    if (!cont(i + 1) || !cont(i + 2)) return false;
    cp = (uint32_t(c & 0x0F) << 12) | (uint32_t(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += 3;
    return true;
  }
  if ((c & 0xF8) == 0xF0) {
    if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return false;
    cp = (uint32_t(c & 0x07) << 18) | (uint32_t(byte(i + 1) & 0x3F) << 12) | (uint32_t(byte(i + 2) & 0x3F) << 6) |
         (byte(i + 3) & 0x3F);
    // F4 90 80 80 gives 0x110000, one past the last code point, and is refused.
    if (cp < 0x10000 || cp > 0x10FFFF) return false;
    i += 4;
    return true;
  }
  // Reached for a stray continuation byte (80 to BF) and for lead bytes from F8 up.
  return false;
}

void EncodeOne(uint32_t cp, std::string& out) { engine::AppendUtf8(out, cp); }

// A function-local static, so the hook exists whichever initialiser or caller touches it first.
std::function<void(const std::string&)>& AfterTempWrite() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// Initialised for its side effect: it registers a reset that removes the hook, so one test's hook
// does not carry over into the next.
const bool kRegistered = [] {
  engine::StateReset::Add("ScriptsCode::StoreFile", [] { AfterTempWrite() = nullptr; });
  return true;
}();

}  // namespace

void StoreFile::SetAfterTempWriteHookForTests(std::function<void(const std::string& tempPath)> hook) {
  (void)kRegistered;
  AfterTempWrite() = std::move(hook);
}

StoreFile::StoreFile(const std::string& fileName, std::string_view keyString) {
  // The loop has no increment because DecodeOne advances i. Key units are characters, not bytes:
  // C3 A9 becomes the single unit 0xE9.
  for (std::size_t i = 0; i < keyString.size();) {
    uint32_t cp = 0;
    // A unit below 0x400 changes only the low ten bits of what it is XORed with. Surrogate halves
    // differ from each other and from other units above those bits, so scrambling cannot move a
    // unit across those borders.
    if (!DecodeOne(keyString, i, cp) || cp >= 0x400) {
      throw std::invalid_argument("[StoreFile] the obfuscation key must be text below U+0400");
    }
    _secret.push_back(static_cast<char16_t>(cp));
  }
  directory = Files::PersistentDataPath() + "/LocalStore";
  // A failure is logged but does not stop construction: the paths are still set, and later loads
  // and saves report their own errors.
  if (auto made = Files::CreateDirectories(directory); !made) {
    Debug::LogError("[StoreFile] Failed to create the save directory: " + made.message);
  }
  storePath = directory + "/v1" + fileName;
}

// One function serves both directions because XOR undoes itself and the key restarts at its first
// unit on every call: 0x41 with key unit 0x03 gives 0x42, and 0x42 with 0x03 gives 0x41. This
// holds only while both directions use up the same number of key units per character.
std::optional<std::string> StoreFile::ObfuscateOrDeobfuscate(std::string_view value) const {
  if (value.empty() || _secret.empty()) return std::string(value);
  std::string out;
  out.reserve(value.size());
  const std::size_t keyLength = _secret.size();
  std::size_t k = 0;
  const auto next = [&] {
    const char16_t unit = _secret[k];
    if (++k == keyLength) k = 0;
    return unit;
  };
  for (std::size_t i = 0; i < value.size();) {
    uint32_t cp = 0;
    if (!DecodeOne(value, i, cp)) return std::nullopt;
    if (cp < 0x10000) {
      // Key units below U+0400 keep a non-surrogate a non-surrogate.
      EncodeOne(cp ^ next(), out);
    } else {
      // Two code units, two key positions; each half stays in its own range.
      const uint32_t v = cp - 0x10000;
      // U+1F600 is the pair D83D DE00. With key units 1 and 2 it becomes D83C DE02, which is
      // U+1F202. The halves are separate statements so that the high one surely takes the earlier
      // key unit.
      const uint32_t high = (0xD800 + (v >> 10)) ^ next();
      const uint32_t low = (0xDC00 + (v & 0x3FF)) ^ next();
      EncodeOne(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00), out);
    }
  }
  return out;
}

// Takes no lock itself; its callers hold _fileLock.
StoreFile::LoadOutcome StoreFile::TryLoad(const std::string& path) const {
  LoadOutcome outcome;
  if (!Files::Exists(path)) return outcome;
  engine::IoResult failure;
  // Each check needs the result of the one before it, and the first to fail sets the error that is
  // logged at the end.
  auto bytes = Files::ReadAllText(path, engine::ReadLimit::Save, &failure);
  if (!bytes) {
    outcome.error = failure.message;
  } else if (auto text = Deobfuscate(*bytes); !text) {
    outcome.error = "the save is not UTF-8 text";
  } else if (IsBlank(*text)) {
    outcome.error = "Save is empty";
  } else if (auto error = JsonError(*text); !error.empty()) {
    outcome.error = std::move(error);
  } else {
    outcome.text = std::move(*text);
    return outcome;
  }
  Debug::LogError("[StoreFile] Failed to read save path=" + path + ": " + outcome.error);
  return outcome;
}

std::optional<std::string> StoreFile::LoadMain() {
  std::lock_guard lock(_fileLock);
  return TryLoad(storePath).text;
}

std::optional<std::string> StoreFile::LoadBackup() {
  std::lock_guard lock(_fileLock);
  return TryLoad(GetBackupPath()).text;
}

bool StoreFile::MainExists() const { return Files::Exists(storePath); }

bool StoreFile::BackupExists() const { return Files::Exists(GetBackupPath()); }

bool StoreFile::RestoreBackup() {
  std::lock_guard lock(_fileLock);
  const std::string backupPath = GetBackupPath();
  // The backup is proved loadable before the copy, so a damaged one never replaces the main file.
  if (!TryLoad(backupPath).text) return false;
  if (auto copied = Files::Copy(backupPath, storePath, true, true); !copied) {
    Debug::LogError("[StoreFile] Failed to restore backup save: " + copied.message);
    return false;
  }
  SyncDirectory();
  return TryLoad(storePath).text.has_value();
}

bool StoreFile::TrySave(std::string_view json) {
  if (IsBlank(json)) {
    Debug::LogError("[StoreFile] Save rejected because JSON is empty.");
    return false;
  }
  if (auto invalid = JsonError(json); !invalid.empty()) {
    Debug::LogError("保存失败，因为 JSON 无效: " + invalid);
    return false;
  }

  std::lock_guard lock(_fileLock);
  const std::string tempPath = GetTempPath();
  std::string error;
  // The lambda gives the steps a single failure exit: each one leaves its reason in error and
  // returns false, and the reporting and clean-up below happen once.
  const bool saved = [&] {
    auto scrambled = Obfuscate(json);
    if (!scrambled) {
      error = "the JSON is not UTF-8 text";
      return false;
    }
    if (auto written = Files::WriteAllTextExclusive(tempPath, *scrambled, true); !written) {
      error = written.message;
      return false;
    }
    if (auto& hook = AfterTempWrite()) hook(tempPath);
    engine::IoResult readFailure;
    auto back = Files::ReadAllText(tempPath, engine::ReadLimit::Save, &readFailure);
    if (!back) {
      error = readFailure.message;
      return false;
    }
    auto plain = Deobfuscate(*back);
    // Compares with the text passed in, so a short or altered write is caught here. Main and
    // backup have not been touched yet, and a failure up to this point costs only the temporary
    // file.
    if (!plain || *plain != json || !JsonError(*plain).empty()) {
      error = "Temp save verification failed";
      return false;
    }
    return ReplaceWithBackup(tempPath, GetBackupPath(), error);
  }();
  if (saved) return true;

  Debug::LogError("[StoreFile] Save failed; existing save was preserved: " + error);
  LogServer::TraceGameLaunchFail("SaveMainDataFailed");
  TryDelete(tempPath);
  return false;
}

bool StoreFile::ReplaceWithBackup(const std::string& tempPath, const std::string& backupPath, std::string& error) {
  // Asked before the exchange, which may itself change the answer. The fallback starts by copying
  // the main file, so it needs one to exist.
  const bool hadMain = Files::Exists(storePath);
  auto replaced = Files::ReplaceKeepingBackup(tempPath, storePath, backupPath, engine::DirectorySync::LeaveToCaller);
  switch (replaced.status) {
    case engine::ReplaceStatus::Ok:
      SyncDirectory();
      return true;
    case engine::ReplaceStatus::OkBackupFailed:
      // The exchange has put the new save in place: that is the commit. The
      // old main is still whole at the temporary path; the next save
      // overwrites it.
      SyncDirectory();
      Debug::LogWarning("[StoreFile] Saved, but the previous save could not become the backup: " + replaced.message);
      return true;
    case engine::ReplaceStatus::Unsupported:
    case engine::ReplaceStatus::IoError: {
      if (!hadMain) break;  // a failed first move has nothing to fall back to
      // FallbackReplace has already set error. Returning here keeps the exit below from
      // overwriting it with the message of the first attempt.
      if (!FallbackReplace(tempPath, backupPath, error)) return false;
      // Saved, but by copies: an error, so a device that keeps needing it shows.
      if (replaced.status == engine::ReplaceStatus::IoError) {
        Debug::LogError("Replace 的 I/O 失败，使用兼容替代流程 3");
      } else if (replaced.error == ENOSYS) {
        Debug::LogError("当前设备平台不支持 File.Replace，使用兼容替代流程 1");
      } else {
        Debug::LogError("文件系统或运行时明确表示不支持 File.Replace，使用兼容替代流程 2");
      }
      return true;
    }
    case engine::ReplaceStatus::OtherError:
      break;
  }
  error = replaced.message;
  return false;
}

bool StoreFile::FallbackReplace(const std::string& tempPath, const std::string& backupPath, std::string& error) {
  // The backup is refreshed before the main file is deleted, so between the delete and the move
  // the previous save still exists as the backup.
  if (auto copied = Files::Copy(storePath, backupPath, true, true); !copied) {
    error = copied.message;
    return false;
  }
  engine::IoResult step = Files::DeleteFile(storePath);
  // Skipped after a failed delete, so step keeps that error and the main file is left alone.
  if (step) step = Files::Move(tempPath, storePath);
  if (!step) {
    error = step.message;
    // Half-way: put the previous save back in place from the fresh backup.
    if (!Files::Exists(storePath) && Files::Exists(backupPath)) {
      if (auto restored = Files::Copy(backupPath, storePath, true, true); !restored) {
        Debug::LogError("[StoreFile] Failed to restore backup save: " + restored.message);
      }
    }
    // TrySave adds its own trace once this returns false, so a failed fallback shows up as two
    // events.
    LogServer::TraceGameLaunchFail("saveDataFail_FallbackReplaceFailed");
    // Needed on failure too, since the delete and the restoring copy may already have changed the
    // directory.
    SyncDirectory();
    return false;
  }
  SyncDirectory();
  return true;
}

// A failed delete is only a warning because loads never read the temporary path.
void StoreFile::TryDelete(const std::string& path) {
  if (!Files::Exists(path)) return;
  if (auto deleted = Files::DeleteFile(path); !deleted) {
    Debug::LogWarning("[StoreFile] Failed to delete temp save path=" + path + ": " + deleted.message);
  }
}

// Flushing a file does not make its name durable; a rename or a delete is settled by syncing the
// directory. A failure is logged and does not change the caller's result.
void StoreFile::SyncDirectory() {
  if (auto synced = Files::FsyncDirectory(directory); !synced) {
    Debug::LogWarning("[StoreFile] Failed to sync the save directory: " + synced.message);
  }
}

void StoreFile::TraceLoadFailureIfSaveExists() {
  std::lock_guard lock(_fileLock);
  // With neither file present this is a first start, and there is nothing to report.
  if (!MainExists() && !BackupExists()) return;
  LogServer::TraceGameLaunchFail("LoadMainStoreDataFailed");
  Debug::LogError("[StoreFile] No valid save could be loaded: " + storePath);
}

std::optional<std::string> StoreFile::KeepMainAside() { return KeepAside(storePath); }

std::optional<std::string> StoreFile::KeepBackupAside() { return KeepAside(GetBackupPath()); }

std::optional<std::string> StoreFile::KeepAside(const std::string& path) {
  std::lock_guard lock(_fileLock);
  // A missing file is normal and is not logged: Init asks for both copies to be kept without
  // checking that they exist.
  if (!Files::Exists(path)) return std::nullopt;
  engine::IoResult failure;
  auto aside = Files::KeepAside(path, storePath, kRejectedCopiesKept, &failure);
  if (!aside) {
    Debug::LogError("[StoreFile] Failed to keep the rejected save aside: " + failure.message);
    return std::nullopt;
  }
  SyncDirectory();
  Debug::LogWarning("[StoreFile] Rejected save kept aside: " + path + " -> " + *aside);
  return aside;
}

}  // namespace ScriptsCode
