/*
 * Numbers a board's pipes row by row: Split chooses where each row starts, from rowDatas or else
 * from the pipe count alone, and one lambda turns those starts into a row and a place for each
 * pipe.
 */
#include "puzzle/level/LevelRows.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/level/RecordText.h"

namespace Data {

LevelRows LevelRows::Split(int n, const std::optional<std::vector<int>>& rowDatas) {
  LevelRows r;
  if (n < 0) n = 0;
  r.row.assign(n, 0);
  r.indexInRow.assign(n, 0);

  const int entries = rowDatas ? static_cast<int>(rowDatas->size()) : 0;
  if (rowDatas && entries != 2 && entries != 3)
    engine::Debug::LogError(text::Format("配置错误 rowDatas.Length== {0} ", entries));

  // firstOfRow[k]: the board index where row k + 1 starts (non-decreasing)
  auto assign = [&](const std::vector<int>& firstOfRow) {
    for (int i = 0; i < n; ++i) {
      int row = 0;
      while (row < static_cast<int>(firstOfRow.size()) && i >= firstOfRow[row]) ++row;
      r.row[i] = row;
      // With 7 pipes and a boundary at 4, pipe 5 gets row 1 and place 5 - 4 = 1.
      r.indexInRow[i] = row == 0 ? i : i - firstOfRow[row - 1];
    }
  };

  if (entries == 3) {
    const auto& d = *rowDatas;
    r.threeRows = true;
    r.totalRows = 3;
    r.rowCounts = {d[0], d[1], d[2]};
    // Clamped so that the boundaries never decrease, whatever the record says; rowCounts keeps the
    // widths as written.
    const int a = std::clamp(d[0], 0, n);
    const int b = std::clamp(d[1], 0, n);
    assign({a, a + b});
  } else if (entries >= 2) {
    const auto& d = *rowDatas;
    r.totalRows = entries;
    r.rowCounts = {d[0], d[1]};
    assign({std::clamp(d[0], 0, n)});
  } else if (n >= 6) {
    const int upper = (n + 1) / 2;
    r.totalRows = 2;
    r.rowCounts = {upper, n - upper};
    assign({upper});
  } else {
    r.totalRows = 1;
    r.rowCounts = {n};
    assign({});
  }
  return r;
}

}  // namespace Data
