/*
 * Sets the engine up for a test and drives it one fixed step at a time. The constructor resets the
 * engine's global state and then puts a private data directory, a fake clock, a time zone and a
 * random seed in place; the destructor quits, resets again and returns to the real clock. Waiting
 * is counted in frames rather than real time, and all of it goes through Step.
 */
#include "engine/testing/HeadlessApp.h"

#include <unistd.h>

#include <atomic>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/StateReset.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/object/App.h"
#include "engine/object/Scene.h"
#include "engine/script/Runner.h"

namespace engine::testing {

LogCapture::LogCapture() {
  // The sink keeps a pointer to this object, so the class cannot be copied and the destructor has
  // to remove the sink.
  sink_ = Debug::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}
LogCapture::~LogCapture() { Debug::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
  int n = 0;
  for (auto& l : lines_) {
    if (l.text.find(fragment) != std::string::npos) ++n;
  }
  return n;
}

std::vector<std::string> LogCapture::Errors() const {
  std::vector<std::string> out;
  for (auto& l : lines_) {
    if (l.level >= LogLevel::Error) out.push_back(l.text);
  }
  return out;
}

void HeadlessApp::ResetEngineState() {
  App::ResetForTests(false);
  StateReset::RunAll();
  Preferences::ResetForTests();
  Debug::SetErrorsOnly(false);
}

HeadlessApp::HeadlessApp(HeadlessOptions options) : options_(std::move(options)) {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running side by side apart, the counter keeps instances
  // within one process apart.
  dataDir_ = std::filesystem::temp_directory_path() /
             ("pourwell-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  Debug::SetConsole(!options_.muteConsole);
  // Comes before the settings below, so that the reset cannot undo them.
  ResetEngineState();
  Files::SetPersistentDataPath(dataDir_.string());
  Clock::SetTimeZone(options_.timeZone);
  Clock::UseFake(options_.startUnixMilliseconds);
  Random::InitState(options_.seed);
  Runner::InstallEngineHooks();
}

HeadlessApp::~HeadlessApp() {
  // Quitting happens while the fake clock and the data directory are still in place; the directory
  // is removed last.
  App::Quit();
  ResetEngineState();
  Clock::UseReal();
  Clock::ResetTimeZone();
  Debug::SetConsole(true);
  // With an error_code, remove_all reports a failure to delete instead of throwing out of the
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessApp::Boot(const std::string& firstScene) { App::Boot(firstScene); }

void HeadlessApp::Step(int frames) {
  for (int i = 0; i < frames; ++i) Runner::StepFrame(options_.frameStep);
}

// Rounds to the nearest whole frame: 0.5 s at 1/60 is 30 steps.
void HeadlessApp::RunFor(double seconds) { Step(static_cast<int>(seconds / options_.frameStep + 0.5)); }

bool HeadlessApp::RunUntil(const std::function<bool()>& pred, double timeoutSeconds) {
  // Tested before any step, so a condition that already holds costs no frame and a timeout of 0
  // still gets one look.
  if (pred()) return true;
  int frames = static_cast<int>(timeoutSeconds / options_.frameStep + 0.5);
  for (int i = 0; i < frames; ++i) {
    Step();
    if (pred()) return true;
  }
  return false;
}

GameObject* HeadlessApp::Find(std::string_view path) const { return FindGameObject(path); }

}  // namespace engine::testing
