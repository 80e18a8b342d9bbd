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
// The skip button's height in its area: over the prop bar, or at the bottom edge.
inline constexpr float kSkipOverProps = 130;
inline constexpr float kSkipAtEdge = -130;

// top is the HUD's top bar; everything else goes under root.
void Build(engine::GameObject& root, engine::GameObject& top, GameUI& ui);

}  // namespace specialhud
}  // namespace Zelmo
