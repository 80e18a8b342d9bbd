#pragma once
// A headless app for the runtime tests: fake clock, frame stepping on an
// exact binary frame (1/32 s) and tweens advanced once a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/anim/Tween.h"
#include "engine/io/Resources.h"
#include "engine/object/App.h"
#include "engine/testing/HeadlessApp.h"

namespace runtime_test {

class RuntimeTest : public ::testing::Test {
protected:
  static constexpr double kFrame = 1.0 / 32;

  void SetUp() override {
    engine::testing::HeadlessOptions options;
    options.frameStep = kFrame;
    app_ = std::make_unique<engine::testing::HeadlessApp>(options);
    // Tests point the asset root at their own folders; start from the shipped one.
    engine::Resources::ResetForTests();
    EnsureTweensTick();
  }
  void TearDown() override {
    app_.reset();
    engine::Resources::ResetForTests();
  }

  void Step(int frames = 1) { app_->Step(frames); }
  void RunFor(double seconds) { app_->RunFor(seconds); }
  engine::testing::LogCapture& log() { return app_->log(); }
  engine::testing::HeadlessApp& app() { return *app_; }
  // An empty asset root of the test's own, for the files it writes.
  std::filesystem::path UseTempAssetRoot() {
    std::filesystem::path root = app_->dataDir() / "assets";
    std::filesystem::create_directories(root);
    engine::Resources::SetRoot(root.string());
    return root;
  }

private:
  // The engine may or may not hook the tween tick into the frame loop yet:
  // probe once and add the hook only when tweens stand still.
  void EnsureTweensTick() {
    float value = 0;
    auto probe = engine::TweenManager::Value(0.f, 1.f, 1.f, [&](float v) { value = v; });
    probe->SetEase(engine::Ease::Linear);
    Step();
    bool ticking = value > 0;
    probe->Kill();
    engine::TweenManager::Clear();
    if (!ticking) engine::App::AddFrameHook(engine::FramePhase::AfterRoutines, [] { engine::TweenManager::Tick(); });
  }

  std::unique_ptr<engine::testing::HeadlessApp> app_;
};

}  // namespace runtime_test
