/*
 * Reads, writes, moves and replaces files, reporting failures as values that carry an errno and a
 * message. Reads are capped in size and accept regular files only; exclusive writes take a lock
 * before they truncate. ReplaceKeepingBackup swaps a finished file with the old one in a single
 * step and then moves the old one to the backup, while KeepAside moves a file to a dated name and
 * trims older copies. Reads, writes, syncs, renames, copies and deletes first ask a shared test
 * seam whether to fail. The seam and the data directory each have their own mutex.
 */
#include "engine/io/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
using Op = Files::testing::Operation;

namespace {

// ---- test seam -------------------------------------------------------------

constexpr std::size_t kOperationCount = static_cast<std::size_t>(Op::Delete) + 1;

// A planned failure: skip calls go through, then the next remaining calls fail with error. With
// skip 1 and remaining 2, call 1 goes through, calls 2 and 3 fail, and call 4 goes through again.
struct Fault {
  int error = 0;
  int remaining = 0;
  int skip = 0;
};

struct Seam {
  std::mutex mutex;
  // Indexed by the Operation value and sized from Delete, so Delete has to stay the last
  // enumerator.
  std::array<Fault, kOperationCount> faults{};
  std::array<int, kOperationCount> calls{};
};

Seam& TheSeam() {
  static Seam seam;
  return seam;
}

// Counts the call and tells whether an injected fault wants it to fail.
bool Injected(Op op, int& error) {
  auto& seam = TheSeam();
  std::lock_guard lock(seam.mutex);
  auto index = static_cast<std::size_t>(op);
  // Counted before the fault is looked at, so failed and skipped calls are included.
  ++seam.calls[index];
  Fault& fault = seam.faults[index];
  // error is written only when true is returned; here it keeps the caller's value.
  if (fault.remaining <= 0) return false;
  if (fault.skip > 0) {
    --fault.skip;
    return false;
  }
  --fault.remaining;
  error = fault.error;
  return true;
}

// ---- helpers ---------------------------------------------------------------

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Takes the error as a number, so errno is read before building the message can change it.
IoResult Failure(int error, std::string_view what, const std::string& path) {
  IoResult r;
  r.ok = false;
  r.error = error;
  r.message = std::string(what) + " '" + path + "' failed: " + ErrnoText(error);
  return r;
}

IoResult Failure2(int error, std::string_view what, const std::string& from, const std::string& to) {
  IoResult r;
  r.ok = false;
  r.error = error;
  r.message = std::string(what) + " '" + from + "' -> '" + to + "' failed: " + ErrnoText(error);
  return r;
}

// Closes on scope exit; close errors that matter are checked by hand first.
class Fd {
public:
  // Takes ownership of fd. A negative value stands for a failed open and is never closed.
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Two owners would close the same number twice, and by then it might belong to another file.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now and returns 0 or the errno of close.
  int Close() {
    int fd = fd_;
    // Cleared before the close, so the destructor does not try again even when close reports an
    // error.
    fd_ = -1;
    if (fd < 0) return 0;
    return ::close(fd) == 0 ? 0 : errno;
  }

private:
  int fd_;
};

// write may take fewer bytes than asked, so the loop goes on from where it stopped: if 60 of 100
// are taken, the next call offers 40. Returns 0 or an errno value.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // A signal came before anything was written; the same bytes are offered again.
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

int FsyncFd(int fd) {
  int injected = 0;
  if (Injected(Op::Fsync, injected)) return injected;
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// Returns the content or nullopt, and sets failure, if given, in both cases, so a reused result
// does not keep an old error. A file of exactly limit bytes is accepted.
std::optional<std::string> ReadWhole(const std::string& path, std::size_t limit, IoResult* failure) {
  auto fail = [&](int error) -> std::optional<std::string> {
    if (failure) *failure = Failure(error, "read", path);
    return std::nullopt;
  };
  auto refuse = [&](int error, const std::string& why) -> std::optional<std::string> {
    if (failure) {
      *failure = Failure(error, "read", path);
      failure->message = "read '" + path + "' refused: " + why;
    }
    return std::nullopt;
  };
  int injected = 0;
  if (Injected(Op::Read, injected)) return fail(injected);
  // Non-blocking, so that opening a FIFO without a writer cannot hang.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return fail(errno);
  struct stat st {};
  // Asks about the open descriptor, not the path, so the checks below concern the very file that
  // is read, even if the path is renamed meanwhile.
  if (::fstat(fd.get(), &st) != 0) return fail(errno);
  if (S_ISDIR(st.st_mode)) return fail(EISDIR);
  if (!S_ISREG(st.st_mode)) return refuse(EINVAL, "not a regular file");
  const auto tooLarge = [&] { return refuse(EFBIG, "larger than " + std::to_string(limit) + " bytes"); };
  // Turns away an oversized file before any reading. The size can be reported as 0 for files made
  // up on the fly, such as those in /proc, so the loop has to check as well.
  if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > limit) return tooLarge();
  std::string data;
  if (st.st_size > 0) data.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (static_cast<std::size_t>(n) > limit - data.size()) return tooLarge();
    // Every append has passed the check above, so limit - data.size() cannot go below zero. With a
    // limit of 10 and 8 bytes held, a chunk of 2 fits and a chunk of 3 is refused.
    data.append(buffer, static_cast<std::size_t>(n));
  }
  if (failure) *failure = IoResult{};
  return data;
}

