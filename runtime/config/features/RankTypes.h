#pragma once
// The leaderboard's two enumerations: an opponent's temperament, which picks
// its growth rule, and the board an entry stands on.

namespace Brantle::GameUI {
enum class ERankType { None = 0, Area = 1, World = 2, Both = 3 };
}  // namespace Brantle::GameUI

namespace Zelmo {
enum class ERankPlayerType { None = 0, Lazy = 1, Common = 2, Craze = 3 };
}  // namespace Zelmo
