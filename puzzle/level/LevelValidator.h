#pragma once
// Checks a normal-board level record for data the board would reject or
// that makes the level unplayable: rows that do not add up, hidden flags the
// board drops, colour ids outside the palette, colours that cannot fill
// whole pipes, blocker items that address no pipe, short pipes without a
// queue, curtain keys without a look, pipes that start full. The level-data
// holder logs the findings and plays on; the level tool rejects the record.
#include <optional>
#include <string>
#include <vector>

#include "puzzle/level/LevelData.h"

namespace Data {

enum class ELevelIssue {
  Ids = 0,          // no "ids", ids past the last full group of four, or more pipes than the largest layout
  RowData = 1,      // "rowDatas" of a length other than 2 or 3, negative, or not adding up
  HiddenFlag = 2,   // a mark on an empty slot, on a pipe's top layer or past "ids"
  ColourId = 3,     // a colour outside 1 .. hidden colour - 1
  ColourUnits = 4,  // a colour whose units are not a multiple of 4 (normal boards)
  ShortPipe = 5,    // a short pipe with a single colour, or none
  CurtainKey = 6,   // a curtain key id without a look in the layout tables
  FullPipe = 7,     // a pipe that starts full of one colour (normal boards)
  BlockerItem = 8,  // a blocker item the board skips or rejects
};

const char* ToString(ELevelIssue issue);

struct LevelIssue {
  ELevelIssue kind = ELevelIssue::Ids;
  std::string text;
};

struct LevelValidationContext {
  int hiddenColorId = 0;                          // palette entries; 0 skips the colour range check
  std::optional<std::vector<int>> curtainKeyIds;  // key ids with a look; none skips that check
  bool normalBoard = true;                        // pour-to-complete rules (not limited-time boards)
  int largestBoardPipes = kLargestBoardPipes;     // more pipes is one finding, and nothing else is checked
};

class LevelValidator {
public:
  static std::vector<LevelIssue> Validate(const NewLevelData& record, const LevelValidationContext& context = {});
};

}  // namespace Data
