#pragma once
// The tower climb's window templates, built in code with the game's art kit,
// and the quit dialogs' tower panel.
namespace engine {
class GameObject;
}

namespace Zelmo {
class TowerFallController;
}

namespace Zelmo::towerclimb {

struct FallPanel {
  engine::GameObject* panel = nullptr;
  TowerFallController* controller = nullptr;
};
// The quit dialogs' tower panel under parent.
FallPanel BuildFallPanel(engine::GameObject* parent);

// Registers the tower window and its rules window.
void RegisterTemplates();

}  // namespace Zelmo::towerclimb
