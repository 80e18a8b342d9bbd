// The game binary: parses the command line, boots the engine and runs the
// frame loop headless (simulated clock, fixed step) or in a window.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "flow/GameBoardHost.h"
#include "game/state/DebugManager.h"
#include "Options.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/object/App.h"
#include "engine/object/Scene.h"
#include "engine/script/Runner.h"
#include "engine/script/Script.h"
#include "engine/sdk/SdkBackend.h"
#include "flow/script/ConfigOverrides.h"
#include "flow/script/ReplayCommands.h"
#include "flow/Main.h"
#include "puzzle/board/PipeManager.h"
#include "engine/testing/UiTesting.h"
#include "runtime/actions/GameActionManager.h"
#include "runtime/actions/GameCoroutineManager.h"
#include "runtime/actions/GameProtoObjectsManager.h"
#include "runtime/actions/GameVariablesManager.h"
#include "runtime/animation/ClipAnimationDemo.h"
#include "runtime/effects/demo/EffectDemos.h"
#include "ui/demo/UiPeripheryDemos.h"
#include "ui/framework/UI_Manager.h"
#include "screens/gameui/TeachHooks.h"
#include "engine/input/Screen.h"
#include "ui/tutorial/TeachTemplates.h"

#ifdef POURWELL_LINK_DEV_AIDS
#include "devaids/DevAids.h"
#endif

#ifdef POURWELL_HAVE_SDL
#include "engine/audio/AudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/render/sdl/SdlWindow.h"
#endif

namespace {

constexpr double kHeadlessStep = 1.0 / 60;
constexpr const char* kFirstScene = "Main";

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "pourwell: %s\n", message.c_str());
  return code;
}

// --debug: the debug switch on, and no launch level, so the saved level
// stays; a binary without the development aids says it ignores it.
void ApplyDebugOption() {
  if (!DebugManager::DevelopmentAidsBuilt()) {
    DebugManager::LogIgnoredInRelease("--debug");
    return;
  }
  DebugManager* debug = DebugManager::I();
  debug->IsDebug = true;
  debug->Level = 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = pourwell::ParseOptions(args);
  if (!parsed.error.empty()) return Fail(2, parsed.error + "\n" + pourwell::UsageText());
  const auto& options = parsed.options;
  if (options.help) {
    std::fputs(pourwell::UsageText().c_str(), stdout);
    return 0;
  }

#ifdef POURWELL_LINK_DEV_AIDS
  // Before the window registration is read and the templates are built.
  Zelmo::devaids::Install();
#endif
  // Ahead of the script's set-config lines, which may change what it sets.
  if (options.debug) engine::App::AddBeforeFirstSceneHook(&ApplyDebugOption);

  // Replay commands must be known before the script is checked, and so must
  // the demos `demo NAME` may open.
  engine::RegisterUiScriptCommands();
  ZelmoCoreEx::RegisterClipAnimationDemo();
  runtime::demo::RegisterEffectDemos();
  ZelmoCoreEx::RegisterUiPeripheryDemos();
  pourwell::replay::InstallReplay(!options.scriptPath.empty());
  std::vector<engine::ScriptLine> script;
  if (!options.scriptPath.empty()) {
    engine::IoResult failure;
    auto text = engine::Files::ReadAllText(options.scriptPath, engine::ReadLimit::Script, &failure);
    if (!text) return Fail(2, "cannot read script " + options.scriptPath + ": " + failure.message);
    auto result = engine::Script::Parse(*text);
    if (!result.error.empty()) return Fail(2, options.scriptPath + ": " + result.error);
    script = std::move(result.lines);
    pourwell::replay::ApplyConfigLinesBeforeLaunch(script);
  }
  if (!options.dataDir.empty()) engine::Files::SetPersistentDataPath(options.dataDir);
  if (!options.savePath.empty()) {
    std::string why;
    if (!pourwell::replay::WritePreparedSave(options.savePath, why))
      return Fail(2, "--save " + options.savePath + ": " + why);
  }
  engine::sdk::Backends::InstallByName(options.sdk);

  bool headless = options.headless;
#ifdef POURWELL_HAVE_SDL
  std::shared_ptr<engine::SdlWindow> window;
  if (!headless) {
    window = engine::SdlWindow::Open();
    if (!window) engine::Debug::Log("[pourwell] no window could be opened; running headless");
  }
  headless = !window;
#else
  if (!headless) engine::Debug::Log("[pourwell] no window backend in this build; running headless");
  headless = true;
#endif

#ifdef POURWELL_HAVE_SDL
  // Headless runs keep the silent backend: replays must not need a sound device.
  if (!options.headless) {
    if (auto backend = engine::SdlAudioBackend::Open()) engine::Audio::SetBackend(std::move(backend));
  }
#endif

  engine::ScriptContext context(kHeadlessStep);
  int logSink = engine::Debug::AddSink(
      [&context](engine::LogLevel, std::string_view text) { context.logLines.emplace_back(text); });
  if (headless) engine::Clock::UseFake(engine::Clock::UnixMilliseconds());
  // A window's size is the window's; a headless run may take another phone's.
  if (headless && options.screenWidth > 0) engine::Screen::SetSize(options.screenWidth, options.screenHeight);

  Brantle::Game::Main::InstallGame(kFirstScene);
  // The level start finds (and on first use makes) the board through this.
  ScriptsCode::Pipe::InstallBoardLocator();
  // The tutorial's windows and the level screen's lesson hooks.
  Zelmo::TeachTemplates::Register();
  Zelmo::TeachHooks::Install();
  engine::Runner::InstallEngineHooks();
  // Input, the event system, layout and rendering, with their replay commands.
  engine::RegisterUiEngine();
#ifdef POURWELL_HAVE_SDL
  if (window) window->Install();
#endif
  // The window manager first: it makes the step kinds known before the actions load.
  ZelmoCoreEx::UI_Manager::RegisterEngineStartHook();
  ZelmoCoreEx::GameActionManager::RegisterEngineStartHook();
  ZelmoCoreEx::GameCoroutineManager::RegisterEngineStartHook();
  ZelmoCoreEx::GameProtoObjectsManager::RegisterEngineStartHook();
  ZelmoCoreEx::GameVariablesManager::RegisterEngineStartHook();
  engine::App::Boot(kFirstScene);

  int exitCode = 0;
  const bool scripted = !options.scriptPath.empty();
  if (scripted) {
    // An empty script runs nothing and ends.
    auto result = engine::Script::Run(script, context);
    if (result.exitCode != 0) exitCode = Fail(result.exitCode, options.scriptPath + ": " + result.error);
  } else if (options.frames) {
    context.StepFrames(*options.frames);
  } else {
    // No end given: run until the game asks to quit, at real-time pace.
    while (!engine::App::quitRequested()) {
#ifdef POURWELL_HAVE_SDL
      if (window) {
        engine::Runner::StepFrame(window->PaceFrame());
        continue;
      }
#endif
      engine::Runner::StepFrame(kHeadlessStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  if (options.frames && scripted && exitCode == 0) context.StepFrames(*options.frames);

  engine::App::Quit();
#ifdef POURWELL_HAVE_SDL
  window.reset();
#endif
  engine::Debug::RemoveSink(logSink);
  return exitCode;
}
