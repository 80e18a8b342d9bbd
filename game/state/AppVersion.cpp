/*
 * Returns the build's version string unless a non-empty override is set, which a state reset
 * clears again.
 */
#include "game/state/AppVersion.h"

#include "engine/core/StateReset.h"

namespace ScriptsCode {
namespace {

// A function-local static is built on first use, so it is ready even during static initialisation.
std::string& Override() {
  static std::string version;
  return version;
}

const bool kRegistered = [] {
  engine::StateReset::Add("ScriptsCode::AppVersion", [] { Override().clear(); });
  return true;
}();

}  // namespace

const std::string& AppVersion() {
  (void)kRegistered;
  static const std::string build = POURWELL_APP_VERSION;
  return Override().empty() ? build : Override();
}

void SetAppVersionForTests(std::string version) { Override() = std::move(version); }

}  // namespace ScriptsCode
