#pragma once
// A clean engine with a chosen SDK backend, for the services tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/RecordingBackend.h"
#include "engine/sdk/SdkMessages.h"
#include "engine/testing/HeadlessApp.h"
#include "services/sdk/ZelmoSdk.h"

namespace servicestest {

using engine::sdk::RecordingBackend;
using engine::sdk::Value;

// The engine reset (in HeadlessApp) forgets the bridge, the facade, the
// listener's events and the A/B manager, and goes back to no backend.
class NoSdkFixture : public ::testing::Test {
protected:
  engine::testing::HeadlessApp app;
  com::zelmo::sdk::ZelmoSdk& bridge() { return com::zelmo::sdk::ZelmoSdk::Instance(); }
};

// A recording fake, installed and bound.
class FakeSdkFixture : public NoSdkFixture {
protected:
  FakeSdkFixture() {
    engine::sdk::Backends::Install(fake);
    bridge().Init();
    fake->ClearCalls();
    engine::sdk::MessageQueue::Clear();  // the start-up messages of no interest here
  }
  std::shared_ptr<RecordingBackend> fake = std::make_shared<RecordingBackend>();

  // Every argument list of calls to one method, as texts.
  std::vector<std::vector<std::string>> ArgsOf(const std::string& method) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : fake->CallsTo(method)) {
      std::vector<std::string> args;
      for (const auto& a : call.args) args.push_back(a.Describe());
      out.push_back(args);
    }
    return out;
  }
};

}  // namespace servicestest
