/*
 * Loads assets from disk by path and type, shares them through a cache, and finishes queued
 * operations on Tick. A load checks the path, looks for a live cached object, and only then tries
 * the kind's extensions under the root. Asynchronous requests and loads by key wait in one queue;
 * Tick does the work of an operation before marking it done and calling its callbacks. A load by
 * key first turns the key into a path, then takes the same route as a direct load. The tables sit
 * in one static State without locks, so calls must stay on one thread.
 */
#include "engine/io/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/io/Files.h"
#include "engine/text/Json.h"

#ifndef POURWELL_ASSET_ROOT
#define POURWELL_ASSET_ROOT "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

struct Kind {
  // Appended to the path as they stand, so each needs its dot; the first one that names an
  // existing file wins.
  std::vector<std::string> extensions;
  Resources::ErasedLoader load;
  std::size_t maxBytes = ReadLimit::Asset;
};

// The cache holds a strong reference until the asset is released or found
// unused; the weak one keeps identity while callers still hold the asset.
struct CacheEntry {
  std::weak_ptr<void> weak;
  std::shared_ptr<void> strong;
};

// A null run means there is no work to do: Tick just finishes the operation, which is how
// LoadAsync ends a rejected path with a null asset.
struct Pending {
  std::shared_ptr<AsyncOperation> op;
  std::function<void(AsyncOperation&)> run;
};

std::shared_ptr<void> LoadTextAsset(const std::string& file, const std::string& bytes) {
  auto asset = std::make_shared<TextAsset>();
  fs::path p(file);
  asset->name = p.stem().string();
  asset->text = bytes;
  // compare() copes with a text shorter than three bytes; it simply does not match.
  if (p.extension() != ".bytes" && asset->text.compare(0, 3, "\xEF\xBB\xBF") == 0) asset->text.erase(0, 3);
  return asset;
}

struct State {
  // Text assets are the level files.
  State() {
    kinds.emplace(std::type_index(typeid(TextAsset)),
                  Kind{{".json", ".txt", ".bytes"}, &LoadTextAsset, ReadLimit::LevelFile});
  }

  std::unordered_map<std::type_index, Kind> kinds;
  // Keyed by path and type together, so one path loaded as two types gives two separate assets.
  std::map<std::pair<std::string, std::type_index>, CacheEntry, std::less<>> cache;
  std::vector<Pending> pending;
  std::string rootOverride;

  // Means "tried", not "succeeded": a missing or bad key table is not read again until SetRoot or
  // a reset clears this.
  bool keyMapLoaded = false;
  std::map<std::string, std::string, std::less<>> keyMap;
  std::map<std::string, int, std::less<>> refCounts;
};

// Built on first call, so kinds can be registered from static initialisers elsewhere whatever
// their order.
State& TheState() {
  static State state;
  return state;
}

// Log lines must not carry raw control bytes from a caller's path.
std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  // Unsigned, so that UTF-8 bytes of 0x80 and above are not taken for control codes. A newline
  // comes out as \x0a.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
  return out;
}

// The path must not be empty, because front() is read at once; CheckPath tests that first. Returns
// null when the path is acceptable.
const char* RejectReason(std::string_view path) {
  if (path.front() == '/') return "absolute path";
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f) return "control character";
    if (c == '\\') return "backslash";
  }
  std::size_t start = 0;
  // Compares whole segments, so "a..b" passes while "a/.." fails on its second segment. The <=
  // admits the empty segment after a trailing slash, where substr at size() is still valid.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return "'..' segment";
    start = end + 1;
  }
  return nullptr;
}


void LoadKeyMap(State& s) {
  s.keyMapLoaded = true;
  s.keyMap.clear();
  const std::string file = Resources::Root() + "/addressables.json";
  if (!Files::Exists(file)) return;
  IoResult failure;
  auto text = Files::ReadAllText(file, ReadLimit::Config, &failure);
  if (!text) {
    Debug::LogError("[Addressables] Could not read the key table: " + failure.message);
    return;
  }
  std::string error;
  auto parsed = json::Parse(*text, &error);
  if (!parsed) {
    Debug::LogError("[Addressables] The key table " + file + " is not valid JSON (" + error +
                    "); keys are used as paths");
    return;
  }
  const nlohmann::json& doc = *parsed;
  if (!doc.is_object()) {
    Debug::LogError("[Addressables] The key table " + file + " is not a JSON object; keys are used as paths");
    return;
  }
  // A bad entry costs only itself; the other keys are still mapped.
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      s.keyMap[key] = value.get<std::string>();
    } else {
      Debug::LogWarning("[Addressables] Ignoring key \"" + key + "\": its path is not a text");
    }
  }
}

}  // namespace

