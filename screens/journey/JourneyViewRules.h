#pragma once
// The journey cells' and list's rules apart from any view, so the cells, the
// list and their tests share one reading: what a cell draws for its node,
// which marker it shows, its bar, the end cells' bars, the drawing tiers and
// the fast scroll's step.
#include <string>
#include <vector>

#include "modes/journey/JourneyManager.h"

namespace Zelmo::JourneyViewRules {

// What the list and the player stand at when a cell is drawn.
struct Context {
  int currentLevel = 1;
  bool animating = false;  // the list was opened after a win that reached a node
  int playAniItemId = -1;
  bool isMaxLevel = false;  // the whole journey is behind the player
};

// Reached, except the big node being animated: locked until its reward window.
bool IsDrawnReached(const JourneyItemData& data, int id, const Context& context);
// The marker a cell shows: -1 none, 0 the standing one, 1 the one that moves with the bar.
int MarkerShown(const JourneyItemData& data, const Context& context);
// "12" for a small node ("1" when unset), "44-79" or "44" for a big one.
std::string LevelNumberText(const JourneyItemConfig& config);
// Whether the cell plays its node's progress animation.
bool IsAnimatedCell(int id, const Context& context);
// The bar of a cell that does not animate.
float StillFill(const JourneyItemData& data, const Context& context);
float BottomCellFill(const Context& context);
float TopCellFill(const Context& context);

// Drawing tiers of the list's children: small cells and others 0, big and end cells 1, the marker's cell 2.
enum class CellKind { Other, SmallNode, BigNode, EndCell };
int DrawTier(CellKind kind, bool holdsMarker);
// The children's new order (indices into tiers), tier by tier, stable within a tier.
std::vector<int> OrderByTier(const std::vector<int>& tiers);

// The content's move in one frame of fast scrolling (frame time capped at 0.033 s).
float FastScrollStep(float deltaTime, float speed, int direction);

}  // namespace Zelmo::JourneyViewRules
