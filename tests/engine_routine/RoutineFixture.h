#pragma once
// A tiny frame loop and a log capture for the routine and task tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace routine_test {

struct LogLine {
  engine::LogLevel level;
  std::string text;
};

class RoutineFixture : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::RoutineScheduler::ResetForTests();
    engine::Debug::SetConsole(false);
    sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view text) {
      logs.push_back({level, std::string(text)});
    });
  }
  void TearDown() override {
    engine::RoutineScheduler::ResetForTests();
    engine::Debug::RemoveSink(sink_);
    engine::Debug::SetConsole(true);
    engine::Time::Reset();
  }

  static engine::RoutineScheduler& Scheduler() { return engine::RoutineScheduler::Main(); }

  // One frame as the app runs it: time moves, Updates, routines, end of frame.
  void Frame(double dt = 0.25) {
    engine::Time::BeginFrame(dt);
    Scheduler().ResumeFrame();
    Scheduler().ResumeEndOfFrame();
  }
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }

  std::vector<std::string> Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : logs) {
      if (line.level == level) out.push_back(line.text);
    }
    return out;
  }

  std::vector<LogLine> logs;

private:
  int sink_ = 0;
};

// Counts how many frames of a routine are alive: a nested child or a
// stopped routine must have its locals destroyed, not leaked.
struct AliveProbe {
  explicit AliveProbe(int* alive) : alive_(alive) { ++*alive_; }
  AliveProbe(const AliveProbe&) = delete;
  AliveProbe& operator=(const AliveProbe&) = delete;
  ~AliveProbe() { --*alive_; }

private:
  int* alive_;
};

}  // namespace routine_test
