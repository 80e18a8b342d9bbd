// Writes the pipe and water-column skeleton data into the assets:
//   pipeskel [ASSET_ROOT]   (default: the source tree's assets folder)
#include <filesystem>
#include <fstream>
#include <iostream>

#include "puzzle/board/PipeSkeletonAuthoring.h"

namespace authoring = ScriptsCode::UI::PipeSkeletonAuthoring;

namespace {

bool Write(const std::filesystem::path& root, const std::string& file, const nlohmann::json& doc) {
  const auto path = root / (file + ".json");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << doc.dump(1) << '\n';
  if (!out) {
    std::cerr << "pipeskel: cannot write " << path << '\n';
    return false;
  }
  std::cout << "wrote " << path.string() << '\n';
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : POURWELL_ASSET_ROOT;
  bool ok = true;
  for (const auto& art : authoring::ShippedPipes()) ok = Write(root, art.file, authoring::BuildPipe(art)) && ok;
  ok = Write(root, authoring::ColumnFile, authoring::BuildColumn()) && ok;
  return ok ? 0 : 1;
}
