/*
 * Gives each economy test a fresh save root, shares it with GameManager and the prop manager, and
 * collects what the code under test sends out. Analytics events, prop changes and sound paths land
 * in plain vectors that tests read afterwards. The hooks sit in static services that outlive a
 * test, so the destructor takes them out again before the vectors they write to are gone.
 */
#pragma once
// A headless engine on the fake clock (2026-03-02 10:00 UTC) with a fresh
// save record, every PropChange and analytics event recorded, and the prop
// store's neighbours unplugged.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/message/MessageHandler.h"
#include "economy/PropManager.h"
#include "economy/RewardFeedback.h"
#include "engine/core/Clock.h"
#include "engine/testing/HeadlessApp.h"
#include "game/save/StoreDataControl.h"
#include "game/state/GameManager.h"
#include "services/ab/GameABTestManager.h"
#include "services/ads/AdManager.h"
#include "tests/support/RecordingAds.h"
#include "services/analytics/LogServer.h"
#include "tests/support/Traces.h"

namespace economytest {

using ScriptsCode::PropData;
using ScriptsCode::PropType;
using ScriptsCode::GameEnum::EFromPlace;
using ScriptsCode::Manager::PropManager;

// Sixty seconds at 10,000,000 ticks each, the unit Now() returns.
constexpr int64_t kMinute = 600'000'000;

using testsupport::RecordingAds;

// Counts EndlessGiftSuccGet.
struct ClaimRecorder {
  int claims = 0;
  void OnClaim() { ++claims; }
};

// Keeps the changes in arrival order, with the count just as the message carries it.
struct ChangeRecorder {
  std::vector<std::pair<PropType, int>> changes;
  void OnChange(PropType type, int count) { changes.emplace_back(type, count); }
};

class EconomyFixture : public ::testing::Test {
protected:
  EconomyFixture() {
    root = std::make_shared<ScriptsCode::StoreDataControl>();
    // The root has to be initialised before GameManager and props receive it.
    root->OnInit();
    GameManager::Instance()->StoreDataControl = root;
    props.Initialize(root);
    ScriptsCode::LogServer::SetObserverForTests(
        [this](const std::string& name, const ScriptsCode::LogServer::Params& params) {
          // Flattens an event into one line, such as "coinget cardgiftcoin=4", so tests can
          // compare it or match its start.
          std::string text = name;
          for (const auto& [key, value] : params) text += " " + key + "=" + value;
          traces.push_back(text);
        });
    // Registers the address of a member, so the destructor must remove the same pair before the
    // recorder dies.
    ScriptsCode::Message::MessageHandler::Add(ScriptsCode::Message::MessageType::PropChange, &recorder,
                                              &ChangeRecorder::OnChange);
    Zelmo::RewardFeedback::SetSinks({[this](const std::string& path) { sounds.push_back(path); }, {}});
  }
  ~EconomyFixture() override {
    ScriptsCode::Message::MessageHandler::Remove(ScriptsCode::Message::MessageType::PropChange, &recorder,
                                                 &ChangeRecorder::OnChange);
    ScriptsCode::LogServer::SetObserverForTests({});
    // Drops links a test may have set, so the next test starts without them.
    PropManager::SetLinks({});
    Zelmo::RewardFeedback::SetSinks({});
  }

  ScriptsCode::UserStoreData& user() { return root->UserStoreData(); }
  static int64_t Now() { return engine::Clock::Now().Ticks(); }
  // The clock advances in seconds, so 0.5 minutes becomes 30.
  static void AdvanceMinutes(double minutes) { engine::Clock::AdvanceFake(minutes * 60); }
  static void SetLifeMode(int mode) {
    Brantle::GameABTestManager::Instance()->gameABTestConfig.game_ABLifeSystem.defaultValue = mode;
  }
  // Sets a count the way the cloud merge does (no message).
  void Hold(PropType type, int count) { props.UpdatePropCount(type, count); }

  // Matches the start of the line, so a bare event name counts that event whatever its parameters.
  int TraceCount(const std::string& prefix) const { return testsupport::TraceCount(traces, prefix); }

  // Declared first, so it is built before the root and props and destroyed after them.
  engine::testing::HeadlessApp app;
  std::shared_ptr<ScriptsCode::StoreDataControl> root;
  PropManager props;
  ChangeRecorder recorder;
  std::vector<std::string> traces;
  std::vector<std::string> sounds;
};

}  // namespace economytest
