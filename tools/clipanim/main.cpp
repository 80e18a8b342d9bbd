// Writes clip-animation files from their descriptions (ClipWriter.h):
//   clipanim                        the demo: tools/clipanim/DemoClip.json
//                                   to assets/ClipAnimation/DemoClip.bytes
//   clipanim DESCRIPTION OUTPUT     any description to any file
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/clipanim/ClipWriter.h"

// Returns 2 for a wrong number of arguments, 1 when reading, parsing, building or writing fails,
// and 0 once the file is written.
int main(int argc, char** argv) {
  // The macro has to be defined when this is compiled; both demo paths hang off it.
  const std::filesystem::path assets = POURWELL_ASSET_ROOT;
  std::filesystem::path in = assets / ".." / "tools" / "clipanim" / "DemoClip.json";
  std::filesystem::path out = assets / "ClipAnimation" / "DemoClip.bytes";
  if (argc == 3) {
    in = argv[1];
    out = argv[2];
  } else if (argc != 1) {
    std::cerr << "usage: clipanim [DESCRIPTION OUTPUT]\n";
    return 2;
  }
  std::ifstream file(in, std::ios::binary);
  if (!file) {
    std::cerr << "clipanim: cannot read " << in.string() << '\n';
    return 1;
  }
  // The false turns exceptions off, so malformed text comes back as a discarded value to test for.
  const nlohmann::json description = nlohmann::json::parse(file, nullptr, false);
  if (description.is_discarded()) {
    std::cerr << "clipanim: " << in.string() << " is not JSON\n";
    return 1;
  }
  std::string why;
  const auto bytes = clipanim::WriteClip(description, why);
  if (bytes.empty()) {
    std::cerr << "clipanim: " << in.string() << ": " << why << '\n';
    return 1;
  }
  std::filesystem::create_directories(out.parent_path());
  // Opening truncates the old output, so it happens after the bytes exist; a wrong description
  // leaves the previous file as it was.
  std::ofstream dest(out, std::ios::binary | std::ios::trunc);
  dest.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since writing to a failed stream leaves it failed.
  if (!dest) {
    std::cerr << "clipanim: cannot write " << out.string() << '\n';
    return 1;
  }
  std::cout << "wrote " << out.string() << " (" << bytes.size() << " bytes)\n";
  return 0;
}
