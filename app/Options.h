#pragma once
// The game binary's command line. Unknown options are usage errors (exit 2).
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pourwell {

struct Options {
  bool headless = false;
  std::optional<int> frames;  // stop after this many frames
  std::string scriptPath;
  std::string dataDir;
  std::string savePath;  // a prepared save to start from
  std::string sdk = "none";  // the SDK backend: "none" or "sim"
  // Headless runs draw on a screen of this size (0: the 1080 x 1920 default).
  int screenWidth = 0, screenHeight = 0;
  // Development builds: the debug switch on and no launch level (release
  // builds log that it is ignored).
  bool debug = false;
  bool help = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // non-empty: print it and exit 2
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace pourwell
