// Writes the pipe, water-column, blocker, card-pack and potion skeleton data into the assets:
//   pipeskel [ASSET_ROOT]   (default: the source tree's assets folder)
// The label's skins take their colours from the palette (Configs/ColorList).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "collections/card/CardSkeletonAuthoring.h"
#include "collections/magicpotion/PotionSkeletonAuthoring.h"
#include "puzzle/board/BlockerSkeletonAuthoring.h"
#include "puzzle/board/PipeSkeletonAuthoring.h"

namespace authoring = ScriptsCode::UI::PipeSkeletonAuthoring;
namespace blockers = ScriptsCode::UI::BlockerSkeletonAuthoring;

namespace {

// The file name may hold folders, which are made when missing. An existing file is replaced whole,
// and binary mode keeps the line ends the same on every platform.
bool Write(const std::filesystem::path& root, const std::string& file, const nlohmann::json& doc) {
  const auto path = root / (file + ".json");
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << doc.dump(1) << '\n';
  // A file that could not be opened is caught here too, since the stream is already in its failed
  // state and the write does nothing.
  if (!out) {
    std::cerr << "pipeskel: cannot write " << path << '\n';
    return false;
  }
  std::cout << "wrote " << path.string() << '\n';
  return true;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHex(const std::string& text, engine::Color& out) {
  // The two allowed lengths give three or four pairs of digits, so the loop cannot run past v.
  // Without a fourth pair alpha stays 255: "#ff8000" becomes 255, 128, 0, 255.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const std::string part = text.substr(1 + 2 * i, 2);
    // Checked before stoul, which would throw on "zz" and would take "+f" as a number.
    if (part.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    v[i] = static_cast<int>(std::stoul(part, nullptr, 16));
  }
  out = engine::Color::FromBytes(v[0], v[1], v[2], v[3]);
  return true;
}

// The palette without its last (hidden) colour.
bool LabelColors(const std::filesystem::path& root, std::vector<engine::Color>& out) {
  std::ifstream in(root / "Configs" / "ColorList.json");
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text gives a discarded value that is not an object. A missing file
  // reads as empty text and ends the same way, with false.
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object() || !doc.contains("colorList") || !doc["colorList"].is_array()) return false;
  const auto& list = doc["colorList"];
  // Written as i + 1 so that an empty list does not wrap around below zero. Five entries give four
  // colours; none or one gives an empty result and still true.
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    engine::Color c;
    if (!list[i].contains("color") || !list[i]["color"].is_string() || !ParseHex(list[i]["color"], c)) return false;
    out.push_back(c);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path root = argc > 1 ? argv[1] : POURWELL_ASSET_ROOT;
  bool ok = true;
  // Write stands before "&& ok" so that it still runs after an earlier failure: every file is
  // tried, and one failure is enough for exit code 1.
  for (const auto& art : authoring::ShippedPipes()) ok = Write(root, art.file, authoring::BuildPipe(art)) && ok;
  ok = Write(root, authoring::ColumnFile, authoring::BuildColumn()) && ok;
  namespace cards = Card::View::CardSkeletonAuthoring;
  ok = Write(root, cards::PackFile, cards::BuildPack()) && ok;
  ok = Write(root, cards::TitleFile, cards::BuildTitle()) && ok;
  namespace potions = UI::Window::MagicPotion::PotionSkeletonAuthoring;
  ok = Write(root, potions::BottleFile, potions::BuildBottle()) && ok;
  ok = Write(root, potions::SplashFile, potions::BuildSplash()) && ok;
  std::vector<engine::Color> colors;
  // Only the blockers need the palette, so the files above have been written by the time this
  // fails.
  if (!LabelColors(root, colors)) {
    std::cerr << "pipeskel: " << (root / "Configs" / "ColorList.json") << " has no readable colorList\n";
    return 1;
  }
  for (const auto& art : blockers::ShippedBlockers(colors)) ok = Write(root, art.file, art.doc) && ok;
  return ok ? 0 : 1;
}
