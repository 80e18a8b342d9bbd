#pragma once
// The save store: turns the save file into the one in-memory root record
// and back. Init loads the main copy, else the backup (copied back over the
// main), else a fresh record; Save writes the whole record at the game's
// save points. Copies a load rejects are kept aside, never overwritten.
#include <memory>
#include <string>
#include <string_view>

#include "game/save/StoreDataControl.h"
#include "game/save/StoreFile.h"

namespace ScriptsCode {

class StoreDataManager {
public:
  static constexpr int Version = 1;
  static constexpr const char* kFileName = "LocalStoreData";

  // With the build's obfuscation key.
  StoreDataManager();
  // With another key (tests: an empty key writes plain JSON).
  explicit StoreDataManager(std::string obfuscationKey);
  ~StoreDataManager();
  StoreDataManager(const StoreDataManager&) = delete;
  StoreDataManager& operator=(const StoreDataManager&) = delete;

  // Opens the save file, loads or creates the root record, stores it in
  // StoreDataControl::Instance, applies FixData and returns it.
  std::shared_ptr<StoreDataControl> Init();
  // Writes StoreDataControl::Instance; true when it reached the disk.
  bool Save();

  // The validity test and the read: a record from JSON text, or null (logged).
  static std::shared_ptr<StoreDataControl> Deserialize(std::string_view json);
  static std::shared_ptr<StoreDataControl> CreateDefaultStoreData();
  // Players who left during the tutorial levels start again at level 1.
  void FixData();

  StoreFile* file() const { return file_.get(); }

  static const std::string& BuildObfuscationKey();

private:
  std::string key_;
  std::unique_ptr<StoreFile> file_;
};

}  // namespace ScriptsCode
