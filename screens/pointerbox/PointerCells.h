#pragma once
// What both pointer boxes do with their row of cells: the multiple of a
// reported cell, the cells' colours captured and put back, the stopped
// cell's backdrop and its tween to the highlight colours.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Zelmo::pointercells {

// The multiple of cell index (from 1); none, with the error log, for a cell
// the configuration lacks.
std::optional<int> MultipleOf(int index);

// Per cell: highlight backdrop, image and text, their highlight colours
// and the colours as the box found them.
struct Cells {
  std::vector<engine::Ref<engine::GameObject>> selectBGs;
  std::vector<engine::Ref<engine::Image>> selectImages;
  std::vector<engine::Ref<engine::Text>> selectText;
  std::vector<engine::Color> SelectImageColors;
  std::vector<engine::Color> SelectTextColors;
  std::vector<engine::Color> SelectImageColors_default;
  std::vector<engine::Color> SelectTextColors_default;
};

// The colours as found (the text list sized by the highlight colours).
void Capture(Cells& cells);
void Restore(const Cells& cells);
// Only the backdrop of cell index (from 1) shown; none for 0.
void ShowOnly(const Cells& cells, int index);
// Cell index's image and text to their highlight colours over seconds.
void Highlight(const Cells& cells, int index, float seconds, engine::GameObject* link);
// The row of cells, each showing its multiple, under row.
void BuildRow(Cells& cells, engine::GameObject* row, const std::vector<int>& multiples, float cellWidth,
              const std::vector<engine::Color>& colours);

}  // namespace Zelmo::pointercells