// Device and inode together identify a file, so hard links and different spellings of one path
// compare equal.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Errors about the disk or its space, as opposed to the paths given; the replace code reports them
// as IoError.
bool IoClass(int error) {
  return error == EIO || error == ENOSPC || error == EDQUOT || error == EROFS || error == EFBIG;
}

// Syncs each distinct parent directory of the given paths; keeps the first failure.
void SyncParents(std::initializer_list<const std::string*> paths, ReplaceResult& result) {
  std::vector<std::string> done;
  for (const std::string* p : paths) {
    std::string dir = Files::DirectoryOf(*p);
    bool seen = false;
    for (auto& d : done) seen = seen || d == dir;
    // Two paths in one directory need only one sync.
    if (seen) continue;
    done.push_back(dir);
    IoResult r = Files::FsyncDirectory(dir);
    // The rename has already happened, so a failed sync goes into its own fields and leaves the
    // status alone. The remaining directories are still synced.
    if (!r && result.syncError == 0) {
      result.syncError = r.error;
      result.syncMessage = r.message;
    }
  }
}

// ---- persistent-data directory ---------------------------------------------

struct DataDir {
  // Held by both functions that use the fields below.
  std::mutex mutex;
  std::string overridePath;
  std::string resolved;
  // Stays false after a failure, so the next request tries to create the directory again.
  bool created = false;
  // Every save, preference and simulator file asks for the directory: a
  // failure is logged once, then at most once a minute.
  bool failureLogged = false;
  std::int32_t failureLoggedAt = 0;  // uptime milliseconds
  int failuresSinceLog = 0;
};

constexpr std::int32_t kDataDirErrorIntervalMs = 60 * 1000;

DataDir& TheDataDir() {
  static DataDir dir;
  return dir;
}

// A lone "/" is kept, since stripping it would turn the root into an empty path.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Also folds dots, without resolving links: from the working directory /home/u, "a/../b/" gives
// /home/u/b. If the path cannot be made absolute, it is used as given.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  return WithoutTrailingSlash(ec ? path : abs.lexically_normal().string());
}

std::string FileNameOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "<base>.rejected-yyyyMMdd-HHmmss", optionally "-<n>".
bool IsAsideName(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  std::string_view rest = name.substr(prefix.size());
  // Eight date digits, a dash and six time digits make 15.
  if (rest.size() < 15) return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    // Index 8 is the dash inside the stamp, index 15 the one before the number: 00000000-000000
    // and 00000000-000000-2 both pass.
    const bool dash = i == 8 || i == 15;
    if (dash ? c != '-' : (c < '0' || c > '9')) return false;
  }
  return rest.size() != 16;  // a trailing "-" without a number is not ours
}

