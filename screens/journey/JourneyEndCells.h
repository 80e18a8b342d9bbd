#pragma once
// The journey list's two end cells: the start of the track below the first
// node and its end above the last. Each only fills its stretch of the bar.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class Slider;
}
namespace Zelmo {
class JourneyPanel;
}

class JourneyBottomItemController : public engine::Component {
public:
  engine::Ref<engine::Slider> slider;
  float value = 0;

  // Full once the first level is behind the player.
  void Init();
};

class JourneyTopItemController : public engine::Component {
public:
  engine::Ref<engine::Slider> slider;
  float value = 0;

  // Full when the whole journey is behind the player and nothing animates.
  void Init(Zelmo::JourneyPanel* panel);
};
