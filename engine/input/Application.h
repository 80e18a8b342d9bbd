#pragma once
// Calls out of the game to the host: opening a web address. The window
// build hands it to the desktop's browser; headless runs and tests log it.
// The engine opens whatever it is given: checking schemes and hosts is the
// caller's business.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
  static void OpenURL(const std::string& url);
  // The window backend installs the real opener; null restores the log line.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  // Every URL asked for since the last reset (tests look here).
  static const std::vector<std::string>& openedUrls();
  static void ResetForTests();
};

}  // namespace engine