// ---- AsyncOperation ----------------------------------------------------------

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  AddCallback([this, cb = std::move(callback)] { cb(*this); });
}

void AsyncOperation::AddCallback(std::function<void()> callback) {
  if (!callback) return;
  if (done_) {
    Guard("[Resources] completion callback", callback);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Finish() {
  if (done_) return;
  // Set before the callbacks run, so one added from inside a callback runs at once instead of
  // landing in a list nobody will visit again. Moving the list out also frees whatever the
  // callbacks captured when this returns.
  done_ = true;
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) Guard("[Resources] completion callback", cb);
}

// ---- Resources ---------------------------------------------------------------

bool Resources::CheckPath(std::string_view path) {
  if (path.empty()) return false;
  if (const char* reason = RejectReason(path)) {
    Debug::LogError("[Resources] rejected path: " + Printable(path) + " (" + reason + ")");
    return false;
  }
  return true;
}

std::shared_ptr<void> Resources::LoadErased(const std::type_info& type, std::string_view path) {
  if (!CheckPath(path)) return nullptr;
  State& s = TheState();
  auto kind = s.kinds.find(std::type_index(type));
  if (kind == s.kinds.end()) {
    Debug::LogError("[Resources] No asset kind is registered for " + DemangledFullName(type));
    return nullptr;
  }
  auto key = std::make_pair(std::string(path), std::type_index(type));
  auto cached = s.cache.find(key);
  if (cached != s.cache.end()) {
    if (auto live = cached->second.weak.lock()) {
      // Release may have dropped the cache's hold while a caller kept the asset; loading it again
      // makes the cache an owner once more.
      cached->second.strong = live;
      return live;
    }
    s.cache.erase(cached);
  }

  const std::string base = Root() + "/" + key.first;
  // For a TextAsset at "levels/3" this tries levels/3.json, then .txt, then .bytes. Once a file is
  // found the search is over: a failed read or load returns null and does not fall through to the
  // next extension.
  for (const std::string& ext : kind->second.extensions) {
    std::string file = base + ext;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    IoResult failure;
    auto bytes = Files::ReadAllBytes(file, kind->second.maxBytes, &failure);
    if (!bytes) {
      Debug::LogError("[Resources] Could not read " + failure.message);
      return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
      asset = kind->second.load(file, *bytes);
    } catch (const std::exception& e) {
      Debug::LogError("[Resources] Could not load " + file + ": " + e.what());
      return nullptr;
    }
    if (!asset) return nullptr;  // the loader said why
    // Only successes are cached, so a miss or a failed load goes back to the disk next time.
    s.cache[key] = CacheEntry{asset, asset};
    return asset;
  }
  return nullptr;  // a plain miss: the caller decides what to say
}

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader,
                               std::size_t maxBytes) {
  State& s = TheState();
  // Assets already cached from an earlier loader stay as they are; the new one serves later loads.
  s.kinds[type] = Kind{std::move(extensions), std::move(loader), maxBytes};
}

bool Resources::IsRegistered(std::type_index type) { return TheState().kinds.count(type) > 0; }

void Resources::Release(std::string_view path) {
  State& s = TheState();
  // Walks the whole cache because the path may be stored under several types. An asset still held
  // elsewhere keeps its entry with just the weak reference, so a later load finds the same object.
  for (auto it = s.cache.begin(); it != s.cache.end();) {
    if (it->first.first == path) {
      it->second.strong.reset();
      if (it->second.weak.expired()) {
        it = s.cache.erase(it);
        continue;
      }
    }
    ++it;
  }
}

void Resources::ReleaseErased(const std::shared_ptr<const void>& asset) {
  if (!asset) return;
  State& s = TheState();
  for (auto it = s.cache.begin(); it != s.cache.end(); ++it) {
    auto live = it->second.weak.lock();
    // An expired entry locks to null and cannot match, since asset is known to be non-null here.
    if (live.get() != asset.get()) continue;
    it->second.strong.reset();
    live.reset();
    if (it->second.weak.expired()) s.cache.erase(it);
    return;
  }
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  Enqueue(op, [](AsyncOperation&) {
    State& s = TheState();
    for (auto it = s.cache.begin(); it != s.cache.end();) {
      // Only the cache holds it: nobody uses it any more.
      if (it->second.strong && it->second.strong.use_count() == 1) it->second.strong.reset();
      if (it->second.weak.expired()) {
        it = s.cache.erase(it);
      } else {
        ++it;
      }
    }
  });
  return op;
}