// Works from a list file beside base, oldest name first, and does not scan the directory, so a
// copy missing from the list is never deleted. keep includes the new copy. Failures are only
// logged, because the new copy is already in place.
void PruneAside(const std::string& base, const std::string& newName, int keep) {
  const std::string directory = Files::DirectoryOf(base);
  const std::string indexPath = base + ".rejected.list";
  const std::string prefix = FileNameOf(base) + ".rejected-";
  std::vector<std::string> names;
  if (auto text = Files::ReadAllText(indexPath, ReadLimit::Config)) {
    std::size_t start = 0;
    while (start < text->size()) {
      std::size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      std::string name = text->substr(start, end - start);
      start = end + 1;
      // The lines become paths to delete, so each must have the exact shape of an aside name,
      // which leaves no room for a slash or another file's name. Names whose file is gone are
      // dropped, so they don't use up a place in keep.
      if (name != newName && IsAsideName(name, prefix) && Files::Exists(directory + "/" + name)) {
        names.push_back(std::move(name));
      }
    }
  }
  // Goes last as the newest. Trimming starts at the front and leaves at least one name, so this
  // one always stays.
  names.push_back(newName);
  while (names.size() > static_cast<std::size_t>(keep < 1 ? 1 : keep)) {
    if (auto deleted = Files::DeleteFile(directory + "/" + names.front()); !deleted) {
      Debug::LogWarning("[Files] Failed to delete an old rejected copy: " + deleted.message);
    }
    // Removed even when the delete failed; otherwise the loop would never end. That file then
    // stays on disk but is no longer listed.
    names.erase(names.begin());
  }
  std::string index;
  for (const auto& name : names) index += name + "\n";
  if (auto written = Files::WriteAllTextExclusive(indexPath, index, false); !written) {
    Debug::LogWarning("[Files] Failed to write the list of rejected copies: " + written.message);
  }
}

std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16 * 1024);
  struct passwd pw {};
  struct passwd* found = nullptr;
  // A result of 0 with found still null means that the user has no entry.
  if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    // pw_dir points into buffer; the returned string is a copy made before buffer goes away.
    return found->pw_dir;
  }
  return ".";
}

// The first match wins, and an empty variable counts as unset. The override and the first variable
// name the directory itself and may be relative; the XDG and home paths are only parents, to which
// the game's own folder is added.
std::string ResolveDataDir(const std::string& overridePath) {
  if (!overridePath.empty()) return Absolute(overridePath);
  if (const char* env = std::getenv("POURWELL_DATA_DIR"); env && *env) return Absolute(env);
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return WithoutTrailingSlash(xdg) + "/pourwell";
  }
  return WithoutTrailingSlash(HomeDirectory()) + "/.local/share/pourwell";
}

}  // namespace

// ---- seam API --------------------------------------------------------------

void Files::testing::InjectFault(Operation op, int errnoValue, int count, int after) {
  auto& seam = TheSeam();
  std::lock_guard lock(seam.mutex);
  // Replaces an earlier fault for the same operation, used up or not. The call counts go on.
  seam.faults[static_cast<std::size_t>(op)] = Fault{errnoValue, count, after < 0 ? 0 : after};
}

void Files::testing::ClearFaults() {
  auto& seam = TheSeam();
  std::lock_guard lock(seam.mutex);
  seam.faults.fill(Fault{});
}

int Files::testing::Calls(Operation op) {
  auto& seam = TheSeam();
  std::lock_guard lock(seam.mutex);
  return seam.calls[static_cast<std::size_t>(op)];
}

void Files::testing::ResetCounts() {
  auto& seam = TheSeam();
  std::lock_guard lock(seam.mutex);
  seam.calls.fill(0);
}

// ---- Files -----------------------------------------------------------------

