#pragma once
// The checkout's assets/ folder (or $POURWELL_ASSETS) and a whole-file read,
// for tests that hold the shipped content to its rules.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

inline std::filesystem::path ShippedAssetRoot() {
  if (const char* env = std::getenv("POURWELL_ASSETS")) return env;
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "assets";
}

inline std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
