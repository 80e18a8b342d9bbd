#pragma once
// A floating text (a gain over a counter): plays its clip at a world
// position and removes itself when the clip ends. Stand-in with only what
// the reward screens call; the toasts and the window form come later.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Animation;
class Text;
class Transform;
}  // namespace engine

namespace Zelmo {

class FlyTextControl : public engine::Component {
public:
  engine::Ref<engine::Animation> animation;
  engine::Ref<engine::Text> txt_count;

  void SetData(const std::string& txt, engine::Vector3 position, engine::Transform* parent);

  // The template "UI/Prefeb/FlyText": a text shown for a second.
  static void RegisterTemplate();
};

}  // namespace Zelmo
