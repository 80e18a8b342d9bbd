#pragma once
// The home page's potion button, as the potion window reaches it: the home
// page sets the refresh while it exists and clears it when it goes.
#include <functional>

namespace Zelmo {

struct MagicPotionHomeLink {
  static inline std::function<void()> UpdateMagicPotionBtn;
};

}  // namespace Zelmo
