#pragma once
// The race's window templates, built in code with the game's art kit, and
// the quit dialogs' race panel.
namespace engine {
class GameObject;
}

namespace Zelmo {
class TCLoseRankController;
}

namespace Zelmo::timedchallenge {

struct LosePanel {
  engine::GameObject* panel = nullptr;
  TCLoseRankController* controller = nullptr;
};
// The quit dialogs' race panel under parent: five rank slots.
LosePanel BuildLosePanel(engine::GameObject* parent);

// Registers the race window, the join offer and the rules window.
void RegisterTemplates();

}  // namespace Zelmo::timedchallenge
