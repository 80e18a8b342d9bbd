#pragma once
// Holds a bar on the top or bottom edge of its canvas at every aspect ratio:
// across the full width, with its outer edge a margin inside the safe
// rectangle's. The bar keeps its height; what it holds stays laid out from
// its centre. Its parent must span the canvas (a window root does).
#include "engine/object/Component.h"

namespace engine {
class GameObject;
}

namespace Brantle::GameUI::Notch {

class SafeAreaDock : public engine::Component {
public:
  enum class Edge { Top = 0, Bottom = 1 };

  SafeAreaDock() = default;
  SafeAreaDock(const SafeAreaDock&) = default;

  Edge edge = Edge::Bottom;
  float height = 100;  // canvas units
  float margin = 0;    // canvas units between the safe edge and the bar

  // Adds the dock to bar and lays the bar out on its edge at once.
  static SafeAreaDock* Attach(engine::GameObject& bar, Edge edge, float height, float margin = 0);

  void LateUpdate() override;

private:
  void Apply();
  int appliedScreen_ = -1;
  float appliedScale_ = 0;
};

}  // namespace Brantle::GameUI::Notch
