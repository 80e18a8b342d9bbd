#pragma once
// Handing out the reward of the node the last win reached: a small node's
// props through the reward box and back to the result screen (message 65), a
// big node's theme through its reward window while the game goes home.
#include <vector>

#include "modes/journey/JourneyManager.h"
#include "runtime/config/PropData.h"

namespace Zelmo {

class JourneyItemComponent;

namespace JourneyRewards {

inline constexpr const char* kJourneyUI = "JourneyUI";
inline constexpr const char* kJourneyRewardUI = "JourneyRewardUI";

// Tells the result screen which rewards arrived (message 65).
void PostArrived(const std::vector<ScriptsCode::PropData>& rewards);
// Closes the journey window, then the box shows the node's props (already
// granted); its close posts them, doubled after a watched advertisement. No
// box: they are posted at once.
void HandOutSmall(const JourneyItemData& node);
// The big node's clip and the way home; the theme window follows the clip.
void StartBig(JourneyItemComponent& cell);
// The theme window, unless it is open already; false when it could not be made.
bool OpenThemeWindow();
bool IsOpen(const char* window);
void CloseWindow(const char* window);

}  // namespace JourneyRewards
}  // namespace Zelmo
