#pragma once
// Relays an animation event to whoever played the animation.
#include <functional>

#include "engine/object/Component.h"

namespace Zelmo {

class LinkAnimationComponent : public engine::Component {
public:
  LinkAnimationComponent() = default;
  LinkAnimationComponent(const LinkAnimationComponent&) = default;

  std::function<void()> AnimationCallback;

  void SetAnimationCallback(std::function<void()> callback) { AnimationCallback = std::move(callback); }
  // Called by the animation clip's event.
  void DoAnimationCallback() {
    if (AnimationCallback) AnimationCallback();
  }
};

}  // namespace Zelmo
