/*
 * Common base for the engine object tests. The engine calls a Recorder's hooks, each appends its
 * tag and hook name to one journal, and the test drains that journal with Take(). Since Recorders
 * share it, the lines also show the order between objects.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/App.h"
#include "engine/object/GameObject.h"

namespace objtest {

// An inline function's static is one object for the whole program, so test files including this
// header share the same journal.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

struct Recorder : engine::Component {
  std::string tagName;
  explicit Recorder(std::string t = "r") : tagName(std::move(t)) {}
  void Awake() override { Journal().push_back(tagName + ".Awake"); }
  void OnEnable() override { Journal().push_back(tagName + ".OnEnable"); }
  void Start() override { Journal().push_back(tagName + ".Start"); }
  void Update() override { Journal().push_back(tagName + ".Update"); }
  void LateUpdate() override { Journal().push_back(tagName + ".LateUpdate"); }
  void OnDisable() override { Journal().push_back(tagName + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(tagName + ".OnDestroy"); }
  void OnApplicationQuit() override { Journal().push_back(tagName + ".Quit"); }
  void OnApplicationPause(bool p) override { Journal().push_back(tagName + (p ? ".Pause" : ".Resume")); }
};

class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The reset comes before the clear because tearing down leftover components can run hooks that
    // write more lines.
    engine::App::ResetForTests(true);
    Journal().clear();
  }
  void TearDown() override { engine::App::ResetForTests(true); }
  static void Frame() { engine::App::Step(1.0 / 60); }
  static std::vector<std::string> Take() {
    auto out = Journal();
    Journal().clear();
    return out;
  }
};

}  // namespace objtest
