// Replay scripts: each input is a script's text, parsed with every command
// the game registers (the engine's, the UI's, the replay's, the back key).
#include "FuzzSupport.h"
#include "engine/script/Script.h"
#include "engine/testing/UiTesting.h"
#include "flow/script/ReplayCommands.h"
#include "ui/framework/UI_Manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::App();
  engine::RegisterUiScriptCommands();
  pourwell::replay::InstallReplay(false);
  ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::NextInput();
  engine::Script::Parse(fuzz::Text(data, size));
  return 0;
}
