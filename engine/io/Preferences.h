#pragma once
// Player preferences: a small key-value store (int, float, text) kept in
// "prefs.json" in the persistent-data directory. Owns the in-memory table,
// loaded on first use; Save() writes it atomically (temp, fsync, rename).
// Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
  // A key holds one type; asking for another type gives the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  // Changes the table in memory; Save() puts it on disk.
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the table when it changed since the last save. False (logged)
  // when the file could not be written; the table stays unsaved.
  static bool Save();

  // The file's path in the current persistent-data directory.
  static std::string FilePath();

  // Forgets the loaded table without saving, so the next call reads the file again.
  static void ResetForTests();
};

}  // namespace engine