void Resources::Enqueue(std::shared_ptr<AsyncOperation> op, std::function<void(AsyncOperation&)> run) {
  TheState().pending.push_back(Pending{std::move(op), std::move(run)});
}

void Resources::Tick() {
  State& s = TheState();
  if (s.pending.empty()) return;
  std::vector<Pending> batch;
  // Work may enqueue more operations; with the queue swapped out they go to the fresh list and
  // wait for the next Tick.
  batch.swap(s.pending);
  for (auto& p : batch) {
    if (!p.op || p.op->isDone()) continue;  // finished early (WaitForCompletion)
    if (p.run) Guard("[Resources] async load", [&] { p.run(*p.op); });
    p.op->Finish();
  }
}

void Resources::SetRoot(const std::string& path) {
  State& s = TheState();
  s.rootOverride = path;
  // Cached paths and the key table are relative to the old root, so both must go. Loads still
  // queued resolve against the new root.
  s.cache.clear();
  s.keyMapLoaded = false;
  s.keyMap.clear();
}

std::string Resources::Root() {
  State& s = TheState();
  std::string root = s.rootOverride;
  if (root.empty()) {
    const char* env = std::getenv("POURWELL_ASSETS");
    // A variable that is set but empty counts as not set.
    root = env && *env ? env : POURWELL_ASSET_ROOT;
  }
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

void Resources::ResetForTests() {
  State& s = TheState();
  // Unfired callbacks may hold their own handle; drop them with the queue.
  for (auto& p : s.pending) {
    if (p.op) p.op->callbacks_.clear();
  }
  s.pending.clear();
  s.cache.clear();
  s.rootOverride.clear();
  Addressables::ResetForTests();
}

// ---- Addressables ------------------------------------------------------------

std::shared_ptr<detail::AddressableLoad> Addressables::Start(const std::type_info& type, std::string_view key) {
  auto load = std::make_shared<detail::AddressableLoad>();
  load->key = std::string(key);
  // type_info objects live for the whole program, so keeping the address is enough.
  load->type = &type;
  State& s = TheState();
  auto it = s.refCounts.find(key);
  if (it == s.refCounts.end()) {
    s.refCounts.emplace(std::string(key), 1);
  } else {
    ++it->second;
  }
  Resources::Enqueue(load, [](AsyncOperation& op) { Resolve(static_cast<detail::AddressableLoad&>(op)); });
  return load;
}

// Fills in the asset and status but does not mark the load done; Tick or Finish does that next, so
// callbacks see the final result.
void Addressables::Resolve(detail::AddressableLoad& load) {
  if (load.released) {
    load.status = AsyncStatus::Failed;
    return;
  }
  std::string path = PathOf(load.key);
  load.asset = path.empty() ? nullptr : Resources::LoadErased(*load.type, path);
  load.status = load.asset ? AsyncStatus::Ok : AsyncStatus::Failed;
}

// The queue entry stays behind, and Tick skips it because the load is already done.
void Addressables::Finish(detail::AddressableLoad& load) {
  if (load.isDone()) return;
  Resolve(load);
  load.AsyncOperation::Finish();
}

bool Addressables::ReleaseState(const std::shared_ptr<detail::AddressableLoad>& load) {
  if (!load || load->released) return false;
  load->released = true;
  State& s = TheState();
  auto it = s.refCounts.find(load->key);
  // Two loads of one key count 2; the first release leaves 1, the second reaches 0 and removes the
  // entry.
  if (it != s.refCounts.end() && --it->second <= 0) s.refCounts.erase(it);
  // Callbacks hold copies of the handle; dropping them also breaks that cycle.
  if (!load->isDone()) load->callbacks_.clear();
  // Drops only this load's hold. The asset stays in the Resources cache until it is released there
  // or unloaded as unused.
  load->asset.reset();
  return true;
}

int Addressables::RefCount(std::string_view key) {
  State& s = TheState();
  auto it = s.refCounts.find(key);
  return it == s.refCounts.end() ? 0 : it->second;
}

std::string Addressables::PathOf(std::string_view key) {
  State& s = TheState();
  if (!s.keyMapLoaded) LoadKeyMap(s);
  auto it = s.keyMap.find(key);
  return it == s.keyMap.end() ? std::string(key) : it->second;
}

void Addressables::ResetForTests() {
  State& s = TheState();
  s.keyMapLoaded = false;
  s.keyMap.clear();
  s.refCounts.clear();
}

}  // namespace engine
