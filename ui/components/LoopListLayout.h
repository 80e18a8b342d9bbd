#pragma once
// The arithmetic of the recycling list (LoopListView), apart from any scene
// so tests and benchmarks run it on plain numbers. Rows are pitch apart
// (row height plus spacing); the content's scroll offset is its anchored y
// (0 at the top, larger when scrolled down).
namespace UI::Window::WinStreakUI {

struct LoopListLayout {
  // Cells to cover the viewport plus four; 0 when the pitch is not positive.
  static int MaxShowRowNum(float viewportHeight, float pitch);
  // At least the viewport, else every row without the last gap.
  static float ContentHeight(float viewportHeight, float pitch, int rows, float spacing);
  // Row 0 at the top, or at the bottom when reversed.
  static int VisualRow(int index, int rows, bool reverse) { return reverse ? rows - 1 - index : index; }
  // A cell's anchored y below the content's top edge.
  static float CellY(float itemHeight, float pitch, int visualRow) { return -itemHeight * 0.5f - pitch * visualRow; }
  // The offset that puts a visual row one row below the top edge, within the scroll range.
  static float TargetScrollY(float pitch, int visualRow, float contentHeight, float viewportHeight);
  // Where a cell whose centre sits c above the viewport's top edge goes in a
  // recycling pass: +1 down the ring (its bottom edge is more than 40 above
  // the top), -1 up the ring (its top edge is more than cells - 1 rows
  // below), 0 it stays.
  static int RecycleDirection(float c, float itemHeight, float pitch, int cells, float spacing);
  // The visual rows a viewport at scroll offset scrollY touches, widened by
  // margin rows each way and kept within 0 .. rows - 1; {0, -1} without rows.
  struct RowSpan {
    int first = 0;
    int last = -1;
  };
  static RowSpan VisibleRows(float scrollY, float viewportHeight, float pitch, int rows, int margin);
};

}  // namespace UI::Window::WinStreakUI
