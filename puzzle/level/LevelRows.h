#pragma once
// The split of a normal board's pipes into rows, shared by the record's
// row-and-position numbering, the board set-up and the layout.
#include <optional>
#include <vector>

namespace Data {

struct LevelRows {
  bool threeRows = false;       // "rowDatas" has exactly three entries
  int totalRows = 1;            // the row count the layout centres on
  std::vector<int> rowCounts;   // the width each row is laid out with
  std::vector<int> row;         // per pipe, 0-based
  std::vector<int> indexInRow;  // per pipe, 0-based

  // Three entries [a, b, c]: a | b | the rest (c only sets row 2's width).
  // Two or more: rowDatas[0] | the rest, logged unless exactly two.
  // Fewer than two, or none: one row below 6 pipes, else ceil(n / 2) | the rest.
  static LevelRows Split(int pipeCount, const std::optional<std::vector<int>>& rowDatas);
};

}  // namespace Data
