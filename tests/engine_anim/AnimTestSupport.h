#pragma once
// A clean frame loop for the animation tests: the App with only the tween
// entry hooked in, stepped by a fixed frame on the fake clock.
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/StateReset.h"
#include "engine/core/Time.h"
#include "engine/object/App.h"

namespace anim_test {

class FrameLoop : public ::testing::Test {
protected:
  static constexpr double kFrame = 0.125;  // exact in binary: no drift in the expectations
  void SetUp() override {
    engine::App::ResetForTests(false);
    engine::StateReset::RunAll();
    engine::App::AddFrameHook(engine::FramePhase::AfterRoutines, [] { engine::TweenManager::Tick(); });
  }
  void TearDown() override {
    engine::App::ResetForTests(false);
    engine::StateReset::RunAll();
  }
  void Step(int frames = 1, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine::App::Step(dt);
  }
};

}  // namespace anim_test
