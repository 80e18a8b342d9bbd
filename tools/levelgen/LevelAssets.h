#pragma once
// The tool's inputs from the asset folder: the layout tables, the palette,
// the hub's numbers and tutorial levels, and the hand-made levels at the
// head of the normal file; and where each level file lives on disk.
#include <string>
#include <vector>

#include "tools/levelgen/LevelBoard.h"

namespace levelgen {

struct AssetLoad {
  bool ok = false;
  std::vector<std::string> problems;  // missing or unreadable inputs
  std::vector<std::string> notes;     // choices made where the assets are silent
};

constexpr int kHandMadeLevels = 30;

// Fills the context from <root>/Configs and the head of the normal file.
AssetLoad LoadLevelContext(const std::string& root, LevelContext& context, std::vector<std::string>& handMade);

// The file a resource path names (the game tries .json, .txt, .bytes in that
// order); empty when there is none.
std::string FindLevelFile(const std::string& root, const std::string& resourcePath);
// The extension level files are written with: the normal file's, else ".txt".
std::string LevelFileExtension(const std::string& root);

bool ReadFile(const std::string& path, std::string& text);
bool WriteFileIfChanged(const std::string& path, const std::string& text);

// Largest start count and three-row support, from the layout tables.
void FindBoardLimits(LevelContext& context);

}  // namespace levelgen
