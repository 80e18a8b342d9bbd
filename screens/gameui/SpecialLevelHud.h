#pragma once
// The special levels' parts of the level HUD's template: their titles and
// coin counter in the top bar, the skip area, the limited-time panel and the
// opening and time-up clips.

namespace engine {
class GameObject;
}

namespace Zelmo {

class GameUI;

namespace specialhud {

inline constexpr const char* kAtlas = "Atlas/SpecialLevel";
// The skip button's height in its area (docked at the bottom, 370 high, 40
// up): over the prop bar, or in the top row of the limited-time panel that
// stands in the prop bar's place.
inline constexpr float kSkipOverProps = 130;
inline constexpr float kSkipInPanel = 7;

// top is the HUD's top bar; everything else goes under root.
void Build(engine::GameObject& root, engine::GameObject& top, GameUI& ui);

}  // namespace specialhud
}  // namespace Zelmo
