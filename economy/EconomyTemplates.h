#pragma once
// Registers the templates of the reward screens: the reward box window, the
// fly icon, the landing bursts and the floating text. Called once by the
// start-up (and by tests) before anything opens them. Also builds the coin
// counter and the fly-to-counter animator the screens place.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Zelmo {

class CoinUIComponent;
class FlyAnimator;

class EconomyTemplates {
public:
  static constexpr const char* kFlyItemPath = "UI/Prefeb/FlyItem";
  static void Register();

  // A coin counter: a pill with the coin icon and the number.
  static CoinUIComponent* CoinCounter(engine::GameObject* parent, const std::string& name, engine::Vector2 pos);
  // A fly-to-counter animator whose icons fly from start to finish.
  static FlyAnimator* Flyer(engine::GameObject* parent, const std::string& name, engine::GameObject* start,
                            engine::GameObject* finish);
};

}  // namespace Zelmo
