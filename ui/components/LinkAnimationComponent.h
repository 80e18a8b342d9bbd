#pragma once
// Relays an animation event to whoever played the animation.
#include <functional>

#include "engine/anim/MethodTable.h"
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

  static constexpr const char* kEvent = "DoAnimationCallback";
  // Lets clip events reach DoAnimationCallback (once per run).
  static void RegisterMethods() {
    static const bool registered = [] {
      engine::MethodTable::Register<LinkAnimationComponent>(kEvent, &LinkAnimationComponent::DoAnimationCallback);
      return true;
    }();
    (void)registered;
  }
};

}  // namespace Zelmo
