#pragma once
// The designer asset of the A/B defaults, "ABTestConfigs/ABTestConfigs":
// {"gameABTestConfig": {...}, "adABTestConfig": {...}}. The game record is
// read here; the advertisement pacing record belongs to the ad manager,
// which reads its member through Section. Loaded once per run; a missing or
// broken asset or member logs an error and reads as the built-in defaults.
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "services/ab/GameABTestConfig.h"

namespace Brantle {

class ABTestConfigsAsset {
public:
  static constexpr const char* kPath = "ABTestConfigs/ABTestConfigs";

  // The asset's JSON object; empty when missing or broken.
  static const engine::json::Json& Data();

  // One member read into a T; T's defaults when absent (logged) or broken (logged).
  template <class T>
  static T Section(const std::string& member) {
    T record{};
    const auto& data = Data();
    auto it = data.find(member);
    if (it == data.end()) {
      engine::Debug::LogError("[ABTestConfigs] " + std::string(kPath) + " has no \"" + member + "\"; using the defaults");
      return record;
    }
    std::string error;
    if (!engine::json::FromJson(*it, record, &error)) {
      engine::Debug::LogError("[ABTestConfigs] " + std::string(kPath) + " " + member + ": " + error + "; using the defaults");
      return T{};
    }
    return record;
  }

  static GameABTestConfig GameABTestConfigRecord() { return Section<GameABTestConfig>("gameABTestConfig"); }

  static void ResetForTests();
};

}  // namespace Brantle
