#pragma once
// Visits the animation clips of the animators on an object and its active
// descendants.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"

namespace engine {
class GameObject;
}

namespace ZelmoCoreEx::Tools {

class AnimatorHelper {
public:
  // Animators depth first (inactive objects skipped), each controller's
  // clips in its order (a clip of several states comes several times); with
  // a stateName only the clips of exactly that name.
  static void FindAnimationClips(engine::GameObject* gameObject,
                                 const std::function<void(const std::shared_ptr<engine::AnimationClip>&)>& handle,
                                 std::string_view stateName = {});
};

}  // namespace ZelmoCoreEx::Tools
