/*
 * Stateless functions that turn heights, pitch and scroll offset into cell counts, offsets and row
 * spans.
 */
#include "ui/components/LoopListLayout.h"

#include <algorithm>
#include <cmath>

namespace UI::Window::WinStreakUI {

int LoopListLayout::MaxShowRowNum(float viewportHeight, float pitch) {
  if (!(pitch > 0)) return 0;
  return static_cast<int>(std::max(0.0f, viewportHeight) / pitch) + 4;
}

float LoopListLayout::ContentHeight(float viewportHeight, float pitch, int rows, float spacing) {
  return std::max(viewportHeight, pitch * static_cast<float>(rows) - spacing);
}

float LoopListLayout::TargetScrollY(float pitch, int visualRow, float contentHeight, float viewportHeight) {
  const float range = contentHeight - viewportHeight;
  const float y = pitch * static_cast<float>(visualRow - 1);
  return y < 0 ? 0 : std::min(y, range);
}

int LoopListLayout::RecycleDirection(float c, float itemHeight, float pitch, int cells, float spacing) {
  // With height 100, spacing 10 and 8 cells the limits are 90 and -820; a cell just past either
  // one moves 880 and lands between them, so it does not bounce back.
  if (c > itemHeight * 0.5f + 40) return 1;
  if (c < -(pitch * static_cast<float>(cells) - spacing - itemHeight * 0.5f)) return -1;
  return 0;
}

LoopListLayout::RowSpan LoopListLayout::VisibleRows(float scrollY, float viewportHeight, float pitch, int rows,
                                                    int margin) {
  if (rows <= 0 || !(pitch > 0)) return {};
  const int first = static_cast<int>(std::floor(scrollY / pitch)) - margin;
  // The minus 1 drops a row that only starts at the bottom edge: offset 200, viewport 300, pitch
  // 100 gives 4.
  const int last = static_cast<int>(std::ceil((scrollY + std::max(0.0f, viewportHeight)) / pitch)) - 1 + margin;
  RowSpan span{std::clamp(first, 0, rows - 1), std::clamp(last, 0, rows - 1)};
  // Tests the unclamped values, as clamping turns a span outside the data into an end row.
  if (first > rows - 1 || last < 0) return {};
  return span;
}

}  // namespace UI::Window::WinStreakUI
