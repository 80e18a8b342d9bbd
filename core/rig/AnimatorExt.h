#pragma once
// The studio library's animator helper: a clip's length by exact name.
#include <string_view>

namespace engine {
class Animator;
}

namespace Brantle {

class AnimatorExt {
public:
  // The length of the controller's first clip named clip; 0 without an
  // animator, a name, a controller or a matching clip.
  static float GetClipLength(const engine::Animator* animator, std::string_view clip);
};

}  // namespace Brantle
