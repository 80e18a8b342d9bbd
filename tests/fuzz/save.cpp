// The save file as it lies on disk: each input is a main copy, scrambled
// with the build's key. It is loaded (read, unscrambled, checked, read
// into the records and repaired), saved again in memory (serialised,
// scrambled, unscrambled) and loaded again: a copy the loader accepts must
// survive that unchanged. The plain text is also read as an unscrambled save.
#include "FuzzSupport.h"
#include "engine/io/Files.h"
#include "engine/text/Json.h"
#include "game/save/StoreDataManager.h"
#include "game/save/StoreFile.h"

namespace {

ScriptsCode::StoreFile& File() {
  static ScriptsCode::StoreFile file(ScriptsCode::StoreDataManager::kFileName,
                                     ScriptsCode::StoreDataManager::BuildObfuscationKey());
  return file;
}

void LoadAndSaveAgain(const std::string& text) {
  auto record = ScriptsCode::StoreDataManager::Deserialize(text);
  if (!record) return;
  const std::string saved = engine::json::ToText(*record);
  auto scrambled = File().Obfuscate(saved);
  FUZZ_CHECK(scrambled);
  FUZZ_CHECK(File().Deobfuscate(*scrambled) == saved);
  auto again = ScriptsCode::StoreDataManager::Deserialize(saved);
  FUZZ_CHECK(again);
  FUZZ_CHECK(engine::json::ToText(*again) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::App();
  File();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::NextInput();
  const std::string raw = fuzz::Text(data, size);
  engine::Files::WriteAllTextExclusive(File().StorePath(), raw, false);
  if (auto text = File().LoadMain()) LoadAndSaveAgain(*text);
  LoadAndSaveAgain(raw);
  return 0;
}
