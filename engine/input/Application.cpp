/*
 * Records each requested URL, then hands it to the installed opener or, without one, to the log.
 */
#include "engine/input/Application.h"

#include "engine/core/Log.h"
#include "engine/core/StateReset.h"

namespace engine {

namespace {
struct State {
  std::function<void(const std::string&)> opener;
  std::vector<std::string> opened;
};
State& S() {
  static State s;
  return s;
}
const bool kResetRegistered = [] {
  StateReset::Add("Application", [] { Application::ResetForTests(); });
  return true;
}();
}  // namespace

void Application::OpenURL(const std::string& url) {
  // Recorded before the opener runs, so the request is listed even if the opener throws.
  S().opened.push_back(url);
  if (S().opener) {
    S().opener(url);
  } else {
    Debug::Log("[Application] OpenURL " + url);
  }
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }
const std::vector<std::string>& Application::openedUrls() { return S().opened; }
// Only the record is emptied; an installed opener stays in place.
void Application::ResetForTests() { S().opened.clear(); }

}  // namespace engine
