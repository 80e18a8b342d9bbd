#pragma once
// Sets its canvas to scale with the screen from a landscape 1920 x 1080
// reference, the height alone deciding. Our portrait templates do not carry it.
#include "engine/core/Ref.h"
#include "engine/object/Component.h"

namespace engine {
class CanvasScaler;
}

class UIAdapter : public engine::Component {
public:
  engine::Ref<engine::CanvasScaler> canvasScaler;

  void Start() override;
};
