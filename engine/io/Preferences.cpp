/*
 * Keeps typed settings in one process-wide map and mirrors them to a JSON file in the
 * persistent-data directory. The first access through the public calls reads the file, and later
 * getters work from memory alone. Setters and deletes change the map and mark it dirty; nothing
 * reaches the disk until Save writes the whole map out. The shared state has no lock, so calls
 * must not overlap across threads.
 */
#include "engine/io/Preferences.h"

#include <limits>
#include <map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/text/Json.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct State {
  bool loaded = false;
  bool dirty = false;
  // The transparent comparator lets find take a string_view without building a std::string.
  std::map<std::string, Value, std::less<>> values;
};

State& TheState() {
  static State state;
  return state;
}

constexpr const char* kFileName = "prefs.json";

// An unreadable file goes aside (as rejected saves do) so the next Save
// cannot overwrite what it held.
void Refuse(const std::string& path, const std::string& why) {
  IoResult failure;
  auto aside = Files::KeepAside(path, &failure);
  Debug::LogError("[Preferences] " + path + " " + why + "; starting empty, " +
                  (aside ? "the file is kept as " + *aside : "the file could not be kept aside: " + failure.message));
}

void LoadFrom(const std::string& path, State& state) {
  // A missing file is the normal first run: the map stays empty and nothing is logged.
  if (!Files::Exists(path)) return;
  IoResult failure;
  auto text = Files::ReadAllText(path, ReadLimit::Preferences, &failure);
  if (!text) return Refuse(path, "could not be read (" + failure.message + ")");
  std::string error;
  auto doc = json::Parse(*text, &error);
  if (!doc) return Refuse(path, "is corrupt (" + error + ")");
  if (!doc->is_object()) return Refuse(path, "is corrupt (not a JSON object)");
  for (auto& [key, value] : doc->items()) {
    if (value.is_number_integer()) {
      // Unsigned and 64-bit values parse as integers too; only int32 fits.
      bool fits = value.is_number_unsigned()
                      ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                      : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                            value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      // A number out of range falls through to the warning below: 3000000000 parses as unsigned,
      // exceeds 2147483647 and is skipped rather than wrapped to a negative int.
      if (fits) {
        state.values[key] = static_cast<int>(value.get<std::int64_t>());
        continue;
      }
    } else if (value.is_number_float()) {
      state.values[key] = static_cast<float>(value.get<double>());
      continue;
    } else if (value.is_string()) {
      state.values[key] = value.get<std::string>();
      continue;
    }
    Debug::LogWarning("[Preferences] Ignoring key " + json::Preview(key) + ": unsupported value " +
                      json::Preview(value));
  }
}

State& Loaded() {
  State& state = TheState();
  if (!state.loaded) {
    // Set before the read, so a file that fails to load is refused once and not tried again on
    // every access.
    state.loaded = true;
    LoadFrom(Preferences::FilePath(), state);
  }
  return state;
}

template <class T>
const T* Find(std::string_view key) {
  State& state = Loaded();
  auto it = state.values.find(key);
  if (it == state.values.end()) return nullptr;
  // get_if gives null when the stored type differs, so GetFloat on a key holding the int 1 returns
  // the caller's default; nothing is converted. The pointer aims into the map, so it must be used
  // before the entry is changed or erased.
  return std::get_if<T>(&it->second);
}

void Set(std::string_view key, Value value) {
  State& state = Loaded();
  auto it = state.values.find(key);
  if (it == state.values.end()) {
    state.values.emplace(std::string(key), std::move(value));
  } else {
    // Assigning the variant replaces the type along with the value.
    it->second = std::move(value);
  }
  state.dirty = true;
}

}  // namespace

// Built anew on each call: changing the data directory after loading redirects Save but does not
// reload the map.
std::string Preferences::FilePath() { return Files::PersistentDataPath() + "/" + kFileName; }

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Set(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) {
  State& state = Loaded();
  return state.values.find(key) != state.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  State& state = Loaded();
  auto it = state.values.find(key);
  // Deleting an absent key leaves dirty alone, so it causes no write.
  if (it == state.values.end()) return;
  state.values.erase(it);
  state.dirty = true;
}

void Preferences::DeleteAll() {
  State& state = Loaded();
  state.values.clear();
  state.dirty = true;
}

bool Preferences::Save() {
  State& state = Loaded();
  if (!state.dirty) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& entry : state.values) {
    const std::string& key = entry.first;
    // A float keeps its type through the file: 2.0f is written as 2.0, not 2, and so loads as a
    // float again.
    std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
  }
  // A text that is not valid UTF-8 must not make the whole save throw.
  std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);

  const std::string path = FilePath();
  const std::string temp = path + ".tmp";
  // Failure leaves dirty set, so a later Save tries again, and removes the partial temporary file.
  auto fail = [&](const std::string& why) {
    Debug::LogError("[Preferences] Could not save " + path + ": " + why);
    Files::DeleteFile(temp);
    return false;
  };
  // The data is flushed before the rename; otherwise a power loss could leave the final name
  // pointing at incomplete content.
  if (WriteResult w = Files::WriteAllTextExclusive(temp, text, true); !w) return fail(w.message);
  if (IoResult m = Files::Move(temp, path); !m) return fail(m.message);
  // The rename is done; a failed directory sync only weakens durability.
  if (IoResult d = Files::FsyncDirectory(Files::DirectoryOf(path)); !d) {
    Debug::LogWarning("[Preferences] " + d.message);
  }
  state.dirty = false;
  return true;
}

// Unsaved changes are dropped, and clearing loaded makes the next access read the file again.
void Preferences::ResetForTests() { TheState() = State{}; }

}  // namespace engine
