#pragma once
// The economy's floating feedback: the "+N" text, the landing bursts of a
// reward flight and the unlimited-lives duration text. The screens reach
// them through GameUIHelper, which forwards here.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Transform;
}
namespace Zelmo {
class FlyItemParticleControl;
}

namespace ScriptsCode::Manager {

class FlyEffects {
public:
  static constexpr const char* kFlyTextPath = "UI/Prefeb/FlyText";
  static constexpr const char* kFlyItemOnePath = "UI/Prefeb/Particle_FlyItemOne";
  static constexpr const char* kFlyItemEndPath = "UI/Prefeb/Particle_FlyItemEnd";

  // "30m" for one unit (or fewer), "{0}h" for more, with the hub's hours per unit.
  static std::string GetUnlimiteTimeText(int UnlimiteTimeCount);
  // A floating text at a world position under parent.
  static void PlayFlyText(const std::string& txt, engine::Vector3 position, engine::Transform* parent);
  // A landing burst under parent at a world position; siblingIndex -1 puts it
  // last. Null when the burst template cannot be made.
  static Zelmo::FlyItemParticleControl* PlayFlyEndParticle(engine::Transform* parent, engine::Vector3 position,
                                                           bool isPlayOne, bool isPlaySound, int siblingIndex,
                                                           bool isVibrate);
};

}  // namespace ScriptsCode::Manager
