#pragma once
// The opponents' names ("Configs/npc"): one JSON object, a language code in
// lower case to its list of display names, "en" for English. The members
// keep the file's order, which decides the order of the name pools.
#include <string>
#include <utility>
#include <vector>

namespace Zelmo {

struct RankNameFile {
  static constexpr const char* kPath = "Configs/npc";
  using Languages = std::vector<std::pair<std::string, std::vector<std::string>>>;

  // Reads the text once and releases it. A text that does not parse logs an
  // error and gives no languages; a member that is not a list of texts is
  // skipped with an error, and so is a code met a second time.
  static Languages Load();
  static Languages Parse(const std::string& text);
};

}  // namespace Zelmo