const char* ReplaceStatusName(ReplaceStatus status) {
  switch (status) {
    case ReplaceStatus::Ok: return "Ok";
    case ReplaceStatus::OkBackupFailed: return "OkBackupFailed";
    case ReplaceStatus::Unsupported: return "Unsupported";
    case ReplaceStatus::IoError: return "IoError";
    case ReplaceStatus::OtherError: return "OtherError";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

// Returns the path even when the directory could not be created, so callers learn of that from
// their own file operation. Resolving happens once; creating is tried on each call until it
// succeeds.
std::string Files::PersistentDataPath() {
  auto& d = TheDataDir();
  std::lock_guard lock(d.mutex);
  if (d.resolved.empty()) {
    d.resolved = ResolveDataDir(d.overridePath);
    d.created = false;
  }
  if (!d.created) {
    std::error_code ec;
    fs::create_directories(d.resolved, ec);
    if (ec || !fs::is_directory(d.resolved, ec)) {
      const std::int32_t now = Clock::UptimeMilliseconds();
      // The uptime counter wraps: the difference is taken as unsigned.
      const auto elapsed = static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(d.failureLoggedAt);
      // The flag is needed because failureLoggedAt alone cannot tell "never logged" from a real
      // time of 0. A failure 10 seconds after a log line is only counted; one at 60 seconds is
      // logged together with that count.
      if (!d.failureLogged || elapsed >= static_cast<std::uint32_t>(kDataDirErrorIntervalMs)) {
        std::string again;
        if (d.failuresSinceLog > 0) again = " (failed " + std::to_string(d.failuresSinceLog) + " more times since)";
        Debug::LogError("[Files] Could not create the persistent-data directory " + d.resolved + ": " +
                        (ec ? ec.message() : std::string("not a directory")) + again);
        d.failureLogged = true;
        d.failureLoggedAt = now;
        d.failuresSinceLog = 0;
      } else {
        ++d.failuresSinceLog;
      }
    } else {
      d.created = true;
    }
  }
  return d.resolved;
}

// Creates nothing: the next PersistentDataPath call resolves and creates. An empty path returns to
// the environment and home rules. The log limit starts afresh, so a failure at the new place is
// logged at once.
void Files::SetPersistentDataPath(const std::string& path) {
  auto& d = TheDataDir();
  std::lock_guard lock(d.mutex);
  d.overridePath = path;
  d.resolved.clear();
  d.created = false;
  d.failureLogged = false;
  d.failuresSinceLog = 0;
}

// True for directories as well. stat follows links, so a link to nothing counts as missing, and so
// does a path that may not be looked up.
bool Files::Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

IoResult Files::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return Failure(ec.value(), "create directory", path);
  if (!fs::is_directory(path, ec)) return Failure(ENOTDIR, "create directory", path);
  return {};
}

// A file that is already gone counts as deleted, so callers need not check first.
IoResult Files::DeleteFile(const std::string& path) {
  int injected = 0;
  if (Injected(Op::Delete, injected)) return Failure(injected, "delete", path);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(errno, "delete", path);
  return {};
}

// Removes everything below the path too; a missing path is no error. Shares the Delete fault and
// count with DeleteFile.
IoResult Files::DeleteDirectory(const std::string& path) {
  int injected = 0;
  if (Injected(Op::Delete, injected)) return Failure(injected, "delete directory", path);
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) return Failure(ec.value(), "delete directory", path);
  return {};
}

IoResult Files::Move(const std::string& from, const std::string& to) {
  int injected = 0;
  if (Injected(Op::Rename, injected)) return Failure2(injected, "move", from, to);
  if (::rename(from.c_str(), to.c_str()) == 0) return {};
  int error = errno;
  // EXDEV means that the paths lie on different file systems, which rename cannot cross. Other
  // errors are final.
  if (error != EXDEV) return Failure2(error, "move", from, to);
  // Another device: copy, then drop the original.
  IoResult copied = Copy(from, to, true, true);
  // The original goes only after the copy has been synced and closed, so a failure leaves it in
  // place. If the delete itself fails, both files exist and its error is returned.
  if (!copied) return copied;
  return DeleteFile(from);
}

// Writes straight into the destination, so after a failure part-way its content must not be relied
// on.
IoResult Files::Copy(const std::string& from, const std::string& to, bool overwrite, bool fsync) {
  int injected = 0;
  if (Injected(Op::Copy, injected)) return Failure2(injected, "copy", from, to);
  Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid()) return Failure2(errno, "copy", from, to);
  struct stat src {};
  if (::fstat(in.get(), &src) != 0) return Failure2(errno, "copy", from, to);
  if (S_ISDIR(src.st_mode)) return Failure2(EISDIR, "copy", from, to);
  // No O_TRUNC here: the old content has to survive until the same-file check below. Without
  // overwrite, O_EXCL makes the open itself fail on an existing file, leaving no gap between a
  // check and the creation.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (overwrite ? 0 : O_EXCL);
  // The mode matters only when the file is created. The mask keeps the permission bits and drops
  // setuid and its kin; the umask still applies.
  Fd out(::open(to.c_str(), flags, src.st_mode & 0777));
  if (!out.valid()) return Failure2(errno, "copy", from, to);
  struct stat dst {};
  if (::fstat(out.get(), &dst) != 0) return Failure2(errno, "copy", from, to);
  // Truncating the destination would wipe the source too.
  if (SameFile(src, dst)) return Failure2(EINVAL, "copy (same file)", from, to);
  if (::ftruncate(out.get(), 0) != 0) return Failure2(errno, "copy", from, to);
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(in.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure2(errno, "copy", from, to);
    }
    if (n == 0) break;
    if (int e = WriteAll(out.get(), buffer, static_cast<std::size_t>(n)); e != 0) return Failure2(e, "copy", from, to);
  }
  if (fsync) {
    if (int e = FsyncFd(out.get()); e != 0) return Failure2(e, "copy (fsync)", from, to);
  }
  // Some file systems report a delayed write error only on close, so the result is checked here;
  // the destructor would discard it.
  if (int e = out.Close(); e != 0) return Failure2(e, "copy (close)", from, to);
  return {};
}

