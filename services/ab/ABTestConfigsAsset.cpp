/*
 * Loads and parses the asset on the first call of Data and keeps the result in one cache that
 * later calls share. A reset empties the cache, so the next call loads again.
 */
#include "services/ab/ABTestConfigsAsset.h"

#include <optional>

#include "engine/core/StateReset.h"
#include "engine/io/Resources.h"

namespace Brantle {

namespace {
std::optional<engine::json::Json>& Cache() {
  static std::optional<engine::json::Json> cache;
  return cache;
}

// Initialised for its side effect, which registers the reset.
const bool kRegistered = [] {
  engine::StateReset::Add("Brantle.ABTestConfigsAsset", [] { ABTestConfigsAsset::ResetForTests(); });
  return true;
}();
}  // namespace

const engine::json::Json& ABTestConfigsAsset::Data() {
  (void)kRegistered;
  auto& cache = Cache();
  if (cache) return *cache;
  // Stored before loading, so a failed load also fills the cache and is neither retried nor logged
  // again until a reset.
  cache = engine::json::Json::object();
  auto asset = engine::Resources::Load<engine::TextAsset>(kPath);
  if (!asset) {
    engine::Debug::LogError("[ABTestConfigs] " + std::string(kPath) + " is missing; the A/B values use their built-in defaults");
    return *cache;
  }
  auto parsed = engine::json::Parse(asset->text);
  if (!parsed || !parsed->is_object()) {
    engine::Debug::LogError("[ABTestConfigs] " + std::string(kPath) + " is not a JSON object; the A/B values use their built-in defaults");
    return *cache;
  }
  cache = std::move(*parsed);
  return *cache;
}

// Destroys the object Data returned, so no reference to it may be kept across this call.
void ABTestConfigsAsset::ResetForTests() { Cache().reset(); }

}  // namespace Brantle