// Drops a leading UTF-8 byte order mark. Its three bytes still count towards the limit.
std::optional<std::string> Files::ReadAllText(const std::string& path, std::size_t limit, IoResult* failure) {
  auto text = ReadWhole(path, limit, failure);
  if (text && text->size() >= 3 && (*text)[0] == '\xEF' && (*text)[1] == '\xBB' && (*text)[2] == '\xBF') {
    text->erase(0, 3);
  }
  return text;
}

std::optional<std::string> Files::ReadAllBytes(const std::string& path, std::size_t limit, IoResult* failure) {
  return ReadWhole(path, limit, failure);
}

WriteResult Files::WriteAllTextExclusive(const std::string& path, std::string_view text, bool fsync) {
  // Opened without O_TRUNC: the lock comes first, so a second writer never
  // truncates under the first one.
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  if (!fd.valid()) return Failure(errno, "open for writing", path);
  // With LOCK_NB a second writer gets an error at once instead of waiting. The lock is advisory,
  // so it holds off only those who also take it, and it goes when the descriptor is closed.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Failure(errno, "lock", path);
  if (::ftruncate(fd.get(), 0) != 0) return Failure(errno, "truncate", path);
  int injected = 0;
  // Comes after the truncation, so a test sees the emptied file that a real write error could
  // leave.
  if (Injected(Op::Write, injected)) return Failure(injected, "write", path);
  if (int e = WriteAll(fd.get(), text.data(), text.size()); e != 0) return Failure(e, "write", path);
  if (fsync) {
    if (int e = FsyncFd(fd.get()); e != 0) return Failure(e, "fsync", path);
  }
  if (int e = fd.Close(); e != 0) return Failure(e, "close", path);
  return {};
}

// Moves path to a free dated name beside base, which may be a different file, and returns that
// name. On nullopt the file is still at path.
std::optional<std::string> Files::KeepAside(const std::string& path, const std::string& base, int keep,
                                            IoResult* failure) {
  if (!Exists(path)) {
    if (failure) *failure = Failure(ENOENT, "keep aside", path);
    return std::nullopt;
  }
  const DateTime now = Clock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string first = base + ".rejected-" + stamp;
  std::string aside = first;
  // Copies made within one second get numbers: the second ends in -2, the third in -3.
  for (int n = 2; Exists(aside); ++n) aside = first + "-" + std::to_string(n);
  if (auto moved = Move(path, aside); !moved) {
    if (failure) *failure = moved;
    return std::nullopt;
  }
  // Runs only once the move has succeeded, so a failed move never costs an older copy.
  PruneAside(base, FileNameOf(aside), keep);
  if (failure) *failure = IoResult{};
  return aside;
}

// A rename changes the directory, not the file, so the directory itself must be synced for the new
// name to survive a power cut.
IoResult Files::FsyncDirectory(const std::string& directory) {
  int injected = 0;
  if (Injected(Op::FsyncDirectory, injected)) return Failure(injected, "fsync directory", directory);
  Fd fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return Failure(errno, "fsync directory", directory);
  while (::fsync(fd.get()) != 0) {
    if (errno == EINTR) continue;
    // Some file systems cannot sync a directory at all; there is nothing more to do there.
    if (errno == EINVAL) break;
    return Failure(errno, "fsync directory", directory);
  }
  return {};
}

// A bare file name gives ".", so the result can be opened or joined with a slash.
std::string Files::DirectoryOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// ReplaceKeepingBackup uses this for the exchange step only. There these three errors mean that
// the kernel or file system has no exchange, which a caller may want to handle in another way.
ReplaceStatus Files::ClassifyReplaceError(int errnoValue) {
  if (errnoValue == EINVAL || errnoValue == ENOSYS || errnoValue == EOPNOTSUPP) {
    return ReplaceStatus::Unsupported;
  }
  if (IoClass(errnoValue)) return ReplaceStatus::IoError;
  return ReplaceStatus::OtherError;
}

// Puts source at destination and the old destination at backup. The exchange swaps both names in
// one step, so destination never goes missing in between. Without a destination it is a plain
// rename, and backup is left alone. IoError, OtherError and Unsupported mean that nothing was
// replaced; OkBackupFailed means that the new content is in place while the old one still sits at
// source. A failed directory sync shows only in syncError, so callers who need durability must
// check that too.
ReplaceResult Files::ReplaceKeepingBackup(const std::string& source, const std::string& destination,
                                          const std::string& backup, DirectorySync sync) {
  ReplaceResult result;
  auto fail = [&](ReplaceStatus status, int error, std::string message) {
    result.status = status;
    result.error = error;
    result.message = std::move(message);
    return result;
  };
  const bool syncDirs = sync == DirectorySync::AfterEachRename;

  struct stat src {}, dst {}, bak {};
  // lstat looks at the name itself and does not follow a link, which matches rename: that moves
  // the link, not its target.
  if (::lstat(source.c_str(), &src) != 0) {
    int e = errno;
    return fail(IoClass(e) ? ReplaceStatus::IoError : ReplaceStatus::OtherError, e,
                Failure(e, "replace: source", source).message);
  }
  bool destinationExists = ::lstat(destination.c_str(), &dst) == 0;
  // Only ENOENT proves that there is no destination. Any other error has to stop here, or the
  // plain rename below could overwrite a file without a backup.
  if (!destinationExists && errno != ENOENT) {
    int e = errno;
    return fail(IoClass(e) ? ReplaceStatus::IoError : ReplaceStatus::OtherError, e,
                Failure(e, "replace: destination", destination).message);
  }

  if (!destinationExists) {
    int injected = 0;
    int e = 0;
    if (Injected(Op::Rename, injected)) {
      e = injected;
    } else if (::rename(source.c_str(), destination.c_str()) != 0) {
      e = errno;
    }
    if (e != 0) {
      return fail(IoClass(e) ? ReplaceStatus::IoError : ReplaceStatus::OtherError, e,
                  Failure2(e, "rename", source, destination).message);
    }
    if (syncDirs) SyncParents({&destination, &source}, result);
    return result;
  }

  // Guards against losing the save to a caller's path mix-up: swapping a
  // file with itself, then moving it to the backup, would leave no main.
  if (SameFile(src, dst)) {
    return fail(ReplaceStatus::OtherError, EINVAL, "replace: '" + source + "' and '" + destination + "' are the same file");
  }
  // If backup named the destination, the last rename would put the old content back over the new.
  // A backup that does not exist yet passes.
  if (::lstat(backup.c_str(), &bak) == 0 && SameFile(bak, dst)) {
    return fail(ReplaceStatus::OtherError, EINVAL, "replace: backup '" + backup + "' is the destination");
  }

  int injected = 0;
  int e = 0;
  if (Injected(Op::RenameExchange, injected)) {
    e = injected;
  } else if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_EXCHANGE) != 0) {
    e = errno;
  }
  // Nothing has moved at this point; source and destination are as they were.
  if (e != 0) return fail(ClassifyReplaceError(e), e, Failure2(e, "exchange", source, destination).message);
  // Syncs the swap before the next rename begins, so the new content's place is settled before the
  // old content moves on.
  if (syncDirs) SyncParents({&destination, &source}, result);

  // The swap is committed: destination holds the new content. The old one
  // now sits at source's path and goes to the backup.
  injected = 0;
  e = 0;
  // rename replaces an earlier backup in one step, so there is no moment without one.
  if (Injected(Op::Rename, injected)) {
    e = injected;
  } else if (::rename(source.c_str(), backup.c_str()) != 0) {
    e = errno;
  }
  // The save itself has succeeded, hence the separate status. The earlier backup, if there was
  // one, is unchanged.
  if (e != 0) return fail(ReplaceStatus::OkBackupFailed, e, Failure2(e, "rename", source, backup).message);
  if (syncDirs) SyncParents({&backup, &source}, result);
  return result;
}

}  // namespace engine
